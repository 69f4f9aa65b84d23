#pragma once
// A base value raised (or lowered) by a whole-number percentage.
#include "sdk/skills/IAttribute.h"
#include "sdk/skills/ModifierOperator.h"

#include <cstdint>
#include <memory>

namespace sdk {

class PercentAttribute : public IAttribute {
public:
    PercentAttribute(float basePoint, std::int32_t percent) : basePoint(basePoint), percent(percent) {}

    float basePoint;
    std::int32_t percent;  // may be negative

    // basePoint + basePoint * (percent / 100), in single precision.
    float Point() const;
    std::unique_ptr<IAttribute> Clone() const override;
    // A new attribute; neither operand changes. Multiply has no meaning for two percentages yet and
    // yields a copy of this attribute.
    PercentAttribute GetModifiedAttribute(ModifierOperator byModifier,
                                          const PercentAttribute& withAttribute) const;
};

}  // namespace sdk
