/*
 * Tests skill attributes, level slots and the system that attaches skills to an object. Dash
 * supplies a list of levels, a BehaviourSlot finds or adds a component on the player and copies
 * the current level's values into it, and a Factory makes such slots for the SkillSystem.
 * Attaching a skill needs a factory set beforehand; it then creates the slot, applies the first
 * level and passes the input on if the component accepts one. Counters in the helper types show
 * how often each step ran.
 */
#include "engine/core/Errors.h"
#include "sdk/entities/EntityId.h"
#include "sdk/input/IHasInput.h"
#include "sdk/skills/AbstractSkill.h"
#include "sdk/skills/AbstractSkillLevel.h"
#include "sdk/skills/AbstractSkillSystem.h"
#include "sdk/skills/PercentAttribute.h"
#include "support/EngineFixture.h"

#include <memory>
#include <string>
#include <vector>

namespace {

using brimlo::test::EngineFixture;
using sdk::ModifierOperator;
using sdk::PercentAttribute;

TEST(PercentAttribute, Point) {
    struct Case {
        float basePoint;
        int percent;
        float point;
    };
    // The result is the base plus that percentage of it: 10 at 50 gives 10 + 5 = 15, and 4 at -100
    // gives 0. A zero base stays zero whatever the percentage.
    const Case cases[] = {{10, 50, 15}, {10, -50, 5}, {10, 0, 10}, {0, 80, 0}, {4, -100, 0}, {2.5f, 10, 2.75f}};
    for (const auto& c : cases)
        EXPECT_FLOAT_EQ(PercentAttribute(c.basePoint, c.percent).Point(), c.point) << c.basePoint << " " << c.percent;
}

TEST(PercentAttribute, CombinesIntoANewAttribute) {
    const PercentAttribute self(10, 20);
    const PercentAttribute with(5, -5);
    struct Case {
        ModifierOperator op;
        float basePoint;
        int percent;
    };
    // Add sums both fields, 10 + 5 and 20 - 5, so both come to 15. Override takes the second
    // operand's values, and Multiply is expected to return the first operand's 10 and 20.
    const Case cases[] = {
        {ModifierOperator::Add, 15, 15},
        {ModifierOperator::Override, 5, -5},
        {ModifierOperator::Multiply, 10, 20},
    };
    for (const auto& c : cases) {
        const PercentAttribute result = self.GetModifiedAttribute(c.op, with);
        EXPECT_FLOAT_EQ(result.basePoint, c.basePoint) << static_cast<int>(c.op);
        EXPECT_EQ(result.percent, c.percent) << static_cast<int>(c.op);
    }
    // Combining must leave both operands as they were, since the same two objects serve all cases.
    EXPECT_FLOAT_EQ(self.basePoint, 10);
    EXPECT_EQ(self.percent, 20);
    EXPECT_FLOAT_EQ(with.basePoint, 5);
    EXPECT_EQ(with.percent, -5);

    // The clone comes back through a base type, hence the cast. Changing it must not reach the
    // source.
    auto clone = self.Clone();
    auto* copy = dynamic_cast<PercentAttribute*>(clone.get());
    ASSERT_NE(copy, nullptr);
    copy->percent = 99;
    EXPECT_FLOAT_EQ(copy->basePoint, 10);
    EXPECT_EQ(self.percent, 20);
}

// A dash whose levels set its speed.
struct DashLevel : sdk::AbstractSkillLevel {
    DashLevel(int index, float speed) : AbstractSkillLevel(index), speed(speed) {}
    float speed;
};

class Dash : public sdk::AbstractSkill {
public:
    Dash() : AbstractSkill("Dash") {}
    // Hashes "SkillDash". Stored flags are keyed by this number, so a different name or prefix
    // would no longer find them.
    std::int32_t Id() const override { return sdk::EntityIdHash("Skill" + Name()); }
    // The pointers refer to elements of levels and stay valid only while that vector is not
    // resized.
    std::vector<const sdk::ISkillLevel*> SkillLevels() const override {
        std::vector<const sdk::ISkillLevel*> out;
        for (const auto& level : levels) out.push_back(&level);
        return out;
    }
    // Index 2 appears twice on purpose: a lookup has to stop at the first match, giving 3.5 and
    // not 99.
    std::vector<DashLevel> levels{{1, 2.0f}, {2, 3.5f}, {2, 99.0f}, {3, 5.0f}};
};

class DashBehaviour : public engine::Component, public sdk::IHasInput {
public:
    // Counting the calls lets a test tell "never called" from "called with null".
    void SetInput(std::shared_ptr<sdk::IInput> given) override { input = std::move(given); ++inputs; }
    float speed = 0;
    int levelUps = 0;
    int inputs = 0;
    std::shared_ptr<sdk::IInput> input;
};

class PassiveBehaviour : public engine::Component {};

template <class Behaviour>
class BehaviourSlot : public sdk::AbstractSkillSlot {
public:
    using AbstractSkillSlot::AbstractSkillSlot;
    engine::Component* SkillBehavior() const override { return behaviour_.Get(); }
    // Prefers a component already on the object and adds one only if there is none, so repeated
    // calls leave a single component. The counter goes up on each call, whether or not anything
    // was added.
    void AddBehaviorIfNull(engine::GameObject& gameObject) override {
        ++adds;
        if (!behaviour_) behaviour_ = gameObject.GetComponent<Behaviour>();
        if (!behaviour_) behaviour_ = gameObject.AddComponent<Behaviour>();
    }
    void LevelUpBehavior() override {
        // The passive component has no speed field, so this branch must be dropped at compile time
        // for it. The cast assumes that the slot's skill is a Dash, and the component must have
        // been set by AddBehaviorIfNull before.
        if constexpr (std::is_same_v<Behaviour, DashBehaviour>) {
            behaviour_->speed = static_cast<const DashLevel&>(SkillLevel()).speed;
            ++behaviour_->levelUps;
        }
    }
    int Index() const { return _levelIndex; }
    int adds = 0;

private:
    // A Ref reads as empty once its component is destroyed, so the next AddBehaviorIfNull looks
    // for one again.
    engine::Ref<Behaviour> behaviour_;
};
using DashSlot = BehaviourSlot<DashBehaviour>;

template <class Slot>
class Factory : public sdk::ISkillSlotFactory {
public:
    // The default index corresponds to level 1 here, which is where an attached skill starts.
    std::unique_ptr<sdk::AbstractSkillSlot> CreateSkillSlotFor(sdk::ISkill& skill) override {
        return std::make_unique<Slot>(skill, sdk::AbstractSkillSlot::DEFAULT_LEVEL_INDEX);
    }
};

class SkillSystem : public sdk::AbstractSkillSystem {
public:
    // Hands out a plain pointer while the system keeps shared ownership. It is null until a
    // factory is set, the case in which attaching throws.
    sdk::ISkillSlotFactory* SkillSlotFactory() const override { return factory_.get(); }
    void SetSkillSlotFactory(std::shared_ptr<sdk::ISkillSlotFactory> factory) override { factory_ = std::move(factory); }

private:
    std::shared_ptr<sdk::ISkillSlotFactory> factory_;
};

// Has no real streams; the tests only care whether this object is passed on.
class NoInput : public sdk::IInput {
public:
    engine::Observable<glm::vec3> MoveStream() const override { return {}; }
    engine::Observable<bool> FireStream() const override { return {}; }
    engine::Observable<glm::vec3> AimStream() const override { return {}; }
};

class Skills : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        player = engine::GameObject::Create("Player");
        // No factory is set here, so each test that attaches a skill has to provide one first.
        system = player->AddComponent<SkillSystem>();
    }
    Dash dash;
    engine::GameObject* player = nullptr;
    SkillSystem* system = nullptr;
};

TEST_F(Skills, SlotLevelsUpAndReappliesItsLevel) {
    // The slot has a level from the start, but no component is on the player until a level is
    // applied.
    DashSlot slot(dash, sdk::AbstractSkillSlot::DEFAULT_LEVEL_INDEX);
    EXPECT_EQ(slot.SkillLevel().Index(), 1);
    EXPECT_EQ(&slot.Skill(), &dash);

    slot.IncreaseLevel(*player);
    EXPECT_EQ(slot.SkillLevel().Index(), 2);
    auto* behaviour = player->GetComponent<DashBehaviour>();
    ASSERT_NE(behaviour, nullptr);
    EXPECT_FLOAT_EQ(behaviour->speed, 3.5f);  // the first level with index 2

    // LevelUp applies the current level again without moving on: the index stays 2 while the
    // component's count goes from 1 to 2.
    slot.LevelUp(*player);
    EXPECT_EQ(slot.Index(), 2);
    EXPECT_EQ(behaviour->levelUps, 2);
    EXPECT_EQ(player->GetComponents<DashBehaviour>().size(), 1u);

    slot.IncreaseLevel(*player);
    EXPECT_FLOAT_EQ(behaviour->speed, 5.0f);
    // Past the last level the lookup fails and names the skill and the level.
    try {
        // The index was 3, so this call asks for 4.
        slot.IncreaseLevel(*player);
        ADD_FAILURE() << "level 4 found";
    } catch (const engine::ContentError& e) {
        EXPECT_STREQ(e.what(), "skill Dash has no level 4");
    }
    // The failed step must leave the component with the values of the last valid level.
    EXPECT_FLOAT_EQ(behaviour->speed, 5.0f);
}

TEST_F(Skills, AttachSkillSlotSetsUpTheBehaviourAndPassesInput) {
    system->SetSkillSlotFactory(std::make_shared<Factory<DashSlot>>());
    auto input = std::make_shared<NoInput>();

    auto slot = system->AttachSkillSlot(dash, input);
    ASSERT_NE(slot, nullptr);
    EXPECT_EQ(slot->SkillLevel().Index(), 1);
    auto* behaviour = dynamic_cast<DashBehaviour*>(slot->SkillBehavior());
    ASSERT_NE(behaviour, nullptr);
    EXPECT_EQ(&behaviour->gameObject(), player);
    // Attaching applies level 1 straight away, so the speed is already 2.0 without a separate
    // call.
    EXPECT_FLOAT_EQ(behaviour->speed, 2.0f);
    EXPECT_EQ(behaviour->input, input);

    // No input: set up the same way, nothing passed.
    engine::GameObject* other = engine::GameObject::Create("Other");
    // The factory belongs to one system instance, so this second system needs its own.
    auto* otherSystem = other->AddComponent<SkillSystem>();
    otherSystem->SetSkillSlotFactory(std::make_shared<Factory<DashSlot>>());
    auto quiet = otherSystem->AttachSkillSlot(dash);
    auto* quietBehaviour = dynamic_cast<DashBehaviour*>(quiet->SkillBehavior());
    ASSERT_NE(quietBehaviour, nullptr);
    EXPECT_EQ(quietBehaviour->levelUps, 1);
    EXPECT_EQ(quietBehaviour->inputs, 0);
    // The setup step ran exactly once, as it does when an input is given.
    EXPECT_EQ(static_cast<DashSlot&>(*quiet).adds, 1);
}

TEST_F(Skills, BehaviourWithoutInputGetsNone) {
    system->SetSkillSlotFactory(std::make_shared<Factory<BehaviourSlot<PassiveBehaviour>>>());
    // An input is supplied although the component does not implement IHasInput; attaching has to
    // skip it and still succeed.
    auto slot = system->AttachSkillSlot(dash, std::make_shared<NoInput>());
    ASSERT_NE(slot, nullptr);
    EXPECT_NE(player->GetComponent<PassiveBehaviour>(), nullptr);
    EXPECT_EQ(slot->SkillBehavior(), player->GetComponent<PassiveBehaviour>());
}

TEST_F(Skills, AttachingWithoutAFactoryIsAnError) {
    EXPECT_THROW(system->AttachSkillSlot(dash), engine::InvalidOperationError);
}

TEST_F(Skills, SkillIsAnEntityWithStoredFlags) {
    dash.Own();
    EXPECT_TRUE(dash.IsOwned());
    // The key is "Owned" followed by the hash that Id() returns for Dash.
    EXPECT_TRUE(prefs().HasKey("Owned" + std::to_string(sdk::EntityIdHash("SkillDash"))));
}

}  // namespace
