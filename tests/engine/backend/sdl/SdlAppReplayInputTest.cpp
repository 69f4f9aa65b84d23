// The window's own pointer input during a fed run (a replay in the window): the recording's input
// plays, and whatever the mouse or a finger does on the window is left out. Speaks SDL to put the
// window's events in its queue.
#include "engine/backend/sdl/SdlApp.h"
#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "support/EngineFixture.h"

#include <SDL.h>

#include <cstdlib>
#include <string>
#include <vector>

namespace {

// Lets one frame run, then ends the run.
class OneFrameFeed final : public engine::SdlFrameFeed {
public:
    // Counts the frame and lets it go ahead, so Finished() turns true once the first frame has
    // been let through.
    bool BeforeFrame() override { return ++ran, true; }
    bool Finished() const override { return ran >= 1; }
    void TogglePause() override {}
    void Step() override {}
    int ran = 0;
};

// A motion event and a button event use different members of the SDL_Event union, so only the one
// that matches the type is filled in. Mouse id 0 is not SDL_TOUCH_MOUSEID, so the event does not
// pass for a mouse event made from a touch.
SDL_Event Mouse(Uint32 type) {
    SDL_Event e{};
    e.type = type;
    if (type == SDL_MOUSEMOTION) {
        e.motion.which = 0;
        e.motion.x = 20;
        e.motion.y = 30;
    } else {
        e.button.which = 0;
        e.button.button = SDL_BUTTON_LEFT;
        e.button.x = 20;
        e.button.y = 30;
    }
    return e;
}

// SDL gives finger positions as fractions of the window, so 0.5 and 0.5 is the centre: (30, 65) in
// the 60 by 130 window used below.
SDL_Event Finger(Uint32 type) {
    SDL_Event e{};
    e.type = type;
    e.tfinger.touchId = 1;
    e.tfinger.fingerId = 7;
    e.tfinger.x = 0.5f;
    e.tfinger.y = 0.5f;
    return e;
}

using SdlAppReplayInput = brimlo::test::EngineFixture;

TEST_F(SdlAppReplayInput, TheWindowsOwnPointerIsLeftOutOfAFedRunAndFeedsAPlainOne) {
    if (!std::getenv("SDL_VIDEODRIVER")) GTEST_SKIP() << "run under ctest (SDL_VIDEODRIVER=dummy)";
    engine::GameObject::Create("Main Camera")->AddComponent<engine::Camera>();
    // The screen size is static engine state, so it is kept here and put back at the end for the
    // tests that follow.
    const glm::vec2 screenBefore = engine::Input::screenSize();
    struct Case {
        const char* name;
        std::vector<SDL_Event> events;
    };
    const Case cases[] = {
        {"a mouse press and drag", {Mouse(SDL_MOUSEBUTTONDOWN), Mouse(SDL_MOUSEMOTION), Mouse(SDL_MOUSEBUTTONUP)}},
        {"a finger's touch and drag", {Finger(SDL_FINGERDOWN), Finger(SDL_FINGERMOTION), Finger(SDL_FINGERUP)}},
    };
    for (const Case& c : cases)
        for (const bool fed : {false, true}) {
            std::vector<engine::Input::Fed::Kind> heard;
            // The listener captures nothing and gets its target through the void pointer, which
            // must stay valid for as long as the listener is set.
            engine::Input::SetFedListener(
                [](const engine::Input::Fed& f, void* to) {
                    static_cast<std::vector<engine::Input::Fed::Kind>*>(to)->push_back(f.kind);
                },
                &heard);
            OneFrameFeed feed;
            {
                engine::SdlAppOptions o;
                o.size = {60, 130};
                o.fps = 1000.0;
                // Ends the plain run, which has no feed to say that it is finished.
                o.frames = 1;
                engine::SdlApp app(o);
                ASSERT_TRUE(app.Open());
                if (fed) app.SetFrameFeed(&feed);
                // Clears what opening the window left in the queue, so the pushed events are the
                // ones under test.
                SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
                // SDL_PushEvent takes a pointer to a non-const event, hence the copy. It returns 1
                // when queued and 0 when an event filter dropped it.
                for (SDL_Event e : c.events) ASSERT_EQ(SDL_PushEvent(&e), 1) << SDL_GetError();
                EXPECT_EQ(app.Run(), 0);
            }
            // heard goes out of scope with this pass, so the listener must let go of it first.
            engine::Input::SetFedListener(nullptr, nullptr);
            using K = engine::Input::Fed::Kind;
            // The plain run shows that the same events do reach Input; without it, the empty list
            // of a fed run would prove nothing.
            const std::vector<K> expected = fed ? std::vector<K>{} : std::vector<K>{K::PointerDown, K::PointerMove, K::PointerUp};
            EXPECT_EQ(heard, expected) << c.name << (fed ? ", in a fed run" : ", in a plain run");
        }
    engine::Input::SetScreenSize(screenBefore);
}

}  // namespace
