#pragma once
// One step an agent can plan with: its cost, the keys it needs and the keys it brings about.
#include "engine/core/Component.h"
#include "sdk/goap/GStateManager.h"

#include <memory>
#include <string>
#include <vector>

namespace sdk {

class GAction : public engine::Component {
public:
    std::string actionName = "Action";
    float cost = 1.0f;
    // As authored; copied into the maps below when the component is created.
    std::vector<GState> preConditions;
    std::vector<GState> afterEffects;
    // As used by the planner.
    GStates preconditions;
    GStates effects;
    // The beliefs of the agent on the same object (none when the object has no agent).
    std::shared_ptr<GStateManager> agentBelief;
    bool isRunning = false;

    bool IsAchievable() const { return true; }
    // Every precondition key is present in the conditions; values are not compared.
    bool IsAchievableGiven(const GStates& conditions) const;
    // Starts performing the action; false refuses the step and drops the rest of the plan.
    virtual bool PrePerform() = 0;

    void VisitFields(engine::FieldVisitor& visitor) override;

protected:
    // A key listed twice in an authored list is a content error.
    void Awake() override;
};

}  // namespace sdk
