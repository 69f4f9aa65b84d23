#pragma once
// The live instances of one component type, in registration order, held by weak handles.
#include "engine/core/Object.h"

#include <algorithm>
#include <vector>

namespace engine {

template <class T>
class ComponentList {
public:
    void Add(T* component) {
        // Lists that are never visited (a headless run draws no frames) drop their destroyed
        // entries before they would grow, so they stay as long as the live ones need.
        if (items_.size() == items_.capacity()) std::erase_if(items_, [](const Ref<T>& r) { return !r; });
        items_.emplace_back(component);
    }
    void Remove(const T* component) {
        std::erase_if(items_, [component](const Ref<T>& r) { return !r || r.Get() == component; });
    }
    void Clear() { items_.clear(); }
    // Entries held, destroyed ones not yet dropped included.
    std::size_t size() const { return items_.size(); }

    // Visits every live instance; destroyed ones are dropped on the way.
    template <class Fn>
    void ForEach(Fn&& fn) {
        bool stale = false;
        for (std::size_t i = 0; i < items_.size(); ++i) {
            if (T* t = items_[i].Get())
                fn(*t);
            else
                stale = true;
        }
        if (stale) std::erase_if(items_, [](const Ref<T>& r) { return !r; });
    }

private:
    std::vector<Ref<T>> items_;
};

}  // namespace engine
