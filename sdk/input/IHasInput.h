#pragma once
// A behaviour that takes player input.
#include "sdk/input/IInput.h"

#include <memory>

namespace sdk {

class IHasInput {
public:
    virtual ~IHasInput() = default;
    virtual void SetInput(std::shared_ptr<IInput> input) = 0;
};

}  // namespace sdk
