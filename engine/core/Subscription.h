#pragma once
// A subscription that ends when disposed, destroyed, or when the GameObject it was added to goes.
#include <functional>
#include <utility>

namespace engine {

class GameObject;

class [[nodiscard]] Subscription {
public:
    Subscription() = default;
    explicit Subscription(std::function<void()> dispose) : dispose_(std::move(dispose)) {}
    Subscription(Subscription&& other) noexcept : dispose_(std::exchange(other.dispose_, {})) {}
    Subscription& operator=(Subscription&& other) noexcept {
        if (this != &other) {
            Dispose();
            dispose_ = std::exchange(other.dispose_, {});
        }
        return *this;
    }
    Subscription(const Subscription&) = delete;
    Subscription& operator=(const Subscription&) = delete;
    ~Subscription() { Dispose(); }

    void Dispose() {
        if (auto d = std::exchange(dispose_, {})) d();
    }
    bool Active() const { return static_cast<bool>(dispose_); }
    // Hands the subscription to a GameObject: it ends when that object is destroyed.
    void AddTo(GameObject& owner) &&;
    void AddTo(GameObject* owner) && { std::move(*this).AddTo(*owner); }

private:
    std::function<void()> dispose_;
};

}  // namespace engine
