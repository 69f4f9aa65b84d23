/*
 * Builds frames from the registered cameras, renderers, skeletons and overlays, and sends them to
 * the current backend or to an offscreen capture. EnsureSystem hooks RenderFrame into the Render
 * phase; RenderFrame and CaptureToPng both go through BuildFrame, so a screenshot is composed just
 * as a shown frame is. All state lives in the render module's GraphicsState, including the sorting
 * list that BuildFrame reuses, so one build must finish before another starts.
 */
#include "engine/render/Graphics.h"

#include "engine/render/RenderModuleState.h"

#include "engine/anim/SkeletonAnimation.h"
#include "engine/core/Errors.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/PlayerLoop.h"
#include "engine/core/Time.h"
#include "engine/render/Camera.h"
#include "engine/render/IRenderBackend.h"
#include "engine/render/NullRenderBackend.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Renderer.h"
#include "engine/render/SkeletonDrawing.h"

#include <fmt/format.h>

#include <algorithm>
#include <vector>

namespace engine {
namespace {

using OverlayEntry = GraphicsState::OverlayEntry;

GraphicsState& S() { return RenderModuleState::Get().graphics; }

// Sets the size camera conversions use while a frame of another size is built.
struct TargetScope {
    explicit TargetScope(glm::ivec2 size) { Camera::SetTargetSize(glm::vec2(size)); }
    // Clears the size instead of restoring an earlier one, so these scopes must not be nested.
    ~TargetScope() { Camera::ClearTargetSize(); }
};

}  // namespace

void Graphics::EnsureSystem() {
    // Cameras call this each time one wakes; the flag keeps RenderFrame from being added to the
    // loop again.
    if (S().systemJoined) return;
    S().systemJoined = true;
    PlayerLoop::AddSystem(LoopPhase::Render, 0, [] { RenderFrame(); }).KeepForProcess();
}

void Graphics::SetBackend(IRenderBackend* backend) {
    EnsureSystem();
    // Null selects the built-in headless backend, which RenderFrame recognises by its address.
    S().backend = backend ? backend : &S().null;
}

IRenderBackend& Graphics::backend() { return *S().backend; }

ComponentList<Renderer>& Graphics::renderers() { return S().renderers; }
ComponentList<Camera>& Graphics::cameras() { return S().cameras; }

void Graphics::BuildFrame(DrawList& out, glm::ivec2 size) {
    GraphicsState& s = S();
    TargetScope target(size);
    Camera* camera = Camera::main();
    // Without a camera the frame is still cleared, to black, and the overlays are still painted.
    out.Reset(size, camera ? camera->backgroundColor : Color::Black());
    if (camera) {
        RenderView view;
        view.eye = glm::vec2(camera->transform().position());
        view.pixelsPerUnit = camera->pixelsPerUnit();
        view.size = glm::vec2(size);
        s.sorted.clear();
        s.renderers.ForEach([&](Renderer& r) {
            // The list's size at the time of the push serves as a sequence number that settles
            // ties between equal orders.
            if (r.isActiveAndEnabled()) s.sorted.push_back({r.sortingOrder, s.sorted.size(), &r, nullptr});
        });
        // Skeletons have no sorting order of their own: they paint at 0, after the renderers there.
        SkeletonAnimation::all().ForEach([&](SkeletonAnimation& sk) {
            if (sk.isActiveAndEnabled()) s.sorted.push_back({0, s.sorted.size(), nullptr, &sk});
        });
        // std::sort is not stable, so the sequence number keeps equal orders in the order they
        // were collected. Renderers of order 1 and 0 followed by a skeleton get sequences 0, 1 and
        // 2, and paint as the order 0 renderer, the skeleton, then the order 1 renderer.
        std::sort(s.sorted.begin(), s.sorted.end(), [](const auto& a, const auto& b) {
            return a.order != b.order ? a.order < b.order : a.seq < b.seq;
        });
        // Filled column by column; y is negated because output pixels run downwards. With the eye
        // at (2, 1), 60 pixels per unit and an 800x600 frame, the last column is (400 - 120, 300 +
        // 60) = (280, 360), which puts the eye at (400, 300), the centre.
        glm::mat3 worldToPixel(1.0f);
        worldToPixel[0] = {view.pixelsPerUnit, 0.0f, 0.0f};
        worldToPixel[1] = {0.0f, -view.pixelsPerUnit, 0.0f};
        worldToPixel[2] = {view.size.x * 0.5f - view.eye.x * view.pixelsPerUnit,
                           view.size.y * 0.5f + view.eye.y * view.pixelsPerUnit, 1.0f};
        for (const auto& item : s.sorted) {
            Renderer* r = item.renderer;
            SkeletonAnimation* sk = item.skeleton;
            Guarded("drawing the world", [&] {
                if (r)
                    r->Draw(out, view);
                else
                    DrawSkeleton(out, sk->player(), worldToPixel * PlaneOf(sk->SkeletonToWorld()));
            });
        }
    }
    // An overlay must not add or remove overlays while it draws, as that would change the list
    // being walked.
    for (const OverlayEntry& o : s.overlays) Guarded("drawing an overlay", [&] { o.draw(out, size); });
}

void Graphics::RenderFrame() {
    GraphicsState& s = S();
    // Runs before the headless check, so particles advance even when no frame is built.
    ParticleSystem::SimulateAll(Time::deltaTime());
    // Nobody sees the default headless backend's frames: skip building them.
    if (s.backend == &s.null) return;
    // The frame is kept in the state so that its arrays' storage is reused from one frame to the
    // next.
    BuildFrame(s.frame, s.backend->OutputSize());
    s.backend->Submit(s.frame);
}

int Graphics::AddOverlay(int order, Overlay overlay) {
    EnsureSystem();
    GraphicsState& s = S();
    const int id = s.nextOverlay++;
    s.overlays.push_back({id, order, std::move(overlay)});
    // The stable sort leaves overlays of equal order in the order they were added.
    std::stable_sort(s.overlays.begin(), s.overlays.end(), [](const auto& a, const auto& b) { return a.order < b.order; });
    return id;
}

void Graphics::RemoveOverlay(int id) {
    // An id that is not in the list removes nothing.
    std::erase_if(S().overlays, [id](const OverlayEntry& o) { return o.id == id; });
}

void Graphics::SetCapture(Capture capture) { S().capture = std::move(capture); }

bool Graphics::CaptureToPng(const std::filesystem::path& path, glm::ivec2 size) {
    std::string error;
    return CaptureToPng(path, size, error);
}

bool Graphics::CaptureToPng(const std::filesystem::path& path, glm::ivec2 size, std::string& error) {
    GraphicsState& s = S();
    if (!s.capture) {
        error = "no offscreen renderer is installed";
        Debug::LogError(fmt::format("screenshot '{}': {}", path.string(), error));
        return false;
    }
    // A separate list, so that a capture leaves the frame kept for the backend untouched.
    DrawList frame;
    BuildFrame(frame, size);
    if (!s.capture(frame, path, error)) {
        Debug::LogError(fmt::format("screenshot '{}': {}", path.string(), error));
        return false;
    }
    return true;
}

}  // namespace engine
