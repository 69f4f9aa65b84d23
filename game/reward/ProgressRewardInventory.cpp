#include "game/reward/ProgressRewardInventory.h"


namespace game {

ProgressRewardInventory::ProgressRewardInventory(ProgressRewardTables rewards) : tables_(rewards) {}

void ProgressRewardInventory::Load() {
    items_.clear();
    for (const auto& [id, settings] : tables_.all) items_.push_back(&settings->progressReward);
}

ProgressReward* ProgressRewardInventory::DefaultItem() { return &tables_.defaultReward->progressReward; }

void ProgressRewardInventory::LoadNextReward() {
    std::int32_t claimed = 0;
    for (const auto& [id, settings] : tables_.all) {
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
    activated_ = &tables_.all.At(claimed)->progressReward;
    const std::int32_t currentOrder = tables_.orders.At(claimed);
    // Past the last reward the current one stays whatever this inventory held before.
    if (const std::int32_t next = FirstKeyWithValue(tables_.orders, currentOrder + 1))
        playing_ = &tables_.all.At(next)->progressReward;
}

void ProgressRewardInventory::ClaimCurrentMapReward() {
    // With nothing to claim, the mark stays where it is: clearing it would restart the sequence.
    if (!playing_) return;
    if (activated_) activated_->DeActivate();
    playing_->Activate();
}

}  // namespace game
