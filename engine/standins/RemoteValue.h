#pragma once
// One remote-configuration value as the SDK hands it out: a number, a boolean or text, or nothing.
#include <optional>
#include <string>
#include <variant>

namespace engine {

class RemoteValue {
public:
    using Data = std::variant<std::monostate, bool, double, std::string>;
    // Where the value came from: nothing known (static), a registered default, or the server.
    enum class Source { Static, Default, Remote };

    RemoteValue() = default;
    RemoteValue(Data data, Source source) : data_(std::move(data)), source_(source) {}

    const Data& data() const { return data_; }
    Source source() const { return source_; }
    bool IsEmpty() const { return std::holds_alternative<std::monostate>(data_); }

    // Strict readers: a number (or text holding exactly one number); a boolean (or the text "true"
    // or "false"). Anything else reads as none, so callers can keep their own default.
    std::optional<double> TryDouble() const;
    std::optional<bool> TryBool() const;
    // Neutral readers: none reads as 0 and false.
    double DoubleValue() const { return TryDouble().value_or(0.0); }
    bool BooleanValue() const { return TryBool().value_or(false); }
    std::string StringValue() const;
    // The value as a short JSON-like text for console lines ("abc" quoted, long text cut).
    std::string Describe() const;

    bool operator==(const RemoteValue&) const = default;

private:
    Data data_;
    Source source_ = Source::Static;
};

}  // namespace engine
