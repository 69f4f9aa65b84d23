#pragma once
// The numbered level templates the editing scene steps through ("Levels/LevelController1", 2, …)
// and its rule for a stored level number outside them.
#include <cstdint>
#include <string>

namespace game {

class LevelTemplates {
public:
    static constexpr const char* PREFIX = "Levels/LevelController";
    static constexpr const char* FOLDER = "Levels";

    // The resource path of the template numbered `number` (1 for the first).
    static std::string PathOf(int number);
    // How many templates there are: 1, 2, … up to the first number with no template file (or
    // template added in code). A gap ends the count, so every number counted has a template.
    static int Count();
    // The level index (template number - 1) that a stored index stands for: past the last
    // template it comes round to the first, below the first to the last, as a carousel would.
    // With no templates the index is kept as it is.
    static int Wrap(std::int64_t index, int count);
};

}  // namespace game
