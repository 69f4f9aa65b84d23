#pragma once
// The pictures of one skin's body parts, each drawn in the units of the bone that carries it.
#include "Canvas.h"
#include "CharacterLook.h"

namespace brimlo::art {

Canvas DrawHead(const CharacterLook& look);       // face, ears and nose (head bone)
Canvas DrawHairFront(const CharacterLook& look);  // hair and headwear over the face (head bone)
Canvas DrawHairBack(const CharacterLook& look);   // long hair, ponytails, hood backs (head bone)
Canvas DrawTorso(const CharacterLook& look, bool girl);
Canvas DrawArm(const CharacterLook& look);        // along +x from the shoulder
Canvas DrawHand(const CharacterLook& look);
Canvas DrawLeg(const CharacterLook& look);        // along +x from the hip, the shoe's toe towards +y
Canvas DrawBack(const CharacterLook& look);       // a cape or a tail behind everything (torso bone)
bool HasHairFront(const CharacterLook& look);
bool HasHairBack(const CharacterLook& look);

}  // namespace brimlo::art
