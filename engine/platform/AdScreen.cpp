#include "engine/platform/AdScreen.h"

#include "engine/core/Application.h"
#include "engine/core/MainThread.h"
#include "engine/core/Time.h"
#include "engine/platform/PlatformModuleState.h"

#include <utility>

namespace engine {

namespace {

using State = PlatformModuleState::AdScreenState;

State& S() { return PlatformModuleState::Get().adScreen; }

void SendPauseForAd(bool paused) {
    State& s = S();
    s.inNotice = true;
    struct Clear {
        ~Clear() { S().inNotice = false; }
    } clear;
    Application::SendPause(paused);
}

}  // namespace

std::optional<AdOnScreen> AdScreen::Current() {
    const State& s = S();
    if (s.holder == 0) return std::nullopt;
    return s.ad;
}

bool AdScreen::Decide(AdOutcome outcome) {
    State& s = S();
    if (s.holder == 0 || !s.decide) return false;
    Decider decide = s.decide;  // the decider releases the claim, which clears the slot
    decide(outcome);
    return true;
}

std::uint64_t AdScreen::Claim(AdOnScreen ad, Decider decide) {
    State& s = S();
    if (s.holder != 0) return 0;
    const std::uint64_t claim = s.nextClaim++;
    s.holder = claim;
    s.ad = std::move(ad);
    s.decide = std::move(decide);
    // At once, not with the pause notice: the frame after the ad came up must not move the game.
    Time::SetGameTimeHeld(true);
    MainThread::Post([claim] {
        State& st = S();
        if (st.holder != claim || Application::isPaused()) return;
        st.pausedForAd = true;
        SendPauseForAd(true);
    });
    return claim;
}

void AdScreen::Release(std::uint64_t claim) {
    State& s = S();
    if (claim == 0 || s.holder != claim) return;
    s.holder = 0;
    s.ad = {};
    s.decide = {};
    Time::SetGameTimeHeld(false);
    MainThread::Post([] {
        State& st = S();
        if (!st.pausedForAd) return;
        st.pausedForAd = false;
        // Someone else may have resumed the application in the meantime.
        if (Application::isPaused()) SendPauseForAd(false);
    });
}

bool AdScreen::InAdPauseNotice() { return S().inNotice; }

}  // namespace engine
