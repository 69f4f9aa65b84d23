/*
 * Builds the boy's and the girl's skeletons and puts both in the book. Bones come first, then the
 * slots that hang on them, then the pictures: a shared set in the default skin, then a set for
 * each look, and the moves last. A slot starts on a picture name and the attachments give that
 * name a drawing within a skin, so slot, name and skin must agree between the steps.
 */
#include "CharacterRig.h"

#include "ArtBook.h"
#include "CharacterBody.h"
#include "CharacterFace.h"
#include "CharacterLook.h"
#include "CharacterParts.h"

namespace brimlo::art {

using namespace body;

// A parent bone is added before its children, and a child's position is measured from its parent.
// The hands sit at kArmLength along the arm's own x axis, the direction DrawArm draws in, so
// turning an arm carries the hand, and on the right side also the paper bone.
Rig BuildCharacterRig(ArtFiles& files, bool girl) {
    Rig rig;
    rig.AddBone("root", "", {0.0f, 0.0f});
    rig.AddBone("hips", "root", kHips);
    rig.AddBone("torso", "hips", {0.0f, 0.0f});
    rig.AddBone("head", "torso", kHead);
    rig.AddBone("halo", "head", {0.06f, 1.02f});
    rig.AddBone("armL", "torso", kShoulderBack, kArmBack);
    rig.AddBone("handL", "armL", {kArmLength, 0.0f});
    rig.AddBone("armR", "torso", kShoulderFront, kArmFront);
    rig.AddBone("handR", "armR", {kArmLength, 0.0f});
    rig.AddBone("paper", "handR", {0.05f, 0.06f});
    rig.AddBone("legL", "hips", kHipBack, kLegBack);
    rig.AddBone("legR", "hips", kHipFront, kLegFront);
    rig.AddBone("bubble", "root", {0.66f, 2.42f});
    rig.AddBone("ball", "root", {0.62f, 0.2f});

    const Rgba behind = Rgba::Hex("#D9D2E4");  // the far limbs a shade darker
    // The slots run from the rearmost picture to the foremost: cape or tail, long hair, far limbs,
    // near leg, torso, head and face, near arm. The paper comes between the near arm and hand, so
    // the fingers close over it.
    rig.AddSlot("back", "torso", "back");
    rig.AddSlot("hairBack", "head", "hairBack");
    rig.AddSlot("armBack", "armL", "arm", behind);
    rig.AddSlot("handBack", "handL", "hand", behind);
    rig.AddSlot("legBack", "legL", "leg", behind);
    rig.AddSlot("legFront", "legR", "leg");
    rig.AddSlot("torso", "torso", "torso");
    rig.AddSlot("head", "head", "head");
    rig.AddSlot("eyes", "head", "eyes");
    rig.AddSlot("brows", "head", "brows");
    rig.AddSlot("mouth", "head", "mouth_smile");
    rig.AddSlot("fx", "head", "");
    rig.AddSlot("hairFront", "head", "hairFront");
    rig.AddSlot("stars", "halo", "");
    rig.AddSlot("armFront", "armR", "arm");
    rig.AddSlot("paper", "paper", "");
    rig.AddSlot("handFront", "handR", "hand");
    rig.AddSlot("ball", "ball", "");
    rig.AddSlot("bubble", "bubble", "");
    rig.AddSlot("bubbleIcon", "bubble", "");

    // What every skin shares lives in the default skin.
    const std::string shared = "chars/face/";
    // The slot is not part of the path, so two pictures with the same name in different sets would
    // end up on one path.
    for (const auto& [slot, pictures] : {std::pair{"eyes", DrawEyes()}, std::pair{"brows", DrawBrows()}, std::pair{"mouth", DrawMouths()},
                                         std::pair{"fx", DrawFaceFx()}, std::pair{"bubbleIcon", DrawBubbleIcons()}})
        for (const NamedPicture& p : pictures) rig.Attach(files, "default", slot, p.name, shared + p.name, p.picture);
    rig.Attach(files, "default", "stars", "stars", shared + "stars", DrawDizzyStars());
    rig.Attach(files, "default", "bubble", "bubble", shared + "bubble", DrawBubble());
    rig.Attach(files, "default", "paper", "roll", shared + "roll", DrawHeldRoll());
    rig.Attach(files, "default", "ball", "ball", shared + "ball", DrawHeldBall());

    const std::string who = girl ? "Girl" : "Boy";
    for (const CharacterLook& look : girl ? GirlLooks() : BoyLooks()) {
        const std::string skin = look.skin;
        const std::string base = "chars/" + who + "/" + skin + "/";
        // For the boy's Skin5 the arm's path is chars/Boy/Skin5/arm.
        auto attach = [&](const char* slot, const char* name, const Canvas& picture) { rig.Attach(files, skin, slot, name, base + name, picture); };
        // A look without a back still gets an entry for it, because the slot starts on the name
        // "back" in any skin. The two hair slots follow the same rule.
        if (look.back != Back::None)
            attach("back", "back", DrawBack(look));
        else
            rig.AttachNothing(skin, "back", "back");
        if (HasHairBack(look))
            attach("hairBack", "hairBack", DrawHairBack(look));
        else
            rig.AttachNothing(skin, "hairBack", "hairBack");
        if (HasHairFront(look))
            attach("hairFront", "hairFront", DrawHairFront(look));
        else
            rig.AttachNothing(skin, "hairFront", "hairFront");
        attach("head", "head", DrawHead(look));
        attach("torso", "torso", DrawTorso(look, girl));
        // Each limb is drawn once and attached to two slots under one name and path. The far one
        // differs only by the tint on its slot.
        const Canvas arm = DrawArm(look), hand = DrawHand(look), leg = DrawLeg(look);
        attach("armBack", "arm", arm);
        attach("armFront", "arm", arm);
        attach("handBack", "hand", hand);
        attach("handFront", "hand", hand);
        attach("legBack", "leg", leg);
        attach("legFront", "leg", leg);
    }
    // What the thrower holds is what it throws: a football in the Football kit, a bee in the Dog
    // theme's Skull costume (the props are drawn before the characters).
    auto held = [&](const std::string& prop, float scale) {
        // The canvas is 0.44 by 0.4 units around the origin of the paper bone, so the prop's scale
        // has to keep it within that.
        Canvas c = Canvas::Covering({{-0.22f, -0.2f}, {0.22f, 0.2f}}, kPixelsPerUnit);
        c.Draw(files.Sprite(prop), Place({0.0f, 0.0f}, 0.0f, glm::vec2(scale)));
        return c;
    };
    // These take the slot and name of the default skin's roll, so a move that shows "roll" needs
    // no special case for the two skins.
    rig.Attach(files, "Football_Skin1", "paper", "roll", shared + "held_ball", held("props/Football", 0.34f));
    rig.Attach(files, "Skin17", "paper", "roll", shared + "held_bee", held("props/Bee", 0.3f));
    rig.AllowQuarterTurns("ball");
    AddCharacterMoves(rig);
    return rig;
}

void DrawCharacters(Book& book) {
    for (bool girl : {false, true}) {
        Rig rig = BuildCharacterRig(book.files, girl);
        const std::string name = girl ? "Girl" : "Boy";
        // The text is made before the rig is moved into the book, since the move leaves nothing
        // dependable to write out.
        book.files.AddText("skeletons/" + name + ".json", rig.ToJson());
        book.rigs.emplace(name, std::move(rig));
    }
}

}  // namespace brimlo::art
