// Runs each web library once under node and says what it saw: a window drawn to (SDL's dummy
// video driver: node has no page), a PNG written and read back, text rendered from a font, a WAV
// clip decoded and loaded by the mixer (the browser's audio driver, over node-audio.js), a physics
// step, a stored value read back from a database file, and the helpers the game formats and parses
// with. Exit status: the number of failed checks.
#include <SDL.h>
#include <SDL_image.h>
#include <SDL_mixer.h>
#include <SDL_ttf.h>
#include <box2d/box2d.h>
#include <fmt/format.h>
#include <sqlite3.h>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <glm/glm.hpp>
#include <glm/gtc/matrix_transform.hpp>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

namespace {

// Counts failed reports; main returns it as the exit status.
int failures = 0;

// Prints one line for each result and counts the failures. A check may report more than once, as
// CheckSound does for the decoder and the mixer, so the total counts reports and not check
// functions.
void Report(bool ok, const std::string& what, const std::string& detail) {
    std::printf("%s %s: %s\n", ok ? "ok  " : "FAIL", what.c_str(), detail.c_str());
    if (!ok) ++failures;
}

// Besides the formatting, this proves that a C++ exception thrown by the library can be caught in
// this build.
void CheckFmt() {
    // The value is rounded to 3.14 and padded on the left to six characters, which gives the two
    // leading spaces expected below.
    const std::string text = fmt::format("{:>6.2f}|{}", 3.14159, "level");
    // fmt::runtime puts the format check off until the call; a literal format string could be
    // rejected at compile time and would never throw.
    bool threw = false;
    try {
        (void)fmt::format(fmt::runtime("{:d}"), "not a number");
    } catch (const fmt::format_error&) {
        threw = true;
    }
    Report(text == "  3.14|level" && threw, "fmt", "formatted '" + text + "'" + (threw ? ", bad format caught" : ", bad format NOT caught"));
}

void CheckJson() {
    const auto doc = nlohmann::json::parse(R"({"level": 7, "angles": [12.5, 40]})");
    // The second text stops after the colon, so the parser has to throw instead of returning a
    // partial document.
    bool threw = false;
    try {
        (void)nlohmann::json::parse("{\"level\": ");
    } catch (const nlohmann::json::parse_error&) {
        threw = true;
    }
    const bool ok = doc.at("level").get<int>() == 7 && doc.at("angles").size() == 2 && threw;
    Report(ok, "nlohmann_json", "read level " + std::to_string(doc.at("level").get<int>()) + (threw ? ", truncated text caught" : ", truncated text NOT caught"));
}

void CheckGlm() {
    // A quarter turn about z takes the x axis onto the y axis. The cosine of a float 90 degrees is
    // not exactly zero, hence the small tolerance below.
    const glm::mat4 turn = glm::rotate(glm::mat4(1.0f), glm::radians(90.0f), glm::vec3(0, 0, 1));
    const glm::vec4 v = turn * glm::vec4(1, 0, 0, 1);
    Report(std::fabs(v.x) < 1e-6f && std::fabs(v.y - 1.0f) < 1e-6f, "glm", fmt::format("(1,0) turned 90 degrees is ({:.3f},{:.3f})", v.x, v.y));
}

void CheckBox2d() {
    b2World world(b2Vec2(0.0f, -10.0f));
    // A default body definition is a static body at the origin, so the floor lies along y = 0.
    b2BodyDef groundDef;
    b2Body* ground = world.CreateBody(&groundDef);
    b2EdgeShape floor;
    floor.SetTwoSided(b2Vec2(-10, 0), b2Vec2(10, 0));
    ground->CreateFixture(&floor, 0.0f);

    b2BodyDef ballDef;
    ballDef.type = b2_dynamicBody;
    ballDef.position.Set(0.0f, 10.0f);
    b2Body* ball = world.CreateBody(&ballDef);
    b2CircleShape circle;
    circle.m_radius = 0.5f;
    ball->CreateFixture(&circle, 1.0f);

    // One second of free fall: semi-implicit Euler at 60 Hz drops 10 * 1830 / 3600 m.
    for (int i = 0; i < 60; ++i) world.Step(1.0f / 60.0f, 8, 3);
    // Each step updates the speed before the position, so step n falls 10 * n / 3600 m. The steps
    // 1 to 60 add up to 1830, a drop of about 5.083 m from 10, which leaves the centre near y =
    // 4.917.
    const float afterOneSecond = ball->GetPosition().y;
    // Four more seconds give the ball time to land and settle.
    for (int i = 0; i < 240; ++i) world.Step(1.0f / 60.0f, 8, 3);
    const float resting = ball->GetPosition().y;
    // At rest the centre is one radius, 0.5, above the floor. The wider tolerance there leaves
    // room for the small gap and overlap the contact solver allows.
    const bool ok = std::fabs(afterOneSecond - (10.0f - 10.0f * 1830.0f / 3600.0f)) < 1e-3f && std::fabs(resting - 0.5f) < 0.02f;
    Report(ok, "box2d", fmt::format("after 1 s at y={:.4f}, resting on the floor at y={:.4f}", afterOneSecond, resting));
}

// Reduces a statement to success or failure so that calls can be chained with &&; the error text
// is not collected.
bool Exec(sqlite3* db, const char* sql) { return sqlite3_exec(db, sql, nullptr, nullptr, nullptr) == SQLITE_OK; }

void CheckSqlite() {
    const char* path = "/tmp/check.db";
    // A file left by an earlier run would already hold the table, and CREATE TABLE would fail.
    std::remove(path);
    sqlite3* db = nullptr;
    bool ok = sqlite3_open_v2(path, &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) == SQLITE_OK;
    ok = ok && Exec(db, "CREATE TABLE prefs(key TEXT PRIMARY KEY, value INTEGER)");
    // The first insert stores 1. The second hits the primary key and takes the update branch,
    // making it 2.
    ok = ok && Exec(db, "INSERT INTO prefs VALUES('wins', 1) ON CONFLICT(key) DO UPDATE SET value = value + 1");
    ok = ok && Exec(db, "INSERT INTO prefs VALUES('wins', 1) ON CONFLICT(key) DO UPDATE SET value = value + 1");
    sqlite3_close_v2(db);

    // Stays -1 in the report when no row could be read.
    int wins = -1;
    db = nullptr;
    // The file is opened again, read-only and without the create flag, so the value has to come
    // from what the first connection wrote.
    ok = ok && sqlite3_open_v2(path, &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK;
    sqlite3_stmt* stmt = nullptr;
    if (ok && sqlite3_prepare_v2(db, "SELECT value FROM prefs WHERE key = 'wins'", -1, &stmt, nullptr) == SQLITE_OK &&
        sqlite3_step(stmt) == SQLITE_ROW) {
        wins = sqlite3_column_int(stmt, 0);
    }
    // The statement is released before its connection. Both calls accept null, so a failed open or
    // prepare needs no separate path.
    sqlite3_finalize(stmt);
    sqlite3_close_v2(db);
    // A zero from sqlite3_threadsafe means the library was compiled without its mutexes. The check
    // requires that, so a threaded build fails even when the value is right.
    Report(ok && wins == 2 && sqlite3_threadsafe() == 0, "sqlite3",
           fmt::format("{} {}: upserted twice, read back {} after reopening", sqlite3_libversion(),
                       sqlite3_threadsafe() == 0 ? "single-threaded" : "threaded", wins));
}

void CheckWindow() {
    SDL_version linked;
    SDL_GetVersion(&linked);
    SDL_setenv("SDL_VIDEODRIVER", "dummy", 1);  // the dummy driver offers itself only when asked by name
    if (SDL_VideoInit("dummy") != 0) {
        Report(false, "SDL2 window", std::string("no dummy video driver: ") + SDL_GetError());
        return;
    }
    // With the software renderer the drawing needs no graphics device.
    SDL_Window* window = SDL_CreateWindow("check", 0, 0, 64, 48, 0);
    SDL_Renderer* renderer = window ? SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE) : nullptr;
    Uint32 pixel = 0;
    if (renderer) {
        SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
        SDL_RenderClear(renderer);
        SDL_SetRenderDrawColor(renderer, 200, 40, 10, 255);
        const SDL_Rect box{10, 10, 20, 20};
        SDL_RenderFillRect(renderer, &box);
        // The box covers 10 to 29 on both axes, so a probe at 15, 15 lies well inside it and away
        // from its edges.
        const SDL_Rect probe{15, 15, 1, 1};
        SDL_RenderReadPixels(renderer, &probe, SDL_PIXELFORMAT_RGBA8888, &pixel, 4);
    }
    // 200, 40, 10 and 255 are C8, 28, 0A and FF in hex, with red in the highest byte for RGBA8888.
    // If nothing was drawn, pixel is still 0 and the check fails.
    const bool ok = renderer && pixel == 0xC8280AFFu;
    Report(ok, "SDL2 window", fmt::format("SDL {}.{}.{}, video '{}', drawn pixel {:08X}", linked.major, linked.minor, linked.patch,
                                          SDL_GetCurrentVideoDriver() ? SDL_GetCurrentVideoDriver() : "none", pixel));
    // The renderer belongs to the window, so it is destroyed first.
    if (renderer) SDL_DestroyRenderer(renderer);
    if (window) SDL_DestroyWindow(window);
    SDL_VideoQuit();
}

void CheckPng() {
    SDL_Surface* image = SDL_CreateRGBSurfaceWithFormat(0, 8, 4, 32, SDL_PIXELFORMAT_RGBA32);
    auto* px = static_cast<Uint8*>(image->pixels);
    // The pattern wraps at 256 and varies all four channels, alpha included, so a swapped channel
    // or a shifted row would show up in the comparison.
    for (int i = 0; i < 8 * 4 * 4; ++i) px[i] = static_cast<Uint8>(i * 7);
    std::vector<Uint8> buffer(4096);
    SDL_RWops* out = SDL_RWFromMem(buffer.data(), static_cast<int>(buffer.size()));
    // The last argument, 0, leaves the stream open, because its position is read next as the size
    // of the PNG.
    const bool saved = IMG_SavePNG_RW(image, out, 0) == 0;
    const Sint64 size = SDL_RWtell(out);
    SDL_RWclose(out);

    SDL_Surface* loaded = nullptr;
    if (saved) loaded = IMG_LoadPNG_RW(SDL_RWFromConstMem(buffer.data(), static_cast<int>(size)));
    bool same = false;
    if (loaded) {
        // The loader may choose another pixel layout, so the image is converted to the original's
        // format before the bytes are compared.
        SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
        same = rgba && rgba->w == 8 && rgba->h == 4;
        // Rows are compared one at a time because the two surfaces may have different pitches;
        // only the 32 bytes of real pixels in each row count.
        for (int y = 0; same && y < 4; ++y)
            same = std::memcmp(static_cast<Uint8*>(rgba->pixels) + y * rgba->pitch, px + y * image->pitch, 8 * 4) == 0;
        SDL_FreeSurface(rgba);
        SDL_FreeSurface(loaded);
    }
    Report(saved && same, "SDL2_image (png, zlib)", fmt::format("8x4 image saved as {} bytes of PNG, read back {}", size, same ? "the same" : "DIFFERENT"));
    SDL_FreeSurface(image);
}

void CheckFont() {
    if (TTF_Init() != 0) {
        Report(false, "SDL2_ttf (freetype)", std::string("TTF_Init: ") + TTF_GetError());
        return;
    }
    TTF_Font* font = TTF_OpenFont("/font.ttf", 24);
    // Blended rendering gives a 32-bit surface with the glyph coverage in alpha, which is why the
    // loop below can read whole Uint32 pixels.
    SDL_Surface* text = font ? TTF_RenderUTF8_Blended(font, "Brimlo", SDL_Color{255, 255, 255, 255}) : nullptr;
    int inked = 0;
    if (text) {
        SDL_LockSurface(text);
        for (int y = 0; y < text->h; ++y) {
            const auto* row = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(text->pixels) + y * text->pitch);
            for (int x = 0; x < text->w; ++x) inked += (row[x] & text->format->Amask) != 0;
        }
        SDL_UnlockSurface(text);
    }
    // The threshold asks only that glyphs were really drawn, without tying the check to exact
    // shapes.
    Report(text && inked > 50, "SDL2_ttf (freetype)",
           text ? fmt::format("'Brimlo' at 24 px: {}x{}, {} inked pixels", text->w, text->h, inked) : std::string(TTF_GetError()));
    if (text) SDL_FreeSurface(text);
    // Fonts have to be closed before TTF_Quit shuts the library down.
    if (font) TTF_CloseFont(font);
    TTF_Quit();
}

// A 16-bit mono WAV of `frames` samples of a square wave, in memory.
std::vector<Uint8> MakeWav(int rate, int frames) {
    std::vector<Uint8> wav;
    // WAV numbers are little-endian. Shifting out the low byte first gives that order whatever the
    // host's own is.
    auto put32 = [&](Uint32 v) { for (int i = 0; i < 4; ++i) wav.push_back(static_cast<Uint8>(v >> (8 * i))); };
    auto put16 = [&](Uint16 v) { wav.push_back(static_cast<Uint8>(v)); wav.push_back(static_cast<Uint8>(v >> 8)); };
    auto tag = [&](const char* t) { wav.insert(wav.end(), t, t + 4); };
    const Uint32 data = static_cast<Uint32>(frames) * 2;
    // The RIFF size leaves out its own field and the tag before it: a 44-byte header less 8 is 36,
    // plus the samples.
    tag("RIFF"); put32(36 + data); tag("WAVE");
    // In order: a 16-byte format block, PCM, one channel, the sample rate, bytes per second, 2
    // bytes per frame and 16 bits per sample.
    tag("fmt "); put32(16); put16(1); put16(1); put32(static_cast<Uint32>(rate)); put32(static_cast<Uint32>(rate) * 2); put16(2); put16(16);
    tag("data"); put32(data);
    // The sign flips every 50 samples, so one wave is 100 samples long, or 220.5 Hz at a rate of
    // 22050.
    for (int i = 0; i < frames; ++i) put16(static_cast<Uint16>((i / 50) % 2 ? 8000 : -8000));
    return wav;
}

void CheckSound() {
    // 2205 frames at 22050 Hz last 0.1 s and take 4410 bytes, the size the decoder must return.
    const std::vector<Uint8> wav = MakeWav(22050, 2205);
    SDL_AudioSpec spec;
    Uint8* samples = nullptr;
    Uint32 bytes = 0;
    const bool decoded = SDL_LoadWAV_RW(SDL_RWFromConstMem(wav.data(), static_cast<int>(wav.size())), 1, &spec, &samples, &bytes) != nullptr;
    if (decoded) SDL_FreeWAV(samples);
    Report(decoded && bytes == 4410 && spec.freq == 22050, "SDL2 audio (wav)", fmt::format("0.1 s clip decoded: {} bytes at {} Hz", bytes, spec.freq));

    // The mixer converts a clip to the device's format, so it needs an open device: the browser's
    // audio driver, over the stand-in audio context that node-audio.js gives node.
    if (Mix_OpenAudio(44100, AUDIO_S16SYS, 2, 1024) != 0) {
        Report(false, "SDL2_mixer", std::string("Mix_OpenAudio: ") + Mix_GetError());
        return;
    }
    // The size test below allows 64 bytes, or 16 frames, either way around 17640, since a
    // resampler may round the clip's length.
    Mix_Chunk* chunk = Mix_LoadWAV_RW(SDL_RWFromConstMem(wav.data(), static_cast<int>(wav.size())), 1);
    // 0.1 s resampled to 44.1 kHz stereo 16-bit: 4410 frames of 4 bytes.
    const bool ok = chunk && chunk->alen >= 4410 * 4 - 64 && chunk->alen <= 4410 * 4 + 64;
    Report(ok, "SDL2_mixer", chunk ? fmt::format("audio driver '{}', clip loaded for the device: {} bytes", SDL_GetCurrentAudioDriver(), chunk->alen)
                                   : std::string(Mix_GetError()));
    // The chunk is freed while the mixer is still open.
    if (chunk) Mix_FreeChunk(chunk);
    Mix_CloseAudio();
}

}  // namespace

int main() {
    // These five checks do not use SDL, so they run and report even when SDL_Init fails.
    CheckFmt();
    CheckJson();
    CheckGlm();
    CheckBox2d();
    CheckSqlite();
    // Passing 0 starts no subsystem; the window, font and sound checks each bring up what they
    // need. A failure here counts once and skips all four SDL checks.
    if (SDL_Init(0) != 0) {
        Report(false, "SDL2", std::string("SDL_Init: ") + SDL_GetError());
    } else {
        CheckWindow();
        CheckPng();
        CheckFont();
        CheckSound();
        SDL_Quit();
    }
    std::printf("%s: %d check(s) failed\n", failures ? "FAIL" : "ok", failures);
    return failures;
}
