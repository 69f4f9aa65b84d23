/*
 * Turns a skeleton's current pose into textured quads, one per visible attachment, in the order
 * the player returns them. Each attachment's own transform is combined with the caller's
 * skeleton-to-pixel map, and its kind decides the sprite.
 */
#include "engine/render/SkeletonDrawing.h"

#include "engine/render/RenderModuleState.h"

#include "engine/anim/SkeletonPlayer.h"
#include "engine/core/Errors.h"
#include "engine/core/Log.h"
#include "engine/render/DrawList.h"
#include "engine/render/Sprite.h"

#include <fmt/format.h>

#include <set>
#include <string>
#include <vector>

namespace engine {
namespace {

// A sprite attachment whose image is missing is reported once and drawn as a box.
std::shared_ptr<const Sprite> AttachmentSprite(const Attachment& a) {
    auto& missing = RenderModuleState::Get().missingAttachmentSprites;
    if (a.kind == Attachment::Kind::Circle) return Sprites::Get("Disc");
    // A name that failed before goes straight to the box, without another lookup or log line.
    if (a.kind == Attachment::Kind::Box || missing.contains(a.sprite)) return Sprites::Get("White");
    try {
        return Sprites::Get(a.sprite);
    } catch (const ContentError& e) {
        missing.insert(a.sprite);
        Debug::LogError(fmt::format("skeleton attachment: {}", e.what()));
        return Sprites::Get("White");
    }
}

}  // namespace

// Keeps the x, y and translation columns of the matrix and drops z. The 1 in the last column makes
// the translation apply to points written as (x, y, 1).
glm::mat3 PlaneOf(const glm::mat4& m) {
    return glm::mat3(glm::vec3(m[0][0], m[0][1], 0.0f), glm::vec3(m[1][0], m[1][1], 0.0f),
                     glm::vec3(m[3][0], m[3][1], 1.0f));
}

void DrawSkeleton(DrawList& out, const SkeletonPlayer& player, const glm::mat3& skeletonToPixel) {
    // Reused from skeleton to skeleton and frame to frame: a steady frame does not allocate.
    std::vector<PosedAttachment>& posed = RenderModuleState::Get().posedAttachments;
    // The buffer is shared by all skeletons, so its contents hold only until the next DrawSkeleton
    // call.
    player.Attachments(posed);
    for (const PosedAttachment& p : posed) {
        if (p.color.a <= 0.0f) continue;
        const auto sprite = AttachmentSprite(*p.attachment);
        const glm::vec2 half = p.attachment->size * 0.5f;
        // Applied right to left: attachment to skeleton space first, then to pixels.
        const glm::mat3 m = skeletonToPixel * p.transform;
        auto at = [&](float x, float y) { return glm::vec2(m * glm::vec3(x, y, 1.0f)); };
        out.AddQuad(sprite->texture.get(), {at(-half.x, half.y), at(half.x, half.y), at(half.x, -half.y), at(-half.x, -half.y)},
                    sprite->uvMin(), sprite->uvMax(), Rgba8::From(p.color));
    }
}

}  // namespace engine
