/*
 * Logs each load or show request and does nothing else, so no ad appears.
 */
#include "sdk/ads/MockAppOpenAdManager.h"

#include "engine/core/Log.h"

namespace sdk {

void MockAppOpenAdManager::LoadAd() { engine::Debug::Log("MockAppOpenAdManager LoadAd"); }
void MockAppOpenAdManager::ShowAdIfAvailable() { engine::Debug::Log("MockAppOpenAdManager ShowAdIfAvailable"); }

}  // namespace sdk
