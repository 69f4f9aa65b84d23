#pragma once
// Turns each ad-revenue impression into one analytics event.
#include "engine/standins/ImpressionData.h"

namespace sdk {

class AnalyticsRevenueAds {
public:
    // Straight to the analytics service, connected or not. An impression without a usable revenue
    // value is sent without "value" rather than with a made-up amount.
    static void SendEventRealtime(const engine::ImpressionData& data);
    static void SendEvent(const engine::ImpressionData& data) { SendEventRealtime(data); }
};

}  // namespace sdk
