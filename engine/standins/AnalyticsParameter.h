#pragma once
// One typed parameter of an analytics event: a name and an integer, double or text value.
#include <cstdint>
#include <string>
#include <variant>

namespace engine {

struct AnalyticsParameter {
    // monostate is an empty entry: passed along by callers, recorded by no one.
    using Value = std::variant<std::monostate, std::int64_t, double, std::string>;

    AnalyticsParameter() = default;
    AnalyticsParameter(std::string name, std::int64_t value) : name(std::move(name)), value(value) {}
    AnalyticsParameter(std::string name, double value) : name(std::move(name)), value(value) {}
    AnalyticsParameter(std::string name, std::string value) : name(std::move(name)), value(std::move(value)) {}

    bool empty() const { return std::holds_alternative<std::monostate>(value); }
    bool operator==(const AnalyticsParameter&) const = default;

    std::string name;
    Value value;
};

}  // namespace engine
