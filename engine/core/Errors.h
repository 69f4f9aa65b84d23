#pragma once
// Exceptions that end a step, and the guard that reports them at every callback boundary.
#include <fmt/format.h>

#include <exception>
#include <stdexcept>
#include <string>
#include <string_view>

namespace engine {

// An operation called in a state that does not allow it (a rejected trigger, for example).
class InvalidOperationError : public std::logic_error {
public:
    using std::logic_error::logic_error;
};

// Authored content that is missing or malformed.
class ContentError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Writes an escaped exception to the console as an error line naming where it was caught.
void ReportException(std::string_view where, std::exception_ptr error);

// Runs fn; an exception ends only fn's remaining steps and becomes an error line.
template <class Fn>
bool Guarded(std::string_view where, Fn&& fn) noexcept {
    try {
        fn();
        return true;
    } catch (...) {
        ReportException(where, std::current_exception());
        return false;
    }
}

}  // namespace engine
