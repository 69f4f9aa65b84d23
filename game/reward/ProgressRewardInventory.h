#pragma once
// The sequence of win-point rewards: the one being filled now and the last one claimed.
#include "game/reward/ProgressReward.h"
#include "game/reward/ProgressRewardSettings.h"
#include "sdk/inventory/AbstractInventory.h"

namespace game {

class ProgressRewardInventory : public sdk::AbstractInventory<ProgressReward> {
public:
    // Reads the registry's rewards it is handed.
    explicit ProgressRewardInventory(ProgressRewardTables rewards);

    void Load() override;
    ProgressReward* DefaultItem() override;

    // Picks the current and the last claimed reward from the activated mark and the order table.
    void LoadNextReward();
    // Moves the activated mark from the last claimed reward to the current one; the two members
    // change only at the next LoadNextReward.
    void ClaimCurrentMapReward();

    // None once the sequence is exhausted on a fresh inventory.
    ProgressReward* PlayingProgressReward() const { return playing_; }
    // None before the first claim.
    ProgressReward* ActivatedProgressReward() const { return activated_; }

private:
    ProgressRewardTables tables_;
    ProgressReward* playing_ = nullptr;
    ProgressReward* activated_ = nullptr;
};

}  // namespace game
