// With no ad network to show a video (the game booted straight into the lobby has no ad manager),
// tip and skip, in the game and on the failure panel, say so for two seconds instead of doing
// nothing. The offline game, with its ad network, is played end to end in the screens' tests.
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/PlayerLoop.h"
#include "engine/ui/Text.h"
#include "engine/core/SceneManager.h"
#include "game/app/App.h"
#include "game/manager/GameManager.h"
#include "game/app/PlayDriver.h"
#include "game/gameplay/play/GamePlay.h"
#include "game/ui/EndGamePanel.h"
#include "game/ui/GamePlayingPanel.h"
#include "game/ui/NoticeLabel.h"
#include "support/game/ScreensFixture.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>

namespace game {
namespace {

class NoAdNetwork : public test::ScreensFixture {
protected:
    void SetUp() override {
        ScreensFixture::SetUp();
        const bool entered = finger->EnterPlay();
        if (!entered) {
            GameManager* m = GameManager::Instance();
            ADD_FAILURE() << "state " << (m && m->CurrentState ? std::string(sdk::EnumName(m->CurrentState->Value())) : "-")
                          << " scene " << engine::SceneManager::GetActiveScene().name();
        }
        ASSERT_TRUE(entered);
    }
    // The notice shown under this panel's object, if one is.
    static NoticeLabel* NoticeUnder(const engine::GameObject& root) {
        for (NoticeLabel* n : root.GetComponentsInChildren<NoticeLabel>(true))
            if (n->shown()) return n;
        return nullptr;
    }
    static std::string TextOf(const NoticeLabel& notice) {
        for (const engine::Text* t : notice.gameObject().GetComponentsInChildren<engine::Text>()) return t->text;
        return {};
    }
    void ExpectSaysNoVideoForTwoSeconds(const engine::GameObject& root, const char* what) {
        SCOPED_TRACE(what);
        NoticeLabel* notice = NoticeUnder(root);
        ASSERT_NE(notice, nullptr) << "a message is shown";
        EXPECT_EQ(TextOf(*notice), "No video available right now");
        loop->Seconds(1.8);
        EXPECT_TRUE(notice->shown()) << "still there before its two seconds are up";
        loop->Seconds(0.3);
        EXPECT_FALSE(notice->shown()) << "gone after two seconds";
    }

};

TEST_F(NoAdNetwork, TipAndSkipSaySoAndLeaveTheLevelAsItWas) {
    auto* panel = engine::GameObject::FindObjectOfType<GamePlayingPanel>();
    ASSERT_NE(panel, nullptr);
    GamePlay* play = PlayDriver::Play();
    const std::string level = play->levelText();
    EXPECT_EQ(NoticeUnder(panel->gameObject()), nullptr) << "nothing is said before a tap";
    panel->Tip();
    loop->Frame();
    ExpectSaysNoVideoForTwoSeconds(panel->gameObject(), "tip");
    panel->Skip();
    loop->Frame();
    ExpectSaysNoVideoForTwoSeconds(panel->gameObject(), "skip");
    EXPECT_EQ(play->CurrentState.Value(), GamePlayState::Aiming);
    EXPECT_EQ(play->levelText(), level) << "no skip without the video";
}

TEST_F(NoAdNetwork, TheFailurePanelsSkipSaysSo) {
    // Straight down into the floor beside the thrower: a miss.
    ThrowResult thrown;
    for (float degrees : {270.0f, 180.0f, 0.0f}) {
        thrown = finger->Throw(degrees, 1.0f, 20.0);
        if (thrown.outcome == GamePlayState::Lost) break;
        PlayDriver::Play()->OnRetry();
        loop->Frame();
    }
    ASSERT_EQ(thrown.outcome, GamePlayState::Lost);
    loop->Seconds(1.2);
    auto* panel = engine::GameObject::FindObjectOfType<EndGamePanel>();
    ASSERT_NE(panel, nullptr) << "the failure panel is up";
    panel->Skip();
    loop->Frame();
    ExpectSaysNoVideoForTwoSeconds(panel->gameObject(), "skip on the failure panel");
}

}  // namespace
}  // namespace game
