/*
 * Simulates an ad mediation SDK in-process: a request records state or starts a countdown, Tick
 * runs the countdown down and draws the outcome, and listeners hear of it through posts to the
 * main thread. Init must be called and one Tick must pass before loads and shows are accepted. A
 * show spends the loaded ad, claims AdScreen and opens an overlay; the countdown, the overlay's
 * close callback, AdScreen and Decide then meet in End, which gives the claim back and reports the
 * outcome. Callbacks hold the shared Core weakly, so those that fire after the network is
 * destroyed do nothing.
 */
#include "engine/platform/LocalAdNetwork.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/MainThread.h"
#include "engine/core/PlayerLoop.h"
#include "engine/core/Time.h"
#include "engine/platform/AdViews.h"
#include "engine/platform/Reachability.h"
#include "engine/platform/SeededRandom.h"

#include <fmt/format.h>

#include <functional>
#include <utility>

namespace engine {

namespace {

enum class Kind { Interstitial, Rewarded };

// After the UI and the joystick have seen the pointer, so a close press and the countdown of the
// same frame are decided in a fixed order; the notices then run at the drain that follows.
constexpr int kSystemOrder = 900;

// Separate streams per ad kind: how often one kind loads does not change what the others draw.
constexpr std::uint64_t kInterstitialStream = 0x1001;
constexpr std::uint64_t kRewardedStream = 0x2002;
constexpr std::uint64_t kBannerStream = 0x3003;

// A made-up eCPM per kind, in dollars per impression.
constexpr double kInterstitialRevenue = 0.012;
constexpr double kRewardedRevenue = 0.025;
constexpr double kBannerRevenue = 0.0008;

ImpressionData Impression(std::string_view adUnit, std::string_view placement, double revenue) {
    ImpressionData d;
    d.adNetwork = "local";
    d.adUnit = std::string(adUnit);
    d.country = "ZZ";
    d.placement = std::string(placement);
    d.instanceName = "Local";
    d.revenue = revenue;
    // Doubled braces are literal braces in fmt, so the text is one JSON object that repeats the
    // fields set above; with a revenue of 0.012 it ends in "revenue":0.012}.
    d.allData = fmt::format(
        R"({{"adNetwork":"local","adUnit":"{}","country":"ZZ","placement":"{}","instanceName":"Local","revenue":{}}})",
        adUnit, placement, revenue);
    return d;
}

}  // namespace

// Must be owned by a shared_ptr, since Post and Show call weak_from_this to let their callbacks
// outlive the network harmlessly.
struct LocalAdNetwork::Core : std::enable_shared_from_this<Core> {
    // The time left means something only while pending is true; StartLoad sets both and Due clears
    // the flag.
    struct Load {
        bool pending = false;
        double left = 0.0;
    };
    // Everything End needs to finish an ad. The claim is the nonzero number AdScreen::Claim gave,
    // and it has to go back through AdScreen::Release or the screen stays taken.
    struct Showing {
        Kind kind;
        std::string placement;
        double left;
        std::uint64_t claim;
        FullScreenAdView view;
    };

    explicit Core(AdSettings s, const IReachability* net)
        : settings(std::move(s)),
          reachability(net),
          interstitialDice(settings.seed ^ kInterstitialStream),
          rewardedDice(settings.seed ^ kRewardedStream),
          bannerDice(settings.seed ^ kBannerStream) {}

    // Declared before the dice because members are built in declaration order and the dice read
    // settings.seed, not the constructor argument that has been moved from.
    AdSettings settings;
    // Not owned, so it must outlive the network; null counts as online.
    const IReachability* reachability;
    AdMediationEvents events;
    SeededRandom interstitialDice;
    SeededRandom rewardedDice;
    SeededRandom bannerDice;
    // Load and show requests are counted even when they are refused; a banner display is counted
    // only once a banner has loaded.
    Requests requests;

    bool initPending = false;
    bool started = false;
    std::string appKey;
    std::optional<bool> consent;
    bool paused = false;

    Load interstitialLoad, rewardedLoad, bannerLoad;
    // A filled load sets the ready flag and a successful show clears it, so one load serves one
    // show.
    bool interstitialReady = false;
    bool rewardedAvailable = false;
    bool bannerLoaded = false;
    // Set by each filled banner load and cleared by the first display after it, so hiding and
    // showing the same banner again reports no second impression.
    bool bannerImpressionDue = false;
    BannerAdView banner;
    std::optional<Showing> showing;

    // Runs `fn` on the main thread at its next drain, if the network still exists then.
    void Post(std::function<void(Core&)> fn) {
        std::weak_ptr<Core> weak = weak_from_this();
        MainThread::Post([weak, fn = std::move(fn)] {
            if (auto core = weak.lock()) fn(*core);
        });
    }
    template <class T>
    void Notify(Subject<T> AdMediationEvents::*subject, T value) {
        // The value travels inside the closure and the subject is looked up at the drain, so a
        // listener that subscribes between the post and the drain still hears the notice.
        Post([subject, value = std::move(value)](Core& c) { (c.events.*subject).OnNext(value); });
    }
    template <class Group, class T>
    void Notify(Group AdMediationEvents::*group, Subject<T> Group::*subject, T value) {
        // Same as above for events that sit in a group: the first member pointer picks the group
        // inside events, the second picks the subject inside that group.
        Post([group, subject, value = std::move(value)](Core& c) { ((c.events.*group).*subject).OnNext(value); });
    }

    bool Online() const { return !reachability || reachability->InternetAvailable(); }

    void StartLoad(Load& load, double seconds) {
        if (load.pending) return;  // one load at a time per kind; the result answers both
        load.pending = true;
        load.left = seconds;
    }

    // Whether a finished load filled, or why not.
    std::optional<AdError> Draw(SeededRandom& dice, const AdUnitSettings& unit) {
        // Checked before the dice, so a load that finishes offline uses up no draw. Connectivity
        // counts at the end of the load, not when it was requested.
        if (!Online()) return AdError{kNoInternet, "no internet connection"};
        // Drawn even when the fill is 0 or 1, so one kind's sequence never depends on its settings.
        if (dice.Chance(unit.fill)) return std::nullopt;
        return AdError{unit.errorCode, "no fill"};
    }

    // Advances start-up, the loads and then the ad on screen. Listeners are not called from here;
    // they are reached through posts, so they cannot change this state halfway through a tick.
    void Tick(double dt) {
        if (initPending) {
            // Init takes effect here rather than in the call itself, so a load requested right
            // after Init, before a tick, is still refused with kNotStarted.
            initPending = false;
            started = true;
            Notify(&AdMediationEvents::onSdkInitializationCompleted, AdNotice{});
        }
        // Due also takes dt off the countdown and clears the pending flag, so it must be called
        // exactly once per load and tick.
        if (Due(interstitialLoad, dt)) {
            if (auto error = Draw(interstitialDice, settings.interstitial)) {
                Notify(&AdMediationEvents::interstitial, &AdMediationEvents::Interstitial::onAdLoadFailed, *error);
            } else {
                // The flag changes at once while the notice waits for the drain, so a caller that
                // polls IsInterstitialReady can see the ad before onAdReady arrives.
                interstitialReady = true;
                Notify(&AdMediationEvents::interstitial, &AdMediationEvents::Interstitial::onAdReady, AdNotice{});
            }
        }
        if (Due(rewardedLoad, dt)) {
            if (auto error = Draw(rewardedDice, settings.rewarded)) {
                Notify(&AdMediationEvents::rewarded, &AdMediationEvents::Rewarded::onAdLoadFailed, *error);
            } else {
                rewardedAvailable = true;
                Notify(&AdMediationEvents::rewarded, &AdMediationEvents::Rewarded::onAdAvailabilityChanged, true);
            }
        }
        if (Due(bannerLoad, dt)) {
            if (auto error = Draw(bannerDice, settings.banner)) {
                Notify(&AdMediationEvents::banner, &AdMediationEvents::Banner::onAdLoadFailed, *error);
            } else {
                bannerLoaded = true;
                bannerImpressionDue = true;
                Notify(&AdMediationEvents::banner, &AdMediationEvents::Banner::onAdLoaded, AdNotice{});
            }
        }
        if (showing) {
            showing->left -= dt;
            showing->view.SetSecondsLeft(showing->left);
            // Must stay the last use of showing in this tick, because End empties it.
            if (showing->left <= 0.0) End(AdOutcome::Finished);
        }
    }

    // Returns true once per load, on the tick that brings the time to zero or below. With 0.05
    // seconds left and ticks of 0.02 it leaves 0.03, then 0.01, then goes below zero and reports
    // on the third. A load time of zero is due on the next tick.
    static bool Due(Load& load, double dt) {
        if (!load.pending) return false;
        load.left -= dt;
        if (load.left > 0.0) return false;
        load.pending = false;
        return true;
    }

    // Refusals are tested in order: not started, nothing loaded, screen busy. A refusal is posted
    // as a show failure of the matching kind and leaves the loaded ad as it was.
    void Show(Kind kind, std::string_view placement) {
        const bool interstitial = kind == Kind::Interstitial;
        auto fail = [&](int code, std::string text) {
            if (interstitial)
                Notify(&AdMediationEvents::interstitial, &AdMediationEvents::Interstitial::onAdShowFailed,
                       AdError{code, std::move(text)});
            else
                Notify(&AdMediationEvents::rewarded, &AdMediationEvents::Rewarded::onAdShowFailed,
                       AdError{code, std::move(text)});
        };
        if (!started) return fail(kNotStarted, "the SDK is not started");
        // A reference, so that clearing it further down spends the ad of the kind being shown.
        bool& ready = interstitial ? interstitialReady : rewardedAvailable;
        if (!ready) return fail(kNoAdToShow, "no ad is loaded");
        std::weak_ptr<Core> weak = weak_from_this();
        // The callback lets AdScreen end this ad with an outcome of its own; it takes the same
        // path as the countdown.
        const std::uint64_t claim =
            AdScreen::Claim({interstitial ? "interstitial" : "rewarded", std::string(placement)}, [weak](AdOutcome o) {
                if (auto core = weak.lock()) core->End(o);
            });
        // Zero means the claim was refused. The ready flag is still set here, so the same ad can
        // be shown later without another load.
        if (claim == 0) return fail(kScreenBusy, "another ad is on screen");

        ready = false;
        const AdUnitSettings& unit = interstitial ? settings.interstitial : settings.rewarded;
        // Closing the overlay early ends the ad as Closed, which for a rewarded video means no
        // reward.
        FullScreenAdView view =
            FullScreenAdView::Open(interstitial ? "Interstitial ad" : "Rewarded video", placement, unit.showSeconds,
                                   [weak] {
                                       if (auto core = weak.lock()) core->End(AdOutcome::Closed);
                                   });
        showing = Showing{kind, std::string(placement), unit.showSeconds, claim, view};
        if (interstitial) {
            Notify(&AdMediationEvents::interstitial, &AdMediationEvents::Interstitial::onAdOpened, AdNotice{});
            Notify(&AdMediationEvents::interstitial, &AdMediationEvents::Interstitial::onAdShowSucceeded, AdNotice{});
        } else {
            // Posted ahead of the opening notices, so listeners learn that the loaded video is
            // spent; another LoadRewardedVideo is needed before the next show.
            Notify(&AdMediationEvents::rewarded, &AdMediationEvents::Rewarded::onAdAvailabilityChanged, false);
            Notify(&AdMediationEvents::rewarded, &AdMediationEvents::Rewarded::onAdOpened, AdNotice{});
            Notify(&AdMediationEvents::rewarded, &AdMediationEvents::Rewarded::onAdStarted, AdNotice{});
        }
        ImpressionData impression = interstitial ? Impression("interstitial", placement, kInterstitialRevenue)
                                                 : Impression("rewarded_video", placement, kRewardedRevenue);
        // Both impression events carry the same data, so a listener that adds up revenue from both
        // would count it twice.
        Notify(&AdMediationEvents::onImpressionSuccess, impression);
        Notify(&AdMediationEvents::onImpressionDataReady, impression);
    }

    // The common end of an ad, whichever side asks for it. A second call for the same ad finds
    // showing empty and returns, so closing and reward notices go out once.
    void End(AdOutcome outcome) {
        if (!showing) return;
        // The state is taken out and cleared before the view and the claim are touched, so if
        // either calls back into End, that call returns at the top.
        Showing s = std::move(*showing);
        showing.reset();
        s.view.Close();
        AdScreen::Release(s.claim);
        // For an interstitial, running to the end and being closed early look the same to
        // listeners: both give onAdClosed.
        if (s.kind == Kind::Interstitial) {
            if (outcome == AdOutcome::Failed)
                Notify(&AdMediationEvents::interstitial, &AdMediationEvents::Interstitial::onAdShowFailed,
                       AdError{kShowFailed, "the ad failed to show"});
            else
                Notify(&AdMediationEvents::interstitial, &AdMediationEvents::Interstitial::onAdClosed, AdNotice{});
            return;
        }
        // Only Finished pays. It posts ended, rewarded and closed in that order, Closed posts just
        // closed, and Failed posts a show failure with neither closed nor rewarded.
        switch (outcome) {
            case AdOutcome::Finished:
                Notify(&AdMediationEvents::rewarded, &AdMediationEvents::Rewarded::onAdEnded, AdNotice{});
                Notify(&AdMediationEvents::rewarded, &AdMediationEvents::Rewarded::onAdRewarded,
                       AdRewardPlacement{s.placement, "reward", 1});
                Notify(&AdMediationEvents::rewarded, &AdMediationEvents::Rewarded::onAdClosed, AdNotice{});
                break;
            case AdOutcome::Closed:
                Notify(&AdMediationEvents::rewarded, &AdMediationEvents::Rewarded::onAdClosed, AdNotice{});
                break;
            case AdOutcome::Failed:
                Notify(&AdMediationEvents::rewarded, &AdMediationEvents::Rewarded::onAdShowFailed,
                       AdError{kShowFailed, "the ad failed to show"});
                break;
        }
    }

    // The runtime was reset: its objects are gone, so is any ad on screen.
    void Forget() {
        // The claim is returned without closing the view or posting a notice. Pending loads, ready
        // flags and the started state are kept, so a loaded ad can still be shown afterwards.
        if (showing) AdScreen::Release(showing->claim);
        showing.reset();
        banner = {};
    }
};

LocalAdNetwork::LocalAdNetwork(AdSettings settings, const IReachability* reachability)
    : core_(std::make_shared<Core>(std::move(settings), reachability)) {
    std::weak_ptr<Core> weak = core_;
    // Two callbacks are registered, one for the regular tick and one for a runtime reset. Unscaled
    // time keeps loads and ad countdowns independent of the game's time scale.
    system_ = PlayerLoop::AddSystem(
        LoopPhase::Input, kSystemOrder,
        [weak] {
            if (auto core = weak.lock()) core->Tick(Time::unscaledDeltaTime());
        },
        [weak] {
            if (auto core = weak.lock()) core->Forget();
        });
}

LocalAdNetwork::~LocalAdNetwork() {
    // The system goes first so that no tick can run during teardown. The ad is then taken down
    // directly rather than through End, which would post notices nobody could receive once Core is
    // gone.
    system_.Remove();
    if (core_->showing) {
        core_->showing->view.Close();
        AdScreen::Release(core_->showing->claim);
    }
    core_->banner.Close();
}

AdMediationEvents& LocalAdNetwork::Events() { return core_->events; }

// The list of ad units is not used. Only the first call counts, and its key is kept even if a
// later call brings another.
void LocalAdNetwork::Init(std::string_view appKey, std::span<const AdUnit>) {
    Core& c = *core_;
    if (c.started || c.initPending) {
        Debug::Log("local ad network: started already; the second start is ignored");
        return;
    }
    c.appKey = std::string(appKey);
    c.initPending = true;
}

// Recorded for consent() alone; loads and shows do not depend on it. The value stays empty until
// this is first called, which tells "not asked" from "refused".
void LocalAdNetwork::SetConsent(bool consent) { core_->consent = consent; }
void LocalAdNetwork::ShouldTrackNetworkState(bool) {}
void LocalAdNetwork::SetClientSideCallbacks(bool) {}
void LocalAdNetwork::SetAdaptersDebug(bool) {}
void LocalAdNetwork::ValidateIntegration() { Debug::Log("local ad network: integration is valid"); }
// Recorded only: Tick does not read it, so it stops neither loads nor countdowns.
void LocalAdNetwork::OnApplicationPause(bool paused) { core_->paused = paused; }

void LocalAdNetwork::LoadInterstitial() {
    Core& c = *core_;
    ++c.requests.interstitialLoads;
    if (!c.started)
        return c.Notify(&AdMediationEvents::interstitial, &AdMediationEvents::Interstitial::onAdLoadFailed,
                        AdError{kNotStarted, "the SDK is not started"});
    // An ad that is already waiting is announced again, without a new countdown or draw.
    if (c.interstitialReady)
        return c.Notify(&AdMediationEvents::interstitial, &AdMediationEvents::Interstitial::onAdReady, AdNotice{});
    c.StartLoad(c.interstitialLoad, c.settings.interstitial.loadSeconds);
}

bool LocalAdNetwork::IsInterstitialReady() const { return core_->interstitialReady; }

void LocalAdNetwork::ShowInterstitial(std::string_view placement) {
    ++core_->requests.interstitialShows;
    core_->Show(Kind::Interstitial, placement);
}

void LocalAdNetwork::LoadRewardedVideo() {
    Core& c = *core_;
    ++c.requests.rewardedLoads;
    if (!c.started)
        return c.Notify(&AdMediationEvents::rewarded, &AdMediationEvents::Rewarded::onAdLoadFailed,
                        AdError{kNotStarted, "the SDK is not started"});
    // Answers as a fresh load would, with availability true, and leaves the waiting video in
    // place.
    if (c.rewardedAvailable)
        return c.Notify(&AdMediationEvents::rewarded, &AdMediationEvents::Rewarded::onAdAvailabilityChanged, true);
    c.StartLoad(c.rewardedLoad, c.settings.rewarded.loadSeconds);
}

bool LocalAdNetwork::IsRewardedVideoAvailable() const { return core_->rewardedAvailable; }

void LocalAdNetwork::ShowRewardedVideo(std::string_view placement) {
    ++core_->requests.rewardedShows;
    core_->Show(Kind::Rewarded, placement);
}

// Size and position have no effect here. A loaded banner does not stop a new load, and each one
// that fills makes another impression due.
void LocalAdNetwork::LoadBanner(const BannerSize&, BannerPosition) {
    Core& c = *core_;
    ++c.requests.bannerLoads;
    if (!c.started)
        return c.Notify(&AdMediationEvents::banner, &AdMediationEvents::Banner::onAdLoadFailed,
                        AdError{kNotStarted, "the SDK is not started"});
    c.StartLoad(c.bannerLoad, c.settings.banner.loadSeconds);
}

void LocalAdNetwork::DisplayBanner() {
    Core& c = *core_;
    if (!c.bannerLoaded) return;
    ++c.requests.bannerDisplays;
    // An existing root means the strip is open, so repeated calls do not stack a second one.
    if (!c.banner.root) c.banner = BannerAdView::Open("Banner ad");
    if (c.bannerImpressionDue) {
        c.bannerImpressionDue = false;
        ImpressionData impression = Impression("banner", "", kBannerRevenue);
        c.Notify(&AdMediationEvents::onImpressionSuccess, impression);
        c.Notify(&AdMediationEvents::onImpressionDataReady, impression);
    }
}

// Leaves bannerLoaded set, so DisplayBanner can bring the strip back without another load.
void LocalAdNetwork::HideBanner() { core_->banner.Close(); }

// Goes through End, so listeners get the same notices as when the ad ends by itself; Finished on a
// rewarded video pays the reward.
bool LocalAdNetwork::Decide(AdOutcome outcome) {
    if (!core_->showing) return false;
    core_->End(outcome);
    return true;
}

const AdSettings& LocalAdNetwork::settings() const { return core_->settings; }
const LocalAdNetwork::Requests& LocalAdNetwork::requests() const { return core_->requests; }
bool LocalAdNetwork::started() const { return core_->started; }
const std::string& LocalAdNetwork::appKey() const { return core_->appKey; }
std::optional<bool> LocalAdNetwork::consent() const { return core_->consent; }
bool LocalAdNetwork::bannerShown() const { return static_cast<bool>(core_->banner.root); }
bool LocalAdNetwork::applicationPaused() const { return core_->paused; }

}  // namespace engine
