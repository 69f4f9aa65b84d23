// The browser's host: frames from the page's animation frame, a hidden page pauses the app, the
// data folder copied to the browser's storage after every durable write, the page's safe-area
// insets, and a read-only state query for the page. Its page side is host.js (the build's pre-js).
#include "engine/backend/host/Host.h"

#include "engine/core/DurableWrites.h"
#include "engine/core/Log.h"
#include "engine/input/Input.h"

#include <emscripten.h>
#include <emscripten/html5.h>

#include <string>

// The page's side, in host.js; each of these only reaches into Module.
EM_JS(void, brimlo_page_sync_out, (), {
    if (Module.brimloSyncOut) Module.brimloSyncOut();
});
EM_JS(int, brimlo_page_storage_persistent, (), {
    return Module.brimloStorage && Module.brimloStorage.persistent ? 1 : 0;
});
EM_JS(int, brimlo_page_storage_reason_size, (), {
    var s = Module.brimloStorage;
    return lengthBytesUTF8(s && s.reason ? s.reason : "unknown");
});
EM_JS(void, brimlo_page_storage_reason, (char* out, int size), {
    var s = Module.brimloStorage;
    stringToUTF8(s && s.reason ? s.reason : "unknown", out, size);
});
EM_JS(void, brimlo_page_insets, (float* out), {
    var i = Module.brimloInsets || [ 0, 0, 0, 0 ];
    for (var k = 0; k < 4; ++k) HEAPF32[(out >> 2) + k] = i[k];
});
EM_JS(void, brimlo_page_first_frame, (), {
    if (Module.brimloFirstFrame) Module.brimloFirstFrame();
});

namespace engine {
namespace {

Host::Frame runFrame = nullptr;
void* runContext = nullptr;
Host::StateQuery stateQuery = nullptr;
double hiddenSince = -1.0;  // ms (emscripten_get_now) while hidden
double hiddenTotal = 0.0;   // seconds

void RunOneFrame(void*) {
    if (runFrame && !runFrame(runContext)) emscripten_cancel_main_loop();
}

// Coalesced on the page: at most one copy runs, and one more follows if writes came meanwhile.
void CopyOut(void*) { brimlo_page_sync_out(); }

EM_BOOL VisibilityChanged(int, const EmscriptenVisibilityChangeEvent* event, void*) {
    // As a phone's app going to the background: paused at once, no frames while hidden (browsers
    // stop the animation frame anyway; some only slow it), and what is stored is copied out now,
    // since a hidden page may be closed. Shown again, the game goes on from where it was.
    // The notice is fed as the window feeds its own (so a recording keeps it) and one frame runs
    // now to deliver it, since no other frame comes until the page is shown.
    const bool hidden = event->hidden != 0;
    if (hidden && hiddenSince < 0.0) {
        Input::FeedPause(true);
        if (runFrame) runFrame(runContext);
        hiddenSince = emscripten_get_now();
        emscripten_pause_main_loop();
        CopyOut(nullptr);
    } else if (!hidden && hiddenSince >= 0.0) {
        hiddenTotal += (emscripten_get_now() - hiddenSince) / 1000.0;
        hiddenSince = -1.0;
        Input::FeedPause(false);
        emscripten_resume_main_loop();
    }
    return EM_FALSE;
}

}  // namespace

void Host::Start() {
    DurableWrites::SetListener(CopyOut, nullptr);
    emscripten_set_visibilitychange_callback(nullptr, EM_FALSE, VisibilityChanged);
    // The page opened the browser's storage before the game started; when it could not, progress
    // lives in memory for this visit and the page has shown why once. The console says so too.
    if (!brimlo_page_storage_persistent()) {
        std::string why(static_cast<std::size_t>(brimlo_page_storage_reason_size()), '\0');
        brimlo_page_storage_reason(why.data(), static_cast<int>(why.size()) + 1);
        Debug::LogError("browser storage: " + why + "; progress is kept in memory for this visit");
    }
}

int Host::RunFrames(Frame frame, void* context) {
    runFrame = frame;
    runContext = context;
    // fps 0: the browser's animation frame, at the display's rate; the game's fixed step is its own.
    // Does not return: the page keeps calling the frame.
    emscripten_set_main_loop_arg(RunOneFrame, nullptr, 0, 1);
    return 0;
}

bool Host::PacesFrames() { return true; }

bool Host::OwnsWindowSize() { return true; }

std::optional<ScreenInsets> Host::SafeInsets() {
    float insets[4] = {0.0f, 0.0f, 0.0f, 0.0f};
    brimlo_page_insets(insets);
    return ScreenInsets{insets[0], insets[1], insets[2], insets[3]};
}

double Host::HiddenSeconds() {
    return hiddenTotal + (hiddenSince >= 0.0 ? (emscripten_get_now() - hiddenSince) / 1000.0 : 0.0);
}

void Host::FrameDrawn(long long frame) {
    if (frame == 1) brimlo_page_first_frame();
}

void Host::SetStateQuery(StateQuery query) { stateQuery = query; }

}  // namespace engine

// For the page: the game's state as JSON text, valid until the next call.
extern "C" EMSCRIPTEN_KEEPALIVE const char* brimlo_state() {
    static std::string text;
    text = engine::stateQuery ? engine::stateQuery() : std::string("{}");
    return text.c_str();
}
