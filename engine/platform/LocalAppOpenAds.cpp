/*
 * Simulates an app-open ad SDK. Load queues a countdown; Tick runs it down and Resolve draws the
 * outcome, then posts the callback with either an ad or an error. Showing the ad calls back into
 * Core, which claims AdScreen and opens an overlay that ends through End. Separately, application
 * pause changes become foreground and background notices for subscribed handlers. Callbacks hold
 * Core and the ads weakly, so neither is kept alive by a ticking system or a notice in the queue.
 */
#include "engine/platform/LocalAppOpenAds.h"

#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/MainThread.h"
#include "engine/core/PlayerLoop.h"
#include "engine/core/Time.h"
#include "engine/platform/AdViews.h"
#include "engine/platform/Reachability.h"
#include "engine/platform/SeededRandom.h"

#include <optional>
#include <utility>

namespace engine {

namespace {

// Differs from the 900 used by LocalAdNetwork, so the two systems tick in a fixed order within the
// same phase.
constexpr int kSystemOrder = 901;
constexpr std::uint64_t kAppOpenStream = 0x4004;
// What one app-open impression pays, in millionths of a dollar.
constexpr std::int64_t kPaidMicros = 9000;

}  // namespace

struct LocalAppOpenAds::Core : std::enable_shared_from_this<Core> {
    // Several loads may run at once, even for the same ad unit, and each keeps its own callback.
    struct PendingLoad {
        std::string adUnitId;
        double left;
        LoadCallback onLoaded;
    };
    struct Showing {
        // Weak because the ad belongs to whoever loaded it. If the owner drops it, the overlay
        // still runs to its end and the notices are skipped.
        std::weak_ptr<AppOpenAd> ad;
        double left;
        std::uint64_t claim;
        FullScreenAdView view;
    };

    Core(AppOpenSettings s, std::array<std::string, 3> ids, std::uint64_t seed, const IReachability* net)
        : settings(s), tierIds(std::move(ids)), reachability(net), dice(seed ^ kAppOpenStream) {}

    AppOpenSettings settings;
    // Matched by index with settings.tierFill.
    std::array<std::string, 3> tierIds;
    const IReachability* reachability;
    SeededRandom dice;
    std::vector<PendingLoad> loads;
    std::vector<std::string> requested;
    int initializeRequests = 0;
    std::optional<Showing> showing;
    // A slot is set to null on unsubscribing and is not erased, since subscriptions remember their
    // handler by index and erasing would shift the others.
    std::vector<std::function<void(AppState)>> stateHandlers;

    template <class Fn>
    void Post(Fn fn) {
        std::weak_ptr<Core> weak = weak_from_this();
        MainThread::Post([weak, fn = std::move(fn)]() mutable {
            if (auto core = weak.lock()) fn(*core);
        });
    }

    // The first match wins, so an id listed twice takes the fill of its earlier tier. An id found
    // at index 1 gets tierFill[1]; one that is not listed gets 1.0.
    double FillOf(std::string_view adUnitId) const {
        for (std::size_t i = 0; i < tierIds.size(); ++i)
            if (tierIds[i] == adUnitId) return settings.tierFill[i];
        return 1.0;
    }

    void Tick(double dt) {
        // Loads finish in the order they were asked for when they are due in the same frame.
        for (std::size_t i = 0; i < loads.size();) {
            loads[i].left -= dt;
            if (loads[i].left > 0.0) {
                // The index moves on only past a load that stays. With 0.01, 0.5 and 0.01 seconds
                // left and a tick of 0.02, the first is erased, the second slides to index 0 and
                // stays, and the third is then resolved at index 1.
                ++i;
                continue;
            }
            PendingLoad load = std::move(loads[i]);
            loads.erase(loads.begin() + static_cast<std::ptrdiff_t>(i));
            // Resolve posts the callback instead of calling it, so a callback that asks for
            // another load cannot change the list during this loop.
            Resolve(std::move(load));
        }
        if (showing) {
            showing->left -= dt;
            showing->view.SetSecondsLeft(showing->left);
            if (showing->left <= 0.0) End(AdOutcome::Finished);
        }
    }

    void Resolve(PendingLoad load) {
        std::optional<AppOpenAdError> error;
        // Drawn before the network check, so an offline load also uses up a draw and later results
        // do not depend on when the connection was lost. Being offline takes precedence over the
        // draw.
        const bool filled = dice.Chance(FillOf(load.adUnitId));
        if (reachability && !reachability->InternetAvailable())
            error = AppOpenAdError{kNetworkError, "Network error."};
        else if (!filled)
            error = AppOpenAdError{kNoFill, "No fill."};
        std::shared_ptr<AppOpenAd> ad;
        if (!error) {
            // Weak, so an ad kept by the game after this SDK is gone can still be asked to show
            // and simply does nothing.
            std::weak_ptr<Core> weak = weak_from_this();
            // Each ad goes on screen once; the flag lives with the ad.
            ad = std::make_shared<AppOpenAd>(load.adUnitId,
                                             [weak, used = std::make_shared<bool>(false)](AppOpenAd& shown) {
                                                 if (auto core = weak.lock()) core->Show(shown, *used);
                                             });
        }
        // The callback gets an ad and a null error, or a null ad and an error. The error pointer
        // refers to the posted task's own copy and is valid only during the call; a callback that
        // wants the ad must keep its shared_ptr.
        Post([ad, error, onLoaded = std::move(load.onLoaded)](Core&) {
            if (onLoaded) onLoaded(ad, error ? &*error : nullptr);
        });
    }

    // Depends on the ad alone, so a notice already posted still arrives if the SDK is destroyed
    // before the drain. The plain function pointer accepts only lambdas without captures.
    static void Notify(const std::weak_ptr<AppOpenAd>& weak, void (*fire)(AppOpenAd&)) {
        MainThread::Post([weak, fire] {
            if (auto ad = weak.lock()) fire(*ad);
        });
    }

    void Show(AppOpenAd& ad, bool& used) {
        std::weak_ptr<AppOpenAd> weakAd = ad.weak_from_this();
        auto fail = [&](int code, const char* message) {
            MainThread::Post([weakAd, code, message] {
                if (auto a = weakAd.lock()) a->OnAdFullScreenContentFailed.OnNext({code, message});
            });
        };
        if (used) return fail(kAlreadyUsed, "The ad has already been shown.");
        std::weak_ptr<Core> weak = weak_from_this();
        const std::uint64_t claim = AdScreen::Claim({"app_open", ""}, [weak](AdOutcome o) {
            if (auto core = weak.lock()) core->End(o);
        });
        // Returns before the used flag is set, so an ad refused by a busy screen can be shown
        // later.
        if (claim == 0) return fail(kScreenBusy, "Another ad is on screen.");
        used = true;
        FullScreenAdView view = FullScreenAdView::Open("App-open ad", "", settings.showSeconds, [weak] {
            if (auto core = weak.lock()) core->End(AdOutcome::Closed);
        });
        showing = Showing{weakAd, settings.showSeconds, claim, view};
        Notify(weakAd, [](AppOpenAd& a) { a.OnAdFullScreenContentOpened.OnNext({}); });
        Notify(weakAd, [](AppOpenAd& a) { a.OnAdImpressionRecorded.OnNext({}); });
        // 9000 millionths make 0.009 dollars per impression.
        Notify(weakAd, [](AppOpenAd& a) { a.OnAdPaid.OnNext({"USD", kPaidMicros}); });
    }

    void End(AdOutcome outcome) {
        if (!showing) return;
        // Emptied before the view and the claim are let go, so a nested or repeated End returns at
        // once and the closing notice is not doubled.
        Showing s = std::move(*showing);
        showing.reset();
        s.view.Close();
        AdScreen::Release(s.claim);
        // Failed reports a content failure; Finished and Closed both arrive as the same closed
        // notice.
        if (outcome == AdOutcome::Failed)
            MainThread::Post([weak = s.ad] {
                if (auto a = weak.lock()) a->OnAdFullScreenContentFailed.OnNext({kShowFailed, "The ad failed to show."});
            });
        else
            Notify(s.ad, [](AppOpenAd& a) { a.OnAdFullScreenContentClosed.OnNext({}); });
    }

    void Forget() {
        // Frees the screen after a runtime reset without a notice to the ad. Loads in progress and
        // state handlers are kept.
        if (showing) AdScreen::Release(showing->claim);
        showing.reset();
    }
};

LocalAppOpenAds::LocalAppOpenAds(AppOpenSettings settings, std::array<std::string, 3> tierIds, std::uint64_t seed,
                                 const IReachability* reachability)
    : core_(std::make_shared<Core>(settings, std::move(tierIds), seed, reachability)) {
    std::weak_ptr<Core> weak = core_;
    system_ = PlayerLoop::AddSystem(
        LoopPhase::Input, kSystemOrder,
        [weak] {
            if (auto core = weak.lock()) core->Tick(Time::unscaledDeltaTime());
        },
        [weak] {
            if (auto core = weak.lock()) core->Forget();
        });
    // The pause is judged here, when the change happens, because by the drain the ad's own pause
    // notice would be over. Handlers run later from the post.
    pauses_ = Application::PauseChanged().Subscribe([weak](const bool& paused) {
        if (AdScreen::InAdPauseNotice()) return;  // an ad covering the game is not the app leaving
        const AppState state = paused ? AppState::Background : AppState::Foreground;
        MainThread::Post([weak, state] {
            auto core = weak.lock();
            if (!core) return;
            const auto handlers = core->stateHandlers;  // a handler may subscribe another
            for (const auto& h : handlers)
                if (h) h(state);
        });
    });
}

LocalAppOpenAds::~LocalAppOpenAds() {
    system_.Remove();
    // Taken down without End, so the ad gets no closed notice when the SDK is destroyed under it.
    if (core_->showing) {
        core_->showing->view.Close();
        AdScreen::Release(core_->showing->claim);
    }
}

// Each call is answered with a default status at a later drain. Load does not wait for it or check
// that it was called.
void LocalAppOpenAds::Initialize(std::function<void(const AppOpenInitStatus&)> onComplete) {
    ++core_->initializeRequests;
    core_->Post([onComplete = std::move(onComplete)](Core&) {
        if (onComplete) onComplete(AppOpenInitStatus{});
    });
}

// Orientation and request are not used. The id is logged in requested for good, while the entry in
// loads goes when the countdown ends.
void LocalAppOpenAds::Load(std::string_view adUnitId, ScreenOrientation, const AdRequest&, LoadCallback onLoaded) {
    core_->requested.emplace_back(adUnitId);
    core_->loads.push_back({std::string(adUnitId), core_->settings.loadSeconds, std::move(onLoaded)});
}

Subscription LocalAppOpenAds::SubscribeAppStateChanged(std::function<void(AppState)> handler) {
    Core& c = *core_;
    const std::size_t slot = c.stateHandlers.size();
    c.stateHandlers.push_back(std::move(handler));
    std::weak_ptr<Core> weak = core_;
    // Holds Core weakly, so the subscription may outlive this object.
    return Subscription([weak, slot] {
        if (auto core = weak.lock()) core->stateHandlers[slot] = nullptr;
    });
}

bool LocalAppOpenAds::Decide(AdOutcome outcome) {
    if (!core_->showing) return false;
    core_->End(outcome);
    return true;
}

const std::vector<std::string>& LocalAppOpenAds::loadRequests() const { return core_->requested; }
int LocalAppOpenAds::initializeRequests() const { return core_->initializeRequests; }
// Counts running countdowns only; a load whose callback is posted but has not run yet is no longer
// included.
int LocalAppOpenAds::loadsInFlight() const { return static_cast<int>(core_->loads.size()); }

}  // namespace engine
