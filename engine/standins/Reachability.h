#pragma once
// Whether the device can reach the internet, as the platform reports it; a switch on the desktop.
#include <atomic>

namespace engine {

enum class NetworkReachability { NotReachable, ReachableViaCarrierDataNetwork, ReachableViaLocalAreaNetwork };

class IReachability {
public:
    virtual ~IReachability() = default;
    virtual NetworkReachability internetReachability() const = 0;
    // Any reachability at all (carrier data or local network).
    bool InternetAvailable() const { return internetReachability() != NetworkReachability::NotReachable; }
};

// The desktop and test reachability: online on the local network, or offline, as switched.
class SwitchReachability final : public IReachability {
public:
    explicit SwitchReachability(bool online = true) : online_(online) {}
    NetworkReachability internetReachability() const override;
    // Safe from any thread: a worker may ask while the main thread switches.
    void SetOnline(bool online) { online_.store(online); }
    bool online() const { return online_.load(); }

private:
    std::atomic<bool> online_;
};

}  // namespace engine
