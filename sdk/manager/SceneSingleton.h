#pragma once
// A component that exists once per loaded scene and dies with its scene.
#include "sdk/manager/SingletonRules.h"

namespace sdk {

template <class T>
using SceneSingleton = detail::SingletonComponent<T, /*Persistent=*/false>;

}  // namespace sdk
