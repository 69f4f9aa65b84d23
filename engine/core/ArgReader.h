#pragma once
// A program's command line, read the one way every program reads it: numbers are the whole
// argument or refused (no sign but '-', no spaces, no hex, finite, within the bounds the option
// states), and options are taken one by one with the value that follows them.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// The whole text as a whole number (decimal digits, an optional '-'); none otherwise or on overflow.
std::optional<std::int64_t> ParseWhole(std::string_view text);
// The whole text as a finite decimal number; none for anything else (nan, inf, "1x", "").
std::optional<double> ParseFinite(std::string_view text);
// The same within [min, max]; none outside them.
std::optional<std::int64_t> ParseWhole(std::string_view text, std::int64_t min, std::int64_t max);
std::optional<double> ParseFinite(std::string_view text, double min, double max);

class ArgReader {
public:
    explicit ArgReader(std::vector<std::string> args, std::size_t first = 0) : args_(std::move(args)), at_(first) {}

    bool Done() const { return at_ >= args_.size(); }
    // The argument at hand, and the step to the next one.
    const std::string& Current() const { return args_[at_]; }
    void Next() { ++at_; }
    // Moves on to the value after the option at hand; none when the option is the last argument,
    // with `error` set to "<option> needs a value".
    const std::string* Value(std::string& error);
    // The same, without a message.
    const std::string* Value();

    // For readers of a few options shared by several programs, which take (arguments, position).
    const std::vector<std::string>& Args() const { return args_; }
    std::size_t& Position() { return at_; }

private:
    std::vector<std::string> args_;
    std::size_t at_;
};

}  // namespace engine
