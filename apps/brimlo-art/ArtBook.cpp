/*
 * Runs the drawing steps that fill a Book in a fixed order and checks the finished skeletons. A
 * mistake in the order or in a skeleton ends the program with a message.
 */
#include "ArtBook.h"

#include <cstdio>
#include <cstdlib>

namespace brimlo::art {

// Looks the name up without adding it, so a wrong order stops here instead of yielding an empty
// skeleton.
const Rig& Book::rig(const std::string& name) const {
    auto it = rigs.find(name);
    if (it == rigs.end()) {
        std::fprintf(stderr, "brimlo-art: the skeleton '%s' is used before it is made\n", name.c_str());
        std::abort();
    }
    return it->second;
}

void DrawEverything(Book& book) {
    DrawTiles(book);
    DrawBackdrops(book);
    DrawProps(book);
    DrawEffects(book);
    DrawCharacters(book);
    DrawDog(book);
    DrawInterface(book);
    DrawPlainShapes(book);
    DrawLobby(book);
    DrawPictures(book);  // after the characters and props: the pictures show them
    MakeSounds(book);
    // Runs last, when the steps above have added their skeletons.
    for (const auto& [name, rig] : book.rigs)
        for (const std::string& moment : rig.QuarterTurns()) {
            std::fprintf(stderr, "brimlo-art: skeleton %s, %s rests a quarter turn round\n", name.c_str(), moment.c_str());
            std::abort();
        }
}

}  // namespace brimlo::art
