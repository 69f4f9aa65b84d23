#include "engine/standins/LocalAnalytics.h"

#include "engine/standins/EventStore.h"

#include <cmath>

namespace engine {

void LocalAnalytics::LogEvent(std::string_view name, std::span<const AnalyticsParameter> parameters) {
    auto params = nlohmann::ordered_json::object();
    for (const AnalyticsParameter& p : parameters) {
        std::visit(
            [&](const auto& v) {
                using V = std::decay_t<decltype(v)>;
                if constexpr (std::is_same_v<V, std::monostate>) {
                    // an empty entry carries nothing
                } else if constexpr (std::is_same_v<V, double>) {
                    // JSON has no NaN or infinity; such a value is stored as null rather than lost silently.
                    params[p.name] = std::isfinite(v) ? nlohmann::ordered_json(v) : nlohmann::ordered_json();
                } else {
                    params[p.name] = v;
                }
            },
            p.value);
    }
    store_.AppendEvent(kSink, name, std::move(params));
}

void LocalAnalytics::SetUserProperty(std::string_view name, std::string_view value) {
    store_.AppendUserProperty(name, value);
}

}  // namespace engine
