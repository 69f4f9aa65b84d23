/*
 * Turns a record into the analytics service's form or into a line of text, reading just the value
 * field that type_ selects.
 */
#include "sdk/logger/LogParameter.h"

#include <fmt/format.h>

namespace sdk {

engine::AnalyticsParameter LogParameter::GetFirebaseParameter() const {
    switch (type_) {
        case LogType::String: return {name_, string_};
        case LogType::Long: return {name_, long_};
        case LogType::Double: return {name_, double_};
    }
    return {};
}

std::string LogParameter::ToString() const {
    switch (type_) {
        case LogType::Long: return fmt::format("{0} {1} {2}", name_, "Long", long_);
        case LogType::String: return fmt::format("{0} {1} {2}", name_, "String", string_);
        case LogType::Double: return fmt::format("{0} {1} {2}", name_, "Double", double_);
    }
    // Reached when type_ holds none of the three enumerators; the raw number then shows, as in
    // "name 7".
    return fmt::format("{0} {1}", name_, static_cast<int>(type_));
}

}  // namespace sdk
