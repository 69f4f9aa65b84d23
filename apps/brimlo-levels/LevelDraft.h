#pragma once
// A level drafted at random for `brimlo-levels generate`: a room of the shipped size (8 by 16
// cells) with shelves and maybe a pillar, the thrower on the floor, the receiver (or a goal) on a
// ledge, and the mechanics that were allowed. The same seed and index draft the same level. It is
// written in the shipped format: the level template (JSON) and its wall layout (CSV).
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include <glm/glm.hpp>

namespace brimlo {

enum class Mechanic { Laser, Saw, Pipe, Plate, Goal };

struct DraftOptions {
    // Which theme the level is drawn in: Toilet, Football, Captain or Dog; empty: any.
    std::string theme;
    std::vector<Mechanic> mechanics;  // allowed besides walls; empty: walls only
};

struct DraftProp {
    std::string name;      // "Saw1", "Laser", ...
    std::string instance;  // the JSON object of the template instance, on one line
};

struct Draft {
    static constexpr int kColumns = 8, kRows = 16;
    std::uint64_t seed = 0;
    std::uint64_t index = 0;
    std::string theme;
    // Rows from the bottom, columns from the left: whether the cell is a wall.
    bool wall[kRows][kColumns] = {};
    glm::vec2 thrower{0.0f};
    bool throwerFacesLeft = false;
    bool goal = false;  // a goal instead of a receiver
    glm::vec2 target{0.0f};  // where the receiver stands, or the goal's centre
    bool targetFacesLeft = false;
    std::vector<DraftProp> props;
    std::vector<Mechanic> used;
    double plateCycleSeconds = 0.0;  // a plate's way there and back; 0 without a plate
    glm::vec2 tip{0.0f, 0.0f};

    // The wall layout in the shipped CSV form, rows from the top.
    std::string LayoutCsv() const;
    // The level template, its walls laid from the layout at `layoutPath`.
    std::string TemplateJson(const std::string& name, const std::string& layoutPath) const;
};

std::optional<Mechanic> MechanicNamed(const std::string& name);
const char* MechanicName(Mechanic m);

// The level drafted for this seed and index.
Draft MakeDraft(std::uint64_t seed, std::uint64_t index, const DraftOptions& options);

}  // namespace brimlo
