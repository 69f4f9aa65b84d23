// The dog: a sitting puppy facing right, for the end-of-level panel of the Dog theme ("Resuilt
// Win", "Resuilt Lose", "None") and, with the receiver's animations, for levels that want a dog
// to catch the roll. Its skins are the character skin names, all wearing the same coat, so a
// theme character controller on a dog finds the skin it asks for.
#include "ArtBook.h"
#include "CharacterFace.h"
#include "CharacterLook.h"
#include "Ink.h"

#include <optional>

namespace brimlo::art {
namespace {

constexpr float kPpu = 128.0f;
const Rgba kCoat = Rgba::Hex("#E8A24B");
const Rgba kCream = Rgba::Hex("#FFF1DC");
const Rgba kDark = Rgba::Hex("#2E2142");

// Widths are in units, so the 0.03 line is just under 4 pixels at kPpu. Settings not named here
// keep Ink's defaults.
Ink DogInk() {
    Ink i;
    i.width = 0.03f;
    i.rim = 0.05f;
    return i;
}

// The box is measured in the units of the bone that carries the picture, with the bone at (0, 0).
// It has to leave room for the outline around the shape.
Canvas Pic(Box2 b) { return Canvas::Covering(b, kPpu); }

// The collar is a tilted bar cut to the body grown by 0.03, so it follows the neck and stands out
// slightly from the coat.
Canvas Body() {
    Canvas c = Pic({{-0.62f, -0.5f}, {0.5f, 0.55f}});
    // The smooth union melts belly and chest into one outline, with no crease where the two
    // ellipses meet.
    const Shape body = SmoothUnion(Ellipse({-0.05f, -0.05f}, {0.42f, 0.4f}), Ellipse({0.12f, 0.2f}, {0.26f, 0.3f}), 0.1f);
    DrawPart(c, body, kCoat, DogInk());
    // Cutting the patch to the body keeps the cream inside the coat's edge. The haunch, leg and
    // head do the same with theirs.
    c.Fill(Intersect(body, Ellipse({0.16f, 0.05f}, {0.2f, 0.32f})), kCream);
    // The collar and its tag.
    DrawPart(c, Intersect(Grow(body, 0.03f), Turned(RoundBox({0.14f, 0.38f}, {0.3f, 0.05f}), {0.14f, 0.38f}, -20.0f)), Rgba::Hex("#E53935"), DogInk());
    DrawPart(c, Circle({0.25f, 0.26f}, 0.06f), Rgba::Hex("#FFCA28"), DogInk());
    return c;
}

Canvas Haunch() {
    Canvas c = Pic({{-0.35f, -0.3f}, {0.4f, 0.3f}});
    const Shape leg = Union({Ellipse({0.0f, 0.02f}, {0.26f, 0.22f}), Ellipse({0.16f, -0.16f}, {0.2f, 0.08f})});
    DrawPart(c, leg, kCoat, DogInk());
    c.Fill(Intersect(leg, Ellipse({0.26f, -0.17f}, {0.1f, 0.07f})), kCream);
    return c;
}

// Drawn lying along +x from the joint at the origin, with the paw raised towards +y. The leg bones
// turn it by about -90 degrees, which sends +x downwards and +y to the right, so the paw points
// the way the dog faces.
Canvas Leg() {
    Canvas c = Pic({{-0.12f, -0.14f}, {0.5f, 0.2f}});
    const Shape leg = Union({Capsule({0.0f, 0.0f}, {0.36f, 0.0f}, 0.075f), Ellipse({0.38f, 0.05f}, {0.07f, 0.1f})});
    DrawPart(c, leg, kCoat, DogInk());
    c.Fill(Intersect(leg, RoundBox({0.38f, 0.04f}, {0.08f, 0.2f})), kCream);
    return c;
}

Canvas Head() {
    Canvas c = Pic({{-0.5f, -0.42f}, {0.68f, 0.45f}});
    const Shape skull = Ellipse({0.0f, 0.02f}, {0.4f, 0.36f});
    const Shape muzzle = Ellipse({0.3f, -0.1f}, {0.26f, 0.18f});
    const Shape head = SmoothUnion(skull, muzzle, 0.08f);
    DrawPart(c, head, kCoat, DogInk());
    c.Fill(Intersect(head, Union({Ellipse({0.3f, -0.14f}, {0.26f, 0.16f}), Ellipse({0.05f, -0.2f}, {0.18f, 0.14f})})), kCream);
    // The nose comes after the cream so that it lies on top. It reaches x = 0.605, past the
    // muzzle's end at 0.56, which is why the canvas extends further on the right.
    DrawPart(c, Ellipse({0.53f, -0.02f}, {0.075f, 0.06f}), kDark, DogInk().Flat());
    c.Fill(Circle({0.51f, 0.0f}, 0.02f), Rgba{1, 1, 1, 0.8f});
    c.Fill(Circle({-0.05f, -0.12f}, 0.06f), Rgba::Hex("#FF6F61").WithAlpha(0.3f));
    // Eyebrow dots, as some puppies have.
    c.Fill(Ellipse({0.0f, 0.2f}, {0.05f, 0.03f}), kCream);
    c.Fill(Ellipse({0.24f, 0.2f}, {0.05f, 0.03f}), kCream);
    return c;
}

// The base lies at the origin and the tip points up, so turning the ear bone folds the ear from
// its root. The far ear differs only in its darker coat.
Canvas Ear(bool front) {
    Canvas c = Pic({{-0.2f, -0.2f}, {0.2f, 0.45f}});
    // Growing the triangle by 0.05 rounds its corners and lifts the tip from 0.34 to about 0.39,
    // still below the canvas top at 0.45.
    const Shape ear = Grow(Polygon({{-0.1f, 0.0f}, {0.1f, 0.0f}, {0.02f, 0.34f}}), 0.05f);
    DrawPart(c, ear, front ? kCoat : kCoat.Darker(0.12f), DogInk());
    c.Fill(Grow(Polygon({{-0.04f, 0.04f}, {0.06f, 0.04f}, {0.02f, 0.24f}}), 0.02f), Rgba::Hex("#F7C6A8"));
    return c;
}

// The root of the tail is at the origin, so the wag swings it from where it joins the body.
Canvas Tail() {
    Canvas c = Pic({{-0.1f, -0.15f}, {0.5f, 0.5f}});
    const Shape tail = Union({Curve({0.0f, 0.0f}, {0.32f, -0.02f}, {0.3f, 0.32f}, 0.13f), Circle({0.3f, 0.32f}, 0.07f)});
    DrawPart(c, tail, kCoat, DogInk());
    c.Fill(Circle({0.3f, 0.34f}, 0.06f), kCream);
    return c;
}

// The pictures are drawn around the head bone's origin, so they fit onto Head without an offset.
// DrawDog picks the slot from the name, so a new picture must be named to suit: "mouth" at the
// front for a mouth, or anything else for the eyes, with "tears" set apart.
std::vector<NamedPicture> DogFaces() {
    std::vector<NamedPicture> out;
    const Ink ink = DogInk().Flat().Scaled(0.8f);
    const glm::vec2 eyes[2] = {{0.02f, 0.08f}, {0.24f, 0.08f}};
    auto face = [&](const std::string& name, Box2 box, auto&& draw) {
        Canvas c = Pic(box);
        draw(c);
        out.push_back({name, std::move(c)});
    };
    const Box2 eyeBox{{-0.12f, -0.05f}, {0.38f, 0.22f}};
    face("eyes", eyeBox, [&](Canvas& c) {
        for (glm::vec2 e : eyes) {
            c.Fill(Ellipse(e, {0.055f, 0.07f}), kDark);
            c.Fill(Circle(e + glm::vec2(-0.015f, 0.025f), 0.02f), Rgba::Hex("#FFFFFF"));
        }
    });
    face("eyes_happy", eyeBox, [&](Canvas& c) {
        // Angles from 20 to 160 degrees give the upper part of a circle, an eye arched upwards.
        // The blink uses 200 to 340, the lower part, and so curves the other way.
        for (glm::vec2 e : eyes) c.Fill(Arc(e + glm::vec2(0.0f, -0.03f), 0.055f, 20.0f, 160.0f, 0.03f), kDark);
    });
    face("eyes_blink", eyeBox, [&](Canvas& c) {
        for (glm::vec2 e : eyes) c.Fill(Arc(e + glm::vec2(0.0f, 0.03f), 0.055f, 200.0f, 340.0f, 0.026f), kDark);
    });
    face("eyes_sad", eyeBox, [&](Canvas& c) {
        for (glm::vec2 e : eyes) {
            // The box ends level with the eye's centre, so only the lower half of the eye is left,
            // as under a heavy lid.
            c.Fill(Intersect(Ellipse(e, {0.055f, 0.07f}), RoundBox(e + glm::vec2(0.0f, -0.08f), {0.1f, 0.08f})), kDark);
            const float s = e.x < 0.1f ? 1.0f : -1.0f;
            c.Fill(Capsule(e + glm::vec2(-0.06f, 0.04f * s + 0.06f), e + glm::vec2(0.06f, 0.06f - 0.04f * s), 0.014f), kDark);
        }
    });
    const Box2 mouthBox{{0.1f, -0.42f}, {0.6f, -0.08f}};
    face("mouth_smile", mouthBox, [&](Canvas& c) {
        // The two arcs are centred 0.06 on either side of x = 0.42 with a radius of 0.06, so they
        // nearly touch there and read as a rounded w.
        c.Fill(Arc({0.36f, -0.2f}, 0.06f, 200.0f, 340.0f, 0.022f), kDark);
        c.Fill(Arc({0.48f, -0.2f}, 0.06f, 200.0f, 340.0f, 0.022f), kDark);
    });
    face("mouth_tongue", mouthBox, [&](Canvas& c) {
        // The box stops at the circle's centre, leaving a half circle with a flat top for the open
        // mouth.
        const Shape open = Intersect(Circle({0.42f, -0.18f}, 0.1f), RoundBox({0.42f, -0.3f}, {0.2f, 0.12f}));
        DrawOutline(c, open, ink);
        c.Fill(open, Rgba::Hex("#8E2A3B"));
        // The tongue reaches down to y = -0.38, 0.1 below the mouth's lower edge at -0.28, so it
        // hangs out.
        const Shape tongue = Ellipse({0.43f, -0.3f}, {0.055f, 0.08f});
        DrawOutline(c, tongue, ink);
        c.Fill(tongue, Rgba::Hex("#F47C8A"));
        c.Fill(Capsule({0.43f, -0.26f}, {0.43f, -0.34f}, 0.006f), Rgba::Hex("#C2185B"));
    });
    face("mouth_sad", mouthBox, [&](Canvas& c) { c.Fill(Arc({0.42f, -0.3f}, 0.07f, 35.0f, 145.0f, 0.022f), kDark); });
    face("mouth_o", mouthBox, [&](Canvas& c) {
        DrawOutline(c, Ellipse({0.42f, -0.24f}, {0.04f, 0.05f}), ink);
        c.Fill(Ellipse({0.42f, -0.24f}, {0.04f, 0.05f}), Rgba::Hex("#8E2A3B"));
    });
    face("tears", {{-0.2f, -0.45f}, {0.45f, 0.1f}}, [&](Canvas& c) {
        for (glm::vec2 e : eyes) {
            // Each stream starts just under its eye and widens on the way down, from 0.025 to
            // 0.04.
            const Shape stream = Tapered(e + glm::vec2(0.0f, -0.06f), 0.025f, e + glm::vec2(-0.02f, -0.36f), 0.04f);
            DrawOutline(c, stream, ink);
            c.Fill(stream, Rgba::Hex("#6EC6FF"));
        }
    });
    return out;
}

// Adds the animations by name to a rig that already has its bones, slots and pictures. Times are
// in seconds from the start of the animation, and the bone, slot and picture names must match
// those in DrawDog.
void DogMoves(Rig& rig) {
    auto face = [](RigAnimation& a, float t, const char* eyes, const char* mouth) {
        a.Show("eyes", {{t, std::string(eyes)}});
        a.Show("mouth", {{t, std::string(mouth)}});
    };
    // The tail swings about 10 degrees above its rest, so the amplitude of 15 in "Idle" takes it
    // from -5 to 25.
    auto wag = [](RigAnimation& a, float period, float amplitude) { a.Sway("tail", 10.0f, amplitude, period); };
    {
        RigAnimation& a = rig.Animation("Idle", 2.0f);
        // The first and last keys are equal here and for the head, so the loop closes without a
        // jump. The tail fits four whole swings of 0.5 s into the 2 s.
        a.Scale("body", {{0.0f, {1.0f, 1.0f}}, {1.0f, {1.02f, 1.03f}}, {2.0f, {1.0f, 1.0f}}});
        a.Rotate("head", {{0.0f, 0.0f}, {0.8f, 8.0f}, {1.4f, 8.0f}, {2.0f, 0.0f}});
        wag(a, 0.5f, 15.0f);
        a.Sway("earF", 0.0f, 4.0f, 2.0f);
        face(a, 0.0f, "eyes", "mouth_smile");
        // Follows the key set at 0 by the face helper: the eyes close at 1.5 s and open again 0.12
        // s later.
        a.Show("eyes", {{1.5f, std::string("eyes_blink")}, {1.62f, std::string("eyes")}});
    }
    // Both names get the same keys, so either one can be asked for.
    for (const char* name : {"Resuilt Win", "Happy"}) {
        RigAnimation& a = rig.Animation(name, 0.8f);
        a.Move("root", {{0.0f, {0.0f, 0.0f}}, {0.25f, {0.0f, 0.3f}}}, Ease::Out);
        // The hop is split in two because rising and falling ease differently. The fall starts at
        // 0.251 s, just after the rise ends at 0.25 s and at the same height of 0.3, so the key
        // times keep increasing and the dog does not jump.
        a.Move("root", {{0.251f, {0.0f, 0.3f}}, {0.5f, {0.0f, 0.0f}}}, Ease::In);
        // The body is squashed before the leap, stretched in the air, and flattened most at 0.58
        // s, just after landing at 0.5 s. It ends in the squash it began with, ready to loop.
        a.Scale("body", {{0.0f, {1.06f, 0.94f}}, {0.15f, {0.96f, 1.05f}}, {0.5f, {1.0f, 1.0f}}, {0.58f, {1.08f, 0.92f}}, {0.8f, {1.06f, 0.94f}}});
        // Angles are added to the bone's resting angle. At 50 the near leg goes from -89.4 to
        // -39.4, reaching forwards, while the far leg goes less far, from -90.6 to -55.6, so the
        // two stay apart.
        a.Rotate("legF", {{0.0f, 0.0f}, {0.25f, 50.0f}, {0.5f, 0.0f}});
        a.Rotate("legF2", {{0.0f, 0.0f}, {0.25f, 35.0f}, {0.5f, 0.0f}});
        a.Rotate("head", {{0.0f, 0.0f}, {0.25f, 12.0f}, {0.5f, 0.0f}, {0.8f, 0.0f}});
        a.Rotate("earF", {{0.0f, 0.0f}, {0.25f, -25.0f}, {0.5f, 10.0f}, {0.8f, 0.0f}});
        a.Rotate("earB", {{0.0f, 0.0f}, {0.25f, -20.0f}, {0.5f, 12.0f}, {0.8f, 0.0f}});
        wag(a, 0.2f, 28.0f);
        face(a, 0.0f, "eyes_happy", "mouth_tongue");
    }
    for (const char* name : {"Resuilt Lose", "Lose"}) {
        // This changes one key: the head ends at -16 degrees in "Lose" and at -18 in "Resuilt
        // Lose".
        const bool once = std::string(name) == "Lose";
        RigAnimation& a = rig.Animation(name, 2.0f);
        a.Rotate("head", {{0.0f, 0.0f}, {0.5f, -18.0f}, {1.2f, -14.0f}, {2.0f, once ? -16.0f : -18.0f}});
        a.Rotate("earF", {{0.0f, 0.0f}, {0.5f, -60.0f}});
        a.Rotate("earB", {{0.0f, 0.0f}, {0.5f, -55.0f}});
        a.Rotate("tail", {{0.0f, 0.0f}, {0.5f, -70.0f}});
        a.Scale("body", {{0.0f, {1.0f, 1.0f}}, {0.5f, {1.04f, 0.95f}}, {1.2f, {1.03f, 0.97f}}, {2.0f, {1.04f, 0.95f}}});
        face(a, 0.0f, "eyes_sad", "mouth_sad");
        // The tears start at 0.6 s, after the head and ears have dropped at 0.5 s.
        a.Show("fx", {{0.6f, std::string("tears")}});
    }
    {
        RigAnimation& a = rig.Animation("Hurt cry", 1.0f);
        a.Sway("body", 0.0f, 3.0f, 0.25f);
        a.Rotate("head", {{0.0f, 16.0f}, {0.5f, 12.0f}, {1.0f, 16.0f}});
        // Equal keys at both ends hold the ears and tail down for the whole second. They use the
        // angles that the losing animations only reach after half a second.
        a.Rotate("earF", {{0.0f, -60.0f}, {1.0f, -60.0f}});
        a.Rotate("earB", {{0.0f, -55.0f}, {1.0f, -55.0f}});
        a.Rotate("tail", {{0.0f, -70.0f}, {1.0f, -70.0f}});
        face(a, 0.0f, "eyes_blink", "mouth_o");
        a.Show("fx", {{0.0f, std::string("tears")}});
    }
    {
        RigAnimation& a = rig.Animation("Idle Popup", 4.0f);
        // The empty value at 4 s clears the slot, so the bubble and its icon are gone when the
        // animation ends.
        a.Show("bubble", {{0.0f, std::string("bubble")}, {4.0f, std::nullopt}});
        a.Show("bubbleIcon", {{0.0f, std::string("icon_paper")}, {4.0f, std::nullopt}});
        a.Scale("bubble", {{0.0f, {0.0f, 0.0f}}, {0.28f, {1.0f, 1.0f}}}, Ease::Pop);
        // The bubble pops open in the first 0.28 s and shrinks away in the last 0.18 s, reaching
        // zero size just as its slots are cleared. Both pictures hang on this bone, so the icon
        // scales along.
        a.Scale("bubble", {{3.82f, {1.0f, 1.0f}}, {4.0f, {0.0f, 0.0f}}}, Ease::In);
        a.Sway("bubble", 0.0f, 6.0f, 1.0f);
        a.Rotate("head", {{0.0f, 0.0f}, {0.3f, 14.0f}, {4.0f, 14.0f}});
        a.Bob("root", {0.0f, 0.03f}, 0.5f, 0.0f, {0.0f, 0.03f});
        wag(a, 0.3f, 22.0f);
        face(a, 0.0f, "eyes", "mouth_tongue");
    }
    {
        RigAnimation& a = rig.Animation("Waiting", 2.0f);
        // The head stays between -6 and -10 degrees and returns to its first angle, so the
        // drooping look can loop.
        a.Rotate("head", {{0.0f, -6.0f}, {1.0f, -10.0f}, {2.0f, -6.0f}});
        a.Scale("body", {{0.0f, {1.0f, 1.0f}}, {1.0f, {1.04f, 0.96f}}, {2.0f, {1.0f, 1.0f}}});
        a.Sway("tail", -20.0f, 5.0f, 2.0f);
        face(a, 0.0f, "eyes_sad", "mouth_smile");
    }
    {
        RigAnimation& a = rig.Animation("Get Paper", 1.0f);
        // The roll hangs on a bone of the head, so it follows the head's turn from 20 degrees back
        // to 0 and the hop below.
        a.Show("paper", {{0.0f, std::string("roll")}});
        a.Move("root", {{0.0f, {0.0f, 0.0f}}, {0.25f, {0.0f, 0.35f}}}, Ease::Out);
        a.Move("root", {{0.251f, {0.0f, 0.35f}}, {0.5f, {0.0f, 0.0f}}}, Ease::In);
        a.Rotate("head", {{0.0f, 20.0f}, {0.5f, 0.0f}});
        wag(a, 0.2f, 28.0f);
        face(a, 0.0f, "eyes_happy", "mouth_o");
    }
    rig.AddHidingAnimation("None");
}

}  // namespace

// Bones and slots are set up first, then the pictures and skins, then the moves that refer to
// them. The finished rig is written as text and kept in the book under "Dog".
void DrawDog(Book& book) {
    ArtFiles& files = book.files;
    Rig rig;
    rig.AddBone("root", "", {0.0f, 0.0f});
    rig.AddBone("body", "root", {0.0f, 0.5f});
    rig.AddBone("tail", "body", {-0.4f, -0.3f});
    rig.AddBone("haunch", "body", {-0.18f, -0.22f});
    // A shade off straight down: see Rig::QuarterTurns.
    rig.AddBone("legF2", "body", {0.05f, -0.05f}, -90.6f);
    // The two leg bones lean 0.6 degrees to either side of straight down.
    rig.AddBone("legF", "body", {0.22f, -0.02f}, -89.4f);
    rig.AddBone("head", "body", {0.22f, 0.55f});
    rig.AddBone("earB", "head", {-0.26f, 0.2f}, 30.0f);
    rig.AddBone("earF", "head", {-0.06f, 0.29f}, 8.0f);
    // This point lies at the front of the muzzle, so a roll shown here looks held in the mouth.
    rig.AddBone("paper", "head", {0.5f, -0.22f});
    rig.AddBone("bubble", "root", {0.7f, 1.8f});

    // Listed from back to front: the tail, far ear and far leg lie behind the body, and the near
    // ear comes after the face so that it overlaps the head.
    rig.AddSlot("tail", "tail", "tail");
    rig.AddSlot("earB", "earB", "earB");
    // Both legs show the picture named "leg", and the tint on this slot sets the far one back.
    rig.AddSlot("legF2", "legF2", "leg", Rgba::Hex("#E0D6E8"));
    rig.AddSlot("body", "body", "body");
    rig.AddSlot("haunch", "haunch", "haunch");
    rig.AddSlot("legF", "legF", "leg");
    rig.AddSlot("head", "head", "head");
    rig.AddSlot("eyes", "head", "eyes");
    rig.AddSlot("mouth", "head", "mouth_smile");
    rig.AddSlot("fx", "head", "");
    rig.AddSlot("earF", "earF", "earF");
    rig.AddSlot("paper", "paper", "");
    rig.AddSlot("bubble", "bubble", "");
    rig.AddSlot("bubbleIcon", "bubble", "");

    const std::string base = "chars/Dog/";
    rig.Attach(files, "default", "tail", "tail", base + "tail", Tail());
    rig.Attach(files, "default", "earB", "earB", base + "earB", Ear(false));
    rig.Attach(files, "default", "earF", "earF", base + "earF", Ear(true));
    rig.Attach(files, "default", "legF2", "leg", base + "leg", Leg());
    rig.Attach(files, "default", "legF", "leg", base + "leg", Leg());
    rig.Attach(files, "default", "body", "body", base + "body", Body());
    rig.Attach(files, "default", "haunch", "haunch", base + "haunch", Haunch());
    rig.Attach(files, "default", "head", "head", base + "head", Head());
    // "mouth_o" goes to the mouth slot, "tears" to fx, and the remaining names, such as
    // "eyes_sad", to the eyes.
    for (const NamedPicture& p : DogFaces())
        rig.Attach(files, "default", p.name.rfind("mouth", 0) == 0 ? "mouth" : p.name == "tears" ? "fx" : "eyes", p.name, base + p.name, p.picture);
    // The roll, the bubble and its icons use the same paths as in BuildCharacterRig and come from
    // the same drawing functions, so both rigs refer to the same pictures.
    rig.Attach(files, "default", "paper", "roll", "chars/face/roll", DrawHeldRoll());
    rig.Attach(files, "default", "bubble", "bubble", "chars/face/bubble", DrawBubble());
    for (const NamedPicture& p : DrawBubbleIcons()) rig.Attach(files, "default", "bubbleIcon", p.name, "chars/face/" + p.name, p.picture);
    // These skins get a name but no pictures of their own, so the dog's drawings exist only in the
    // default skin. That one is skipped because the attachments above already use it.
    for (const CharacterLook& look : BoyLooks())
        if (look.skin != "default") rig.AddSkin(look.skin);
    DogMoves(rig);
    // Written before the move below, which hands the rig's contents over to the book.
    files.AddText("skeletons/Dog.json", rig.ToJson());
    book.rigs.emplace("Dog", std::move(rig));
}

}  // namespace brimlo::art
