#pragma once
// The boy's and the girl's skeletons: one rig, every skin's pictures, every animation the game
// plays on them (CharacterMoves).
#include "ArtFiles.h"
#include "Rig.h"

namespace brimlo::art {

Rig BuildCharacterRig(ArtFiles& files, bool girl);
// The animations, shared by the boy and the girl.
void AddCharacterMoves(Rig& rig);

}  // namespace brimlo::art
