#include "engine/core/Errors.h"

#include "engine/core/Log.h"

namespace engine {

void ReportException(std::string_view where, std::exception_ptr error) {
    try {
        std::rethrow_exception(error);
    } catch (const std::exception& e) {
        Debug::LogError(fmt::format("{}: {}", where, e.what()));
    } catch (...) {
        Debug::LogError(fmt::format("{}: unknown exception", where));
    }
}

}  // namespace engine
