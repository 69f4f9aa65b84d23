#pragma once
// A component that exists once in the process and survives scene loads.
// T is the closed type that derives from GameSingleton<T>; subclasses of T share its instance.
#include "sdk/manager/SingletonRules.h"

namespace sdk {

template <class T>
using GameSingleton = detail::SingletonComponent<T, /*Persistent=*/true>;

}  // namespace sdk
