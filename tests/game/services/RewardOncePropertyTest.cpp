// A reward is paid at most once per rewarded video shown, and exactly once when the video's
// "rewarded" notice comes before any show failure, whatever else the SDK sends, how often, in what
// order and on which frame: checked over many seeded random runs of notices and requests.
#include "support/game/AdStackFixture.h"
#include "support/engine/FakeAdMediation.h"
#include "engine/core/MainThread.h"
#include "engine/modules/EngineReset.h"
#include "engine/platform/SeededRandom.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

using brimlo::test::AdStackFixture;
using brimlo::test::FakeAdMediation;

class RewardOnce : public AdStackFixture {};

TEST_F(RewardOnce, AtMostOncePerWatchedVideoWhateverTheNotices) {
    constexpr int kRuns = 400;
    constexpr int kSteps = 80;
    int totalPaid = 0;
    int totalShown = 0;
    for (std::uint64_t seed = 1; seed <= kRuns; ++seed) {
        engine::ResetEngine();
        FakeAdMediation sdk;
        Build(sdk);
        manager->Init();
        engine::SeededRandom dice(seed);

        // What was delivered, in delivery order: "show N", "rewarded", "failed", and the rest.
        std::vector<std::string> trace;
        std::vector<int> paid;
        engine::AdMediationEvents& e = sdk.events;
        auto deliver = [&](std::function<void()> notice, std::string name, bool later) {
            auto run = [&trace, notice, name] {
                trace.push_back(name);
                notice();
            };
            if (later)
                engine::MainThread::Post(run);
            else
                run();
        };
        for (int step = 0; step < kSteps; ++step) {
            const bool later = dice.Chance(0.4);
            switch (dice.Next() % 10) {
                case 0:
                case 1: {
                    const int request = static_cast<int>(paid.size());
                    paid.push_back(0);
                    const bool shown =
                        manager->ShowRewardedAd([&paid, request](int) { ++paid[request]; }, "skip_level", 1);
                    if (shown) trace.push_back("show " + std::to_string(request));
                    break;
                }
                case 2:
                    deliver([&] { e.rewarded.onAdRewarded.OnNext({"skip_level", "reward", 1}); }, "rewarded", later);
                    break;
                case 3:
                    for (int i = 0; i < 3; ++i)
                        deliver([&] { e.rewarded.onAdRewarded.OnNext({"other", "reward", 5}); }, "rewarded", later);
                    break;
                case 4: deliver([&] { e.rewarded.onAdClosed.OnNext({}); }, "closed", later); break;
                case 5: deliver([&] { e.rewarded.onAdShowFailed.OnNext({524, "x"}); }, "failed", later); break;
                case 6:
                    deliver([&] { e.rewarded.onAdOpened.OnNext({}); }, "opened", later);
                    deliver([&] { e.rewarded.onAdStarted.OnNext({}); }, "started", later);
                    deliver([&] { e.rewarded.onAdEnded.OnNext({}); }, "ended", later);
                    break;
                case 7: {
                    const bool available = dice.Chance(0.5);
                    deliver([&, available] { e.rewarded.onAdAvailabilityChanged.OnNext(available); }, "availability",
                            later);
                    sdk.rewardedAvailable = dice.Chance(0.8);
                    break;
                }
                case 8: deliver([&] { e.rewarded.onAdLoadFailed.OnNext({509, "no fill"}); }, "loadFailed", later); break;
                default: driver.Frames(1 + static_cast<int>(dice.Next() % 3)); break;
            }
        }
        driver.Frame();  // whatever was posted arrives

        // Each shown request's window runs from its show to the next show.
        for (std::size_t i = 0; i < trace.size(); ++i) {
            if (trace[i].rfind("show ", 0) != 0) continue;
            const int request = std::stoi(trace[i].substr(5));
            bool earned = false;
            for (std::size_t j = i + 1; j < trace.size() && trace[j].rfind("show ", 0) != 0; ++j) {
                if (trace[j] == "failed") break;
                if (trace[j] == "rewarded") {
                    earned = true;
                    break;
                }
            }
            ASSERT_EQ(paid[request], earned ? 1 : 0) << "seed " << seed << ", request " << request;
            ++totalShown;
        }
        for (std::size_t r = 0; r < paid.size(); ++r) ASSERT_LE(paid[r], 1) << "seed " << seed;
        for (int p : paid) totalPaid += p;
    }
    // The runs reached both sides of the property.
    EXPECT_GT(totalPaid, kRuns);
    EXPECT_GT(totalShown, totalPaid);
}

}  // namespace
