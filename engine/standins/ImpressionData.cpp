/*
 * Formats an impression as one line, writing null for a missing network or revenue; the raw
 * allData text is left out.
 */
#include "engine/standins/ImpressionData.h"

#include <fmt/format.h>

namespace engine {

std::string ImpressionData::ToString() const {
    return fmt::format("ImpressionData{{adNetwork={}, adUnit={}, country={}, placement={}, instanceName={}, revenue={}}}",
                       adNetwork ? *adNetwork : "null", adUnit, country, placement, instanceName,
                       revenue ? fmt::format("{}", *revenue) : "null");
}

}  // namespace engine
