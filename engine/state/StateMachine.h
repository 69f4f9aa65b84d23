#pragma once
// A hierarchical state machine: sub-states, initial transitions, entry and activation actions,
// internal transitions, transitioned handlers, and a FIFO queue for triggers fired mid-transition.
#include "engine/core/Errors.h"
#include "engine/core/TypeName.h"

#include <fmt/format.h>

#include <array>
#include <deque>
#include <exception>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <type_traits>
#include <vector>

namespace engine {

template <class TState, class TTrigger>
class StateMachine {
public:
    struct Transition {
        TState source;
        TState destination;
        std::optional<TTrigger> trigger;  // none for an initial transition
    };
    using Action = std::function<void()>;
    using TransitionAction = std::function<void(const Transition&)>;

private:
    struct Config {
        std::map<TTrigger, TState> permits;
        std::map<TTrigger, Action> internal;
        std::optional<TState> parent;
        std::optional<TState> initial;
        std::vector<TransitionAction> entry;
        std::vector<Action> activate;
    };

public:

    class StateConfiguration {
    public:
        StateConfiguration& Permit(TTrigger trigger, TState destination) {
            cfg_->permits[trigger] = destination;
            return *this;
        }
        StateConfiguration& SubstateOf(TState parent) {
            cfg_->parent = parent;
            return *this;
        }
        StateConfiguration& InitialTransition(TState child) {
            cfg_->initial = child;
            return *this;
        }
        StateConfiguration& OnEntry(Action action) {
            cfg_->entry.push_back([a = std::move(action)](const Transition&) { a(); });
            return *this;
        }
        StateConfiguration& OnEntry(TransitionAction action) {
            cfg_->entry.push_back(std::move(action));
            return *this;
        }
        StateConfiguration& OnActivate(Action action) {
            cfg_->activate.push_back(std::move(action));
            return *this;
        }
        StateConfiguration& InternalTransition(TTrigger trigger, Action action) {
            cfg_->internal[trigger] = std::move(action);
            return *this;
        }

    private:
        friend class StateMachine;
        Config* cfg_;
        explicit StateConfiguration(Config* cfg) : cfg_(cfg) {}
    };

    explicit StateMachine(TState initial) : state_(initial) {}
    StateMachine(const StateMachine&) = delete;
    StateMachine& operator=(const StateMachine&) = delete;

    StateConfiguration Configure(TState state) { return StateConfiguration(&configs_[state]); }
    void OnTransitioned(TransitionAction handler) { transitioned_.push_back(std::move(handler)); }

    TState State() const { return state_; }
    // True when the current state or one of its ancestors is `state`.
    bool IsInState(TState state) const {
        for (std::optional<TState> s = state_; s; s = ParentOf(*s))
            if (*s == state) return true;
        return false;
    }
    bool CanFire(TTrigger trigger) const {
        for (std::optional<TState> s = state_; s; s = ParentOf(*s)) {
            const Config* c = Find(*s);
            if (c && (c->permits.count(trigger) || c->internal.count(trigger))) return true;
        }
        return false;
    }

    // Fires a trigger. While a transition is being handled, the trigger waits in a queue that is
    // emptied, in order, before the outermost Fire returns. An unpermitted trigger throws
    // InvalidOperationError and changes nothing.
    void Fire(TTrigger trigger) {
        queue_.push_back(trigger);
        if (firing_) return;
        firing_ = true;
        std::exception_ptr first;
        while (!queue_.empty()) {
            TTrigger next = queue_.front();
            queue_.pop_front();
            try {
                Handle(next);
            } catch (...) {
                // Later queued triggers still run; the first failure reaches the caller.
                if (!first) first = std::current_exception();
            }
        }
        firing_ = false;
        if (first) std::rethrow_exception(first);
    }

    // Runs the activation actions of the current state, in the order they were added. Those of
    // its parents do not run: activating is about the state the machine is in, not its ancestry.
    void Activate() {
        if (const Config* c = Find(state_))
            for (const auto& a : c->activate) a();
    }

private:

    const Config* Find(TState s) const {
        auto it = configs_.find(s);
        return it == configs_.end() ? nullptr : &it->second;
    }
    std::optional<TState> ParentOf(TState s) const {
        const Config* c = Find(s);
        return c ? c->parent : std::nullopt;
    }
    // The state and its ancestors, innermost first; hierarchies are shallow, so no allocation.
    struct Chain {
        static constexpr std::size_t kMaxDepth = 16;
        std::array<TState, kMaxDepth> states{};
        std::size_t size = 0;
        bool Contains(TState s) const {
            for (std::size_t i = 0; i < size; ++i)
                if (states[i] == s) return true;
            return false;
        }
    };
    Chain ChainOf(TState s) const {
        Chain chain;
        for (std::optional<TState> x = s; x; x = ParentOf(*x)) {
            if (chain.size == Chain::kMaxDepth)
                throw InvalidOperationError("state hierarchy is deeper than 16 levels or has a cycle");
            chain.states[chain.size++] = *x;
        }
        return chain;
    }

    void Handle(TTrigger trigger) {
        for (std::optional<TState> s = state_; s; s = ParentOf(*s)) {
            const Config* c = Find(*s);
            if (!c) continue;
            if (auto it = c->internal.find(trigger); it != c->internal.end()) {
                Action action = it->second;
                action();
                return;
            }
            if (auto it = c->permits.find(trigger); it != c->permits.end()) {
                Move(Transition{state_, it->second, trigger});
                return;
            }
        }
        throw InvalidOperationError(fmt::format("No valid leaving transitions are permitted from state '{}' for trigger '{}'",
                                                Name(state_), Name(trigger)));
    }

    void Move(const Transition& t) {
        const Chain from = ChainOf(t.source);
        const Chain to = ChainOf(t.destination);
        state_ = t.destination;
        for (const auto& h : transitioned_) h(t);
        // Enter, outermost first, the destination's ancestors that were not active before, and
        // the destination itself (a re-entered state runs its entry actions again).
        for (std::size_t i = to.size; i-- > 0;) {
            const TState s = to.states[i];
            if (s != t.destination && from.Contains(s)) continue;
            if (const Config* c = Find(s))
                for (const auto& e : c->entry) e(t);
        }
        const Config* dest = Find(t.destination);
        if (dest && dest->initial) Move(Transition{t.destination, *dest->initial, std::nullopt});
    }

    template <class E>
    static std::string Name(E value) {
        if constexpr (requires { EnumName(value); }) {
            return std::string(EnumName(value));
        } else if constexpr (std::is_enum_v<E>) {
            return fmt::format("{}", static_cast<std::underlying_type_t<E>>(value));
        } else {
            return fmt::format("{}", value);
        }
    }

    TState state_;
    std::map<TState, Config> configs_;
    std::vector<TransitionAction> transitioned_;
    std::deque<TTrigger> queue_;
    bool firing_ = false;
};

}  // namespace engine
