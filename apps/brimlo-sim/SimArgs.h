#pragma once
// The arguments of one driver command, read strictly: a number is the whole token, within the
// bounds the command states, or the command is refused with the reason.
#include "engine/core/ArgReader.h"

#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace brimlo {

// A refused command: answered as {"ok": false, "error": what()}.
class SimError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The one number parser of every program (engine/core/ArgReader).
using engine::ParseFinite;
using engine::ParseWhole;
// A token for an error message: quoted, and shortened when long.
std::string Quote(std::string_view token);

class SimArgs {
public:
    SimArgs(std::string command, std::vector<std::string> tokens)
        : command_(std::move(command)), tokens_(std::move(tokens)) {}

    const std::string& command() const { return command_; }
    std::size_t size() const { return tokens_.size(); }
    const std::string& Word(std::size_t i) const { return tokens_.at(i); }
    // Argument i as a whole number within [min, max]; `name` names it in the refusal.
    std::int64_t Whole(std::size_t i, std::string_view name, std::int64_t min, std::int64_t max) const;
    // Argument i as a finite number within [min, max].
    double Number(std::size_t i, std::string_view name, double min, double max) const;

private:
    std::string command_;
    std::vector<std::string> tokens_;
};

}  // namespace brimlo
