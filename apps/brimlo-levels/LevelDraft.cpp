/*
 * Drafts random level layouts and writes them out as a wall grid and a level template. MakeDraft
 * builds the room in a fixed order: border, thrower, shelves and pillar, target, then the allowed
 * mechanics, each kept away from what was placed before it. The choices come from one random
 * stream, so the same seed, index and options give the same draft, and adding, removing or
 * reordering a draw changes everything after it. LayoutCsv and TemplateJson only render the
 * finished draft.
 */
#include "LevelDraft.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>

namespace brimlo {
namespace {

// SplitMix64: small, fast and the same on every platform, so a seed drafts the same levels
// everywhere.
class Random {
public:
    explicit Random(std::uint64_t seed) : state_(seed) {}
    std::uint64_t Next() {
        std::uint64_t z = (state_ += 0x9E3779B97F4A7C15ull);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        return z ^ (z >> 31);
    }
    // From low to high inclusive.
    int Int(int low, int high) { return low + static_cast<int>(Next() % static_cast<std::uint64_t>(high - low + 1)); }
    // The top 53 bits scaled by 2 to the power of -53 give a number from 0 up to but not including
    // 1, so a chance of 0 never hits and a chance of 1 always does.
    bool Chance(double p) { return static_cast<double>(Next() >> 11) * (1.0 / 9007199254740992.0) < p; }
    // A multiple of `step` from low to high.
    float Step(float low, float high, float step) {
        // Step(2, 4, 0.5) picks one of 0 to 4 steps, so 2, 2.5, 3, 3.5 or 4. Rounding the number
        // of steps keeps high within reach when the float division falls just short.
        return low + step * static_cast<float>(Int(0, static_cast<int>(std::lround((high - low) / step))));
    }

private:
    std::uint64_t state_;
};

// MakeDraft picks with Int(0, 3), so that range must change along with this list.
constexpr const char* kThemes[] = {"Toilet", "Football", "Captain", "Dog"};

// World position of a cell's lower left corner: the walls' object sits at (-4, -8).
glm::vec2 CellCorner(int column, int row) { return {-4.0f + static_cast<float>(column), -8.0f + static_cast<float>(row)}; }

// The reverse of CellCorner: (0.5, -6.5) lies in column 4, row 1. A point exactly on a cell border
// belongs to the cell to its right or above, and anything outside the grid counts as not free.
bool FreeAt(const Draft& d, glm::vec2 p) {
    const int c = static_cast<int>(std::floor(p.x + 4.0f)), r = static_cast<int>(std::floor(p.y + 8.0f));
    if (c < 0 || r < 0 || c >= Draft::kColumns || r >= Draft::kRows) return false;
    return !d.wall[r][c];
}

// A point of the room with clear space around it (radius `clear` in each direction), away from
// the given points.
std::optional<glm::vec2> OpenSpot(Random& rng, const Draft& d, float clear, const std::vector<glm::vec2>& awayFrom,
                                  float distance) {
    for (int attempt = 0; attempt < 40; ++attempt) {
        // Braces evaluate from left to right, so x is always drawn before y; plain function
        // arguments would leave that order to the compiler. With clear at 1, x runs from -2 to 2
        // in half steps.
        const glm::vec2 p{rng.Step(-3.0f + clear, 3.0f - clear, 0.5f), rng.Step(-7.0f + clear, 7.0f - clear, 0.5f)};
        // Tests the centre and four points around it, not the diagonals.
        bool ok = FreeAt(d, p) && FreeAt(d, p + glm::vec2(clear, 0)) && FreeAt(d, p - glm::vec2(clear, 0)) &&
                  FreeAt(d, p + glm::vec2(0, clear)) && FreeAt(d, p - glm::vec2(0, clear));
        for (const glm::vec2& a : awayFrom) ok = ok && glm::distance(a, p) >= distance;
        if (ok) return p;
    }
    // After 40 misses the caller must cope without a spot, which keeps a crowded room from looping
    // forever.
    return std::nullopt;
}

// Two decimals at most, without trailing zeros: 0.50 becomes 0.5 and 3.00 becomes 3. The format
// always writes a decimal point, so the stripping stops there and 100.00 keeps its zeros. A tiny
// negative value would end as -0 and is written as 0.
std::string Num(float v) {
    std::string s = fmt::format("{:.2f}", v);
    while (s.back() == '0') s.pop_back();
    if (s.back() == '.') s.pop_back();
    return s == "-0" ? "0" : s;
}

std::string Vec(glm::vec2 v) { return fmt::format("[{}, {}]", Num(v.x), Num(v.y)); }

// A point on a wall's face that the room can reach, with the rotation that turns a mouth or a
// button (facing its local up) away from that wall into the room.
std::optional<std::pair<glm::vec2, float>> WallFace(Random& rng, const Draft& d, const std::vector<glm::vec2>& awayFrom) {
    for (int attempt = 0; attempt < 40; ++attempt) {
        // Border cells are left out, so the neighbour lookups below stay inside the grid.
        const int c = rng.Int(1, Draft::kColumns - 2), r = rng.Int(1, Draft::kRows - 2);
        if (d.wall[r][c]) continue;
        // The faces of the walls around this free cell: below (floor), left, right, above.
        std::vector<std::pair<glm::vec2, float>> faces;
        const glm::vec2 corner = CellCorner(c, r);
        // Each face is the middle of the cell edge shared with the wall. For the cell in column 1,
        // row 1, the floor face is at (-2.5, -7) with no rotation, and the left wall's face is at
        // (-3, -6.5), turned by -90 degrees to point right.
        if (d.wall[r - 1][c]) faces.push_back({corner + glm::vec2(0.5f, 0.0f), 0.0f});
        if (d.wall[r][c - 1]) faces.push_back({corner + glm::vec2(0.0f, 0.5f), -90.0f});
        if (d.wall[r][c + 1]) faces.push_back({corner + glm::vec2(1.0f, 0.5f), 90.0f});
        if (d.wall[r + 1][c]) faces.push_back({corner + glm::vec2(0.5f, 1.0f), 180.0f});
        if (faces.empty()) continue;
        const auto face = faces[static_cast<std::size_t>(rng.Int(0, static_cast<int>(faces.size()) - 1))];
        bool ok = true;
        for (const glm::vec2& a : awayFrom) ok = ok && glm::distance(a, face.first) >= 1.5f;
        if (ok) return face;
    }
    return std::nullopt;
}

}  // namespace

// Accepts singular and plural in lower case only; any other word gives no value, which the caller
// has to handle.
std::optional<Mechanic> MechanicNamed(const std::string& name) {
    if (name == "laser" || name == "lasers") return Mechanic::Laser;
    if (name == "saw" || name == "saws") return Mechanic::Saw;
    if (name == "pipe" || name == "pipes") return Mechanic::Pipe;
    if (name == "plate" || name == "plates") return Mechanic::Plate;
    if (name == "goal" || name == "goals") return Mechanic::Goal;
    return std::nullopt;
}

const char* MechanicName(Mechanic m) {
    switch (m) {
        case Mechanic::Laser: return "laser";
        case Mechanic::Saw: return "saw";
        case Mechanic::Pipe: return "pipe";
        case Mechanic::Plate: return "plate";
        case Mechanic::Goal: return "goal";
    }
    return "?";
}

Draft MakeDraft(std::uint64_t seed, std::uint64_t index, const DraftOptions& options) {
    // The multiplications bind tighter than the xor. The index is raised by one so that index 0
    // still alters the seed.
    Random rng(seed * 0x100000001B3ull ^ (index + 1) * 0xC2B2AE3D27D4EB4Full);
    Draft d;
    d.seed = seed;
    d.index = index;
    // A theme given in the options skips a draw, so the same seed then yields a different room
    // than with a random theme.
    d.theme = options.theme.empty() ? kThemes[rng.Int(0, 3)] : options.theme;
    // Below, this is asked before Chance() in each condition, so a mechanic that is not allowed
    // uses up no random draw.
    auto allowed = [&](Mechanic m) { return std::find(options.mechanics.begin(), options.mechanics.end(), m) != options.mechanics.end(); };

    for (int r = 0; r < Draft::kRows; ++r)
        for (int c = 0; c < Draft::kColumns; ++c)
            d.wall[r][c] = r == 0 || c == 0 || r == Draft::kRows - 1 || c == Draft::kColumns - 1;

    // The thrower on the floor, two cells clear above it.
    const int throwerColumn = rng.Int(1, Draft::kColumns - 2);
    // The middle of the cell's lower edge: column 1 gives (-2.5, -7). The thrower faces the wider
    // side of the room, so left when it stands right of the centre.
    d.thrower = CellCorner(throwerColumn, 1) + glm::vec2(0.5f, 0.0f);
    d.throwerFacesLeft = d.thrower.x > 0.0f;

    // Shelves from a side wall or standing free, and maybe a pillar off the floor.
    const int shelves = rng.Int(2, 4);
    for (int s = 0; s < shelves; ++s) {
        const int row = rng.Int(3, 12), length = rng.Int(2, 4), kind = rng.Int(0, 2);
        // Kind 0 starts at the left wall, kind 1 ends at the right wall, and kind 2 starts at
        // column 2 or later, though its far end may still touch the right wall.
        const int from = kind == 0 ? 1 : kind == 1 ? Draft::kColumns - 1 - length : rng.Int(2, Draft::kColumns - 1 - length);
        for (int c = from; c < from + length; ++c) d.wall[row][c] = true;
    }
    if (rng.Chance(0.3)) {
        int column = rng.Int(2, Draft::kColumns - 3);
        // Moves the pillar one column aside, towards the middle, so that it does not stand on the
        // thrower: column 2 becomes 3, and 4 becomes 3.
        if (column == throwerColumn) column = column < 4 ? column + 1 : column - 1;
        const int height = rng.Int(2, 5);
        for (int r = 1; r <= height; ++r) d.wall[r][column] = true;
    }
    // Nothing over the thrower's head.
    for (int r = 1; r <= 3; ++r) d.wall[r][throwerColumn] = false;

    d.goal = allowed(Mechanic::Goal) && rng.Chance(0.5);
    if (d.goal) {
        d.used.push_back(Mechanic::Goal);
        // The goal needs one unit of free space around it and six units to the thrower's fire
        // point. If no spot turns up, it goes to a fixed place.
        const auto spot = OpenSpot(rng, d, 1.0f, {d.thrower + glm::vec2(0, 1.5f)}, 6.0f);
        d.target = spot ? *spot : glm::vec2(0.5f, 5.5f);
    } else {
        // The receiver stands on a wall cell with three free cells above it, well away from the thrower.
        std::vector<glm::vec2> stands;
        // Row 0 is included, so the room's floor counts as a place to stand; the upper bound keeps
        // r + 3 inside the grid.
        for (int r = 0; r + 3 < Draft::kRows; ++r)
            for (int c = 1; c < Draft::kColumns - 1; ++c)
                if (d.wall[r][c] && !d.wall[r + 1][c] && !d.wall[r + 2][c] && !d.wall[r + 3][c]) {
                    const glm::vec2 at = CellCorner(c, r + 1) + glm::vec2(0.5f, 0.0f);
                    if (glm::distance(at, d.thrower) >= 6.0f) stands.push_back(at);
                }
        // Without any stand the receiver goes to (2.5, 4), which is column 6, row 12. The loop
        // below then makes that place real: a wall cell in row 11 and free cells in rows 12 to 14.
        d.target = stands.empty() ? glm::vec2(2.5f, 4.0f) : stands[static_cast<std::size_t>(rng.Int(0, static_cast<int>(stands.size()) - 1))];
        if (stands.empty())
            for (int r = 11; r <= 14; ++r) d.wall[r][6] = r == 11;
        d.targetFacesLeft = d.target.x > d.thrower.x;
        // Often a pocket: a roof over the receiver and a wall at one side, so that few ways lead in.
        const int c = static_cast<int>(std::floor(d.target.x + 4.0f)), r = static_cast<int>(std::floor(d.target.y + 8.0f));
        // Here r is the row of the receiver's feet, so feet in row 5 put the roof in row 9. The
        // test keeps the roof below the top border.
        if (rng.Chance(0.7) && r + 4 < Draft::kRows - 1) {
            // The roof covers the receiver and the column on the chosen side; the column on the
            // other side is covered only half the time. The side wall is a single cell, one row
            // above the feet.
            const int side = rng.Chance(0.5) ? -1 : 1;
            for (int dc = -1; dc <= 1; ++dc)
                if (c + dc > 0 && c + dc < Draft::kColumns - 1 && (dc != -side || rng.Chance(0.5))) d.wall[r + 4][c + dc] = true;
            if (c + side > 0 && c + side < Draft::kColumns - 1 && rng.Chance(0.6)) d.wall[r + 1][c + side] = true;
        }
    }
    const glm::vec2 targetMiddle = d.target + glm::vec2(0.0f, d.goal ? 0.0f : 1.1f);
    const glm::vec2 firePoint = d.thrower + glm::vec2(0.0f, 1.5f);
    // Grows with the anchor points of what is placed, so each later mechanic keeps its distance
    // from the earlier ones as well as from the fire point and the target.
    std::vector<glm::vec2> keepClear = {firePoint, targetMiddle};

    if (allowed(Mechanic::Laser) && rng.Chance(0.5)) {
        const bool vertical = rng.Chance(0.5);
        const float length = rng.Step(2.0f, 4.0f, 0.5f);
        // Across the way to the target, a little off it.
        const glm::vec2 beam = targetMiddle + (vertical ? glm::vec2(rng.Chance(0.5) ? -1.5f : 1.5f, 0.5f)
                                                        : glm::vec2(0.0f, d.goal ? -1.3f : 1.9f));
        const auto button = WallFace(rng, d, keepClear);
        // The laser is added only if its button found a wall and the middle of its beam is in a
        // free cell. The used list therefore names what was placed, not what was tried.
        if (button && FreeAt(d, beam)) {
            d.used.push_back(Mechanic::Laser);
            // Child positions are relative to their parent, so the button is given as an offset
            // from the beam.
            const glm::vec2 offset = button->first - beam;
            d.props.push_back({"Laser", fmt::format(R"({{"name": "Laser", "template": "prefabs/Laser", "position": {}, "children": [{{"name": "Beam", "rotation": {}, "scale": [{}, 1]}}, {{"name": "Button", "position": {}, "rotation": {}}}]}})",
                                                    Vec(beam), vertical ? 90 : 0, Num(length / 4.0f), Vec(offset), Num(button->second))});
            keepClear.push_back(button->first);
        }
    }
    if (allowed(Mechanic::Pipe) && rng.Chance(0.5)) {
        const auto in = WallFace(rng, d, keepClear);
        // Works on a copy, so the entrance keeps the exit three units away without staying in
        // keepClear when no pipe is placed.
        std::vector<glm::vec2> away = keepClear;
        if (in) away.push_back(in->first);
        const auto out = OpenSpot(rng, d, 0.5f, away, 3.0f);
        if (in && out) {
            d.used.push_back(Mechanic::Pipe);
            // One of eight directions, from -180 to 135 degrees in steps of 45.
            const float outRotation = static_cast<float>(rng.Int(0, 7) * 45 - 180);
            d.props.push_back({"Pipes", fmt::format(R"({{"name": "Pipes", "template": "prefabs/PipePair", "position": {}, "children": [{{"name": "PipeIn", "rotation": {}}}, {{"name": "PipeOut", "position": {}, "rotation": {}}}]}})",
                                                    Vec(in->first), Num(in->second), Vec(*out - in->first), Num(outRotation))});
            keepClear.push_back(in->first);
            keepClear.push_back(*out);
        }
    }
    if (allowed(Mechanic::Plate) && rng.Chance(0.5)) {
        const auto start = OpenSpot(rng, d, 1.0f, keepClear, 2.0f);
        if (start) {
            const bool upright = rng.Chance(0.3);
            // The plate travels towards the middle of the room: from x = 1.5 a travel of 3 is
            // written as -3 and ends at -1.5.
            const float travel = rng.Step(2.0f, 3.5f, 0.5f) * (start->x > 0.0f ? -1.0f : 1.0f);
            const float seconds = rng.Step(1.0f, 1.6f, 0.1f);
            d.used.push_back(Mechanic::Plate);
            // The cycle is twice the _timeMove written into the prop, so 1.2 seconds give 2.4.
            d.plateCycleSeconds = 2.0 * static_cast<double>(seconds);
            d.props.push_back({"Plate", fmt::format(R"({{"name": "Plate", "template": "prefabs/Plate", "position": {}{}, "fields": {{"PlateController": {{"_timeMove": {}}}}}, "children": [{{"name": "End", "position": [{}, 0]}}]}})",
                                                    Vec(*start), upright ? R"(, "rotation": 90)" : "", Num(seconds), Num(travel))});
            keepClear.push_back(*start);
        }
    }
    if (allowed(Mechanic::Saw) && rng.Chance(0.85)) {
        const int saws = rng.Int(2, 6);
        int placed = 0;
        for (int s = 0; s < saws; ++s) {
            const auto at = OpenSpot(rng, d, 0.5f, keepClear, 1.8f);
            // A saw without a spot is skipped and the next one still tries. Names count the saws
            // placed, so they run on without gaps.
            if (!at) continue;
            ++placed;
            d.props.push_back({fmt::format("Saw{}", placed),
                               fmt::format(R"({{"name": "Saw{}", "template": "prefabs/Saw", "position": {}}})", placed, Vec(*at))});
            keepClear.push_back(*at);
        }
        if (placed > 0) d.used.push_back(Mechanic::Saw);
    }
    // Straight above the fire point: a thrower at (-2.5, -7) fires from (-2.5, -5.5) and gets its
    // tip at (-2.5, -2.5).
    d.tip = firePoint + glm::vec2(0.0f, 3.0f);
    return d;
}

std::string Draft::LayoutCsv() const {
    std::string out;
    // Row 0 is the floor, while a text file starts at the top, so the rows are written from the
    // highest down.
    for (int r = kRows - 1; r >= 0; --r) {
        for (int c = 0; c < kColumns; ++c) {
            if (c > 0) out += ',';
            out += wall[r][c] ? '#' : '.';
        }
        out += '\n';
    }
    return out;
}

// The name and path are inserted as given, so they must already be valid inside a JSON string.
// Doubled braces stand for single ones in the output.
std::string Draft::TemplateJson(const std::string& name, const std::string& layoutPath) const {
    // The walls' position must stay equal to the origin in CellCorner, or the thrower, target and
    // props no longer line up with the grid. The # in the legend is the character LayoutCsv writes
    // for a wall, and the receiver's field is left out when the level has a goal.
    std::string out = fmt::format(R"({{
  "name": "{}",
  "components": [
    {{
      "type": "LevelController",
      "fields": {{
        "throwerController": "Thrower",
{}        "tipLevel": "Tip",
        "_lineRenderer": "Tip",
        "_aimPredict": "Thrower/Firepoint"
      }}
    }}
  ],
  "children": [
    {{
      "name": "Walls",
      "tag": "Block",
      "position": [-4, -8],
      "components": [
        {{ "type": "Tilemap" }},
        {{ "type": "TilemapCollider2D", "fields": {{ "friction": 0 }} }},
        {{ "type": "LevelGrid", "fields": {{ "layout": "{}", "legend": ["# PurpleTile/Wall"] }} }}
      ]
    }},
)",
                                  name, goal ? "" : "        \"receiverController\": \"Receiver\",\n", layoutPath);
    // Facing left is written as a mirrored x scale.
    out += fmt::format(R"(    {{"name": "Thrower", "template": "prefabs/Thrower", "position": {}{}}},)", Vec(thrower),
                       throwerFacesLeft ? R"(, "scale": [-1, 1])" : "");
    out += '\n';
    if (goal)
        out += fmt::format(R"(    {{"name": "Goal", "template": "prefabs/Goal", "position": {}}},)", Vec(target));
    else
        out += fmt::format(R"(    {{"name": "Receiver", "template": "prefabs/Receiver", "position": {}{}}},)", Vec(target),
                           targetFacesLeft ? R"(, "scale": [-1, 1])" : "");
    out += '\n';
    // Each prop can end with a comma because the tip always follows as the last child and has
    // none.
    for (const DraftProp& p : props) out += "    " + p.instance + ",\n";
    out += fmt::format(R"(    {{"name": "Tip", "template": "prefabs/TipLine", "position": [{:.3f}, {:.3f}]}})", tip.x, tip.y);
    out += "\n  ]\n}\n";
    return out;
}

}  // namespace brimlo
