// The end-of-level panel of the shipped game: the win-point progress, the characters of each
// theme, the theme popup and its delayed close button, and the way back to the lobby.
#include "engine/core/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "game/gameplay/characters/ThemeCharacterController.h"
#include "game/gameplay/play/LevelController.h"
#include "game/gameplay/thrower/ThrowerController.h"
#include "game/gameplay/characters/ReceiverController.h"
#include "game/skin/SkinInventory.h"
#include "game/theme/MapThemeInventory.h"
#include "game/ui/CancleButtonBehavior.h"
#include "game/ui/PopupThemeRewardPanel.h"
#include "support/game/ScreensFixture.h"

namespace game::test {
namespace {

// Drives the real screens: each test ends an attempt with Finish, reads the panel's widgets, then
// leaves through one of its buttons before the next attempt. Replay follows a win and Retry
// follows a loss.
class EndPanel : public ScreensFixture {
protected:
    void SetUp() override {
        ScreensFixture::SetUp();
        ASSERT_TRUE(finger->EnterPlay());
        // The qualifier is needed, because inside this class the plain name EndPanel means the
        // class itself and not the inherited function.
        panel = ScreensFixture::EndPanel();
        ASSERT_NE(panel, nullptr);
    }
    sdk::Account& Points() { return *Manager().Wallet()->GetAccountBy(sdk::Currency::WinPoint); }
    // Ends the attempt and waits for the panel.
    void Finish(GamePlayTrigger how) {
        // The panel comes up with a delay after the attempt ends, so the wait of 1.05 seconds has
        // to cover it before anything is read.
        End(how);
        loop->Seconds(1.05);
        ASSERT_TRUE(Shown("EndGamePanel"));
    }
    // The map of that play order, with its theme owned or not, ready to aim.
    void PlayMap(int order, bool ownTheme) {
        // The extra frame lets the newly selected map settle before a test looks at its characters
        // or ends the attempt.
        ASSERT_TRUE(PlayDriver::SelectMap(order, ownTheme)) << "map " << order;
        loop->Frame();
    }
    // Gives "?" when there is no character or no skeleton, so that a missing one shows up as a
    // failed comparison instead of a crash.
    static std::string InitialSkinOf(ThemeCharacterController* c) {
        return c && c->skeletonAnimation() ? c->skeletonAnimation()->initialSkinName() : "?";
    }
    // Looked up afresh on each call, since the current map controller changes with the map. Do not
    // keep the reference across PlayMap.
    LevelController& Level() { return *Play()->currentMapController.Get(); }

    EndGamePanel* panel = nullptr;
};

TEST_F(EndPanel, TheProgressLabelTheBarAndThePulseFollowTheWinPoints) {
    // The first reward costs three win points; losing pays none, so each case is its balance.
    ASSERT_EQ(Play()->MapRewardInventory()->PlayingProgressReward()->Price, 3);
    struct Case {
        float balance;
        const char* label;
        bool pulse;
    };
    // The order 0, 1, 3, 2 makes the balance move by 0, +1, +2 and -1. Both the deposit and the
    // withdrawal are used, and the last case shows that the pulse is off again after a full bar.
    for (const Case& c : {Case{0, "0%", false}, Case{1, "33.33334%", false}, Case{3, "100%", true}, Case{2, "66.66667%", false}}) {
        SCOPED_TRACE(c.label);
        const float change = c.balance - Points().Balance().Value();
        if (change > 0) Manager().Wallet()->Deposit(change);
        if (change < 0) {
            // Credit takes points out and reports whether the balance allowed it, hence the
            // positive amount.
            ASSERT_TRUE(Manager().Wallet()->Credit(-change));
        }
        Finish(GamePlayTrigger::Lose);
        // The label has its final text as soon as the panel shows, while the bar still needs the
        // second that passes below.
        EXPECT_EQ(panel->progressValue->text, c.label);
        EXPECT_EQ(panel->rewardPulsing(), c.pulse);
        loop->Seconds(1.0);
        EXPECT_NEAR(panel->WinPointProcessSlider->value(), c.balance / 3.0f, 1e-4f) << "the bar fills in a second";
        // Read after the same second as the bar. By then a pulsing group must have grown visibly,
        // and one without a pulse must still have its exact original size.
        const float scale = panel->WinPointProcess->transform().localScale().x;
        if (c.pulse) {
            EXPECT_GT(scale, 1.05f) << "the progress group grows toward 1.3";
        } else {
            EXPECT_FLOAT_EQ(scale, 1.0f);
        }
        EXPECT_FALSE(panel->WinPointProcessSlider->interactable());
        EXPECT_EQ(panel->ProgressRewardImage->sprite()->name, "Rewards/Football") << "the reward worked toward";
        EXPECT_EQ(panel->EndGame->sprite()->name, "UI/EndGame_Toilet") << "the banner of the map's theme";
        EXPECT_EQ(panel->ProgressFill->sprite()->name, "UI/ProgressFill_Toilet");
        // Starts the same map again, so the next case is measured against the same reward.
        panel->Retry();
    }
    EXPECT_TRUE(errorLines.empty()) << (errorLines.empty() ? "" : errorLines.front());
}

TEST_F(EndPanel, PercentTextIsTheShortestFormWithSevenDigits) {
    EXPECT_EQ(EndGamePanel::PercentText(3.0f / 5.0f), "60%");
    EXPECT_EQ(EndGamePanel::PercentText(1.0f), "100%");
    // One third times 100 is 33.333336 in single precision, and seven digits of that give
    // 33.33334. In double precision the product would print as 33.33333, so the last digit depends
    // on the float arithmetic.
    EXPECT_EQ(EndGamePanel::PercentText(1.0f / 3.0f), "33.33334%") << "33.333336 in single precision";
    EXPECT_EQ(EndGamePanel::PercentText(0.0f), "0%");
    // A balance above the price is not capped: 7 / 5 gives 140%.
    EXPECT_EQ(EndGamePanel::PercentText(7.0f / 5.0f), "140%");
}

TEST_F(EndPanel, EachThemeDressesAndAnimatesTheCharacters) {
    // Football, won: the boy's football win, the girl happy, both in the thrower's skin.
    PlayMap(8, true);
    // Read while the level is in play and kept as a string, because the panel is compared with it
    // only after the attempt has ended.
    const std::string throwerSkin = InitialSkinOf(Level().throwerController->themeCharacterController());
    Finish(GamePlayTrigger::Win);
    // Animation names are matched letter for letter, so the spelling here has to stay the same as
    // in the skeleton data.
    EXPECT_EQ(panel->boyAnimation->animationName(), "Resuilt Foot Ball");
    EXPECT_EQ(panel->girlAnimation->animationName(), "Happy");
    EXPECT_EQ(panel->boyAnimation->skinName(), throwerSkin);
    EXPECT_EQ(panel->girlAnimation->skinName(), throwerSkin);
    EXPECT_FALSE(panel->dogUI->activeSelf());
    panel->Replay();

    // Captain, lost: the girl's place shows the boy's character, in the receiver's skin.
    PlayMap(7, true);
    const std::string receiverSkin = InitialSkinOf(Level().receiverController->themeCharacterController());
    Finish(GamePlayTrigger::Lose);
    EXPECT_EQ(panel->boyAnimation->animationName(), "Lose");
    // The attempt was lost, yet this figure plays a win: it stands for the receiver, whose result
    // is the opposite of the thrower's.
    EXPECT_EQ(panel->girlAnimation->animationName(), "Resuilt Win");
    // The skeleton data itself is swapped here, not just the skin. The Toilet case at the end
    // depends on this having happened.
    EXPECT_EQ(panel->girlAnimation->skeletonData(), panel->boyAnimationDataAsset);
    EXPECT_EQ(panel->girlAnimation->skinName(), receiverSkin);
    panel->Retry();

    // Dog: the dog shows, the two characters play "None".
    PlayMap(6, true);
    Finish(GamePlayTrigger::Lose);
    EXPECT_TRUE(panel->dogUI->activeSelf());
    EXPECT_EQ(panel->dogAnimation->animationName(), "Resuilt Lose");
    EXPECT_EQ(panel->boyAnimation->animationName(), "None");
    EXPECT_EQ(panel->girlAnimation->animationName(), "None");
    panel->Retry();
    // Retry brought the Dog map back, so the win can follow without selecting the map again.
    Finish(GamePlayTrigger::Win);
    EXPECT_EQ(panel->dogAnimation->animationName(), "Resuilt Win");
    panel->Replay();

    // Toilet, won: the player's own skins, and the girl's own character again.
    PlayMap(1, true);
    Finish(GamePlayTrigger::Win);
    EXPECT_EQ(panel->boyAnimation->animationName(), "Resuilt Win");
    // Runs after the Captain case for a reason: the girl's figure was given the boy's skeleton
    // there and must have her own again.
    EXPECT_EQ(panel->girlAnimation->skeletonData(), panel->girlAnimationDataAsset);
    EXPECT_EQ(panel->boyAnimation->skinName(), Manager().SkinInventory()->BoySkin()->Name());
    EXPECT_EQ(panel->girlAnimation->skinName(), Manager().SkinInventory()->GirlSkin()->Name());
    EXPECT_FALSE(panel->dogUI->activeSelf());
    EXPECT_TRUE(errorLines.empty()) << (errorLines.empty() ? "" : errorLines.front());
}

TEST_F(EndPanel, TheThemePopupOpensOnlyWhenAThemeIsThereToBeHad) {
    struct Case {
        const char* what;
        int order;
        bool own;
        bool opens;
    };
    // The popup needs three things at once: the map's theme is not owned, the map does not require
    // it, and the next map's theme is not owned either. The last three cases each break one of
    // them.
    for (const Case& c : {Case{"Captain not owned; the next map's Football is to be had", 7, false, true},
                          Case{"its theme owned", 7, true, false},
                          Case{"a map that requires its theme", 15, false, false},
                          Case{"Football not owned, but the next map's Toilet is owned by all", 8, false, false}}) {
        SCOPED_TRACE(c.what);
        PlayMap(c.order, c.own);
        Finish(GamePlayTrigger::Win);
        EXPECT_EQ(Shown("PopupThemeReward"), c.opens);
        if (c.opens) {
            auto* popup = engine::GameObject::FindObjectOfType<PopupThemeRewardPanel>();
            ASSERT_NE(popup, nullptr);
            // The picture is of the next map's theme, Football on map 8, and not of Captain, the
            // theme of the map just won.
            EXPECT_EQ(popup->MapRewardImage->sprite()->name, "Themes/Football");
        }
        // The popup covers the panel until it is claimed or cancelled.
        if (auto* popup = engine::GameObject::FindObjectOfType<PopupThemeRewardPanel>()) popup->Cancel();
        panel->Replay();
        EXPECT_FALSE(Shown("EndGamePanel"));
    }
}

TEST_F(EndPanel, ThePopupsCloseButtonIsHiddenAndInertForThreeSecondsEachTimeItShows) {
    PlayMap(7, false);
    Finish(GamePlayTrigger::Win);
    auto* popup = engine::GameObject::FindObjectOfType<PopupThemeRewardPanel>();
    ASSERT_NE(popup, nullptr);
    engine::Button* cancel = popup->CancelButton.Get();
    auto* image = cancel->gameObject().GetComponent<engine::Image>();
    // The waits below are chosen around this delay, so the test stops if it is anything but 3
    // seconds.
    ASSERT_EQ(cancel->gameObject().GetComponent<CancleButtonBehavior>()->delay(), 3.0f);
    // The second round shows that the countdown starts anew whenever the popup is shown again, not
    // just the first time.
    for (int showing = 0; showing < 2; ++showing) {
        SCOPED_TRACE(showing);
        EXPECT_FALSE(image->enabled());
        EXPECT_FALSE(cancel->interactable());
        // The two waits bracket the delay: after 2.9 seconds the button must still be inert, and
        // 0.15 more makes 3.05, past the limit.
        loop->Seconds(2.9);
        EXPECT_FALSE(cancel->interactable());
        loop->Seconds(0.15);
        EXPECT_TRUE(image->enabled());
        EXPECT_TRUE(cancel->interactable());
        cancel->Press();
        EXPECT_FALSE(Shown("PopupThemeReward")) << "cancel closes the popup";
        EXPECT_TRUE(Shown("EndGamePanel"));
        // Shows the popup again for the next round, which then finds the button hidden as it was
        // at first.
        popup->gameObject().SetActive(true);
    }
}

TEST_F(EndPanel, TheLobbyButtonClaimsAnAffordableRewardAfterAWinAndOnlyLeavesAfterALoss) {
    // A loss: nothing is paid or claimed and the same map comes back.
    Manager().Wallet()->Deposit(2.0f);
    Finish(GamePlayTrigger::Lose);
    panel->Lobby();
    EXPECT_EQ(Manager().CurrentState->Value(), sdk::GameState::LobbyHome);
    EXPECT_FLOAT_EQ(Points().Balance().Value(), 2.0f);
    ASSERT_TRUE(finger->EnterPlay());
    EXPECT_EQ(Play()->MapInventory()->PlayingMap()->order, 1);

    // A win brings the balance to the price: back in the lobby it is claimed and the map passed.
    const int firstReward = Play()->MapRewardInventory()->PlayingProgressReward()->Id();
    // Play was left and entered again, so the panel is fetched anew instead of using the pointer
    // from SetUp.
    panel = ScreensFixture::EndPanel();
    Finish(GamePlayTrigger::Win);
    // The win paid one point, 2 + 1 = 3. Leaving for the lobby then spends all three on the
    // reward, which brings the balance to 0.
    ASSERT_FLOAT_EQ(Points().Balance().Value(), 3.0f);
    panel->Lobby();
    EXPECT_FLOAT_EQ(Points().Balance().Value(), 0.0f);
    ASSERT_TRUE(finger->EnterPlay());
    EXPECT_EQ(Play()->MapInventory()->PlayingMap()->order, 2);
    EXPECT_NE(Play()->MapRewardInventory()->PlayingProgressReward()->Id(), firstReward);
}

}  // namespace
}  // namespace game::test

namespace game::test {
namespace {

TEST_F(EndPanel, AVictoryShownAgainReplacesItsConfettiInsteadOfLeavingTheOldOne) {
    Finish(GamePlayTrigger::Win);
    // A Ref turns false once its object is destroyed, which a plain pointer could not show.
    engine::Ref<engine::GameObject> first(panel->winParticleInstance());
    ASSERT_TRUE(first) << "a victory shows confetti";
    panel->ShowVictoryPanel();
    // The old confetti is checked only after a frame, so that its destruction has taken effect.
    loop->Frame();
    EXPECT_FALSE(first) << "the first confetti is gone";
    EXPECT_TRUE(panel->winParticleInstance() != nullptr);
}

}  // namespace
}  // namespace game::test
