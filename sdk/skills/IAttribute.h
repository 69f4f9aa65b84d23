#pragma once
// A value of a skill or character that can be copied and combined.
#include <memory>

namespace sdk {

class IAttribute {
public:
    virtual ~IAttribute() = default;
    virtual std::unique_ptr<IAttribute> Clone() const = 0;
};

}  // namespace sdk
