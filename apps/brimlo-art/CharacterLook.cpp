/*
 * Builds the full list of costumes for the boy and for the girl, one entry per skin name. Each
 * public getter fills its own list on first use through AllLooks, which asks Styled for one look
 * at a time. Styled layers its settings: the struct defaults, then the girl's general changes,
 * then the branch matching the skin name. Later layers overwrite earlier ones, so whatever a
 * branch leaves unset still shows the value from the layers beneath.
 */
#include "CharacterLook.h"

namespace brimlo::art {
namespace {

Rgba H(const char* hex) { return Rgba::Hex(hex); }

// The costume of a title, the same idea for boy and girl; `girl` picks the girl's cut.
CharacterLook Styled(const std::string& skin, bool girl) {
    // Starts from the defaults in CharacterLook: short brown hair, green tee, blue trousers,
    // covered legs, no hat. A branch needs to list only what differs from these.
    CharacterLook l;
    l.skin = skin;
    // Runs before the skin branches so that they can override it. From here on bareLegs is true
    // for the girl, so a branch that puts her in trousers or tights has to set it back to false,
    // as Skin1 and Skin4 do.
    if (girl) {
        l.hairStyle = Hair::Ponytail;
        l.hair = H("#7A4426");
        l.bottom = Bottom::Skirt;
        l.bareLegs = true;
        l.shoes = H("#C2185B");
    }
    // Shared recipe for the single-colour skins; it writes straight into l, captured by reference,
    // and leaves hair alone. The main and dark colours swap roles by cut: for "Blue" the boy gets
    // #1E88E5 over #0D47A1 shorts with grey shoes, while the girl gets #1E88E5 for both dress and
    // skirt with #0D47A1 shoes.
    auto colourKid = [&](const char* title, Rgba main, Rgba dark, Rgba light) {
        l.title = title;
        l.shirt = main;
        l.sleeve = main;
        l.shirt2 = light;
        l.hatColor = main;
        if (girl) {
            l.top = Top::Dress;
            l.hat = Headwear::Bow;
            l.bottom = Bottom::Skirt;
            l.trousers = main;
            l.shoes = dark;
        } else {
            l.top = Top::Star;
            l.hat = Headwear::Cap;
            l.bottom = Bottom::Shorts;
            // Needed for the boy only, since the girl's bareLegs was already set above.
            l.bareLegs = true;
            l.trousers = dark;
            l.shoes = H("#37474F");
        }
    };
    // Names are matched exactly, including case. A name that fits no branch is no error: it comes
    // back with the default clothes and an empty title.
    if (skin == "default") {
        l.title = "Kid";
        if (girl) {
            l.top = Top::Dress;
            l.shirt = l.sleeve = H("#26A69A");
            l.trousers = H("#26A69A");
            l.hat = Headwear::Bow;
            l.hatColor = H("#FFCA28");
        } else {
            l.top = Top::Tee;
        }
    } else if (skin == "Skin1") {
        l.title = "Doge";
        l.hat = Headwear::DogHood;
        l.hatColor = H("#E39A43");
        l.top = Top::Belly;
        l.shirt = l.sleeve = H("#E39A43");
        l.shirt2 = H("#FFF1DC");
        // The hand has its own colour, separate from both sleeve and tone. Without this line the
        // default skin-coloured hand would stick out of the costume's sleeve.
        l.hand = H("#E39A43");
        l.bottom = Bottom::Trousers;
        l.bareLegs = false;
        l.trousers = H("#E39A43");
        l.shoes = H("#FFF1DC");
        l.back = Back::Tail;
        l.backColor = H("#E39A43");
        l.backColor2 = H("#FFF1DC");
        // Also replaces the ponytail the girl was given at the top, so both cuts end up with
        // hidden hair.
        l.hairStyle = Hair::Hidden;
    } else if (skin == "Skin2") {
        l.title = "Mummy";
        l.hat = Headwear::MummyWrap;
        l.hatColor = H("#EFE6CF");
        l.top = Top::Bandage;
        l.shirt = l.sleeve = H("#EFE6CF");
        l.shirt2 = H("#CDBF9E");
        l.hand = H("#EFE6CF");
        l.bottom = Bottom::Trousers;
        l.bareLegs = false;
        l.trousers = H("#EFE6CF");
        l.trousers2 = H("#CDBF9E");
        l.bandagedLimbs = true;
        l.shoes = H("#A1887F");
        l.hairStyle = Hair::Hidden;
    } else if (skin == "Skin3") {
        l.title = "Pumpkin";
        l.hat = Headwear::Pumpkin;
        l.hatColor = H("#F57C00");
        l.top = Top::Leaves;
        l.shirt = l.sleeve = H("#F57C00");
        l.shirt2 = H("#558B2F");
        l.trousers = H("#33691E");
        l.shoes = H("#3E2723");
        l.hairStyle = Hair::Hidden;
        if (girl) l.bottom = Bottom::Skirt;
    } else if (skin == "Skin4") {
        l.title = "Jason";
        l.hat = Headwear::HockeyMask;
        l.hatColor = H("#F5F0E6");
        l.top = Top::Hockey;
        l.shirt = l.sleeve = H("#8E1B1B");
        l.shirt2 = H("#212121");
        l.trousers = H("#263238");
        l.bottom = girl ? Bottom::Tights : Bottom::Trousers;
        l.bareLegs = false;
        l.shoes = H("#212121");
        l.hairStyle = girl ? Hair::Bob : Hair::Spiky;
        l.hair = H("#3E2723");
    } else if (skin == "Skin5") {
        colourKid("Blue", H("#1E88E5"), H("#0D47A1"), H("#BBDEFB"));
    } else if (skin == "Skin6") {
        l.title = "Dracula";
        l.face = Face::Pale;
        l.tone = H("#EDE4F2");
        l.hand = H("#EDE4F2");
        l.hairStyle = Hair::Slick;
        l.hair = H("#1A1A2E");
        l.top = Top::Vest;
        // Shirt and sleeve are set apart here, unlike in most branches, because the white shirt
        // goes with dark sleeves.
        l.shirt = H("#FFFFFF");
        l.shirt2 = H("#B71C1C");
        l.sleeve = H("#1A1A2E");
        l.trousers = H("#1A1A2E");
        l.bottom = girl ? Bottom::Skirt : Bottom::Trousers;
        l.bareLegs = girl;
        l.shoes = H("#111111");
        l.back = Back::Cape;
        l.backColor = H("#1A1A2E");
        l.backColor2 = H("#C62828");
        // Has to come after the slick style set above for both, which it replaces for the girl;
        // the dark hair colour is kept.
        if (girl) l.hairStyle = Hair::Long;
    } else if (skin == "Skin7") {
        l.title = "Frankenstein";
        l.face = Face::Stitches;
        l.tone = H("#9CCC65");
        l.hand = H("#9CCC65");
        l.hairStyle = Hair::FlatTop;
        l.hair = H("#1B1B1B");
        l.hat = Headwear::Bolts;
        l.top = Top::Suit;
        l.shirt = l.sleeve = H("#4E5B31");
        l.shirt2 = H("#2F3A1C");
        l.trousers = H("#546E7A");
        l.bottom = girl ? Bottom::Skirt : Bottom::Trousers;
        l.bareLegs = girl;
        l.shoes = H("#212121");
        if (girl) l.hairStyle = Hair::Bob;
    } else if (skin == "Skin8") {
        l.title = "Penguin";
        l.hat = Headwear::PenguinHood;
        l.hatColor = H("#263238");
        l.top = Top::Belly;
        l.shirt = l.sleeve = H("#263238");
        l.shirt2 = H("#FFFFFF");
        l.hand = H("#263238");
        l.trousers = H("#263238");
        l.bottom = Bottom::Trousers;
        l.bareLegs = false;
        l.shoes = H("#FFA000");
        l.hairStyle = Hair::Hidden;
    } else if (skin == "Skin9") {
        l.title = "RainBow";
        l.hairStyle = Hair::Rainbow;
        l.top = Top::Rainbow;
        l.shirt = H("#E53935");
        l.sleeve = H("#8E24AA");
        l.trousers = H("#FFFFFF");
        l.shoes = H("#8E24AA");
        // The girl's skirt takes the sleeve's purple in place of the white just assigned, which
        // stays for the boy's trousers.
        if (girl) {
            l.bottom = Bottom::Skirt;
            l.trousers = H("#8E24AA");
        }
    } else if (skin == "Skin10") {
        l.title = "Elf";
        l.face = Face::PointyEars;
        l.hat = Headwear::ElfHat;
        l.hatColor = H("#2E7D32");
        l.top = Top::Tunic;
        l.shirt = l.sleeve = H("#2E7D32");
        l.shirt2 = H("#FBC02D");
        l.bottom = Bottom::Tights;
        l.bareLegs = false;
        l.trousers = H("#C62828");
        l.trousers2 = H("#FFFFFF");
        l.shoes = H("#2E7D32");
        l.hair = girl ? H("#F9A825") : H("#A0522D");
    } else if (skin == "Skin11") {
        l.title = "Rudolph";
        l.face = Face::RedNose;
        l.hat = Headwear::Antlers;
        l.hatColor = H("#8D6E63");
        l.top = Top::Sweater;
        l.shirt = l.sleeve = H("#8D5A3B");
        l.shirt2 = H("#FFFFFF");
        l.trousers = H("#5D4037");
        // bareLegs is left as it was: false by default for the boy in trousers, true from the
        // girl's general changes for her skirt.
        l.bottom = girl ? Bottom::Skirt : Bottom::Trousers;
        l.shoes = H("#3E2723");
    } else if (skin == "Skin12") {
        l.title = "Santa";
        l.hat = Headwear::SantaHat;
        l.hatColor = H("#D32F2F");
        l.top = Top::Suit;
        l.shirt = l.sleeve = H("#D32F2F");
        l.shirt2 = H("#FFFFFF");
        l.trousers = H("#D32F2F");
        l.trousers2 = H("#FFFFFF");
        l.bottom = girl ? Bottom::Skirt : Bottom::Trousers;
        l.bareLegs = girl;
        l.shoes = H("#212121");
        l.hair = girl ? H("#F5F5F5") : H("#6B3F22");
    } else if (skin == "Skin13") {
        colourKid("Red", H("#E53935"), H("#8E1B1B"), H("#FFCDD2"));
    } else if (skin == "Skin14") {
        colourKid("Yellow", H("#FDD835"), H("#F57F17"), H("#FFF9C4"));
    } else if (skin == "Skin15") {
        colourKid("Purple", H("#8E24AA"), H("#4A148C"), H("#E1BEE7"));
    } else if (skin == "Skin16") {
        colourKid("Pink", H("#F06292"), H("#AD1457"), H("#FCE4EC"));
    } else if (skin == "Skin17") {
        l.title = "Skull";
        l.face = Face::Skull;
        l.hat = Headwear::SkullHood;
        l.hatColor = H("#212121");
        l.top = Top::Ribs;
        l.shirt = l.sleeve = H("#212121");
        l.shirt2 = H("#F5F5F5");
        // The hands take the light colour of shirt2 rather than the dark sleeve colour, unlike the
        // animal costumes, whose hands match their sleeves.
        l.hand = H("#F5F5F5");
        l.trousers = H("#212121");
        l.bottom = Bottom::Trousers;
        l.bareLegs = false;
        l.bonyLimbs = true;
        l.shoes = H("#F5F5F5");
        l.hairStyle = Hair::Hidden;
    } else if (skin == "Football_Skin1") {
        l.title = "Football kit";
        l.top = Top::Jersey;
        l.shirt = l.sleeve = H("#1E88E5");
        l.shirt2 = H("#FFFFFF");
        l.hat = Headwear::Sweatband;
        l.hatColor = H("#FFFFFF");
        l.bottom = Bottom::Shorts;
        l.bareLegs = true;
        l.trousers = H("#FFFFFF");
        l.trousers2 = H("#1E88E5");
        l.shoes = H("#212121");
        l.hairStyle = girl ? Hair::Ponytail : Hair::Spiky;
    }
    return l;
}

std::vector<CharacterLook> AllLooks(bool girl) {
    // With "default" at index 0, "Skin1" to "Skin17" sit at the index equal to their number and
    // "Football_Skin1" comes last at 18, 19 looks in all.
    std::vector<CharacterLook> out{Styled("default", girl)};
    // The upper bound goes together with the branches in Styled. Raising it without adding a
    // branch would add an untitled look in default clothes; adding a branch alone would leave the
    // new skin out of both lists.
    for (int i = 1; i <= 17; ++i) out.push_back(Styled("Skin" + std::to_string(i), girl));
    out.push_back(Styled("Football_Skin1", girl));
    return out;
}

}  // namespace

const std::vector<CharacterLook>& BoyLooks() {
    // Built once, on the first call, and kept until the program ends, so callers may hold on to
    // the reference. C++ guarantees that concurrent first calls still construct it only once.
    static const std::vector<CharacterLook> looks = AllLooks(false);
    return looks;
}

const std::vector<CharacterLook>& GirlLooks() {
    // A separate list from the boy's, with the same names in the same order, so one index means
    // the same skin in both.
    static const std::vector<CharacterLook> looks = AllLooks(true);
    return looks;
}

}  // namespace brimlo::art
