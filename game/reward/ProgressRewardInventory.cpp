#include "game/reward/ProgressRewardInventory.h"

#include "game/manager/GameManager.h"
#include "game/resources/GameResources.h"

namespace game {

ProgressRewardInventory::ProgressRewardInventory() : resources_(GameManager::CurrentResources()) {}

void ProgressRewardInventory::Load() {
    items_.clear();
    for (const auto& [id, settings] : resources_.AllProgressRewardSettings) items_.push_back(&settings->progressReward);
}

ProgressReward* ProgressRewardInventory::DefaultItem() { return &resources_.DefaultProgressRewardSettings->progressReward; }

void ProgressRewardInventory::LoadNextReward() {
    std::int32_t claimed = 0;
    for (const auto& [id, settings] : resources_.AllProgressRewardSettings) {
        if (sdk::AbstractEntity::IsActivatedId(id)) {
            claimed = id;
            break;
        }
    }
    if (claimed == 0) {
        playing_ = DefaultItem();
        activated_ = nullptr;
        return;
    }
    activated_ = &resources_.AllProgressRewardSettings.At(claimed)->progressReward;
    const std::int32_t currentOrder = resources_.MapRewardOrders.At(claimed);
    // Past the last reward the current one stays whatever this inventory held before.
    if (const std::int32_t next = FirstKeyWithValue(resources_.MapRewardOrders, currentOrder + 1))
        playing_ = &resources_.AllProgressRewardSettings.At(next)->progressReward;
}

void ProgressRewardInventory::ClaimCurrentMapReward() {
    // With nothing to claim, the mark stays where it is: clearing it would restart the sequence.
    if (!playing_) return;
    if (activated_) activated_->DeActivate();
    playing_->Activate();
}

}  // namespace game
