#pragma once
// The full-screen ad now covering the game (one at a time, whichever SDK shows it): what it is,
// how its outcome is decided, and the pause and resume notices the covered application gets.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>

namespace engine {

// How a full-screen ad ends: watched to the end, closed early by the player, or failed to show.
enum class AdOutcome { Finished, Closed, Failed };

struct AdOnScreen {
    std::string kind;  // "interstitial", "rewarded" or "app_open"
    std::string placement;
};

class AdScreen {
public:
    using Decider = std::function<void(AdOutcome)>;

    // The ad on screen; none when the game is not covered.
    static std::optional<AdOnScreen> Current();
    // Ends the ad on screen with this outcome; false when there is none.
    static bool Decide(AdOutcome outcome);

    // For the SDK stand-ins. Claims the screen for one ad; 0 when another ad holds it. While the
    // claim lasts game time is held (from this call on) and the application is paused (the notice
    // is sent on the next main-thread drain, unless the application is paused already); when it is
    // released game time runs again and the application is resumed.
    static std::uint64_t Claim(AdOnScreen ad, Decider decide);
    // Gives the screen back; nothing when `claim` no longer holds it.
    static void Release(std::uint64_t claim);
    // True while a pause or resume notice sent for an ad is being delivered, so that listeners
    // can tell an ad covering the game from the application going to the background.
    static bool InAdPauseNotice();
};

}  // namespace engine
