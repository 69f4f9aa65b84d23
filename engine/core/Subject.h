#pragma once
// A synchronous publisher of values to subscribers, safe against (un)subscribing while it publishes.
#include "engine/core/Errors.h"
#include "engine/core/Subscription.h"
#include "engine/core/TypeName.h"

#include <fmt/format.h>

#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <utility>

namespace engine {

template <class T>
class Subject {
public:
    using Handler = std::function<void(const T&)>;

    Subject() : core_(std::make_shared<Core>()) {}
    // `name` appears in the error line of a subscriber that throws ("subscriber 2 of <name>");
    // without one the subject is called `kind` and its value type ("Subject<int>").
    explicit Subject(std::string name, const char* kind = "Subject") : core_(std::make_shared<Core>()) {
        core_->name = std::move(name);
        core_->kind = kind;
    }
    Subject(const Subject&) = delete;
    Subject& operator=(const Subject&) = delete;
    Subject(Subject&&) noexcept = default;
    Subject& operator=(Subject&&) noexcept = default;

    Subscription Subscribe(Handler handler) {
        auto& core = *core_;
        std::uint64_t id = core.nextId++;
        core.entries.push_back({id, std::move(handler), true});
        std::weak_ptr<Core> weak = core_;
        return Subscription([weak, id] {
            if (auto c = weak.lock()) c->Remove(id);
        });
    }

    // Delivers to the subscribers present when the call starts (those that are still subscribed).
    // A subscriber that throws is reported as an error line naming this subject; the others
    // still get the value.
    void OnNext(const T& value) {
        std::shared_ptr<Core> keep = core_;  // a handler may destroy this subject
        Core& core = *keep;
        ++core.depth;
        struct DepthGuard {
            Core& c;
            ~DepthGuard() {
                if (--c.depth == 0) c.Compact();
            }
        } guard{core};
        const std::size_t count = core.entries.size();
        for (std::size_t i = 0; i < count; ++i) {
            // deque keeps element addresses stable while handlers subscribe more.
            auto& e = core.entries[i];
            if (e.live) GuardedAt([&] { return core.Describe(e.id); }, [&] { e.handler(value); });
        }
    }

    // What error lines call this subject.
    std::string Name() const { return core_->Name(); }

    std::size_t SubscriberCount() const {
        std::size_t n = 0;
        for (const auto& e : core_->entries) n += e.live ? 1 : 0;
        return n;
    }

private:
    struct Entry {
        std::uint64_t id;
        Handler handler;
        bool live;
    };
    struct Core {
        std::deque<Entry> entries;
        std::uint64_t nextId = 1;
        int depth = 0;
        std::string name;
        const char* kind = "Subject";
        std::string Name() const { return name.empty() ? fmt::format("{}<{}>", kind, TypeName<T>()) : name; }
        std::string Describe(std::uint64_t id) const { return fmt::format("subscriber {} of {}", id, Name()); }
        void Remove(std::uint64_t id) {
            for (auto& e : entries)
                if (e.id == id) e.live = false;
            if (depth == 0) Compact();
        }
        void Compact() {
            std::erase_if(entries, [](const Entry& e) { return !e.live; });
        }
    };
    std::shared_ptr<Core> core_;
};

}  // namespace engine
