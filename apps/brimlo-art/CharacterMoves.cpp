// The boy's and the girl's animations. Rotations add to the rest pose: the front arm (armR)
// hangs at -80 degrees and the back arm (armL) at -100. With the big head, raised arms go out in
// a V beside it (front arm +125 to 45 degrees, back arm -125 to 135) rather than straight up, and
// the front arm folds across the chest at -110. A positive torso or head turn leans back (the
// characters face right).
// The game replays the aim animation every frame, so its first frame is its whole pose, and the
// throw is seen for about a frame before the idle takes over.
#include "CharacterRig.h"

#include <optional>
#include <string>

namespace brimlo::art {
namespace {

using Keys = std::vector<std::pair<float, float>>;
using Moves = std::vector<std::pair<float, glm::vec2>>;

void Face(RigAnimation& a, float t, const char* eyes, const char* brows, const char* mouth) {
    a.Show("eyes", {{t, std::string(eyes)}});
    a.Show("brows", {{t, std::string(brows)}});
    a.Show("mouth", {{t, std::string(mouth)}});
}

void Blink(RigAnimation& a, float t, const char* eyesAfter = "eyes") {
    a.Show("eyes", {{t, std::string("eyes_blink")}, {t + 0.12f, std::string(eyesAfter)}});
}

// Breathing and a little sway, the base of every standing loop.
void Breathe(RigAnimation& a, float period) {
    a.Scale("torso", {{0.0f, {1.0f, 1.0f}}, {period * 0.5f, {1.012f, 1.025f}}, {period, {1.0f, 1.0f}}});
    a.Sway("head", 0.0f, 2.5f, period, 0.0f);
}

void Jump(RigAnimation& a, float start, float up, float height, float land) {
    a.Move("root", {{start, {0.0f, 0.0f}}, {start + up, {0.0f, height}}}, Ease::Out);
    a.Move("root", {{start + up + 0.001f, {0.0f, height}}, {start + 2.0f * up, {0.0f, 0.0f}}}, Ease::In);
    a.Scale("torso", {{start, {1.0f, 1.0f}}, {start + 0.08f, {1.04f, 0.95f}}, {start + 0.2f, {0.97f, 1.04f}}, {start + 2.0f * up, {1.0f, 1.0f}},
                      {start + 2.0f * up + 0.07f, {1.06f, 0.92f}}, {land, {1.0f, 1.0f}}});
}

// Both arms up in a V, pumping once a period.
void Cheer(RigAnimation& a, float duration, float period) {
    for (float t = 0.0f; t + period <= duration + 1e-3f; t += period) {
        const float s = t == 0.0f ? 0.0f : 0.001f;
        a.Rotate("armR", {{t + s, 112.0f}, {t + period * 0.5f, 135.0f}, {t + period, 112.0f}});
        a.Rotate("armL", {{t + s, -112.0f}, {t + period * 0.5f, -135.0f}, {t + period, -112.0f}});
    }
}

void BubblePops(RigAnimation& a, float from, float to, const char* icon) {
    a.Show("bubble", {{from, std::string("bubble")}, {to, std::nullopt}});
    a.Show("bubbleIcon", {{from, std::string(icon)}, {to, std::nullopt}});
    a.Scale("bubble", {{from, {0.0f, 0.0f}}, {from + 0.28f, {1.0f, 1.0f}}}, Ease::Pop);
    a.Scale("bubble", {{to - 0.18f, {1.0f, 1.0f}}, {to, {0.0f, 0.0f}}}, Ease::In);
}

}  // namespace

void AddCharacterMoves(Rig& rig) {
    {
        RigAnimation& a = rig.Animation("Idle", 2.4f);
        Breathe(a, 2.4f);
        a.Sway("armR", 0.0f, 4.0f, 2.4f, 0.25f);
        a.Sway("armL", 0.0f, 4.0f, 2.4f, 0.5f);
        Face(a, 0.0f, "eyes", "brows", "mouth_smile");
        Blink(a, 1.7f);
    }
    {
        RigAnimation& a = rig.Animation("Idle Paper", 2.4f);
        Breathe(a, 2.4f);
        a.Show("paper", {{0.0f, std::string("roll")}});
        // The roll held out in front and tossed up once a cycle.
        a.Rotate("armR", {{0.0f, 62.0f}, {1.1f, 58.0f}, {1.25f, 78.0f}, {1.7f, 62.0f}, {2.4f, 62.0f}});
        a.Move("paper", {{0.0f, {0.0f, 0.0f}}, {1.25f, {0.0f, 0.0f}}}, Ease::Linear);
        a.Move("paper", {{1.251f, {0.0f, 0.0f}}, {1.45f, {0.12f, 0.02f}}}, Ease::Out);
        a.Move("paper", {{1.451f, {0.12f, 0.02f}}, {1.65f, {0.0f, 0.0f}}}, Ease::In);
        a.Rotate("paper", {{1.25f, 0.0f}, {1.65f, -360.0f}}, Ease::Smooth);
        a.Sway("armL", 0.0f, 4.0f, 2.4f, 0.5f);
        Face(a, 0.0f, "eyes", "brows", "mouth_smile");
        a.Show("eyes", {{1.25f, std::string("eyes_up")}, {1.7f, std::string("eyes")}});
        Blink(a, 0.6f);
    }
    {
        // Taking aim: the roll raised by the cheek like a dart, where it will leave the hand,
        // feet apart, eyes on the target.
        RigAnimation& a = rig.Animation("Aim", 0.5f);
        a.Show("paper", {{0.0f, std::string("roll")}});
        a.Rotate("armR", {{0.0f, 138.0f}, {0.5f, 140.0f}});
        a.Rotate("armL", {{0.0f, -40.0f}, {0.5f, -42.0f}});
        a.Rotate("torso", {{0.0f, 6.0f}, {0.5f, 6.0f}});
        a.Rotate("head", {{0.0f, 4.0f}, {0.5f, 4.0f}});
        a.Rotate("legR", {{0.0f, 20.0f}, {0.5f, 20.0f}});
        a.Rotate("legL", {{0.0f, -14.0f}, {0.5f, -14.0f}});
        a.Move("hips", {{0.0f, {0.0f, -0.03f}}, {0.5f, {0.0f, -0.03f}}});
        Face(a, 0.0f, "eyes_focus", "brows_cross", "mouth_tongue");
    }
    {
        // Released: the arm swung through and up, the roll gone.
        RigAnimation& a = rig.Animation("Throw", 0.45f);
        a.Rotate("armR", {{0.0f, 95.0f}, {0.12f, 80.0f}, {0.45f, 20.0f}}, Ease::Out);
        a.Rotate("armL", {{0.0f, -40.0f}, {0.45f, 0.0f}});
        a.Rotate("torso", {{0.0f, -10.0f}, {0.12f, -12.0f}, {0.45f, 0.0f}});
        a.Rotate("legR", {{0.0f, 18.0f}, {0.45f, 0.0f}});
        a.Rotate("legL", {{0.0f, -10.0f}, {0.45f, 0.0f}});
        Face(a, 0.0f, "eyes_focus", "brows_cross", "mouth_o");
        a.Show("eyes", {{0.3f, std::string("eyes")}});
        a.Show("mouth", {{0.3f, std::string("mouth_smile")}});
    }
    for (const char* name : {"Happy", "Resuilt Win"}) {
        const bool big = std::string(name) == "Resuilt Win";
        const float d = big ? 1.0f : 0.9f;
        RigAnimation& a = rig.Animation(name, d);
        Jump(a, 0.0f, big ? 0.32f : 0.28f, big ? 0.42f : 0.28f, d);
        Cheer(a, d, d * 0.5f);
        a.Rotate("legL", {{0.0f, 0.0f}, {d * 0.3f, -28.0f}, {d * 0.62f, 0.0f}});
        a.Rotate("legR", {{0.0f, 0.0f}, {d * 0.3f, 30.0f}, {d * 0.62f, 0.0f}});
        a.Rotate("head", {{0.0f, 0.0f}, {d * 0.3f, 8.0f}, {d * 0.7f, -3.0f}, {d, 0.0f}});
        Face(a, 0.0f, "eyes_happy", "brows_up", "mouth_grin");
        a.Show("fx", {{0.0f, std::string("blush")}});
        if (big) a.Rotate("torso", {{0.0f, 0.0f}, {0.32f, 6.0f}, {0.64f, 0.0f}, {1.0f, 0.0f}});
    }
    {
        // The roll came back and hit the thrower: a recoil, then dazed.
        RigAnimation& a = rig.Animation("Paper Hit", 1.6f);
        a.Rotate("torso", {{0.0f, 0.0f}, {0.12f, 20.0f}}, Ease::Out);
        a.Rotate("torso", {{0.121f, 20.0f}, {0.5f, 6.0f}, {1.0f, 9.0f}, {1.6f, 6.0f}});
        a.Rotate("head", {{0.0f, 0.0f}, {0.12f, 22.0f}, {0.5f, -8.0f}, {1.0f, 6.0f}, {1.6f, -6.0f}});
        a.Rotate("armR", {{0.0f, 0.0f}, {0.12f, 100.0f}, {0.6f, 15.0f}, {1.6f, 8.0f}});
        a.Rotate("armL", {{0.0f, 0.0f}, {0.12f, -80.0f}, {0.6f, -15.0f}, {1.6f, -8.0f}});
        a.Rotate("legR", {{0.0f, 0.0f}, {0.12f, 12.0f}, {0.5f, 0.0f}});
        a.Move("root", {{0.0f, {0.0f, 0.0f}}, {0.12f, {-0.08f, 0.05f}}, {0.3f, {-0.1f, 0.0f}}, {1.6f, {-0.1f, 0.0f}}});
        Face(a, 0.0f, "eyes_shut", "brows_cross", "mouth_teeth");
        a.Show("eyes", {{0.4f, std::string("eyes_dizzy")}});
        a.Show("mouth", {{0.4f, std::string("mouth_o")}});
        a.Show("brows", {{0.4f, std::string("brows_sad")}});
        a.Show("stars", {{0.3f, std::string("stars")}});
        a.Scale("halo", {{0.3f, {0.3f, 0.3f}}, {0.45f, {1.0f, 1.0f}}, {0.75f, {-1.0f, 1.0f}}, {1.05f, {1.0f, 1.0f}}, {1.35f, {-1.0f, 1.0f}}, {1.6f, {1.0f, 1.0f}}});
    }
    {
        // Wants the paper: a bubble with a roll in it, waving the thrower on.
        RigAnimation& a = rig.Animation("Idle Popup", 4.0f);
        Breathe(a, 1.0f);
        BubblePops(a, 0.0f, 4.0f, "icon_paper");
        a.Sway("bubble", 0.0f, 6.0f, 1.0f);
        a.Rotate("armR", {{0.0f, 0.0f}, {0.25f, 95.0f}}, Ease::Out);
        for (int i = 0; i < 7; ++i) {
            const float t = 0.25f + 0.5f * static_cast<float>(i);
            a.Rotate("armR", {{t + 0.001f, 95.0f}, {t + 0.25f, 65.0f}, {t + 0.5f, 95.0f}});
        }
        a.Rotate("armR", {{3.751f, 95.0f}, {4.0f, 0.0f}});
        a.Bob("root", {0.0f, 0.035f}, 0.5f, 0.0f, {0.0f, 0.035f});
        Face(a, 0.0f, "eyes_up", "brows_up", "mouth_o");
        for (int i = 0; i < 4; ++i) {
            a.Show("mouth", {{0.5f + static_cast<float>(i), std::string("mouth_smile")}, {1.0f + static_cast<float>(i), std::string("mouth_o")}});
        }
        Blink(a, 2.2f, "eyes_up");
    }
    {
        // Arms folded, a tapping foot, a sigh and a "..." bubble.
        RigAnimation& a = rig.Animation("Waiting", 2.4f);
        Breathe(a, 2.4f);
        a.Rotate("armR", {{0.0f, -112.0f}, {2.4f, -112.0f}});
        a.Rotate("armL", {{0.0f, -10.0f}, {2.4f, -10.0f}});
        for (int i = 0; i < 8; ++i) {
            const float t = 0.3f * static_cast<float>(i);
            a.Rotate("legR", {{t + 0.001f, 0.0f}, {t + 0.12f, 16.0f}, {t + 0.3f, 0.0f}});
        }
        a.Rotate("head", {{0.0f, -6.0f}, {1.2f, -10.0f}, {2.4f, -6.0f}});
        a.Scale("torso", {{1.0f, {1.0f, 1.0f}}, {1.3f, {1.03f, 0.96f}}, {1.7f, {1.0f, 1.0f}}});
        Face(a, 0.0f, "eyes_bored", "brows_cross", "mouth_flat");
        BubblePops(a, 1.2f, 2.35f, "icon_dots");
        Blink(a, 0.8f, "eyes_bored");
    }
    {
        // Catches the roll with both arms up, then hugs it.
        RigAnimation& a = rig.Animation("Get Paper", 1.3f);
        a.Show("paper", {{0.0f, std::string("roll")}});
        Jump(a, 0.05f, 0.24f, 0.3f, 0.7f);
        a.Rotate("armR", {{0.0f, 125.0f}, {0.3f, 130.0f}, {0.6f, -72.0f}, {1.3f, -76.0f}});
        a.Rotate("armL", {{0.0f, -125.0f}, {0.3f, -130.0f}, {0.6f, -20.0f}, {1.3f, -15.0f}});
        a.Rotate("head", {{0.0f, 10.0f}, {0.3f, 12.0f}, {0.7f, -4.0f}, {1.0f, 3.0f}, {1.3f, 0.0f}});
        a.Rotate("torso", {{0.6f, 0.0f}, {0.9f, 4.0f}, {1.3f, -2.0f}});
        Face(a, 0.0f, "eyes_wide", "brows_up", "mouth_o");
        Face(a, 0.3f, "eyes_happy", "brows_up", "mouth_grin");
        a.Show("fx", {{0.3f, std::string("blush")}});
        a.Show("bubble", {{0.55f, std::string("bubble")}});
        a.Show("bubbleIcon", {{0.55f, std::string("icon_heart")}});
        a.Scale("bubble", {{0.55f, {0.0f, 0.0f}}, {0.85f, {1.0f, 1.0f}}}, Ease::Pop);
    }
    {
        // Slumps, head down, and a tear or two.
        RigAnimation& a = rig.Animation("Lose", 1.4f);
        a.Rotate("torso", {{0.0f, 0.0f}, {0.6f, -12.0f}, {1.4f, -10.0f}}, Ease::Out);
        a.Rotate("head", {{0.0f, 0.0f}, {0.6f, -16.0f}, {1.0f, -13.0f}, {1.4f, -16.0f}});
        a.Rotate("armR", {{0.0f, 0.0f}, {0.6f, -10.0f}});
        a.Rotate("armL", {{0.0f, 0.0f}, {0.6f, 10.0f}});
        a.Scale("torso", {{0.0f, {1.0f, 1.0f}}, {0.35f, {1.03f, 0.95f}}, {0.8f, {1.0f, 0.98f}}});
        Face(a, 0.0f, "eyes_wide", "brows_up", "mouth_o");
        Face(a, 0.3f, "eyes_sad", "brows_sad", "mouth_frown");
        a.Show("fx", {{0.6f, std::string("tears")}});
    }
    {
        // Keepy-uppy with the football.
        RigAnimation& a = rig.Animation("Resuilt Foot Ball", 1.2f);
        Breathe(a, 0.6f);
        a.Show("ball", {{0.0f, std::string("ball")}});
        for (float t : {0.0f, 0.6f}) {
            a.Move("ball", {{t + 0.001f, {0.0f, 0.04f}}, {t + 0.3f, {-0.06f, 0.95f}}}, Ease::Out);
            a.Move("ball", {{t + 0.301f, {-0.06f, 0.95f}}, {t + 0.6f, {0.0f, 0.04f}}}, Ease::In);
            a.Rotate("legR", {{t + 0.001f, 42.0f}, {t + 0.15f, 0.0f}, {t + 0.5f, 0.0f}, {t + 0.6f, 42.0f}});
        }
        a.Rotate("ball", {{0.0f, 0.0f}, {1.2f, -720.0f}}, Ease::Linear);
        a.Rotate("armR", {{0.0f, 45.0f}, {0.3f, 55.0f}, {0.6f, 45.0f}, {0.9f, 55.0f}, {1.2f, 45.0f}});
        a.Rotate("armL", {{0.0f, -45.0f}, {0.3f, -55.0f}, {0.6f, -45.0f}, {0.9f, -55.0f}, {1.2f, -45.0f}});
        a.Rotate("head", {{0.0f, -8.0f}, {0.3f, 10.0f}, {0.6f, -8.0f}, {0.9f, 10.0f}, {1.2f, -8.0f}});
        Face(a, 0.0f, "eyes_up", "brows_up", "mouth_grin");
        a.Show("fx", {{0.0f, std::string("blush")}});
    }
    {
        // The captain: chin up, pointing the way ahead, a fist on the hip.
        RigAnimation& a = rig.Animation("Resuilt Win Captain", 1.6f);
        a.Rotate("armR", {{0.0f, 100.0f}, {0.4f, 110.0f}, {0.8f, 100.0f}, {1.2f, 110.0f}, {1.6f, 100.0f}});
        a.Rotate("armL", {{0.0f, -28.0f}, {1.6f, -28.0f}});
        a.Rotate("torso", {{0.0f, 5.0f}, {0.8f, 7.0f}, {1.6f, 5.0f}});
        a.Rotate("head", {{0.0f, 8.0f}, {0.8f, 11.0f}, {1.6f, 8.0f}});
        a.Bob("root", {0.0f, 0.04f}, 0.8f, 0.0f, {0.0f, 0.04f});
        a.Rotate("legR", {{0.0f, 10.0f}, {1.6f, 10.0f}});
        Face(a, 0.0f, "eyes", "brows_cross", "mouth_grin");
        Blink(a, 1.1f);
    }
    {
        // Crying hard: head thrown back, fists clenched at the sides, shaking, streams of tears.
        RigAnimation& a = rig.Animation("Hurt cry", 1.0f);
        a.Sway("torso", 0.0f, 3.0f, 0.25f);
        a.Rotate("head", {{0.0f, 14.0f}, {0.5f, 10.0f}, {1.0f, 14.0f}});
        a.Sway("armR", 14.0f, 6.0f, 0.25f);
        a.Sway("armL", -14.0f, 6.0f, 0.25f, 0.5f);
        a.Bob("root", {0.0f, 0.025f}, 0.5f, 0.0f, {0.0f, 0.025f});
        Face(a, 0.0f, "eyes_shut", "brows_sad", "mouth_wail");
        for (int i = 0; i < 4; ++i)
            a.Show("fx", {{0.25f * static_cast<float>(i), std::string(i % 2 ? "tears_stream_b" : "tears_stream_a")}});
        a.Scale("torso", {{0.0f, {1.0f, 1.0f}}, {0.5f, {1.02f, 1.03f}}, {1.0f, {1.0f, 1.0f}}});
    }
    rig.AddHidingAnimation("None");
}

}  // namespace brimlo::art
