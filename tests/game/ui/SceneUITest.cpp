// The scene UI objects of the shipped game: which panels each app and level-play change shows,
// never the in-game and the end-of-level panel at once, and the tip button's pulse.
#include "engine/core/Time.h"
#include "engine/audio/AudioSource.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "game/ui/GameSceneUI.h"
#include "game/ui/LobbySceneUI.h"
#include "support/game/ScreensFixture.h"

#include <gmock/gmock.h>

namespace game::test {
namespace {

using sdk::GameTrigger;
using ::testing::ElementsAre;
using ::testing::IsEmpty;
using Strings = std::vector<std::string>;

// Adds to the shared screens fixture what these tests need: a run that checks the two game panels
// frame by frame, the tip button's scale, and a filtered view of the lobby's panels.
class SceneUI : public ScreensFixture {
protected:
    // Runs frames for that long, failing at the first frame that shows both game-scene panels.
    void RunChecked(double seconds) {
        const double until = engine::Time::time() + seconds;
        // The small margin absorbs rounding in the summed frame times. Without it, a clock a hair
        // short of the target would run one frame too many and upset the timed steps below.
        while (engine::Time::time() < until - 1e-9) {
            loop->Frame();
            // A fatal assertion in a helper returns from the helper only, so the calling test
            // still goes on to its own checks.
            ASSERT_FALSE(Shown("GamePlayingPanel") && Shown("EndGamePanel"))
                << "both panels at t=" << engine::Time::time() << " in " << EnumName(Play()->CurrentState.Value());
        }
    }
    static float TipScale() { return PlayingPanel()->tip()->transform().localScale().x; }
    // The two lobby panels the lobby's scene UI switches, of those shown now.
    static Strings LobbyPanels() {
        Strings shown;
        // Other panels may be shown as well, so only these two names are kept, in the order
        // Panels() gives them.
        for (const std::string& name : Panels())
            if (name == LobbySceneUI::LOBBY_HOME_PANEL || name == LobbySceneUI::SHOP_PANEL) shown.push_back(name);
        return shown;
    }
};

TEST_F(SceneUI, TheLobbyShowsItsHomePanelAtOnceAndSwitchesToTheShopAndBack) {
    // One frame is enough to bring the lobby up. After it no frame is driven, so each check below
    // sees what the trigger did before Fire returned.
    loop->Frame();
    ASSERT_EQ(Manager().CurrentState->Value(), sdk::GameState::LobbyHome);
    EXPECT_THAT(LobbyPanels(), ElementsAre("LobbyHomePanel")) << "built inside the LobbyHome entry";
    Manager().Fire(GameTrigger::GoShopping);
    EXPECT_THAT(LobbyPanels(), ElementsAre("ShopPanel"));
    Manager().Fire(GameTrigger::BackToLobbyHome);
    EXPECT_THAT(LobbyPanels(), ElementsAre("LobbyHomePanel"));
    // Level selection only hides the home panel; nothing is shown for it.
    Manager().Fire(GameTrigger::SelectMap);
    EXPECT_THAT(LobbyPanels(), IsEmpty());
    Manager().Fire(GameTrigger::BackToLobbyHome);
    EXPECT_THAT(LobbyPanels(), ElementsAre("LobbyHomePanel"));
    // Play hides the home panel inside the trigger, before the game scene has loaded.
    Manager().Fire(GameTrigger::Play);
    EXPECT_THAT(LobbyPanels(), IsEmpty());
    EXPECT_TRUE(errorLines.empty()) << (errorLines.empty() ? "" : errorLines.front());
}

TEST_F(SceneUI, EveryLevelPlayChangeShowsItsPanelAndNeverBothAtOnce) {
    ASSERT_TRUE(finger->EnterPlay());
    EXPECT_THAT(Panels(), ElementsAre("GamePlayingPanel"));

    // One move in a continuous session: act is called, frames run for runSeconds, and then panels
    // must equal the whole list of shown panels. An empty list therefore means that no panel is
    // up.
    struct Step {
        const char* what;
        std::function<void()> act;
        double runSeconds;
        Strings panels;
    };
    EndGamePanel* end = EndPanel();
    // The order matters, since each step starts from the state the one before it left. The
    // end-of-level message comes one second after the result, so 0.9 s still shows nothing, and
    // 0.15 s more, 1.05 s in all, shows the panel. Changing one of these times means changing its
    // partner.
    const std::vector<Step> steps = {
        {"throw", [] { Play()->Fire(GamePlayTrigger::Throw); }, 0.2, {"GamePlayingPanel"}},
        {"lose", [] { Play()->Fire(GamePlayTrigger::Lose); }, 0.9, {}},
        {"the message one second after the loss", [] {}, 0.15, {"EndGamePanel"}},
        {"retry from the failure", [end] { end->Retry(); }, 0.1, {"GamePlayingPanel"}},
        {"win", [] { End(GamePlayTrigger::Win); }, 0.9, {}},
        {"the message one second after the win", [] {}, 0.15, {"EndGamePanel"}},
        {"next", [end] { end->Next(); }, 0.1, {"GamePlayingPanel"}},
        {"retry in flight", [] {
             // Throw and retry happen with no frame between them, so the level is taken back while
             // the throw is still in flight.
             Play()->Fire(GamePlayTrigger::Throw);
             Play()->OnRetry();
         }, 0.1, {"GamePlayingPanel"}},
        {"replay while aiming", [] { Play()->Fire(GamePlayTrigger::Retry); }, 0.1, {"GamePlayingPanel"}},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.what);
        step.act();
        // Runs even for the steps whose action is empty, as those test nothing but the passing of
        // time.
        RunChecked(step.runSeconds);
        EXPECT_EQ(Panels(), step.panels);
    }
    // The sequence holds a single "next" among several retries, so the level must end at 2 with
    // the retries leaving it alone.
    EXPECT_EQ(Play()->levelText(), "2");
    EXPECT_EQ(PlayingPanel()->levelLabel()->text, "2") << "the label follows each map load";
    EXPECT_TRUE(errorLines.empty()) << (errorLines.empty() ? "" : errorLines.front());
}

TEST_F(SceneUI, EveryButtonOfTheGameScreensShowsItsPress) {
    ASSERT_TRUE(finger->EnterPlay());
    int buttons = 0;
    // The argument asks for inactive objects too. The buttons of the end panel and the theme popup
    // are not on screen here and would otherwise be left out of the count.
    for (engine::Button* b : engine::GameObject::FindObjectsOfType<engine::Button>(true)) {
        // Searching backwards from position 0 can match only at the start, so this is a prefix
        // test that skips buttons outside GameUI.
        if (b->gameObject().Path().rfind("GameUI/", 0) != 0) continue;
        ++buttons;
        SCOPED_TRACE(b->gameObject().Path());
        EXPECT_NE(b->gameObject().GetComponent<engine::Image>(), nullptr) << "a picture to tint";
        EXPECT_NE(b->pressedColor, b->normalColor);
        EXPECT_GE(b->onClick().persistentListeners().size(), 1u) << "bound in the layout";
    }
    // The total is tied to the layout: 6 + 5 + 2 = 13. Adding or removing a button there means
    // changing this number.
    EXPECT_EQ(buttons, 13) << "six in game, five at the end of a level, two on the theme popup";
}

TEST_F(SceneUI, TheEndOfLevelPanelOpensInTheModeOfTheMessage) {
    ASSERT_TRUE(finger->EnterPlay());
    EndGamePanel* end = EndPanel();
    End(GamePlayTrigger::Lose);
    // Just past the one-second delay of the message, so the panel has opened by now.
    loop->Seconds(1.1);
    EXPECT_TRUE(end->FailPanel->activeSelf());
    EXPECT_FALSE(end->VictoryPanel->activeSelf());
    EXPECT_EQ(end->winParticleInstance(), nullptr) << "no confetti for a loss";
    // Starts the level again, so that a win can follow in the same session and the panel has to
    // change over from its failure mode.
    end->Retry();
    End(GamePlayTrigger::Win);
    loop->Seconds(1.1);
    EXPECT_TRUE(end->VictoryPanel->activeSelf());
    EXPECT_FALSE(end->FailPanel->activeSelf());
    ASSERT_NE(end->winParticleInstance(), nullptr);
    // Taken before Replay, so that the check below asks about this very object and not about what
    // the panel holds afterwards.
    engine::GameObject* confetti = end->winParticleInstance();
    end->Replay();
    EXPECT_TRUE(confetti->IsDestroyed()) << "replay takes the confetti away";
}

TEST_F(SceneUI, AMessageForALevelAlreadyRetriedOpensNothing) {
    ASSERT_TRUE(finger->EnterPlay());
    End(GamePlayTrigger::Win);
    // Half of the message's delay has passed when the level is retried. The old message would fall
    // due 0.5 s into the following one-second run, which is therefore long enough to catch it.
    loop->Seconds(0.5);
    Play()->OnRetry();
    RunChecked(1.0);
    EXPECT_THAT(Panels(), ElementsAre("GamePlayingPanel"));
}

TEST_F(SceneUI, TheBackAndSkipButtonsHideDuringAFlight) {
    ASSERT_TRUE(finger->EnterPlay());
    loop->Frame();
    // Back comes first and Skip second, so a failure prints which of the two is wrong.
    auto visible = [] { return std::pair{Shown("GameUI/GamePlayingPanel/Safe/Back"), Shown("GameUI/GamePlayingPanel/Safe/Skip")}; };
    EXPECT_EQ(visible(), std::pair(true, true));
    Play()->Fire(GamePlayTrigger::Throw);
    // Checked with no frame in between: the buttons must go within the trigger itself, and come
    // back within OnRetry in the same way.
    EXPECT_EQ(visible(), std::pair(false, false));
    EXPECT_TRUE(Shown("GameUI/GamePlayingPanel/Safe/Replay")) << "replay stays";
    Play()->OnRetry();
    EXPECT_EQ(visible(), std::pair(true, true));
    EXPECT_FALSE(Shown("GameUI/GamePlayingPanel/Safe/PreviousLevel")) << "not a marketing build";
    EXPECT_FALSE(Shown("GameUI/GamePlayingPanel/Safe/Music"));
}

TEST_F(SceneUI, AMarketingBuildShowsThePreviousLevelAndMusicButtons) {
    loop->Frame();
    // Set after the first frame has brought the manager up and before play is entered, so the game
    // scene starts with the flag already on.
    Manager().IS_MKT_RELEASE = true;
    ASSERT_TRUE(finger->EnterPlay());
    loop->Frame();
    ASSERT_TRUE(Shown("GameUI/GamePlayingPanel/Safe/PreviousLevel"));
    ASSERT_TRUE(Shown("GameUI/GamePlayingPanel/Safe/Music"));
    auto* music = engine::GameObject::Find("GameUI/GamePlayingPanel/Safe/Music");
    // One press must do three things: flip the manager's flag, bring the music source's volume to
    // zero and swap the button's picture.
    music->GetComponent<engine::Button>()->Press();
    EXPECT_FALSE(Manager().isBGSoundOn());
    EXPECT_EQ(Manager().AudioSourceBGM()->volume(), 0.0f);
    const auto& sprite = music->GetComponent<engine::Image>()->sprite();
    ASSERT_NE(sprite, nullptr);
    EXPECT_EQ(sprite->texture->name(), "ButtonUI/Setting_Button_Sound_Off");
    EXPECT_EQ(sprite->pivot, glm::vec2(0.0f, 0.0f));
    EXPECT_EQ(sprite->rectSize, glm::vec2(sprite->texture->width(), sprite->texture->height())) << "the whole texture";

    PlayDriver::SelectMap(3, true);
    // Starts from level 3, chosen just above, so one press must load level 2 and the label must
    // change with it.
    engine::GameObject::Find("GameUI/GamePlayingPanel/Safe/PreviousLevel")->GetComponent<engine::Button>()->Press();
    EXPECT_EQ(Play()->levelText(), "2");
    EXPECT_EQ(PlayingPanel()->levelLabel()->text, "2") << "the label follows each map load";
    EXPECT_TRUE(errorLines.empty()) << (errorLines.empty() ? "" : errorLines.front());
}

TEST_F(SceneUI, TheTipPulsesFiveSecondsAfterEachMapLoadAndRestsAfterAThrow) {
    ASSERT_TRUE(finger->EnterPlay());
    const double loaded = engine::Time::time();
    // Runs up to a moment counted from the map load, not for a fixed length, so frame rounding
    // does not add up from one call to the next. The moments must be given in rising order.
    auto at = [&](double t) { loop->Seconds(loaded + t - engine::Time::time()); };
    at(4.9);
    EXPECT_FLOAT_EQ(TipScale(), 1.0f) << "still for the first five seconds";
    at(5.25);
    // The scale climbs evenly from 1 to 2 between 5.0 and 5.5 s and falls back by 6.0 s. Half way
    // up, at 5.25 s, it is 1 + 0.5 * 1 = 1.5. The tolerance allows for the clock landing a little
    // off the moment.
    EXPECT_NEAR(TipScale(), 1.5f, 0.05f);
    at(5.5);
    EXPECT_NEAR(TipScale(), 2.0f, 0.05f);
    at(6.0);
    EXPECT_NEAR(TipScale(), 1.0f, 0.05f) << "and back";
    Play()->Fire(GamePlayTrigger::Throw);
    // A throw sets the resting scale to 1.25 at once, without waiting for a frame.
    EXPECT_FLOAT_EQ(TipScale(), 1.25f);
    loop->Seconds(6.0);
    EXPECT_FLOAT_EQ(TipScale(), 1.25f) << "no pulse in flight";

    // A reload starts a new pulse, from where the button rests.
    Play()->OnRetry();
    const double reloaded = engine::Time::time();
    loop->Seconds(5.25);
    // Confirms the clock before the scale is judged. The climb is now 0.75 in half a second, so
    // 0.02 s of drift moves the scale by 0.03 at most, inside the tolerance of 0.05.
    EXPECT_NEAR(engine::Time::time() - reloaded, 5.25, 0.02);
    // The pulse now climbs from the resting 1.25 to 2.0, and half way up that is 1.25 + 0.5 * 0.75
    // = 1.625.
    EXPECT_NEAR(TipScale(), 1.625f, 0.05f);
}

TEST_F(SceneUI, APanelNameIsSearchedOnceAndAMissingRootShowsNothing) {
    ASSERT_TRUE(finger->EnterPlay());
    GameSceneUI* ui = Manager().GameSceneUI();
    ASSERT_NE(ui, nullptr);
    // Entering play has already looked up the playing panel, so the count is compared with this
    // starting value and not with zero.
    const int searches = ui->panels()->searches();
    EXPECT_GT(searches, 0);
    End(GamePlayTrigger::Lose);
    loop->Seconds(1.1);
    Play()->OnRetry();
    // The loss looks up the end panel, which costs one search. The retry shows the playing panel
    // again from the remembered result and costs none.
    EXPECT_EQ(ui->panels()->searches(), searches + 1) << "only the end-of-level panel was new";

    // With no such root in the scene, both ways of asking give null and no search is counted.
    sdk::AbstractSceneUI::Panels lost("NoSuchRoot");
    EXPECT_EQ(lost.ShowPanel("GamePlayingPanel"), nullptr);
    EXPECT_EQ(lost.GetOrAddPanel("GamePlayingPanel"), nullptr);
    EXPECT_EQ(lost.searches(), 0);
    // Hiding by name through the lost set must not reach the real panel of the same name, which
    // stays on screen.
    lost.HidePanel("GamePlayingPanel");
    EXPECT_TRUE(Shown("GamePlayingPanel"));
}

}  // namespace
}  // namespace game::test
