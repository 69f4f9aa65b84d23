#pragma once
// Playing a skeletal animation from its first frame, the one way every gameplay piece does it.
#include "engine/anim/SkeletonComponent.h"

#include <string_view>

namespace game {

// Sets the loop flag and the animation, then re-initialises the player; nothing without a player.
inline void PlaySkeletonAnimation(engine::SkeletonComponent* player, std::string_view name, bool loop) {
    if (!player) return;
    player->SetLoop(loop);
    player->SetAnimationName(name);
    player->Initialize(true);
}

}  // namespace game
