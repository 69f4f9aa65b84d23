#pragma once
// How one attribute modifies another.
namespace sdk {

enum class ModifierOperator { Add = 0, Override = 1, Multiply = 2 };

}  // namespace sdk
