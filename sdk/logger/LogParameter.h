#pragma once
// One typed parameter of a logged event: a name with a 64-bit integer, text or double value.
#include "engine/standins/AnalyticsParameter.h"

#include <cstdint>
#include <string>
#include <type_traits>

namespace sdk {

class LogParameter {
public:
    enum class LogType { Long = 0, String = 1, Double = 2 };

    LogParameter(std::string name, std::string value)
        : name_(std::move(name)), string_(std::move(value)), type_(LogType::String) {}
    LogParameter(std::string name, const char* value) : LogParameter(std::move(name), std::string(value ? value : "")) {}
    template <class I, std::enable_if_t<std::is_integral_v<I> && !std::is_same_v<I, bool>, int> = 0>
    LogParameter(std::string name, I value)
        : name_(std::move(name)), long_(static_cast<std::int64_t>(value)), type_(LogType::Long) {}
    LogParameter(std::string name, double value) : name_(std::move(name)), double_(value), type_(LogType::Double) {}

    const std::string& ParameterName() const { return name_; }
    const std::string& StringValue() const { return string_; }
    std::int64_t LongValue() const { return long_; }
    double DoubleValue() const { return double_; }
    LogType Type() const { return type_; }

    // The analytics service's parameter for this record; an empty entry for an unknown type.
    engine::AnalyticsParameter GetFirebaseParameter() const;
    // "name Long 7", "name String abc", "name Double 0.5".
    std::string ToString() const;

private:
    std::string name_;
    std::string string_;
    std::int64_t long_ = 0;
    double double_ = 0.0;
    LogType type_;
};

}  // namespace sdk
