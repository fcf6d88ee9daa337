#pragma once

#include "economy/inventory/GainType.h"
#include "engine/core/async/Task.h"
#include "engine/core/rx/ReactiveProperty.h"
#include "framework/events/GameEvent.h"
#include "rewards/wheel/WheelOfFortuneConfig.h"

// The player's chips, piggy bank and progress at the wheel, and the prizes won but not yet paid.
// It has a save document of its own.
class WheelOfFortunePlayerData : public ASetting {
    REFLECTED(WheelOfFortunePlayerData);

    struct TokenCurrencyGainGameEvent : GameEvent {
        int Value = 0;
        ::GainType GainType{};
    };
    struct TokenCurrencySpendGameEvent : GameEvent {
        int Value = 0;
    };
    struct SpinProgressGainGameEvent : GameEvent {
        int Value = 0;
    };
    struct PiggyAmountGainGameEvent : GameEvent {
        int Value = 0;  // as asked for, even if less fitted in
    };

    void GainTokenCurrency(int value, GainType gainType);
    // The caller checks that there are enough.
    void SpendTokenCurrency(int value);
    void GainSpinProgress(int value);
    void GainSpinInRow() { SpinsInRow.SetValue(SpinsInRow.Value() + 1); }
    void ResetSpinsInRow() { SpinsInRow.SetValue(0); }
    void SetVipSpinAvailableState(bool enabled) { VipSpinAvailable.SetValue(enabled); }

    // Stays between empty and full.
    void GainPiggyAmount(int value);
    void ResetPiggy() { PiggyAmount.SetValue(0); }
    void SetPiggyBoughtState(bool bought) { PiggyBought.SetValue(bought); }

    // Builds the special rewards from the balance's. Those that were reached by the last save stay as they were.
    void SetSpecialRewardsData(const std::vector<SpecialRewardData>& configured);
    bool AllSpecialRewardsClaimed() const;
    void ClearSpecialRewardsData();

    void AddPendingReward(const WheelRewardData& reward) { PendingRewards.push_back(reward); }
    const std::vector<WheelRewardData>& GetPendingRewards() const { return PendingRewards; }
    // The first that equals it, once it has been paid.
    void RemovePendingReward(const WheelRewardData& reward);

    void UseDefaultData() override;
    // Takes its snapshot before it returns.
    Task<> SaveData();
    // Changes nothing when no readable document is stored.
    void LoadData();

    ReactiveProperty<int> TokenCurrency{0};
    // Spins since the special rewards last started over.
    ReactiveProperty<int> SpinsProgress{0};
    ReactiveProperty<int> PiggyAmount{0};
    // Bought, and waiting to be collected.
    ReactiveProperty<bool> PiggyBought{false};
    ReactiveProperty<bool> VipSpinAvailable{false};
    std::vector<WheelRewardData> PendingRewards;
    std::vector<SpecialRewardData> specialRewardDatas;
    std::optional<std::vector<SpecialRewardData>> savedSpecialRewardDatas;
    // Spins for chips, one after another; not saved.
    ReactiveProperty<int> SpinsInRow{0};
};
