#pragma once
// The proportions every character skin is drawn to and the rig is built on: a chibi kid about
// 2.1 units tall with its feet at the origin, facing right.
#include <glm/glm.hpp>

namespace brimlo::art::body {

constexpr float kPixelsPerUnit = 128.0f;

// Bones, each relative to its parent.
constexpr glm::vec2 kHips{0.0f, 0.5f};         // from the root
constexpr glm::vec2 kHead{0.02f, 0.6f};        // from the torso
constexpr glm::vec2 kShoulderBack{-0.22f, 0.48f}, kShoulderFront{0.22f, 0.48f};  // from the torso
constexpr float kArmBack = -100.0f, kArmFront = -80.0f;  // arms hang down
constexpr float kArmLength = 0.4f;
constexpr glm::vec2 kHipBack{-0.11f, 0.02f}, kHipFront{0.11f, 0.02f};  // from the hips
// A shade off straight down: no picture may rest a quarter turn round (see Rig::QuarterTurns).
constexpr float kLegBack = -90.7f, kLegFront = -89.3f;
constexpr float kLegLength = 0.41f;  // hip to ankle; the shoe's sole is 0.11 further

// In the head's space.
constexpr glm::vec2 kHeadCentre{0.04f, 0.44f};
constexpr float kHeadRadius = 0.46f;
constexpr glm::vec2 kEyeBack{0.1f, 0.47f}, kEyeFront{0.32f, 0.47f};
constexpr glm::vec2 kMouth{0.22f, 0.25f};
constexpr glm::vec2 kFaceHole{0.17f, 0.4f};  // the opening of hoods and masks
constexpr float kFaceHoleRadius = 0.31f;

}  // namespace brimlo::art::body
