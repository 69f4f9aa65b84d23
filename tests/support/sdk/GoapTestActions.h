#pragma once
// Actions and keys shared by the planner and agent tests.
#include "sdk/goap/GAction.h"

#include <functional>
#include <string>
#include <vector>

namespace goaptest {

using sdk::GStateEnum;
constexpr GStateEnum Init = GStateEnum::Init;
constexpr GStateEnum HasWood = static_cast<GStateEnum>(1);
constexpr GStateEnum HasAxe = static_cast<GStateEnum>(2);
constexpr GStateEnum Fire = static_cast<GStateEnum>(3);
constexpr GStateEnum Fed = static_cast<GStateEnum>(4);
constexpr GStateEnum Never = static_cast<GStateEnum>(99);

// An action whose lists are authored before the component wakes, as a content file would.
class TestAction : public sdk::GAction {
public:
    TestAction(std::string name, float actionCost, std::vector<sdk::GState> pre,
               std::vector<sdk::GState> post) {
        actionName = std::move(name);
        cost = actionCost;
        preConditions = std::move(pre);
        afterEffects = std::move(post);
    }
    bool PrePerform() override {
        ++performed;
        if (onPerform) onPerform();
        return accept;
    }
    bool accept = true;
    int performed = 0;
    std::function<void()> onPerform;
};

}  // namespace goaptest
