#include "game/ui/Pictures.h"

#include "engine/core/Errors.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Image.h"

#include <fmt/format.h>

namespace game {

bool ShowPicture(engine::Image* image, const std::string& name, std::string_view where) {
    if (!image) return false;
    return engine::GuardedAt([&] { return fmt::format("{}: the picture '{}'", where, name); },
                             [&] {
                                 image->SetSprite(engine::Sprites::Get(name));
                                 // A picture shows in its own colours; a placeholder may have been clear.
                                 image->color = engine::Color::White();
                             });
}

}  // namespace game
