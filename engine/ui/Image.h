#pragma once
// A UI element showing a sprite (or a plain colour when it has none) stretched over its rectangle.
#include "engine/render/Sprite.h"
#include "engine/ui/Graphic.h"

#include <memory>
#include <string_view>

namespace engine {

class Image final : public Graphic {
public:
    const std::shared_ptr<const Sprite>& sprite() const { return sprite_; }
    void SetSprite(std::shared_ptr<const Sprite> sprite) { sprite_ = std::move(sprite); }
    // By name through the sprite cache; an empty name clears it.
    void SetSprite(std::string_view name);

    void DrawUI(DrawList& out, const UIFrame& frame, float outputHeight) override;
    void VisitFields(FieldVisitor& v) override;

private:
    std::shared_ptr<const Sprite> sprite_;
};

}  // namespace engine
