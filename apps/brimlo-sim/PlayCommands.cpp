// The driver's level-play rows: waiting for a state, the finger on the joystick, the aim line,
// taps on buttons, the level operations, and screenshots.
#include "SimCommand.h"
#include "SimDriver.h"

#include "engine/content/ComponentRegistry.h"
#include "engine/core/Errors.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/standins/AdScreen.h"
#include "engine/render/Graphics.h"
#include "engine/render/LineRenderer.h"
#include "engine/ui/Button.h"
#include "engine/ui/Screen.h"
#include "game/app/PlayDriver.h"
#include "game/gameplay/play/GamePlay.h"
#include "game/gameplay/play/LevelController.h"
#include "game/gameplay/projectile/ProjectileBouncing.h"
#include "game/gameplay/thrower/ThrowerController.h"
#include "game/lobby/LevelSelectPanel.h"
#include "game/manager/GameManager.h"
#include "sdk/ui/AbstractPanel.h"

#if BRIMLO_SIM_HAS_SDL
#include "engine/backend/sdl/SdlOffscreen.h"
#endif

#include <fmt/format.h>

#include <cmath>
#include <optional>

namespace brimlo {
namespace {

using json = nlohmann::ordered_json;

// Turns a missing play into a refusal that names the command, so callers use the reference without
// a null test.
game::GamePlay& RequirePlay(std::string_view command) {
    game::GamePlay* play = game::PlayDriver::Play();
    if (!play) throw SimError(fmt::format("{}: no level is being played (the game scene is not loaded)", command));
    return *play;
}

// Runs one of the level's own operations; a rejection is logged as the game logs it and refused.
template <class Fn>
void LevelOperation(std::string_view command, Fn&& fn, json& answer) {
    game::GamePlay& play = RequirePlay(command);
    try {
        fn(play);
    } catch (const std::exception& e) {
        // std::current_exception refers to the caught exception only while this block handles it,
        // so the report comes before the new throw. That throw also skips the flush and the answer
        // below.
        engine::ReportException(command, std::current_exception());
        throw SimError(fmt::format("{}: {}", command, e.what()));
    }
    // Commands run between frames: the level just left is freed now, as the end of a frame
    // would, so that operations sent back to back do not pile up old levels.
    engine::Runtime::Get().FlushDestroyed();
    // Read after the operation and the flush, so the answer shows where the level ended up. The
    // operation must leave the GamePlay object itself alive.
    answer["play"] = game::EnumName(play.CurrentState.Value());
    answer["level"] = play.levelText();
}

// "app=STATE" or "play=STATE": whether it holds now; none for a state name that does not exist.
std::function<bool()> Condition(const std::string& spec) {
    const auto eq = spec.find('=');
    if (eq == std::string::npos) throw SimError(fmt::format("until: expected app=STATE or play=STATE, got {}", Quote(spec)));
    const std::string machine = spec.substr(0, eq), state = spec.substr(eq + 1);
    if (machine == "play") {
        // The name is resolved once, up front, so a misspelt state is refused before Until runs a
        // single frame.
        const auto wanted = game::ParseGamePlayState(state);
        if (!wanted) throw SimError(fmt::format("until: {} is no level-play state", Quote(state)));
        // The play is looked up on each call and not captured, because frames run between calls
        // and may change the scene. With no play the condition is simply false.
        return [wanted] {
            game::GamePlay* play = game::PlayDriver::Play();
            return play && play->CurrentState.Value() == *wanted;
        };
    }
    if (machine == "app") {
        std::optional<sdk::GameState> wanted;
        // Finds the state by comparing names over the values 0 to End. This relies on End being
        // the highest value: a state numbered after it would be refused as unknown.
        for (int i = 0; i <= static_cast<int>(sdk::GameState::End); ++i)
            if (sdk::EnumName(static_cast<sdk::GameState>(i)) == state) wanted = static_cast<sdk::GameState>(i);
        if (!wanted) throw SimError(fmt::format("until: {} is no app state", Quote(state)));
        return [wanted] {
            game::GameManager* manager = game::GameManager::Instance();
            return manager && manager->CurrentState && manager->CurrentState->Value() == *wanted;
        };
    }
    throw SimError(fmt::format("until: unknown machine {} (app or play)", Quote(machine)));
}

// The condition is tested before each frame, so one that already holds answers with 0 frames. The
// budget is the smaller of two limits: if SECONDS comes to 600 frames and maxFrames is 500, at
// most 500 run. Running out of frames is a normal answer with "reached" false, not an error.
void Until(SimDriver& sim, const SimArgs& args, json& answer) {
    const std::function<bool()> holds = Condition(args.Word(0));
    const double seconds = args.Number(1, "SECONDS", 0.0, sim.options().maxWaitSeconds);
    const std::int64_t most = std::min(sim.loop().FramesFor(seconds), sim.options().maxFrames);
    std::int64_t frames = 0;
    while (!holds() && frames < most) {
        sim.loop().Frame();
        ++frames;
    }
    // Asked again instead of derived from the count: a state reached by the last permitted frame
    // also leaves frames equal to most.
    answer["reached"] = holds();
    answer["frames"] = frames;
    AddClock(answer);
}

// A full-screen ad takes every touch, as a phone's overlay would: the game under it gets none.
void RefuseUnderAd(std::string_view command) {
    // The finger commands and Tap call this before anything else, so a refusal leaves the finger,
    // the buttons and the clock as they were.
    const std::optional<engine::AdOnScreen> ad = engine::AdScreen::Current();
    if (!ad) return;
    throw SimError(fmt::format("{}: an ad covers the screen (the {} ad{}; `ad finish|close|fail` ends it)", command,
                               ad->kind, ad->placement.empty() ? "" : " for " + ad->placement));
}

float Degrees(const SimArgs& args) { return static_cast<float>(args.Number(0, "DEGREES", -360.0, 360.0)); }
float Magnitude(const SimArgs& args) {
    // The size is tested first because the word is optional: "aim 90" acts like "aim 90 1", a full
    // deflection.
    return args.size() > 1 ? static_cast<float>(args.Number(1, "MAGNITUDE", 0.0, 1.0)) : 1.0f;
}

void Aim(SimDriver& sim, const SimArgs& args, json& answer) {
    RefuseUnderAd("aim");
    const float degrees = Degrees(args), magnitude = Magnitude(args);
    // Has to be read before the call to Aim, which leaves the finger down in either case.
    const bool wasDown = sim.finger().fingerDown();
    if (!sim.finger().Aim(degrees, magnitude)) throw SimError("aim: the scene has no active joystick");
    // The count is derived, not measured: putting the finger down takes one frame, moving a finger
    // that is already down takes none.
    answer["frames"] = wasDown ? 0 : 1;
    AddClock(answer);
}

// Runs no frame. The game reads the lifted finger in the next frame, so any change of state it
// causes shows only after a later command has run one.
void Release(SimDriver& sim, const SimArgs&, json& answer) {
    RefuseUnderAd("release");
    if (!sim.finger().Release()) throw SimError("release: the finger is not down (aim first)");
    answer["frames"] = 0;
}

void Throw(SimDriver& sim, const SimArgs& args, json& answer) {
    RefuseUnderAd("throw");
    const float degrees = Degrees(args), magnitude = Magnitude(args);
    if (!sim.finger().Aim(degrees, magnitude)) throw SimError("throw: the scene has no active joystick");
    // The game reads the finger during a frame. Without this one the release would follow at once
    // and the requested angle and magnitude would not be read first.
    sim.loop().Frame();
    sim.finger().Release();
    // This frame reads the release, so the play state answered below is the one after the throw.
    sim.loop().Frame();
    // Looked up only after both frames, since they may change the scene; without a play the answer
    // is null, not an error.
    game::GamePlay* play = game::PlayDriver::Play();
    answer["play"] = play ? json(game::EnumName(play->CurrentState.Value())) : json(nullptr);
    AddClock(answer);
}

void Line(SimDriver&, const SimArgs&, json& answer) {
    game::GamePlay& play = RequirePlay("line");
    game::LevelController* level = play.currentMapController.Get();
    // Each link of the chain may be null, and a gap anywhere ends in the one refusal below.
    game::ThrowerController* thrower = level ? level->throwerController.Get() : nullptr;
    engine::LineRenderer* line = thrower ? thrower->_line.Get() : nullptr;
    if (!line) throw SimError("line: the level has no thrower with an aim line");
    json points = json::array();
    // Only x and y are reported; z is dropped.
    for (const glm::vec3& p : line->positions()) points.push_back({p.x, p.y});
    answer["points"] = std::move(points);
    // Reported beside the points, so that a caller can tell a line being shown from points held by
    // a disabled one.
    answer["enabled"] = line->enabled();
}

// Finds the component field of one name, whatever its type.
class FieldFinder final : public engine::FieldVisitor {
public:
    explicit FieldFinder(std::string_view name) : name_(name) {}
    engine::Component* found = nullptr;
    // Tells a component field that exists but refers to nothing from a name that was not met at
    // all; found is null in both cases.
    bool named = false;

    using engine::FieldVisitor::Field;
    // Fields of the plain types are passed over without a look at their names, so naming a float
    // or string field ends in the same "has no field" refusal as a misspelt name.
    void Field(std::string_view, bool&) override {}
    void Field(std::string_view, int&) override {}
    void Field(std::string_view, float&) override {}
    void Field(std::string_view, std::string&) override {}
    void Field(std::string_view, glm::vec2&) override {}
    void Field(std::string_view, glm::vec3&) override {}
    void Field(std::string_view, engine::Color&) override {}
    void Field(std::string_view, std::vector<glm::vec2>&) override {}
    void Field(std::string_view, std::vector<std::string>&) override {}
    void Field(std::string_view, engine::Ref<engine::GameObject>&) override {}
    void ComponentField(std::string_view name, engine::Ref<engine::Component>& value, const std::type_info&) override {
        // The visit is not cut short after a match, so if two component fields had the same name
        // the later one would win.
        if (name != name_) return;
        named = true;
        found = value.Get();
    }

private:
    // A view, not a copy: the string given to the constructor must outlive the finder, as the
    // local field in ButtonOfField does.
    std::string_view name_;
};

// "Type.field" or "Type#k.field" (k from 1, in hierarchy order).
engine::Button* ButtonOfField(const std::string& target) {
    // Tap calls this only for a target with a '.', so the position is valid. The split is at the
    // first one: "Type#2.field" gives "Type#2" and "field".
    const auto dot = target.find('.');
    std::string type = target.substr(0, dot);
    const std::string field = target.substr(dot + 1);
    std::int64_t nth = 1;
    // The number is cut off before the registry lookup, which needs the bare type name. Without a
    // '#' nth stays 1, the first active component.
    if (const auto hash = type.find('#'); hash != std::string::npos) {
        const auto k = ParseWhole(type.substr(hash + 1));
        if (!k || *k < 1 || *k > 1'000'000) throw SimError(fmt::format("tap: {}: k in Type#k is a whole number from 1", Quote(target)));
        nth = *k;
        type = type.substr(0, hash);
    }
    const engine::ComponentRegistry::Entry* entry = engine::ComponentRegistry::Find(type);
    if (!entry) throw SimError(fmt::format("tap: no component type {}", Quote(type)));
    std::int64_t seen = 0;
    for (engine::Component* c : engine::GameObject::FindObjectsOfType<engine::Component>()) {
        // The tests run left to right, so seen counts only active components whose exact type
        // matches; a derived type does not count. With nth 2 the first match makes seen 1 and is
        // passed over, and the second makes it 2 and is used.
        if (std::type_index(typeid(*c)) != entry->type || !c->isActiveAndEnabled() || ++seen < nth) continue;
        FieldFinder finder(field);
        c->VisitFields(finder);
        if (!finder.named) throw SimError(fmt::format("tap: {} has no field {}", type, Quote(field)));
        // The cast gives null for an empty reference as well as for a component of another kind,
        // so both end in the same refusal.
        auto* button = dynamic_cast<engine::Button*>(finder.found);
        if (!button) throw SimError(fmt::format("tap: {} holds no button", Quote(target)));
        return button;
    }
    // Reached when fewer than nth components matched, so "Type#3.field" with two active ones ends
    // here.
    throw SimError(fmt::format("tap: there is no active {} number {}", type, nth));
}

void Tap(SimDriver&, const SimArgs& args, json& answer) {
    RefuseUnderAd("tap");
    const std::string& target = args.Word(0);
    engine::Button* button = nullptr;
    // The slash is tested first: "A/b.c" is an object path although it has a dot, "A.b" names a
    // field, and a bare "A" is an object again.
    if (target.find('/') == std::string::npos && target.find('.') != std::string::npos) {
        button = ButtonOfField(target);
    } else {
        engine::GameObject* object = engine::GameObject::Find(target);
        if (!object) throw SimError(fmt::format("tap: no active object {}", Quote(target)));
        button = object->GetComponent<engine::Button>();
        if (!button) throw SimError(fmt::format("tap: {} has no button", Quote(target)));
    }
    // Needed for both kinds of target: ButtonOfField checks that the component holding the field
    // is active, not that the button in it is.
    if (!button->isActiveAndEnabled()) throw SimError(fmt::format("tap: the button {} is not active", Quote(target)));
    if (!button->interactable()) throw SimError(fmt::format("tap: the button {} is not interactable", Quote(target)));
    // The button is pressed directly, without the simulated finger and without running a frame.
    button->Press();
    answer["tapped"] = button->gameObject().Path();
}

// Uses the same two tests on a button as Tap does, so the two have to change together.
void Ui(SimDriver&, const SimArgs&, json& answer) {
    json buttons = json::array();
    for (engine::Button* b : engine::GameObject::FindObjectsOfType<engine::Button>())
        if (b->isActiveAndEnabled() && b->interactable()) buttons.push_back(b->gameObject().Path());
    answer["buttons"] = std::move(buttons);
}

// This and the three commands below test no state themselves. An operation that refuses does so by
// an exception, which LevelOperation turns into the command's error.
void Retry(SimDriver&, const SimArgs&, json& answer) {
    LevelOperation("retry", [](game::GamePlay& p) { p.OnRetry(); }, answer);
}
void Next(SimDriver&, const SimArgs&, json& answer) {
    LevelOperation("next", [](game::GamePlay& p) { p.OnNextLevel(); }, answer);
}
void Previous(SimDriver&, const SimArgs&, json& answer) {
    LevelOperation("previous", [](game::GamePlay& p) { p.OnPreviousLevel(); }, answer);
}
// As the skip reward callbacks do: the skip, then the retry that loads the next map.
void Skip(SimDriver&, const SimArgs&, json& answer) {
    LevelOperation("skip", [](game::GamePlay& p) { p.OnSkip(); }, answer);
}

void Screenshot(SimDriver&, const SimArgs& args, json& answer) {
    const std::filesystem::path path = args.Word(0);
    // The path is checked before any renderer is set up. The comparison is case-sensitive, so
    // "a.PNG" is refused.
    if (path.extension() != ".png") throw SimError("screenshot: the path must end in .png");
    if (std::filesystem::is_directory(path)) throw SimError(fmt::format("screenshot: {} is a folder", Quote(path.string())));
#if BRIMLO_SIM_HAS_SDL
    // Done here and not at startup, so only a session that takes a screenshot needs the renderer.
    // It has to come before the capture.
    engine::InstallSdlOffscreen();
    // The image gets the size of the simulated screen, with any fraction cut off.
    const glm::ivec2 size = glm::ivec2(engine::Input::screenSize());
    std::string error;
    if (!engine::Graphics::CaptureToPng(path, size, error))
        throw SimError(fmt::format("screenshot: {} could not be written: {}", Quote(path.string()), error));
    answer["path"] = path.string();
    answer["size"] = {size.x, size.y};
#else
    (void)answer;
    throw SimError("screenshot: this build has no offscreen renderer (built without SDL)");
#endif
}

// The device's screen: its size in pixels and the rows a notch and a home bar keep from the UI.
void Screen(SimDriver&, const SimArgs& args, json& answer) {
    const double width = args.Number(0, "WIDTH", SimOptions::kMinScreen, SimOptions::kMaxScreen),
                 height = args.Number(1, "HEIGHT", SimOptions::kMinScreen, SimOptions::kMaxScreen);
    // Number checks the range but yields a double, so a width such as 100.5 has to be refused
    // separately.
    if (width != std::floor(width) || height != std::floor(height)) throw SimError("screen: WIDTH and HEIGHT are whole pixels");
    // Each inset is limited to half the height, so the two together cannot exceed the screen and
    // the safe area's height cannot go below zero.
    const double top = args.size() > 2 ? args.Number(2, "TOP", 0, height / 2) : 0.0;
    const double bottom = args.size() > 3 ? args.Number(3, "BOTTOM", 0, height / 2) : 0.0;
    const glm::vec2 size(static_cast<float>(width), static_cast<float>(height));
    engine::Input::SetScreenSize(size);
    // The rectangle is measured upward from the bottom edge, so BOTTOM is its lower y and TOP is
    // taken off the height. For 400 by 800 with TOP 40 and BOTTOM 20 it runs from (0, 20) to (400,
    // 760).
    engine::Screen::SetSafeArea({{0.0f, static_cast<float>(bottom)}, {size.x, size.y - static_cast<float>(top)}});
    answer["size"] = {width, height};
    answer["safeArea"] = {0, bottom, width, height - top};
}

// Walks the values from 0 to SkipLevel inclusive, so SkipLevel must stay the last trigger: one
// added after it would be left out of the list.
std::vector<std::string> PlayTriggerNames() {
    std::vector<std::string> names;
    for (int i = 0; i <= static_cast<int>(game::GamePlayTrigger::SkipLevel); ++i)
        names.emplace_back(game::EnumName(static_cast<game::GamePlayTrigger>(i)));
    return names;
}

}  // namespace

// Writes its keys even when nothing is being played, with null for what is absent, so readers such
// as StateDigest find the same fields in any scene.
void AddPlayState(json& answer) {
    game::GamePlay* play = game::PlayDriver::Play();
    answer["play"] = play ? json(game::EnumName(play->CurrentState.Value())) : json(nullptr);
    answer["playPrevious"] = play ? json(game::EnumName(play->PreviousState.Value())) : json(nullptr);
    // An empty level text also becomes null, so a play without a text reads like no play.
    answer["level"] = play && !play->levelText().empty() ? json(play->levelText()) : json(nullptr);
    const game::Map* map = play && play->MapInventory() ? play->MapInventory()->PlayingMap() : nullptr;
    answer["map"] = map ? json{{"name", map->Name()}, {"id", map->Id()}, {"order", map->order},
                               {"theme", game::EnumName(map->Theme)}}
                        : json(nullptr);
    // The roll is asked for only while there is a play; otherwise its entry is null.
    const game::ProjectileBouncing* roll = play ? game::PlayDriver::Roll() : nullptr;
    if (roll) {
        const glm::vec3 p = roll->transform().position();
        answer["roll"] = {{"position", {p.x, p.y}},
                          {"CountReflect", roll->CountReflect()},
                          {"active", roll->gameObject().activeInHierarchy()}};
    } else {
        answer["roll"] = nullptr;
    }
    // Every panel shown now, by object name, in hierarchy order.
    json panels = json::array();
    for (sdk::AbstractPanel* panel : engine::GameObject::FindObjectsOfType<sdk::AbstractPanel>()) {
        // The level-selection panel stays active to hear the app state and shows a screen of its own.
        if (auto* levels = dynamic_cast<game::LevelSelectPanel*>(panel); levels && !levels->shown()) continue;
        panels.push_back(panel->gameObject().name());
    }
    answer["panels"] = std::move(panels);
}

SimMachine PlayMachine() {
    return {"play", PlayTriggerNames(), [](SimDriver&, const std::string& name) {
                game::GamePlay& play = RequirePlay("fire play");
                // The parse result is used untested, so name has to be one of the names listed
                // beside this function.
                const game::GamePlayTrigger trigger = *game::ParseGamePlayTrigger(name);
                // Asked before firing, because the trigger may move the machine and change the
                // answer. The trigger is fired in either case; the result only says whether the
                // state permitted it.
                const bool permitted = play.CanFire(trigger);
                engine::Guarded(fmt::format("fire play {}", name), [&] { play.Fire(trigger); });
                return permitted;
            }};
}

// The two numbers in a row are the fewest and the most words the command takes. The handlers build
// on them: they read required words without a check and test args.size() only for optional ones,
// so a change to a row's numbers needs a look at its handler.
std::vector<SimCommand> PlayCommands() {
    return {
        {"until", "app=STATE|play=STATE SECONDS", 2, 2,
         "runs frames until the state holds or SECONDS of game time pass; says whether it was reached", Until},
        {"aim", "DEGREES [MAGNITUDE]", 1, 2,
         "puts the finger down on the joystick (one frame) unless it is down, and holds it at DEGREES (-360 to 360, "
         "counter-clockwise from +x) and MAGNITUDE (0 to 1, default 1); the next frame reads it",
         Aim},
        {"release", "", 0, 0, "lifts the finger; the next frame reads it", Release},
        {"throw", "DEGREES [MAGNITUDE]", 1, 2,
         "aim, one frame, release, one frame (aim, release, throw and tap are refused while a full-screen ad covers "
         "the screen)",
         Throw},
        {"line", "", 0, 0, "the points of the thrower's aim line", Line},
        {"tap", "TARGET", 1, 1,
         "presses a button: an object path, or Type.field / Type#k.field (the button in that field of the first, or "
         "k-th, active component of that type)",
         Tap},
        {"ui", "", 0, 0, "the paths of the buttons that can be tapped now", Ui},
        {"retry", "", 0, 0, "the level play's retry", Retry},
        {"next", "", 0, 0, "the level play's next level (after a win)", Next},
        {"previous", "", 0, 0, "the level play's previous level", Previous},
        {"skip", "", 0, 0, "skips the level as a rewarded skip does, then retries into the next map", Skip},
        {"screenshot", "PATH", 1, 1, "draws the frame offscreen into a PNG file", Screenshot},
        {"screen", "WIDTH HEIGHT [TOP BOTTOM]", 2, 4,
         "sets the screen size in pixels (64 to 4096, as --screen) and the rows at its top and bottom kept clear of UI "
         "(a notch, a home bar; default 0); the next frames lay out for it",
         Screen},
    };
}

}  // namespace brimlo
