/*
 * Draws levels as PNG pictures by running the real game offscreen, either one level at full screen
 * size or many as labelled tiles on a sheet. RunPreview and RunSheet first settle what to show,
 * shipped levels through PlanCheck and candidates through candidates.json, and then boot one
 * Stage. For each level they install it if it is a candidate, call Show, and capture the frame
 * before anything else is shown, since the game holds one level at a time. Without SDL both only
 * report that they cannot draw.
 */
#include "LevelPreview.h"

#include "LevelBoot.h"
#include "LevelCheck.h"
#include "LevelGenerate.h"
#include "TempFolder.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/PlayerLoop.h"
#include "engine/input/Input.h"
#include "engine/render/DrawList.h"
#include "engine/render/Graphics.h"
#include "engine/render/Texture.h"
#include "engine/ui/Canvas.h"
#include "game/app/App.h"
#include "game/gameplay/play/GamePlay.h"
#include "game/gameplay/play/LevelController.h"
#include "game/gameplay/thrower/ThrowerController.h"
#include "game/gameplay/visuals/JoystickView.h"
#include "game/map/Map.h"
#include "game/map/MapInventory.h"

#if BRIMLO_LEVELS_HAS_SDL
#include "engine/backend/sdl/SdlOffscreen.h"
#endif

#include <fmt/format.h>

#include <cmath>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <ostream>

namespace brimlo {

#if BRIMLO_LEVELS_HAS_SDL
namespace {

// The size of a phone screen, as the previews show a level.
constexpr glm::ivec2 kScreen{540, 1170};

// The game booted offscreen, in play.
struct Stage {
    // The members are destroyed from the last to the first: the driver before the loop it uses,
    // and the data folder after the game.
    TempFolder data{"brimlo-levels-"};
    std::unique_ptr<game::App> app;
    std::unique_ptr<engine::HeadlessDriver> loop;
    std::unique_ptr<game::PlayDriver> driver;

    // Must succeed once before Show is called. The offscreen backend is installed before the App
    // is made, so the game starts up with it.
    bool Boot(std::ostream& err) {
        engine::Debug::SetEcho(false);
        engine::InstallSdlOffscreen();
        app = std::make_unique<game::App>(LevelBoot(data.path()));
        engine::Input::SetScreenSize(glm::vec2(kScreen));
        loop = std::make_unique<engine::HeadlessDriver>();
        driver = std::make_unique<game::PlayDriver>(*loop);
        if (driver->EnterPlay()) return true;
        err << "the game did not get from the lobby into play\n";
        return false;
    }

    // The map of this order, shown with its tip line and the prediction of a throw along it, and
    // without the finger's joystick.
    bool Show(int order, bool ownTheme, std::ostream& err) {
        // On a sheet Show runs once per level, and the aim at the previous one may still hold the
        // finger down. It is lifted and given a frame before the next map is chosen.
        if (driver->fingerDown()) {
            driver->Release();
            loop->Frames(1);
        }
        if (!game::PlayDriver::SelectMap(order, ownTheme)) {
            err << fmt::format("the level of order {} could not be played\n", order);
            return false;
        }
        // Gives the game frames to bring up the chosen map before its controller, thrower and tip
        // target are looked up.
        loop->Frames(2);
        game::GamePlay* play = game::PlayDriver::Play();
        game::LevelController* controller = play->currentMapController.Get();
        game::ThrowerController* thrower = controller ? controller->throwerController.Get() : nullptr;
        engine::GameObject* tip = controller ? controller->tipLevel.Get() : nullptr;
        if (!thrower || !tip) {
            err << fmt::format("the level of order {} has no thrower or no tip target\n", order);
            return false;
        }
        controller->ShowLineTip();
        // The aim runs from the fire point to the tip target. A difference of (1, 1) gives 45
        // degrees and (-1, 1) gives 135: atan2 keeps the quadrant, so throwers facing left work
        // too.
        const glm::vec2 along = glm::vec2(tip->transform().position()) - thrower->firePointPosition;
        driver->Aim(static_cast<float>(std::atan2(along.y, along.x) * 180.0 / 3.14159265358979323846));
        // Lets the aim and the tip line take effect in the scene before the frame is drawn.
        loop->Frames(2);
        // The picture is of the level: neither the finger's joystick nor the screens over it.
        for (game::JoystickView* view : engine::GameObject::FindObjectsOfType<game::JoystickView>()) view->SetEnabled(false);
        // Done after the last frame and at each Show, so that views and canvases brought up with
        // this map are hidden as well.
        for (engine::Canvas* canvas : engine::GameObject::FindObjectsOfType<engine::Canvas>()) canvas->SetEnabled(false);
        return true;
    }
};

// A frame of the screen drawn offscreen and shrunk by a whole factor (each output pixel the mean
// of factor x factor screen pixels), as RGBA rows.
std::shared_ptr<engine::Texture> Shrunk(const std::string& name, int factor) {
    // Draws the scene as it stands now, so it has to be called after Show and before the next
    // level is shown.
    engine::DrawList frame;
    engine::Graphics::BuildFrame(frame, kScreen);
    engine::SdlOffscreen screen(kScreen.x, kScreen.y);
    screen.Render(frame);
    // Whole-number division drops screen pixels left over at the right and bottom edges; the
    // sheet's factor of 3 leaves none, giving 180 by 390.
    const int w = kScreen.x / factor, h = kScreen.y / factor;
    std::vector<std::uint8_t> rgba(static_cast<std::size_t>(w) * static_cast<std::size_t>(h) * 4);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            int sum[4] = {0, 0, 0, 0};
            for (int dy = 0; dy < factor; ++dy)
                for (int dx = 0; dx < factor; ++dx) {
                    const engine::Rgba8 p = screen.Pixel(x * factor + dx, y * factor + dy);
                    sum[0] += p.r;
                    sum[1] += p.g;
                    sum[2] += p.b;
                    sum[3] += p.a;
                }
            // Rows from the top, four bytes a pixel: at a width of 180, pixel (2, 1) starts at
            // (180 + 2) * 4 = 728.
            const std::size_t at = (static_cast<std::size_t>(y) * static_cast<std::size_t>(w) + static_cast<std::size_t>(x)) * 4;
            // The mean is rounded down: nine pixels adding up to 1000 give 111.
            for (int c = 0; c < 4; ++c) rgba[at + static_cast<std::size_t>(c)] = static_cast<std::uint8_t>(sum[c] / (factor * factor));
        }
    return std::make_shared<engine::Texture>(name, w, h, std::move(rgba));
}


// Reading through the buffer leaves the stream's own state alone, so `ok` is false for a file that
// could not be opened but true for an empty one. That is why callers also test for empty text.
std::string ReadText(const std::filesystem::path& file, bool& ok) {
    std::ifstream in(file, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    ok = static_cast<bool>(in) || in.eof();
    return text.str();
}

// A candidate of `generate`, by its file: what its folder's candidates.json says of it.
struct CandidateEntry {
    int index = 0;
    std::string theme;
    // Used when the entry names no auto-aim; it matches the default of GenerateOptions.
    double autoAim = 1.0;
    double share = 0.0;
    // The template's file; the layout lies beside it with the extension .csv.
    std::filesystem::path file;
};

// All or nothing: one malformed entry empties the list and sets the error. A well-formed but empty
// array gives an empty list without an error, which RunSheet has to catch itself.
std::vector<CandidateEntry> ReadCandidates(const std::filesystem::path& folder, std::string& error) {
    std::vector<CandidateEntry> out;
    bool ok = false;
    const std::string text = ReadText(folder / "candidates.json", ok);
    if (!ok || text.empty()) {
        error = fmt::format("{} cannot be read (brimlo-levels generate writes it)", (folder / "candidates.json").string());
        return out;
    }
    try {
        for (const auto& c : nlohmann::json::parse(text)) {
            CandidateEntry e;
            e.index = c.at("index").get<int>();
            e.theme = c.at("theme").get<std::string>();
            // An entry without auto-aim or share is accepted with a default, while a missing index
            // or theme throws.
            e.autoAim = c.value("autoAim", 1.0);
            e.share = c.value("share", 0.0);
            e.file = folder / fmt::format("Candidate{}.json", e.index);
            out.push_back(e);
        }
    } catch (const std::exception& e) {
        error = fmt::format("{}: {}", (folder / "candidates.json").string(), e.what());
        out.clear();
    }
    return out;
}

// Puts the candidate in play in the place of the last map; its order, or 0.
int InstallFile(const CandidateEntry& c, std::ostream& err) {
    bool okJson = false, okCsv = false;
    const std::string templateText = ReadText(c.file, okJson);
    std::filesystem::path csv = c.file;
    csv.replace_extension(".csv");
    const std::string layoutText = ReadText(csv, okCsv);
    if (!okJson || !okCsv || templateText.empty() || layoutText.empty()) {
        err << fmt::format("{} and {} must both be readable\n", c.file.string(), csv.string());
        return 0;
    }
    std::string error;
    // Must be built from the index exactly as Judge builds it: the template was written with this
    // path as the place of its layout, so another path would leave it without its walls.
    const std::string path = fmt::format("Levels/Candidate{}", c.index);
    // The order returned is the same for each candidate, so installing the next one replaces this
    // one.
    const int order = InstallCandidate(templateText, path, layoutText, path, c.theme, c.autoAim, error);
    if (order == 0) err << c.file.string() << ": " << error << "\n";
    return order;
}

// The entry for a candidate's file, from the candidates.json beside it.
bool CandidateOfFile(const std::filesystem::path& file, CandidateEntry& entry, std::ostream& err) {
    std::string error;
    // A bare file name has an empty parent path, so "Candidate7.json" is looked up in the current
    // folder. Entries are matched by file name alone.
    for (const CandidateEntry& c : ReadCandidates(file.parent_path().empty() ? "." : file.parent_path(), error))
        if (c.file.filename() == file.filename()) {
            entry = c;
            // Keeps the path as the caller gave it, which is the one the template and layout are
            // then read from.
            entry.file = file;
            return true;
        }
    // An error from reading candidates.json explains more than a missing entry, so it goes first.
    err << (error.empty() ? fmt::format("{} is not among the candidates of its folder's candidates.json", file.string()) : error)
        << "\n";
    return false;
}
}  // namespace
#endif

// Returns 2 when the level cannot be resolved and 1 when the game, the install or the picture
// fails.
int RunPreview(const std::string& level, bool ownTheme, const std::filesystem::path& png, std::ostream& err) {
#if BRIMLO_LEVELS_HAS_SDL
    engine::Debug::SetEcho(false);
    std::string error;
    const std::filesystem::path asFile(level);
    // A .json name counts as a candidate only if the file exists; anything else is handed to
    // PlanCheck as a shipped level.
    const bool candidate = asFile.extension() == ".json" && std::filesystem::is_regular_file(asFile);
    CandidateEntry entry;
    if (candidate && !CandidateOfFile(asFile, entry, err)) return 2;
    std::vector<SweepRequest> plan;
    if (!candidate) {
        // Resolved before the game is booted, so a wrong name fails at once.
        plan = PlanCheck({level}, 1.0, error);
        if (!error.empty()) {
            err << "brimlo-levels preview: " << error << "\n";
            return 2;
        }
    }
    Stage stage;
    if (!stage.Boot(err)) return 1;
    // Only the order is taken from the plan; whether the theme is owned comes from the caller.
    const int order = candidate ? InstallFile(entry, err) : plan.front().order;
    if (order == 0 || !stage.Show(order, ownTheme, err)) return 1;
    if (!engine::Graphics::CaptureToPng(png, kScreen, error)) {
        err << fmt::format("brimlo-levels preview: {} could not be written: {}\n", png.string(), error);
        return 1;
    }
    return 0;
#else
    (void)level;
    (void)ownTheme;
    (void)png;
    err << "brimlo-levels preview: this build has no offscreen renderer (built without SDL)\n";
    return 1;
#endif
}

// Needs at least one column, since the layout divides by the number of columns. A level that
// cannot be shown ends the run without a picture.
int RunSheet(const std::filesystem::path& png, int columns, const std::filesystem::path& candidateFolder, std::ostream& out,
             std::ostream& err) {
#if BRIMLO_LEVELS_HAS_SDL
    engine::Debug::SetEcho(false);
    std::string error;
    std::vector<CandidateEntry> candidates;
    std::vector<SweepRequest> plan;
    // Only one of the two lists is filled, and below `candidates.empty()` tells which kind of
    // sheet this is.
    if (!candidateFolder.empty()) {
        candidates = ReadCandidates(candidateFolder, error);
        if (error.empty() && candidates.empty()) error = fmt::format("{} holds no candidates", candidateFolder.string());
    } else {
        plan = PlanCheck({}, 1.0, error);
    }
    if (!error.empty()) {
        err << "brimlo-levels sheet: " << error << "\n";
        return 2;
    }
    // Every map once, in its own theme (a map that must own its theme is shown owned); or every
    // candidate, numbered by its index.
    std::vector<int> orders;
    // Drops repeats that follow each other: orders 1, 1, 2 become 1, 2. It relies on the plan
    // listing the requests of one map together.
    for (const SweepRequest& r : plan)
        if (orders.empty() || orders.back() != r.order) orders.push_back(r.order);
    // For candidates this list holds only the numbers to print; the order to play comes from
    // InstallFile.
    for (const CandidateEntry& c : candidates) orders.push_back(c.index);
    Stage stage;
    if (!stage.Boot(err)) return 1;

    constexpr int kFactor = 3;
    constexpr int kGap = 14, kLabel = 44;
    const glm::ivec2 tile = kScreen / kFactor;
    // Rounds up so that a last, partly filled row gets its space: 23 levels in 6 columns make (23
    // + 5) / 6 = 4 rows.
    const int rows = (static_cast<int>(orders.size()) + columns - 1) / columns;
    // A gap stands before the first tile and after each one. Six columns and four rows come to 14
    // + 6 * 194 = 1178 by 14 + 4 * 448 = 1806 pixels.
    const glm::ivec2 size{kGap + columns * (tile.x + kGap), kGap + rows * (tile.y + kLabel + kGap)};
    // Owns the tiles' textures until the sheet is rendered: the draw list is given only plain
    // pointers to them.
    std::vector<std::shared_ptr<engine::Texture>> shots;
    engine::DrawList sheet;
    sheet.Reset(size, engine::Color{0.149f, 0.196f, 0.220f, 1.0f});
    for (std::size_t i = 0; i < orders.size(); ++i) {
        const int order = candidates.empty() ? orders[i] : InstallFile(candidates[i], err);
        if (order == 0 || !stage.Show(order, true, err)) return 1;
        const game::Map* map = game::PlayDriver::Play()->MapInventory()->PlayingMap();
        shots.push_back(Shrunk(fmt::format("sheet-{}", orders[i]), kFactor));
        // With 6 columns, tile 7 falls in column 1 of row 1, and its top left corner is at (208,
        // 462).
        const int column = static_cast<int>(i) % columns, row = static_cast<int>(i) / columns;
        const glm::vec2 at{static_cast<float>(kGap + column * (tile.x + kGap)),
                           static_cast<float>(kGap + row * (tile.y + kLabel + kGap))};
        const glm::vec2 far = at + glm::vec2(tile);
        // The corners run from the top left through top right and bottom right to bottom left,
        // with y growing downwards.
        sheet.AddQuad(shots.back().get(), {at, {far.x, at.y}, far, {at.x, far.y}}, {0, 0}, {1, 1}, engine::Rgba8{});
        engine::TextItem number;
        number.text = std::to_string(orders[i]);
        number.fontSize = 30.0f;
        number.color = engine::Rgba8{255, 255, 255, 255};
        // The label band lies under the tile: the first 56 pixels are for the number, the rest for
        // the theme.
        number.rectMin = {at.x, far.y + 4.0f};
        number.rectMax = {at.x + 56.0f, far.y + kLabel};
        number.alignment = engine::TextAlignment::MiddleLeft;
        sheet.AddText(number);
        // Copied from the number so that both share the same height in the band; only the text,
        // size, colour, sides and alignment change.
        engine::TextItem theme = number;
        // The name comes from the map being played, so for a candidate it is the theme that
        // InstallCandidate set.
        theme.text = map ? std::string(game::EnumName(map->Theme)) : std::string();
        if (!candidates.empty()) theme.text += fmt::format(" {:.2f}%", candidates[i].share * 100.0);
        theme.fontSize = 20.0f;
        theme.color = engine::Rgba8{176, 190, 197, 255};
        theme.rectMin.x = at.x + 56.0f;
        theme.rectMax.x = far.x;
        theme.alignment = engine::TextAlignment::MiddleRight;
        sheet.AddText(theme);
    }
    engine::SdlOffscreen target(size.x, size.y);
    // The sheet grows with the number of levels, so a surface of this size may not be available.
    if (!target.ok()) {
        err << "brimlo-levels sheet: no offscreen surface of " << size.x << " x " << size.y << "\n";
        return 1;
    }
    target.Render(sheet);
    if (!target.SavePng(png, error)) {
        err << fmt::format("brimlo-levels sheet: {} could not be written: {}\n", png.string(), error);
        return 1;
    }
    out << fmt::format("{}: {} levels, {} x {} pixels\n", png.string(), orders.size(), size.x, size.y);
    return 0;
#else
    (void)png;
    (void)columns;
    (void)candidateFolder;
    (void)out;
    err << "brimlo-levels sheet: this build has no offscreen renderer (built without SDL)\n";
    return 1;
#endif
}

}  // namespace brimlo
