/*
 * Passes platform notices on to components and observers, with all state kept in Runtime apart
 * from the target frame rate, which is in CoreModuleState. Pause and focus notices store the flag,
 * call the components and then notify the observers; low memory goes to observers only.
 */
#include "engine/core/Application.h"

#include "engine/core/Component.h"
#include "engine/core/CoreModuleState.h"
#include "engine/core/Runtime.h"

namespace engine {
namespace {

int& TargetFrameRate() { return CoreModuleState::Get().targetFrameRate; }

}  // namespace

void Application::SendPause(bool paused) noexcept {
    Runtime& rt = Runtime::Get();
    // Set before anyone is told, so a receiver that asks isPaused() during the notice gets the new
    // value.
    rt.paused = paused;
    rt.ForEachLiveComponent([paused](Component& c) {
        // The check is made as each component's turn comes, so inactive or disabled ones get no
        // call.
        if (c.isActiveAndEnabled()) ComponentCalls::ApplicationPause(c, paused);
    });
    rt.pauseChanged.OnNext(paused);
}

void Application::SendFocus(bool focused) noexcept {
    Runtime& rt = Runtime::Get();
    rt.focused = focused;
    rt.ForEachLiveComponent([focused](Component& c) {
        if (c.isActiveAndEnabled()) ComponentCalls::ApplicationFocus(c, focused);
    });
    rt.focusChanged.OnNext(focused);
}

void Application::SendLowMemory() noexcept {
    Runtime& rt = Runtime::Get();
    // Incremented before delivery, so the first notice carries 1 when the count starts at 0.
    rt.lowMemory.OnNext(++rt.lowMemoryCount);
}

bool Application::isPaused() { return Runtime::Get().paused; }
bool Application::isFocused() { return Runtime::Get().focused; }
Observable<bool> Application::PauseChanged() { return Observable<bool>::From(Runtime::Get().pauseChanged); }
int Application::targetFrameRate() { return TargetFrameRate(); }
void Application::SetTargetFrameRate(int framesPerSecond) { TargetFrameRate() = framesPerSecond; }
Observable<bool> Application::FocusChanged() { return Observable<bool>::From(Runtime::Get().focusChanged); }
Observable<int> Application::LowMemory() { return Observable<int>::From(Runtime::Get().lowMemory); }

}  // namespace engine
