#pragma once
// What a character wears in one skin: skin tone, hair, clothes, headwear and extras. The skins
// are named as the game names them ("default", "Skin1" to "Skin17", "Football_Skin1") and styled
// after their shop titles (Skin1 "Doge", Skin2 "Mummy", ...).
#include "Rgba.h"

#include <string>
#include <vector>

namespace brimlo::art {

enum class Hair { Short, Spiky, Slick, FlatTop, Ponytail, Pigtails, Bob, Long, Rainbow, Hidden };
enum class Headwear { None, Cap, Bow, SantaHat, ElfHat, Antlers, DogHood, PenguinHood, MummyWrap, Pumpkin, HockeyMask, Bolts, SkullHood, Sweatband };
enum class Top { Tee, Star, Stripes, Rainbow, Belly, Suit, Bandage, Ribs, Jersey, Vest, Tunic, Sweater, Hockey, Leaves, Dress };
enum class Bottom { Shorts, Trousers, Skirt, Tights };
enum class Back { None, Cape, Tail };
enum class Face { Plain, Skull, Stitches, RedNose, PointyEars, Pale };

struct CharacterLook {
    std::string skin;   // the skin name in the skeleton
    std::string title;  // the shop title it is styled after
    Rgba tone = Rgba::Hex("#FAC9A1");
    Rgba hair = Rgba::Hex("#6B3F22");
    Hair hairStyle = Hair::Short;
    Headwear hat = Headwear::None;
    Rgba hatColor = Rgba::Hex("#E53935");
    Top top = Top::Tee;
    Rgba shirt = Rgba::Hex("#43A047"), shirt2 = Rgba::Hex("#FFFFFF");
    Rgba sleeve = Rgba::Hex("#43A047");
    Rgba hand = Rgba::Hex("#FAC9A1");
    Bottom bottom = Bottom::Trousers;
    Rgba trousers = Rgba::Hex("#3F6FB5"), trousers2 = Rgba::Hex("#FFFFFF");
    Rgba shoes = Rgba::Hex("#5D4037");
    bool bareLegs = false;  // shorts and skirts show the legs
    bool bandagedLimbs = false, bonyLimbs = false;
    Back back = Back::None;
    Rgba backColor = Rgba::Hex("#1B1B2F"), backColor2 = Rgba::Hex("#C62828");
    Face face = Face::Plain;
};

// Every skin of the boy or of the girl, "default" first.
const std::vector<CharacterLook>& BoyLooks();
const std::vector<CharacterLook>& GirlLooks();

}  // namespace brimlo::art
