#pragma once
// One ad-revenue impression as the mediation SDK reports it.
#include <optional>
#include <string>

namespace engine {

struct ImpressionData {
    std::optional<std::string> adNetwork;  // missing when the SDK did not say
    std::string adUnit;
    std::string country;
    std::string placement;
    std::string instanceName;
    std::optional<double> revenue;  // missing when the SDK reported no value
    std::string allData;            // the SDK's raw text of the record

    // The whole record as one line, for console messages.
    std::string ToString() const;
};

}  // namespace engine
