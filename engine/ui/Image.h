#pragma once
// A UI element showing a sprite (or a plain colour when it has none) stretched over its rectangle,
// or sliced in nine so that its corners keep their size (rounded buttons and cards of any shape).
#include "engine/render/DrawList.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Graphic.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string_view>

namespace engine {

class Image final : public Graphic {
public:
    // Width of the sprite's border in its own pixels; above 0 the image is drawn sliced: corners
    // unstretched, edges stretched along one axis, the middle along both.
    float sliceBorder = 0.0f;
    // Local units per sprite pixel of the sliced border.
    float sliceScale = 1.0f;

    const std::shared_ptr<const Sprite>& sprite() const { return sprite_; }
    void SetSprite(std::shared_ptr<const Sprite> sprite) { sprite_ = std::move(sprite); }
    // By name through the sprite cache; an empty name clears it.
    void SetSprite(std::string_view name);

    void DrawUI(DrawList& out, const UIFrame& frame, float outputHeight) override;
    void VisitFields(FieldVisitor& v) override;

private:
    void DrawSliced(DrawList& out, const Sprite& sprite, const UIFrame& frame, float outputHeight, Rgba8 color) const;
    // The one colour of the sliced sprite's middle when all its pixels share it and are opaque:
    // the middle, often most of the image, is then a plain fill that needs no blending.
    std::optional<Color> SolidMiddle(const Sprite& sprite, float texBorder) const;
    std::shared_ptr<const Sprite> sprite_;
    struct MiddleCheck {
        std::uint64_t texture = 0, version = 0;
        float border = -1.0f;
        std::optional<Color> solid;
    };
    mutable MiddleCheck middle_;
};

}  // namespace engine
