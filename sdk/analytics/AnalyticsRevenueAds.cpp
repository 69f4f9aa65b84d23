/*
 * Maps the fields of one impression to a parameter list and hands it to the analytics service in a
 * single call.
 */
#include "sdk/analytics/AnalyticsRevenueAds.h"

#include "engine/standins/IAnalytics.h"
#include "engine/standins/Platform.h"
#include "sdk/analytics/AnalyticsEvent.h"

#include <cmath>
#include <string>
#include <vector>

namespace sdk {

void AnalyticsRevenueAds::SendEventRealtime(const engine::ImpressionData& data) {
    using P = engine::AnalyticsParameter;
    std::vector<P> params;
    params.reserve(8);
    params.emplace_back("ad_platform", std::string("iron_source"));
    // A missing network is sent as an empty string, so the parameter is present either way.
    params.emplace_back("ad_source", data.adNetwork.value_or(""));
    params.emplace_back("ad_unit_name", data.adUnit);
    params.emplace_back("currency", std::string("USD"));
    // Presence is tested before the optional is read. NaN and infinity drop the parameter, leaving
    // seven, while a zero revenue is still sent.
    if (data.revenue && std::isfinite(*data.revenue)) params.emplace_back("value", *data.revenue);
    params.emplace_back("placement", data.placement);
    params.emplace_back("country_code", data.country);
    params.emplace_back("ad_format", data.instanceName);
    engine::Platform::Analytics().LogEvent(AnalyticsEvent::AD_IMPRESSION, params);
}

}  // namespace sdk
