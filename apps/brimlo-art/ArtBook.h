#pragma once
// The table of contents of the generator: every part of the game's art, drawn in a fixed order
// into one book of files, with the skeletons kept by name for the pictures that pose them.
#include "ArtFiles.h"
#include "Rig.h"

#include <map>
#include <string>

namespace brimlo::art {

struct Book {
    ArtFiles files;
    std::map<std::string, Rig> rigs;  // "Boy", "Girl", "Dog", ...
    const Rig& rig(const std::string& name) const;
};

void DrawEverything(Book& book);

// The chapters, each in its own file.
void DrawTiles(Book& book);
void DrawBackdrops(Book& book);
void DrawProps(Book& book);
void DrawEffects(Book& book);
void DrawCharacters(Book& book);
void DrawDog(Book& book);
void DrawInterface(Book& book);
void DrawPlainShapes(Book& book);
void DrawLobby(Book& book);
void DrawPictures(Book& book);
void MakeSounds(Book& book);

}  // namespace brimlo::art
