/*
 * Computes a base value changed by a percentage and combines two such attributes into a new one.
 */
#include "sdk/skills/PercentAttribute.h"

namespace sdk {

float PercentAttribute::Point() const {
    // A base of 200 with percent 25 gives 200 + 0.25 * 200 = 250; percent -100 gives 0.
    return basePoint + static_cast<float>(percent) / 100.0f * basePoint;
}

std::unique_ptr<IAttribute> PercentAttribute::Clone() const {
    return std::make_unique<PercentAttribute>(basePoint, percent);
}

PercentAttribute PercentAttribute::GetModifiedAttribute(ModifierOperator byModifier,
                                                        const PercentAttribute& withAttribute) const {
    switch (byModifier) {
        case ModifierOperator::Override:
            return {withAttribute.basePoint, withAttribute.percent};
        case ModifierOperator::Add: {
            // Wraps like 32-bit integer arithmetic instead of overflowing.
            const auto sum = static_cast<std::uint32_t>(percent) + static_cast<std::uint32_t>(withAttribute.percent);
            // Bases and percentages are summed separately: 10 at 20% plus 5 at 30% gives 15 at
            // 50%, so Point() is 22.5 rather than 12 + 6.5 = 18.5.
            return {basePoint + withAttribute.basePoint, static_cast<std::int32_t>(sum)};
        }
        case ModifierOperator::Multiply:
            break;
    }
    return {basePoint, percent};
}

}  // namespace sdk
