#pragma once
// The headless backend: draws nothing, remembers what the last frame held.
#include "engine/core/Color.h"
#include "engine/render/IRenderBackend.h"

#include <cstddef>
#include <cstdint>

namespace engine {

class NullRenderBackend final : public IRenderBackend {
public:
    glm::ivec2 OutputSize() const override;
    void Submit(const DrawList& frame) override;

    std::int64_t frames = 0;
    std::size_t lastCommands = 0;
    std::size_t lastTriangles = 0;
    std::size_t lastTexts = 0;
    Color lastClear = Color::Black();
};

}  // namespace engine
