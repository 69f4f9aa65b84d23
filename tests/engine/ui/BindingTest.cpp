// Buttons whose clicks content binds to actions of components in the same template.
#include "support/engine/UiFixture.h"

#include "engine/content/ComponentRegistry.h"
#include "engine/content/Instantiate.h"
#include "engine/content/ObjectTemplate.h"
#include "engine/content/TemplateDumper.h"
#include "engine/core/Errors.h"
#include "engine/ui/Button.h"
#include "engine/ui/UIComponents.h"

#include <gmock/gmock.h>

#include <stdexcept>
#include <string>
#include <vector>

namespace {

using namespace engine;
using ::testing::ElementsAre;
using ::testing::HasSubstr;

// Records calls as text, so a test can compare which actions ran, in what order and with what
// argument. The methods cover the shapes an action takes here: no argument, an int, a string, and
// one that throws without recording.
struct TestPanel : Component {
    std::vector<std::string> calls;
    void Retry() { calls.push_back("Retry"); }
    void GoLevel(int index) { calls.push_back("GoLevel " + std::to_string(index)); }
    void Say(const std::string& text) { calls.push_back("Say " + text); }
    void Break() { throw std::runtime_error("the panel broke"); }
};

// A panel, a hint and a retry button whose click calls the panel, sets the hint aside and
// calls the panel again with an argument.
constexpr const char* kLobby = R"({
  "name": "Lobby",
  "children": [
    { "name": "Panel", "components": [ { "type": "TestPanel" } ] },
    { "name": "Hint" },
    { "name": "Retry", "components": [
        { "type": "RectTransform", "fields": { "sizeDelta": [300, 120] } },
        { "type": "Image" },
        { "type": "Button", "fields": { "onClick": [
            { "target": "Panel", "action": "TestPanel.Retry" },
            { "target": "Hint", "action": "GameObject.SetActive", "argument": false },
            { "target": "Panel", "action": "TestPanel.GoLevel", "argument": 3 } ] } } ] }
  ]
})";

// Builds lobbies from templates under the fixture's canvas. The component types and actions are
// registered before a test parses its template, because Parse looks up the names in onClick and
// refuses unknown ones.
class Binding : public brimlo::test::UiFixture {
protected:
    void SetUp() override {
        UiFixture::SetUp();
        engine::RegisterUIComponents();
        ComponentRegistry::Register<TestPanel>("TestPanel");
        // Content refers to an action by the type's name, a dot and this name: TestPanel.Retry.
        ComponentRegistry::RegisterAction<TestPanel>("Retry", &TestPanel::Retry);
        ComponentRegistry::RegisterAction<TestPanel>("GoLevel", &TestPanel::GoLevel);
        ComponentRegistry::RegisterAction<TestPanel>("Say", &TestPanel::Say);
        ComponentRegistry::RegisterAction<TestPanel>("Break", &TestPanel::Break);
    }

    // The lobby with the retry button's listeners replaced.
    static std::string LobbyWith(const char* listeners) {
        // Goes in by position: child 2 is Retry and its component 2 the Button. Reordering either
        // list in kLobby would put the listeners elsewhere.
        auto doc = nlohmann::json::parse(kLobby);
        doc["children"][2]["components"][2]["fields"]["onClick"] = nlohmann::json::parse(listeners);
        return doc.dump();
    }
    GameObject* Spawn(const std::shared_ptr<const ObjectTemplate>& t) {
        return Instantiate(t, &canvasObject->transform());
    }
    // Find's result is used unchecked, so the lobby must have a child of that name.
    static Button* RetryOf(GameObject* lobby) {
        return lobby->transform().Find("Retry")->gameObject().GetComponent<Button>();
    }
    static TestPanel* PanelOf(GameObject* lobby) {
        return lobby->transform().Find("Panel")->gameObject().GetComponent<TestPanel>();
    }

    // The retry button is given a size but no position, and taps here land on it.
    const glm::vec2 centre{540, 960};
};

TEST_F(Binding, ATapAndAPressEachRunTheBoundActionsOnceThenTheCodeListeners) {
    GameObject* lobby = Spawn(ObjectTemplate::Parse(kLobby, "content/ui/Lobby.json"));
    TestPanel* panel = PanelOf(lobby);
    Button* retry = RetryOf(lobby);
    ASSERT_EQ(retry->onClick().persistentListeners().size(), 3u);
    // The handle is kept because disposing of it takes the listener off again.
    auto code = retry->onClick().AddListener([&] { panel->calls.push_back("code"); });
    driver.Frame();

    Tap(centre);
    EXPECT_THAT(panel->calls, ElementsAre("Retry", "GoLevel 3", "code"));
    // SetActive leaves no record in calls, so the second binding is checked on the hint itself.
    EXPECT_FALSE(lobby->transform().Find("Hint")->gameObject().activeSelf());

    panel->calls.clear();
    retry->Press();
    EXPECT_THAT(panel->calls, ElementsAre("Retry", "GoLevel 3", "code"));

    // Press honours the same conditions as the pointer.
    panel->calls.clear();
    // Each bar is tried alone: not interactable, then disabled, then inactive, with the earlier
    // one lifted first. A panel action or code listener that ran would show in calls.
    retry->SetInteractable(false);
    retry->Press();
    Tap(centre);
    retry->SetInteractable(true);
    retry->SetEnabled(false);
    retry->Press();
    retry->SetEnabled(true);
    retry->gameObject().SetActive(false);
    retry->Press();
    EXPECT_TRUE(panel->calls.empty());

    // A code listener ends with its subscription; the authored ones stay.
    retry->gameObject().SetActive(true);
    code.Dispose();
    retry->Press();
    EXPECT_THAT(panel->calls, ElementsAre("Retry", "GoLevel 3"));
    EXPECT_EQ(log.Count(LogLevel::Error), 0);
}

TEST_F(Binding, UnknownTargetsActionsAndArgumentsFailAtLoadNamingFileAndField) {
    // The label goes into failure messages, listeners replaces the button's onClick, and fragments
    // are texts the error must contain.
    struct Case {
        const char* what;
        const char* listeners;
        std::vector<const char*> fragments;
    };
    const Case cases[] = {
        {"unknown target",
         R"([{"target": "Nowhere", "action": "TestPanel.Retry"}])",
         {"no object 'Nowhere' in this template"}},
        {"unknown action of a type with actions",
         R"([{"target": "Panel", "action": "TestPanel.Retyr"}])",
         {R"(no action "TestPanel.Retyr" (known: Break, GoLevel, Retry, Say))"}},
        {"type with no actions",
         R"([{"target": "Panel", "action": "Image.Fill"}])",
         {R"(no action "Image.Fill" (Image registers no actions))"}},
        {"unknown type",
         R"([{"target": "Panel", "action": "Nobody.Retry"}])",
         {R"(no action "Nobody.Retry" (no component type "Nobody"))"}},
        {"action without a type",
         R"([{"target": "Panel", "action": "Retry"}])",
         {"\"Type.Method\""}},
        {"target without the action's component",
         R"([{"target": "Hint", "action": "TestPanel.Retry"}])",
         {R"(object 'Hint' has no TestPanel component for action "TestPanel.Retry")"}},
        {"missing argument",
         R"([{"target": "Panel", "action": "TestPanel.GoLevel"}])",
         {R"(action "TestPanel.GoLevel" needs an int "argument")"}},
        {"argument of the wrong kind",
         R"([{"target": "Panel", "action": "TestPanel.GoLevel", "argument": "3"}])",
         {R"("argument" of "TestPanel.GoLevel": expected an integer, got string)"}},
        {"argument out of range",
         R"([{"target": "Panel", "action": "TestPanel.GoLevel", "argument": 1e12}])",
         {"expected an integer"}},
        {"argument to an action that takes none",
         R"([{"target": "Panel", "action": "TestPanel.Retry", "argument": 1}])",
         {"takes no \"argument\""}},
        {"no target", R"([{"action": "TestPanel.Retry"}])", {"needs a \"target\""}},
        {"no action", R"([{"target": "Panel"}])", {"needs an \"action\""}},
        {"unknown key",
         R"([{"target": "Panel", "action": "TestPanel.Retry", "method": "x"}])",
         {"no such key 'method'"}},
        {"not a listener", R"(["Panel"])", {"expected a listener"}},
    };
    for (const Case& c : cases) {
        try {
            ObjectTemplate::Parse(LobbyWith(c.listeners), "content/ui/Lobby.json");
            // A case that loads is reported without stopping the loop, so the remaining cases are
            // still tried.
            ADD_FAILURE() << c.what << ": loaded";
        } catch (const ContentError& e) {
            // The common prefix leads from the file to the object, its component and the field
            // with the listener's index, which is 0 here as each list has one entry.
            EXPECT_THAT(
                e.what(),
                HasSubstr("content/ui/Lobby.json: object 'Lobby/Retry': component 'Button': "
                          "field 'onClick[0]': "))
                << c.what;
            for (const char* f : c.fragments) EXPECT_THAT(e.what(), HasSubstr(f)) << c.what;
        }
    }

    // The index names the listener at fault, and a field that is not a list says so.
    const char* second =
        R"([{"target": "Panel", "action": "TestPanel.Retry"}, {"target": "Panel", "action": "X.Y"}])";
    // The first listener is valid, so the error must carry index 1.
    EXPECT_THAT([&] { ObjectTemplate::Parse(LobbyWith(second), "Lobby.json"); },
                ::testing::ThrowsMessage<ContentError>(HasSubstr("field 'onClick[1]'")));
    EXPECT_THAT([&] { ObjectTemplate::Parse(LobbyWith(R"({"target": "Panel"})"), "Lobby.json"); },
                ::testing::ThrowsMessage<ContentError>(
                    HasSubstr("field 'onClick': expected an array of listeners")));
}

TEST_F(Binding, ATargetDestroyedBeforeTheClickIsSkipped) {
    auto lobbyTemplate = ObjectTemplate::Parse(kLobby, "Lobby.json");
    GameObject* lobby = Spawn(lobbyTemplate);
    Button* retry = RetryOf(lobby);
    int codeCalls = 0;
    auto code = retry->onClick().AddListener([&] { ++codeCalls; });
    GameObject* hint = &lobby->transform().Find("Hint")->gameObject();

    // Destroyed reads as absent at once, and after the end of the frame frees it.
    TestPanel* panel = PanelOf(lobby);
    // One target is a component and the other a whole object, so both kinds of loss are covered.
    Destroy(panel);
    Destroy(hint);
    retry->Press();
    EXPECT_TRUE(panel->calls.empty());  // still in memory until the end of the frame
    // Still active, so SetActive(false) was not applied to the destroyed hint.
    EXPECT_TRUE(hint->activeSelf());
    driver.Frame();
    // From here on panel and hint must not be read, as their memory is gone; the code listener
    // still running and the empty error log show that the press went through.
    retry->Press();
    EXPECT_EQ(codeCalls, 2);

    // A slot freed and reused by a new object is not mistaken for the old target.
    GameObject* other = Spawn(lobbyTemplate);
    // This is the first lobby's button. Had its old targets been taken for the new lobby's, that
    // panel would record calls and that hint would be switched off.
    retry->Press();
    EXPECT_TRUE(PanelOf(other)->calls.empty());
    EXPECT_TRUE(other->transform().Find("Hint")->gameObject().activeSelf());
    EXPECT_EQ(codeCalls, 3);
    EXPECT_EQ(log.Count(LogLevel::Error), 0);
}

TEST_F(Binding, AThrowingActionIsReportedAndTheNextListenerRuns) {
    // Two bound actions, then two code listeners; the first of each pair throws. The second of
    // each must still run, so a throw ends its own listener and no more.
    GameObject* lobby =
        Spawn(ObjectTemplate::Parse(LobbyWith(R"([{"target": "Panel", "action": "TestPanel.Break"},
                      {"target": "Panel", "action": "TestPanel.Say", "argument": "after"}])"),
                                    "Lobby.json"));
    Button* retry = RetryOf(lobby);
    int codeCalls = 0;
    auto throwing =
        retry->onClick().AddListener([] { throw std::runtime_error("the code broke"); });
    auto counting = retry->onClick().AddListener([&] { ++codeCalls; });
    driver.Frame();
    Tap(centre);
    EXPECT_THAT(PanelOf(lobby)->calls, ElementsAre("Say after"));
    EXPECT_EQ(codeCalls, 1);
    // One error for each throw. Bound actions run before code listeners, so the action's error is
    // the first line.
    ASSERT_EQ(log.Count(LogLevel::Error), 2);
    const std::string first = log.Lines()[0].text;
    EXPECT_THAT(first, HasSubstr("'Canvas/Lobby/Retry'"));
    EXPECT_THAT(first, HasSubstr("Button.onClick"));
    // The message names both ends, the button clicked and the object the action was called on,
    // which is what leads back to the binding in the content.
    EXPECT_THAT(first, HasSubstr("action TestPanel.Break on 'Canvas/Lobby/Panel'"));
    EXPECT_THAT(first, HasSubstr("the panel broke"));
    EXPECT_TRUE(log.Contains("the code broke", LogLevel::Error));
}

TEST_F(Binding, EachInstanceIsBoundToItsOwnTargets) {
    auto lobbyTemplate = ObjectTemplate::Parse(kLobby, "Lobby.json");
    GameObject* a = Spawn(lobbyTemplate);
    GameObject* b = Spawn(lobbyTemplate);
    driver.Frame();

    // The first instance's panel is called and the second's hint stays on, though both come from
    // one template.
    RetryOf(a)->Press();
    EXPECT_THAT(PanelOf(a)->calls, ElementsAre("Retry", "GoLevel 3"));
    EXPECT_TRUE(PanelOf(b)->calls.empty());
    EXPECT_TRUE(b->transform().Find("Hint")->gameObject().activeSelf());

    // The tap reaches the copy drawn on top, and only it.
    PanelOf(a)->calls.clear();
    // The second lobby was made after the first under the same canvas, at the same place, and so
    // lies on top.
    Tap(centre);
    EXPECT_TRUE(PanelOf(a)->calls.empty());
    EXPECT_THAT(PanelOf(b)->calls, ElementsAre("Retry", "GoLevel 3"));
}

TEST_F(Binding, ADumpWritesTheListenersBack) {
    // The third listener has a null target, which loads without an error, unlike a name that
    // matches nothing.
    GameObject* lobby = Spawn(ObjectTemplate::Parse(
        LobbyWith(R"([{"target": "Panel", "action": "TestPanel.Say", "argument": "hi"},
                      {"target": ".", "action": "GameObject.SetActive", "argument": true},
                      {"target": null, "action": "TestPanel.Retry"}])"),
        "Lobby.json"));
    const nlohmann::json dumped = TemplateDumper::Dump(*lobby);
    // Children and components keep their order in a dump, so the button is found at the positions
    // used for loading.
    const nlohmann::json& onClick = dumped["children"][2]["components"][2]["fields"]["onClick"];
    EXPECT_EQ(onClick, nlohmann::json::parse(R"([
        {"target": "Panel", "action": "TestPanel.Say", "argument": "hi"},
        {"target": ".", "action": "GameObject.SetActive", "argument": true},
        {"target": null, "action": "TestPanel.Retry"}])"));

    // A dump is itself a template: loading it and dumping again must give the same document.
    GameObject* again = Spawn(ObjectTemplate::Parse(dumped.dump(), "dumped.json"));
    EXPECT_EQ(TemplateDumper::Dump(*again), dumped);
    RetryOf(again)->Press();
    // The null target is skipped and SetActive records nothing, which leaves the one call. It
    // lands on the new lobby's panel, not on the one that was dumped.
    EXPECT_THAT(PanelOf(again)->calls, ElementsAre("Say hi"));
    EXPECT_TRUE(PanelOf(lobby)->calls.empty());

    // Dumping only the button: its targets lie outside and are written as null.
    const nlohmann::json part = TemplateDumper::Dump(RetryOf(lobby)->gameObject());
    // Panel is a sibling of the button, so a dump that starts at the button has no path to write
    // for it.
    EXPECT_TRUE(part["components"][2]["fields"]["onClick"][0]["target"].is_null());
}

}  // namespace
