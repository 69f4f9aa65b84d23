#pragma once
// Readable, namespace-qualified type names ("engine::Transform") for messages and object names.
#include <string>
#include <typeinfo>

namespace engine {

std::string TypeName(const std::type_info& type);

template <class T>
std::string TypeName() {
    return TypeName(typeid(T));
}

}  // namespace engine
