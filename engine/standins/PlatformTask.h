#pragma once
// The result of an outside SDK's background task: polled by the game, completed by the SDK.
#include <memory>
#include <mutex>
#include <string>
#include <utility>
#include <variant>

namespace engine {

enum class TaskStatus { Running, RanToCompletion, Faulted, Canceled };

// Copies share one state; the producer completes it from any thread, the game polls it on the main
// thread. "Completed" means finished in any way, as the SDKs' tasks report it.
template <class T = std::monostate>
class PlatformTask {
public:
    PlatformTask() : state_(std::make_shared<State>()) {}

    static PlatformTask FromResult(T result) {
        PlatformTask t;
        t.SetResult(std::move(result));
        return t;
    }
    static PlatformTask FromError(std::string error) {
        PlatformTask t;
        t.SetError(std::move(error));
        return t;
    }
    static PlatformTask FromCanceled() {
        PlatformTask t;
        t.SetCanceled();
        return t;
    }

    TaskStatus Status() const {
        std::lock_guard lock(state_->mutex);
        return state_->status;
    }
    bool IsCompleted() const { return Status() != TaskStatus::Running; }
    bool IsFaulted() const { return Status() == TaskStatus::Faulted; }
    bool IsCanceled() const { return Status() == TaskStatus::Canceled; }
    // The result once the task ran to completion; a default value otherwise.
    T Result() const {
        std::lock_guard lock(state_->mutex);
        return state_->result;
    }
    std::string Error() const {
        std::lock_guard lock(state_->mutex);
        return state_->error;
    }

    // Producer side; only the first completion counts.
    void SetResult(T result) {
        std::lock_guard lock(state_->mutex);
        if (state_->status != TaskStatus::Running) return;
        state_->result = std::move(result);
        state_->status = TaskStatus::RanToCompletion;
    }
    void SetError(std::string error) {
        std::lock_guard lock(state_->mutex);
        if (state_->status != TaskStatus::Running) return;
        state_->error = std::move(error);
        state_->status = TaskStatus::Faulted;
    }
    void SetCanceled() {
        std::lock_guard lock(state_->mutex);
        if (state_->status != TaskStatus::Running) return;
        state_->status = TaskStatus::Canceled;
    }

private:
    struct State {
        mutable std::mutex mutex;
        TaskStatus status = TaskStatus::Running;
        T result{};
        std::string error;
    };
    std::shared_ptr<State> state_;
};

}  // namespace engine
