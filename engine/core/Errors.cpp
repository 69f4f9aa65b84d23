#include "engine/core/Errors.h"

#include "engine/core/Log.h"

#include <cstdio>

namespace engine {

void ReportException(std::string_view where, std::exception_ptr error) noexcept {
    try {
        try {
            std::rethrow_exception(error);
        } catch (const std::exception& e) {
            Debug::LogError(fmt::format("{}: {}", where, e.what()));
        } catch (...) {
            Debug::LogError(fmt::format("{}: unknown exception", where));
        }
    } catch (...) {
        // Out of memory while formatting, or a console sink that failed: the line still reaches
        // standard error, and the caller goes on.
        std::fprintf(stderr, "error: %.*s: an exception (it could not be written to the console)\n",
                     static_cast<int>(where.size()), where.data());
    }
}

}  // namespace engine
