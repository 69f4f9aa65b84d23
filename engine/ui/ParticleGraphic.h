#pragma once
// The UI form of a particle system: draws the particles of the ParticleSystem on its object among
// the UI, in the element's own units from its pivot, so that an effect can burst in front of a
// screen. That system is kept disabled (the world does not draw it) and simulates as usual.
#include "engine/core/Object.h"
#include "engine/render/ParticleSystem.h"
#include "engine/ui/Graphic.h"

#include <memory>

namespace engine {

struct Sprite;

class ParticleGraphic final : public Graphic {
public:
    ParticleSystem* system() const;

    void DrawUI(DrawList& out, const UIFrame& frame, float outputHeight) override;
    void VisitFields(FieldVisitor& v) override { VisitGraphicFields(v); }

protected:
    // Takes the system off the world and plays it, as it would have played on its own.
    void Start() override;

private:
    mutable Ref<ParticleSystem> system_;
    std::shared_ptr<const Sprite> sprite_;
};

}  // namespace engine
