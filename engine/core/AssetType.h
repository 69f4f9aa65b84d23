#pragma once
// How authored fields load an asset type by resource path (defined in Resources.h).
#include <memory>
#include <string_view>
#include <typeinfo>

namespace engine {

struct AssetType {
    const std::type_info& type;
    std::shared_ptr<const void> (*load)(std::string_view path);  // throws ContentError when absent or bad
};

template <class T>
const AssetType& AssetTypeOf();

}  // namespace engine
