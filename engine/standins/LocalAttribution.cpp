/*
 * Packs an event's text pairs into one JSON object for the event store; a repeated key keeps its
 * last value.
 */
#include "engine/standins/LocalAttribution.h"

#include "engine/standins/EventStore.h"

namespace engine {

void LocalAttribution::SendEvent(std::string_view name, Values values) {
    auto params = nlohmann::ordered_json::object();
    for (const auto& [key, value] : values) params[key] = value;
    store_.AppendEvent(kSink, name, std::move(params));
}

}  // namespace engine
