#pragma once
// The engine's error family, and the guard that reports an escaped exception at every callback boundary.
#include <fmt/format.h>

#include <exception>
#include <stdexcept>
#include <string>
#include <string_view>

namespace engine {

// What every error the engine throws on purpose is: `catch (const engine::Error&)` takes the
// whole family. Each member also stays in its standard category (a caller catching
// std::logic_error for misuse, or std::runtime_error for the outside world, still sees it).
class Error {
public:
    virtual ~Error() = default;
    virtual const char* what() const noexcept = 0;

protected:
    Error() = default;
    Error(const Error&) = default;
    Error& operator=(const Error&) = default;
};

template <class Category>
class ErrorIn : public Category, public Error {
public:
    using Category::Category;
    const char* what() const noexcept override { return Category::what(); }
};

// An operation called in a state that does not allow it (a rejected trigger, for example).
class InvalidOperationError : public ErrorIn<std::logic_error> {
public:
    using ErrorIn::ErrorIn;
};

// An argument outside the range the operation accepts (a layer outside 0..31, for example).
class OutOfRangeError : public ErrorIn<std::out_of_range> {
public:
    using ErrorIn::ErrorIn;
};

// Authored content that is missing or malformed.
class ContentError : public ErrorIn<std::runtime_error> {
public:
    using ErrorIn::ErrorIn;
};

// A file or store that cannot be read or written (locked, read-only, full, damaged).
class StorageError : public ErrorIn<std::runtime_error> {
public:
    using ErrorIn::ErrorIn;
};

// Writes an escaped exception to the console as an error line naming where it was caught.
void ReportException(std::string_view where, std::exception_ptr error) noexcept;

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

// Like Guarded, for call sites whose name costs something to build (a formatted path): `where`
// is called only when fn throws, so the path that does not throw stays free of allocations.
template <class Where, class Fn>
bool GuardedAt(Where&& where, Fn&& fn) noexcept {
    try {
        fn();
        return true;
    } catch (...) {
        std::exception_ptr error = std::current_exception();
        try {
            ReportException(where(), error);
        } catch (...) {
            ReportException("a failing callback (its name could not be formed)", error);
        }
        return false;
    }
}

}  // namespace engine
