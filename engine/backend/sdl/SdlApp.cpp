/*
 * Runs the game in an SDL window: it parses options, opens the window, renderer and audio, turns
 * SDL events into engine input and drives the player loop. Run opens what is needed and hands
 * Frame to the host, which calls it until it returns false. A frame pumps events, then syncs the
 * screen size, then ticks the game, so a tick follows the input gathered for it. The free
 * functions convert window points, with y down, to output pixels, with y up.
 */
#include "engine/backend/sdl/SdlApp.h"

#include "engine/backend/host/Host.h"
#include "engine/backend/sdl/SdlAudioBackend.h"
#include "engine/backend/sdl/SdlOffscreen.h"
#include "engine/backend/sdl/SdlRenderBackend.h"
#include "engine/core/Application.h"
#include "engine/core/ArgReader.h"
#include "engine/core/Log.h"
#include "engine/core/PlayerLoop.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/render/Graphics.h"
#include "engine/ui/Screen.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <limits>

namespace engine {
namespace {

// The display's area without task bars and docks; a phone-sized area when no display says.
WindowRect UsableArea(int display) {
    SDL_Rect r{0, 0, 0, 0};
    if (SDL_GetDisplayUsableBounds(display, &r) != 0 || r.w <= 0 || r.h <= 0) return {{0, 0}, {540, 1170}};
    return {{r.x, r.y}, {r.w, r.h}};
}

}  // namespace

std::optional<SdlAppOptions> SdlAppOptions::Parse(const std::vector<std::string>& args, std::string& error) {
    SdlAppOptions o;
    for (ArgReader r(args); !r.Done(); r.Next()) {
        const std::string a = r.Current();
        auto value = [&] { return r.Value(error); };
        if (a == "--screenshot") {
            const std::string* v = value();
            if (!v) return std::nullopt;
            o.screenshot = *v;
        } else if (a == "--frames") {
            const std::string* v = value();
            if (!v) return std::nullopt;
            const auto frames = ParseWhole(*v, 1, std::numeric_limits<int>::max());
            if (!frames) {
                error = "--frames needs a whole number of at least 1, not '" + *v + "'";
                return std::nullopt;
            }
            o.frames = static_cast<int>(*frames);
        } else if (a == "--size") {
            const std::string* v = value();
            if (!v) return std::nullopt;
            // Splits at the first x: 540x1170 gives 540 and 1170, while 540 alone or 540x8 is
            // refused and the whole text is reported.
            const auto x = v->find('x');
            const auto w = x == std::string::npos ? std::nullopt : ParseWhole(v->substr(0, x), 16, 16384);
            const auto h = x == std::string::npos ? std::nullopt : ParseWhole(v->substr(x + 1), 16, 16384);
            if (!w || !h) {
                error = "--size needs WIDTHxHEIGHT, each from 16 to 16384, not '" + *v + "'";
                return std::nullopt;
            }
            o.size = glm::ivec2(static_cast<int>(*w), static_cast<int>(*h));
        } else {
            error = "unknown argument '" + a + "'";
            return std::nullopt;
        }
    }
    // The screenshot is taken on the last frame, so a run without a frame count gets one; with no
    // limit there would be no last frame to capture.
    if (!o.screenshot.empty() && o.frames == 0) o.frames = 1;
    return o;
}

// Takes the size asked for, or else the largest of the given aspect that fits, then centres the
// window together with its frame in the usable area. The returned position is that of the content,
// not of the frame around it.
WindowRect FitWindow(WindowRect usable, glm::ivec2 frameBefore, glm::ivec2 frameAfter, glm::vec2 aspect,
                     std::optional<glm::ivec2> size) {
    frameBefore = glm::max(frameBefore, glm::ivec2(0));
    frameAfter = glm::max(frameAfter, glm::ivec2(0));
    const glm::ivec2 frame = frameBefore + frameAfter;
    WindowRect out;
    if (size) {
        out.size = *size;
    } else {
        const glm::ivec2 room = glm::max(usable.size - frame, glm::ivec2(1));
        // An aspect with a zero or negative side falls back to a square, which also keeps the
        // division by ratio below valid.
        const float ratio = aspect.x > 0.0f && aspect.y > 0.0f ? aspect.x / aspect.y : 1.0f;
        // The tallest window of that shape, unless the room is too narrow for it.
        int h = room.y;
        // With 1000x800 of room and a 9:16 aspect, height 800 gives width 450. With 300x800 of
        // room the width is capped at 300 and the height becomes 533.
        int w = static_cast<int>(std::floor(static_cast<float>(h) * ratio));
        if (w > room.x) {
            w = room.x;
            h = static_cast<int>(std::floor(static_cast<float>(w) / ratio));
        }
        out.size = glm::max(glm::ivec2(w, h), glm::ivec2(1));
    }
    const glm::ivec2 outer = out.size + frame;
    // A window larger than the area starts at the area's corner instead of at a negative offset,
    // which would push its top left edge out of view.
    const glm::ivec2 corner = usable.position + glm::max((usable.size - outer) / 2, glm::ivec2(0));
    // Steps over the frame's left and top edges: a corner at x 200 with an 8-point border puts the
    // content at 208.
    out.position = corner + frameBefore;
    return out;
}

namespace {
// Output pixels per window point (a high-density screen draws more pixels than it has points).
glm::vec2 WindowScale(glm::vec2 windowSize, glm::vec2 outputSize) {
    // A window 400 points wide drawn at 800 pixels scales by 2; a zero size falls back to 1 to
    // avoid dividing by zero.
    return {windowSize.x > 0 ? outputSize.x / windowSize.x : 1.0f, windowSize.y > 0 ? outputSize.y / windowSize.y : 1.0f};
}
}  // namespace

// Finger positions run from 0 to 1 with y down. Clamping holds a touch just outside on the edge,
// and y is flipped: on a 1000x2000 output, (0.25, 0.1) becomes (250, 1800).
glm::vec2 FingerToScreen(glm::vec2 finger, glm::vec2 outputSize) {
    const glm::vec2 f = glm::clamp(finger, glm::vec2(0.0f), glm::vec2(1.0f));
    return {f.x * outputSize.x, (1.0f - f.y) * outputSize.y};
}

// Insets come in window points from each edge, so the lower corner takes left and bottom, and the
// upper one the output size less right and top. At scale 2, a top inset of 44 on a 2000-pixel-high
// output puts the upper edge at 1912.
Rect SafeAreaOf(const ScreenInsets& insets, glm::vec2 windowSize, glm::vec2 outputSize) {
    const glm::vec2 scale = WindowScale(windowSize, outputSize);
    // Insets of more than half the screen (a page mid-rotation) leave at least the middle.
    const float left = std::clamp(insets.left * scale.x, 0.0f, outputSize.x * 0.5f);
    const float right = std::clamp(insets.right * scale.x, 0.0f, outputSize.x * 0.5f);
    const float top = std::clamp(insets.top * scale.y, 0.0f, outputSize.y * 0.5f);
    const float bottom = std::clamp(insets.bottom * scale.y, 0.0f, outputSize.y * 0.5f);
    return {{std::round(left), std::round(bottom)}, {std::round(outputSize.x - right), std::round(outputSize.y - top)}};
}

// Scales and flips y: at scale 2 on a 2000-pixel-high output, point (100, 50) becomes (200, 1900).
glm::vec2 WindowToScreen(glm::vec2 window, glm::vec2 windowSize, glm::vec2 outputSize) {
    const glm::vec2 scale = WindowScale(windowSize, outputSize);
    return {window.x * scale.x, outputSize.y - window.y * scale.y};
}

SdlApp::SdlApp(SdlAppOptions options) : options_(std::move(options)) {}

// Graphics lets go of the backend before it is destroyed, the backends go before the renderer, and
// the renderer before its window. The handles are checked because Open may have stopped halfway
// and leaves its cleanup to this destructor.
SdlApp::~SdlApp() {
    Graphics::SetBackend(nullptr);
    backend_.reset();
    audio_.reset();
    if (renderer_) SDL_DestroyRenderer(renderer_);
    if (window_) SDL_DestroyWindow(window_);
    if (videoStarted_) SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
    // Once nothing of SDL is left open, its own helpers (D-Bus and the like) are released too.
    if (SDL_WasInit(SDL_INIT_EVERYTHING) == 0) SDL_Quit();
}

bool SdlApp::Open() {
    SDL_SetHint(SDL_HINT_VIDEO_HIGHDPI_DISABLED, "0");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        Debug::LogError(fmt::format("window: video could not start: {}", SDL_GetError()));
        return false;
    }
    videoStarted_ = true;
    // Made at its size for the display first; shown, and then placed again once the window
    // manager has said how wide its frame is.
    const WindowRect first = FitWindow(UsableArea(0), glm::ivec2(0), glm::ivec2(0), options_.aspect, options_.size);
    window_ = SDL_CreateWindow(options_.title.c_str(), first.position.x, first.position.y, first.size.x, first.size.y,
                               SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (!window_) {
        Debug::LogError(fmt::format("window: could not be created: {}", SDL_GetError()));
        return false;
    }
    SDL_SetWindowMinimumSize(window_, 16, 16);
    if (!Host::OwnsWindowSize()) PlaceWindow();
    renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_ACCELERATED);
    if (!renderer_) renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE);
    if (!renderer_) {
        Debug::LogError(fmt::format("window: no renderer: {}", SDL_GetError()));
        return false;
    }
    InstallSdlOffscreen();
    backend_ = std::make_unique<SdlRenderBackend>(renderer_, true);
    Graphics::SetBackend(backend_.get());
    audio_ = SdlAudioBackend::Open();
    UpdateScreenSize();
    return true;
}

// The borders are known only once the window exists, so the fit is repeated with them, for the
// display the window landed on. Borders that cannot be read count as zero, and an unknown display
// falls back to 0.
void SdlApp::PlaceWindow() {
    int top = 0, left = 0, bottom = 0, right = 0;
    if (SDL_GetWindowBordersSize(window_, &top, &left, &bottom, &right) != 0) top = left = bottom = right = 0;
    const int display = std::max(SDL_GetWindowDisplayIndex(window_), 0);
    const WindowRect placed = FitWindow(UsableArea(display), {left, top}, {right, bottom}, options_.aspect, options_.size);
    SDL_SetWindowSize(window_, placed.size.x, placed.size.y);
    SDL_SetWindowPosition(window_, placed.position.x, placed.position.y);
}

glm::ivec2 SdlApp::outputSize() const {
    int w = 0, h = 0;
    if (renderer_) SDL_GetRendererOutputSize(renderer_, &w, &h);
    return {w, h};
}

// Runs from Frame as well as from size events, so values are passed on only when they differ. A
// zero output size, as before a renderer exists, changes nothing.
void SdlApp::UpdateScreenSize() {
    const glm::vec2 size(outputSize());
    if (size.x <= 0 || size.y <= 0) return;
    if (size != Input::screenSize()) Input::SetScreenSize(size);
    // Where the platform reports insets (the page's safe areas), they follow the screen.
    if (const std::optional<ScreenInsets> insets = Host::SafeInsets()) {
        int ww = 0, wh = 0;
        SDL_GetWindowSize(window_, &ww, &wh);
        const Rect safe = SafeAreaOf(*insets, glm::vec2(ww, wh), size);
        if (safe != Screen::safeArea()) Screen::SetSafeArea(safe);
    }
}

void SdlApp::Handle(const SDL_Event& e) {
    auto toScreen = [&](int x, int y) {
        int ww = 0, wh = 0;
        SDL_GetWindowSize(window_, &ww, &wh);
        return WindowToScreen({static_cast<float>(x), static_cast<float>(y)}, glm::vec2(ww, wh), glm::vec2(outputSize()));
    };
    if (feed_) {
        // The recorded input plays, its pause and focus too; the window's own only pauses and
        // steps it.
        switch (e.type) {
            case SDL_KEYDOWN:
                // Key repeat is ignored for the pause, which would otherwise flip back and forth
                // while the key is held, but not for stepping, so a held arrow keeps stepping.
                if (e.key.keysym.sym == SDLK_SPACE && !e.key.repeat) feed_->TogglePause();
                if (e.key.keysym.sym == SDLK_RIGHT) feed_->Step();
                return;
            case SDL_MOUSEBUTTONDOWN:
            case SDL_MOUSEBUTTONUP:
            case SDL_MOUSEMOTION:
            case SDL_FINGERDOWN:
            case SDL_FINGERUP:
            case SDL_FINGERMOTION:
            case SDL_APP_WILLENTERBACKGROUND:
            case SDL_APP_DIDENTERFOREGROUND: return;
            case SDL_WINDOWEVENT:
                // Returning here also leaves minimised_ untouched, so a recording goes on playing
                // when its window is minimised. Other window events, such as a resize, reach the
                // normal handling below.
                if (e.window.event == SDL_WINDOWEVENT_FOCUS_GAINED || e.window.event == SDL_WINDOWEVENT_FOCUS_LOST ||
                    e.window.event == SDL_WINDOWEVENT_MINIMIZED || e.window.event == SDL_WINDOWEVENT_RESTORED)
                    return;
                break;
            default: break;
        }
    }
    switch (e.type) {
        case SDL_QUIT: quit_ = true; break;
        // A touch screen's fingers come as finger events; the mouse events SDL makes of them are left
        // out, so that one finger is one pointer, whatever else touches.
        case SDL_MOUSEBUTTONDOWN:
            if (e.button.which != SDL_TOUCH_MOUSEID && e.button.button == SDL_BUTTON_LEFT)
                Input::FeedPointerDown(toScreen(e.button.x, e.button.y));
            break;
        case SDL_MOUSEBUTTONUP:
            if (e.button.which != SDL_TOUCH_MOUSEID && e.button.button == SDL_BUTTON_LEFT)
                Input::FeedPointerUp(toScreen(e.button.x, e.button.y));
            break;
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP: {
            const std::int64_t finger = static_cast<std::int64_t>(e.tfinger.fingerId);
            // The answer from touch_, not the event type, decides what input is sent; a value
            // other than the three tested below sends nothing.
            const PrimaryTouch::Feed feed = e.type == SDL_FINGERDOWN ? touch_.Down(finger)
                                            : e.type == SDL_FINGERUP ? touch_.Up(finger)
                                                                     : touch_.Move(finger);
            const glm::vec2 at = FingerToScreen({e.tfinger.x, e.tfinger.y}, glm::vec2(outputSize()));
            if (feed == PrimaryTouch::Feed::Down) Input::FeedPointerDown(at);
            if (feed == PrimaryTouch::Feed::Move) Input::FeedPointerMove(at);
            if (feed == PrimaryTouch::Feed::Up) Input::FeedPointerUp(at);
            break;
        }
        case SDL_KEYDOWN:
            // SDL key codes below 128 are ASCII, so the cast to char loses nothing; arrows and
            // function keys have larger codes and are dropped. Letters arrive in lower case even
            // with Shift held.
            if (!e.key.repeat && e.key.keysym.sym > 0 && e.key.keysym.sym < 128)
                Input::FeedKeyDown(static_cast<char>(e.key.keysym.sym));
            break;
        case SDL_MOUSEMOTION:
            if (e.motion.which != SDL_TOUCH_MOUSEID) Input::FeedPointerMove(toScreen(e.motion.x, e.motion.y));
            break;
        case SDL_APP_LOWMEMORY: Application::SendLowMemory(); break;
        case SDL_APP_WILLENTERBACKGROUND: Input::FeedPause(true); break;
        case SDL_APP_DIDENTERFOREGROUND: Input::FeedPause(false); break;
        case SDL_WINDOWEVENT:
            switch (e.window.event) {
                case SDL_WINDOWEVENT_FOCUS_GAINED: Input::FeedFocus(true); break;
                case SDL_WINDOWEVENT_FOCUS_LOST: Input::FeedFocus(false); break;
                case SDL_WINDOWEVENT_MINIMIZED:
                    minimised_ = true;
                    Input::FeedPause(true);
                    break;
                case SDL_WINDOWEVENT_RESTORED:
                    // SDL also sends this event when a maximised window returns to its normal
                    // size, so only a window that had been minimised ends the pause.
                    if (minimised_) Input::FeedPause(false);
                    minimised_ = false;
                    break;
                case SDL_WINDOWEVENT_SIZE_CHANGED: UpdateScreenSize(); break;
                default: break;
            }
            break;
        default: break;
    }
}

// The wait while minimised lasts at most 100 ms, so control still returns to the host regularly.
// The event it yields is handled first, then the rest of the queue is drained.
void SdlApp::Pump() {
    SDL_Event e;
    // A minimised app does not run frames, as on a phone in the background: wait for events.
    if (minimised_ && !quit_ && SDL_WaitEventTimeout(&e, 100)) Handle(e);
    while (SDL_PollEvent(&e)) Handle(e);
}

// Returns 1 when opening or the host fails, otherwise exitCode_, which Frame sets to 1 when the
// screenshot could not be captured.
int SdlApp::Run() {
    if (!renderer_ && !Open()) return 1;
    const bool fixedFrames = options_.fixedFrameSeconds > 0.0;
    // The clock is chosen once per run. Frame advances the fixed one by the same step before each
    // tick, however long drawing takes.
    loop_ = std::make_unique<PlayerLoop>(fixedFrames ? static_cast<IClock&>(fixed_) : wall_);
    tickHz_ = static_cast<double>(SDL_GetPerformanceFrequency());
    frame_ = 0;
    // A lambda without captures converts to the plain function pointer the host takes, so the app
    // travels as the context. It must outlive the run, even where RunFrames returns before the
    // frames end.
    return Host::RunFrames([](void* self) { return static_cast<SdlApp*>(self)->Frame(); }, this) == 0 ? exitCode_ : 1;
}

bool SdlApp::Frame() {
    const Uint64 begin = SDL_GetPerformanceCounter();
    Pump();
    if (quit_) return false;
    if (minimised_) return true;
    UpdateScreenSize();
    if (feed_ && feed_->Finished()) return false;
    // While the feed holds the frame back, nothing ticks or is counted; the delay, 16 ms at 60
    // fps, keeps the loop from spinning.
    if (feed_ && !feed_->BeforeFrame()) {
        if (!Host::PacesFrames()) SDL_Delay(static_cast<Uint32>(1000.0 / options_.fps));
        return true;
    }
    // frame_ still holds the number of finished frames, so with a limit of 3 the last one starts
    // at 2; a limit of 0 means none.
    const bool last = options_.frames > 0 && frame_ + 1 >= options_.frames;
    // The last frame is read back from the window itself.
    if (last && !options_.screenshot.empty()) backend_->CaptureNextFrame(options_.screenshot);
    if (options_.fixedFrameSeconds > 0.0) fixed_.Advance(options_.fixedFrameSeconds);
    loop_->Tick();
    ++frame_;
    Host::FrameDrawn(frame_);
    if (last) {
        if (!options_.screenshot.empty()) {
            if (!backend_->captureError().empty()) {
                Debug::LogError(fmt::format("screenshot '{}': {}", options_.screenshot.string(), backend_->captureError()));
                exitCode_ = 1;
                return false;
            }
            Debug::LogFormat("screenshot: {} ({}x{}, frame {})", options_.screenshot.string(), outputSize().x,
                             outputSize().y, frame_);
        }
        return false;
    }
    if (Host::PacesFrames()) return true;
    // The game may set its own rate once it runs.
    const int target = Application::targetFrameRate();
    const double frameSeconds = 1.0 / (target > 0 ? target : options_.fps);
    const double spent = static_cast<double>(SDL_GetPerformanceCounter() - begin) / tickHz_;
    // Sleeps only for what is left of the frame, measured from before Pump: at 60 fps with 5 ms
    // spent, about 11.67 ms remain and the cast makes it 11.
    if (spent < frameSeconds) SDL_Delay(static_cast<Uint32>((frameSeconds - spent) * 1000.0));
    return true;
}

}  // namespace engine
