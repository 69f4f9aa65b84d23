/*
 * Raises an event to two lists that are protected differently against change during the call. The
 * persistent list is immutable and replaced whole, so Invoke keeps using the one it took. The code
 * list is edited in place, with removals only marked while any Invoke is running and erased when
 * the outermost one ends. Exceptions from listeners are caught one by one and passed to Report.
 */
#include "engine/core/AuthoredEvent.h"

#include "engine/core/Component.h"
#include "engine/core/Errors.h"
#include "engine/core/GameObject.h"
#include "engine/core/TypeName.h"

#include <fmt/format.h>

namespace engine {
namespace {

std::string PathOf(Object& target) {
    if (auto* go = dynamic_cast<GameObject*>(&target)) return go->Path();
    if (auto* c = dynamic_cast<Component*>(&target)) return c->gameObject().Path();
    return "?";
}

}  // namespace

void AuthoredEvent::Invoke() {
    // Copies of the handles keep both lists alive even if a listener replaces or drops them.
    if (const auto persistent = persistent_) {
        for (const PersistentListener& l : *persistent) {
            Object* target = l.target.Get();
            if (!target || !l.action) continue;
            try {
                l.action->call(*target, l.argument);
            } catch (...) {
                Report(fmt::format("action {} on '{}'", l.action->name, PathOf(*target)),
                       std::current_exception());
            }
        }
    }
    if (const std::shared_ptr<Listeners> code = code_) {
        ++code->depth;
        // Depth counts nested raises of this event. If a listener raises it again, depth goes to
        // 2, the inner exit brings it to 1 and erases nothing, and the outer exit reaches 0 and
        // compacts. The local handle is declared before the guard and so outlives it.
        struct DepthGuard {
            Listeners& l;
            ~DepthGuard() {
                if (--l.depth == 0) l.Compact();
            }
        } guard{*code};
        // Those added from here on wait for the next call; the deque keeps element addresses.
        const std::size_t count = code->entries.size();
        for (std::size_t i = 0; i < count; ++i) {
            CodeListener& e = code->entries[i];
            // Skips a listener whose subscription was ended earlier in this same raise.
            if (!e.live) continue;
            try {
                e.fn();
            } catch (...) {
                Report(fmt::format("code listener {}", e.id), std::current_exception());
            }
        }
    }
}

void AuthoredEvent::Report(std::string_view listener, std::exception_ptr error) const {
    std::string where = owner_ ? fmt::format("'{}' {}.{}", owner_->gameObject().Path(),
                                             TypeName(typeid(*owner_)), name_)
                               : std::string(name_);
    ReportException(fmt::format("{}: {}", where, listener), error);
}

Subscription AuthoredEvent::AddListener(std::function<void()> listener) {
    if (!code_) code_ = std::make_shared<Listeners>();
    const std::uint64_t id = code_->nextId++;
    code_->entries.push_back({id, std::move(listener), true});
    // The subscription holds the list weakly, so ending it after the event is gone does nothing.
    std::weak_ptr<Listeners> weak = code_;
    return Subscription([weak, id] {
        if (auto l = weak.lock()) l->Remove(id);
    });
}

// Counts code listeners only, leaving out those marked as removed but not yet erased.
std::size_t AuthoredEvent::listenerCount() const {
    std::size_t n = 0;
    if (code_)
        for (const CodeListener& e : code_->entries) n += e.live ? 1 : 0;
    return n;
}

// The returned reference points into the current list, so replacing the listeners can leave it
// dangling.
const std::vector<PersistentListener>& AuthoredEvent::persistentListeners() const {
    static const std::vector<PersistentListener> none;
    return persistent_ ? *persistent_ : none;
}

void AuthoredEvent::SetPersistentListeners(std::vector<PersistentListener> listeners) {
    // An empty list is stored as null, which Invoke skips.
    if (listeners.empty())
        persistent_.reset();
    else
        persistent_ = std::make_shared<const std::vector<PersistentListener>>(std::move(listeners));
}

// Copies the list, extends the copy and swaps it in, so a listener added during a raise is first
// called on the next one.
void AuthoredEvent::AddPersistentListener(PersistentListener listener) {
    std::vector<PersistentListener> all = persistentListeners();
    all.push_back(std::move(listener));
    SetPersistentListeners(std::move(all));
}

// Erasing during a raise would shift the indices Invoke walks and could destroy a function that is
// still running, as when a listener ends its own subscription. The entry is only marked then, and
// erased at once when no raise is under way.
void AuthoredEvent::Listeners::Remove(std::uint64_t id) {
    for (CodeListener& e : entries)
        if (e.id == id) e.live = false;
    if (depth == 0) Compact();
}

void AuthoredEvent::Listeners::Compact() {
    std::erase_if(entries, [](const CodeListener& e) { return !e.live; });
}

}  // namespace engine
