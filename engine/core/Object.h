#pragma once
// Engine objects and generational handles that read as absent once the object is destroyed.
#include <cstdint>
#include <memory>
#include <type_traits>
#include <vector>

namespace engine {

class Object;

// Owns every engine object; a slot's generation changes when its object is freed.
class ObjectRegistry {
public:
    struct Slot {
        std::unique_ptr<Object> object;
        std::uint32_t generation = 1;
        bool alive = false;  // false from the moment Destroy is called
    };

    static ObjectRegistry& Get();

    // Takes ownership and returns the object, now registered and alive.
    template <class T>
    T* Adopt(std::unique_ptr<T> object);
    void MarkDestroyed(std::uint32_t index);
    void Free(std::uint32_t index);
    // Frees every object; for tests and shutdown.
    void Clear();

    const Slot* At(std::uint32_t index) const {
        return index < slots_.size() ? &slots_[index] : nullptr;
    }
    std::size_t LiveCount() const { return live_; }

private:
    std::uint32_t Place(std::unique_ptr<Object> object);

    std::vector<Slot> slots_;
    std::vector<std::uint32_t> free_;
    std::size_t live_ = 0;
};

// Base of GameObjects and Components.
class Object {
public:
    virtual ~Object() = default;
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    std::uint32_t HandleIndex() const { return index_; }
    std::uint32_t HandleGeneration() const { return generation_; }
    // True from the moment Destroy was called.
    bool IsDestroyed() const;

protected:
    Object() = default;

private:
    friend class ObjectRegistry;
    std::uint32_t index_ = 0;
    std::uint32_t generation_ = 0;
};

// A weak, generational reference: tests false once its object is destroyed.
template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* object) {  // NOLINT: implicit from a live pointer, like a smart pointer
        if (object) {
            index_ = object->HandleIndex();
            generation_ = object->HandleGeneration();
        }
    }
    template <class U, class = std::enable_if_t<std::is_base_of_v<T, U>>>
    Ref(const Ref<U>& other) : Ref(static_cast<T*>(other.Get())) {}

    T* Get() const {
        const auto* slot = ObjectRegistry::Get().At(index_);
        if (!slot || slot->generation != generation_ || !slot->alive) return nullptr;
        return static_cast<T*>(slot->object.get());
    }
    // The object even after Destroy was called, until it is freed at the end of the frame.
    T* GetEvenIfDestroyed() const {
        const auto* slot = ObjectRegistry::Get().At(index_);
        if (!slot || slot->generation != generation_) return nullptr;
        return static_cast<T*>(slot->object.get());
    }
    explicit operator bool() const { return Get() != nullptr; }
    T* operator->() const { return Get(); }
    T& operator*() const { return *Get(); }
    bool operator==(const Ref& other) const {
        return index_ == other.index_ && generation_ == other.generation_;
    }

private:
    std::uint32_t index_ = 0;
    std::uint32_t generation_ = 0;  // 0 never matches a slot: a null handle
};

template <class T>
T* ObjectRegistry::Adopt(std::unique_ptr<T> object) {
    T* raw = object.get();
    Place(std::unique_ptr<Object>(std::move(object)));
    return raw;
}

}  // namespace engine
