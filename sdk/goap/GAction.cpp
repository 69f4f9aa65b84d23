/*
 * Prepares an action for planning by turning its authored lists into the key maps that the planner
 * searches. Awake does this once, so later edits to the lists do not reach the maps.
 */
#include "sdk/goap/GAction.h"

#include "engine/core/Errors.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/GameObject.h"
#include "sdk/goap/GAgent.h"

#include <fmt/format.h>

namespace sdk {
namespace {

void CopyInto(GStates& target, const std::vector<GState>& authored, const std::string& action,
              const char* list) {
    // emplace refuses a key that is already there, which is how a repeated entry is noticed, even
    // when its value is the same.
    for (const GState& s : authored)
        if (!target.emplace(s.key, s.value).second)
            throw engine::ContentError(fmt::format("action {} lists the key {} twice in {}", action,
                                                   static_cast<int>(s.key), list));
}

}  // namespace

void GAction::Awake() {
    CopyInto(preconditions, preConditions, actionName, "preConditions");
    CopyInto(effects, afterEffects, actionName, "afterEffects");
    // The agent builds its belief store during construction, so this does not depend on whose
    // Awake runs first.
    if (GAgent* agent = gameObject().GetComponent<GAgent>()) agentBelief = agent->belief;
}

// An action without preconditions passes for any conditions.
bool GAction::IsAchievableGiven(const GStates& conditions) const {
    for (const auto& [key, value] : preconditions)
        if (!conditions.contains(key)) return false;
    return true;
}

void GAction::VisitFields(engine::FieldVisitor& visitor) {
    visitor.Field("actionName", actionName);
    visitor.Field("cost", cost);
}

}  // namespace sdk
