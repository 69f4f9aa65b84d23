#pragma once
// The desktop install-attribution SDK: in-app events go to the local analytics log.
#include "engine/standins/IAttribution.h"

namespace engine {

class EventStore;

class LocalAttribution final : public IAttribution {
public:
    static constexpr const char* kSink = "attribution";

    explicit LocalAttribution(EventStore& store) : store_(store) {}
    void SendEvent(std::string_view name, Values values) override;

private:
    EventStore& store_;
};

}  // namespace engine
