/*
 * Keeps one replaceable provider and asks it afresh on each Current call, so the requester itself
 * is not stored here.
 */
#include "sdk/ads/IInterstitialRequester.h"

namespace sdk {
namespace {

InterstitialRequesters::Provider& Slot() {
    static InterstitialRequesters::Provider provider;
    return provider;
}

}  // namespace

void InterstitialRequesters::SetProvider(Provider provider) { Slot() = std::move(provider); }

// Calling an empty std::function would throw, hence the test first.
IInterstitialRequester* InterstitialRequesters::Current() { return Slot() ? Slot()() : nullptr; }

}  // namespace sdk
