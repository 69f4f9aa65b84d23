#pragma once
// An agent's goals with their priorities, in the order they were added; a goal is known by identity.
#include "sdk/goap/SubGoal.h"

#include <algorithm>
#include <memory>
#include <stdexcept>
#include <vector>

namespace sdk {

class GoalMap {
public:
    struct Entry {
        std::shared_ptr<SubGoal> goal;
        int priority;
    };

    // A goal already present (or none) is an error and changes nothing.
    void Add(std::shared_ptr<SubGoal> goal, int priority) {
        if (!goal) throw std::invalid_argument("a goal is required");
        if (Contains(goal.get())) throw std::invalid_argument("the goal is already present");
        entries_.push_back({std::move(goal), priority});
    }
    bool Remove(const SubGoal* goal) {
        return std::erase_if(entries_, [goal](const Entry& e) { return e.goal.get() == goal; }) > 0;
    }
    bool Contains(const SubGoal* goal) const {
        return std::any_of(entries_.begin(), entries_.end(), [goal](const Entry& e) { return e.goal.get() == goal; });
    }
    std::size_t Count() const { return entries_.size(); }
    void Clear() { entries_.clear(); }

    // Highest priority first; equal priorities keep the order they were added in.
    std::vector<std::shared_ptr<SubGoal>> ByPriority() const {
        std::vector<Entry> sorted = entries_;
        std::stable_sort(sorted.begin(), sorted.end(), [](const Entry& a, const Entry& b) { return a.priority > b.priority; });
        std::vector<std::shared_ptr<SubGoal>> goals;
        goals.reserve(sorted.size());
        for (auto& e : sorted) goals.push_back(std::move(e.goal));
        return goals;
    }

    std::vector<Entry>::const_iterator begin() const { return entries_.begin(); }
    std::vector<Entry>::const_iterator end() const { return entries_.end(); }

private:
    std::vector<Entry> entries_;
};

}  // namespace sdk
