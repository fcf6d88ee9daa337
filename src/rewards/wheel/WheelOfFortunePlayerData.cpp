/*
 * Holds the player's wheel progress in reactive values and lists, and turns it into a save
 * document and back. Gains and spends change the value first and then send an event with the
 * amount asked for. The special rewards live in two lists: specialRewardDatas is the one in play,
 * savedSpecialRewardDatas a copy renewed by each save. LoadData fills them, and
 * SetSpecialRewardsData rebuilds the first from the balance and that copy, so a load has to come
 * before it for reached rewards to carry over.
 */
#include "rewards/wheel/WheelOfFortunePlayerData.h"

#include <algorithm>

#include "engine/core/reflection/Describe.h"
#include "framework/events/EventsManager.h"
#include "framework/settings/GameSettings.h"
#include "save/StoredDocument.h"

namespace {

// The saved form wraps each value in an object of its own, writes every reward twice, under its field names and
// again under those of its getters, and reads only the first. Kinds are kept as numbers, so that a kind the game does
// not know yet still loads.
struct StoredInt {
    REFLECTED_RECORD(StoredInt);
    int value = 0;
};
DESCRIBE(StoredInt) { type.Field("value", &StoredInt::value); }

struct StoredBool {
    REFLECTED_RECORD(StoredBool);
    bool value = false;
};
DESCRIBE(StoredBool) { type.Field("value", &StoredBool::value); }

// Reading leaves the value alone.
constexpr auto Ignore = [](auto&, auto&&) {};

struct StoredReward {
    REFLECTED_RECORD(StoredReward);

    // The braces fill the fields by position, so their order below is part of this code. Two ints
    // swapped there would still compile and would store the amount as the piggy amount.
    static StoredReward Of(const WheelRewardData& reward) {
        return {static_cast<int>(reward.rewardType), reward.rewardAmount, reward.piggyAmount, reward.doubleRewards};
    }
    // A number outside the known kinds passes through the cast unchanged. CreateReward in the
    // wheel system then matches no case and pays its fallback.
    WheelRewardData Data() const {
        return {static_cast<WheelRewardType>(rewardType), rewardAmount, piggyAmount, doubleRewards};
    }

    int rewardType = 0;
    int rewardAmount = 0;
    int piggyAmount = 0;
    bool doubleRewards = false;
};
DESCRIBE(StoredReward) {
    type.Field("rewardType", &StoredReward::rewardType)
        .Field("rewardAmount", &StoredReward::rewardAmount)
        .Field("piggyAmount", &StoredReward::piggyAmount)
        .Field("doubleRewards", &StoredReward::doubleRewards)
        .Property(
            "RewardType", [](const StoredReward& self) { return self.rewardType; }, Ignore)
        .Property(
            "RewardAmount", [](const StoredReward& self) { return self.rewardAmount; }, Ignore)
        .Property(
            "PiggyAmount", [](const StoredReward& self) { return self.piggyAmount; }, Ignore)
        .Property("DoubleRewards", [](const StoredReward& self) { return self.doubleRewards; }, Ignore);
}

struct StoredSpecialReward {
    REFLECTED_RECORD(StoredSpecialReward);

    static StoredSpecialReward Of(const SpecialRewardData& special) {
        return {StoredReward::Of(special.rewardData), special.spinsRequired, static_cast<int>(special.rewardState)};
    }
    SpecialRewardData Data() const {
        return {rewardData.Data(), spinsRequired, static_cast<SpecialRewardState>(rewardState)};
    }

    StoredReward rewardData;
    int spinsRequired = 0;
    int rewardState = 0;
};
DESCRIBE(StoredSpecialReward) {
    type.Field("rewardData", &StoredSpecialReward::rewardData)
        .Field("spinsRequired", &StoredSpecialReward::spinsRequired)
        .Field("rewardState", &StoredSpecialReward::rewardState)
        .Property(
            "RewardData", [](const StoredSpecialReward& self) { return self.rewardData; }, Ignore)
        .Property(
            "SpinsRequired", [](const StoredSpecialReward& self) { return self.spinsRequired; }, Ignore)
        .Property("RewardState", [](const StoredSpecialReward& self) { return self.rewardState; }, Ignore);
}

// Stored has to be named by the caller, as in StoreAll<StoredReward>(list), while Data follows
// from the argument. The order is kept, which matters because special rewards are matched by index
// after a load.
template <class Stored, class Data>
std::vector<Stored> StoreAll(const std::vector<Data>& list) {
    std::vector<Stored> stored;
    for (const Data& element : list) stored.push_back(Stored::Of(element));
    return stored;
}

template <class Stored>
auto ReadAll(const std::vector<Stored>& stored) {
    std::vector<decltype(stored.front().Data())> list;
    for (const Stored& element : stored) list.push_back(element.Data());
    return list;
}

// SaveData fills this by position, so a new field needs its place there as well as its name in the
// description below. SpinsInRow is left out and starts from zero after a load.
struct WheelDocument {
    REFLECTED_RECORD(WheelDocument);

    StoredInt TokenCurrency;
    StoredInt SpinsProgress;
    StoredInt PiggyAmount;
    StoredBool PiggyBought;
    StoredBool VipSpinAvailable;
    std::vector<StoredReward> PendingRewards;
    std::vector<StoredSpecialReward> specialRewardDatas;
    std::optional<std::vector<StoredSpecialReward>> savedSpecialRewardDatas;
};
DESCRIBE(WheelDocument) {
    type.Field("TokenCurrency", &WheelDocument::TokenCurrency)
        .Field("SpinsProgress", &WheelDocument::SpinsProgress)
        .Field("PiggyAmount", &WheelDocument::PiggyAmount)
        .Field("PiggyBought", &WheelDocument::PiggyBought)
        .Field("VipSpinAvailable", &WheelDocument::VipSpinAvailable)
        .Field("PendingRewards", &WheelDocument::PendingRewards)
        .Field("specialRewardDatas", &WheelDocument::specialRewardDatas)
        .Field("savedSpecialRewardDatas", &WheelDocument::savedSpecialRewardDatas);
}

// A special reward carries only its kind and amount.
SpecialRewardData Copy(const SpecialRewardData& special) {
    // A reward of 50 with 10 for the piggy bank and doubling on is copied as 50, 0 and false. The
    // spins and the state pass unchanged.
    return {{special.rewardData.rewardType, special.rewardData.rewardAmount, 0, false},
            special.spinsRequired,
            special.rewardState};
}

std::vector<SpecialRewardData> CopyAll(const std::vector<SpecialRewardData>& specials) {
    std::vector<SpecialRewardData> copies;
    for (const SpecialRewardData& special : specials) copies.push_back(Copy(special));
    return copies;
}

int PiggyCapacity() { return GameSettings::GetSetting<WheelOfFortuneConfig>()->CurrentWheel.piggyCapacity; }

}  // namespace

DESCRIBE(WheelOfFortunePlayerData) { type.Base<ASetting>(); }

// The total is set before the event goes out, so a listener that reads TokenCurrency sees the new
// one. The other gains keep the same order.
void WheelOfFortunePlayerData::GainTokenCurrency(int value, GainType gainType) {
    TokenCurrency.SetValue(TokenCurrency.Value() + value);
    TokenCurrencyGainGameEvent event;
    event.Value = value;
    event.GainType = gainType;
    EventsManager::SendEvent(event);
}

void WheelOfFortunePlayerData::SpendTokenCurrency(int value) {
    TokenCurrency.SetValue(TokenCurrency.Value() - value);
    TokenCurrencySpendGameEvent event;
    event.Value = value;
    EventsManager::SendEvent(event);
}

void WheelOfFortunePlayerData::GainSpinProgress(int value) {
    SpinsProgress.SetValue(SpinsProgress.Value() + value);
    SpinProgressGainGameEvent event;
    event.Value = value;
    EventsManager::SendEvent(event);
}

void WheelOfFortunePlayerData::GainPiggyAmount(int value) {
    // The sum is taken in 64 bits, as two large ints could overflow before the limit applies. With
    // a capacity of 100, 95 plus 10 gives 100, and 5 minus 10 gives 0. An amount already above a
    // lowered capacity drops to it with the next gain.
    const long long sum = static_cast<long long>(PiggyAmount.Value()) + value;
    PiggyAmount.SetValue(sum < 0 ? 0 : static_cast<int>(std::min<long long>(sum, PiggyCapacity())));
    PiggyAmountGainGameEvent event;
    event.Value = value;
    EventsManager::SendEvent(event);
}

// Entries are matched by index, and a saved one that is not Locked wins whole, with its old prize
// and spins. Given three configured and a saved Claimed and Locked, the first comes from the save
// and the other two from the balance. Saved entries beyond the configured count are dropped.
void WheelOfFortunePlayerData::SetSpecialRewardsData(const std::vector<SpecialRewardData>& configured) {
    std::vector<SpecialRewardData> built;
    for (std::size_t i = 0; i < configured.size(); ++i) {
        const bool reached = savedSpecialRewardDatas && i < savedSpecialRewardDatas->size() &&
                             (*savedSpecialRewardDatas)[i].rewardState != SpecialRewardState::Locked;
        built.push_back(Copy(reached ? (*savedSpecialRewardDatas)[i] : configured[i]));
    }
    specialRewardDatas = std::move(built);
}

bool WheelOfFortunePlayerData::AllSpecialRewardsClaimed() const {
    // An empty list counts as fully claimed, since all_of is true when there is nothing to test.
    return std::ranges::all_of(specialRewardDatas, [](const SpecialRewardData& special) {
        return special.rewardState == SpecialRewardState::Claimed;
    });
}

// With the copy gone, the next SetSpecialRewardsData takes each entry from the balance. The list
// in play is untouched here, so a save in between would copy the old states back; call that method
// right after.
void WheelOfFortunePlayerData::ClearSpecialRewardsData() {
    savedSpecialRewardDatas.reset();
    SpinsProgress.SetValue(0);
}

void WheelOfFortunePlayerData::RemovePendingReward(const WheelRewardData& reward) {
    if (const auto found = std::ranges::find(PendingRewards, reward); found != PendingRewards.end())
        PendingRewards.erase(found);
}

void WheelOfFortunePlayerData::UseDefaultData() {
    TokenCurrency.SetValue(0);
    SpinsProgress.SetValue(0);
    PiggyAmount.SetValue(0);
    PiggyBought.SetValue(false);
    VipSpinAvailable.SetValue(false);
    PendingRewards.clear();
    specialRewardDatas.clear();
    savedSpecialRewardDatas.reset();
    SpinsInRow.SetValue(0);
}

Task<> WheelOfFortunePlayerData::SaveData() {
    // States are restored from this copy at the next start.
    savedSpecialRewardDatas = CopyAll(specialRewardDatas);
    WheelDocument document{{TokenCurrency.Value()},
                           {SpinsProgress.Value()},
                           {PiggyAmount.Value()},
                           {PiggyBought.Value()},
                           {VipSpinAvailable.Value()},
                           StoreAll<StoredReward>(PendingRewards),
                           StoreAll<StoredSpecialReward>(specialRewardDatas),
                           StoreAll<StoredSpecialReward>(*savedSpecialRewardDatas)};
    return StoredDocument::Save(PrefsKeysEnum::WheelOfFortunePlayerData, PrefsTypeEnum::Inventory, std::move(document));
}

void WheelOfFortunePlayerData::LoadData() {
    const auto document = StoredDocument::Load<WheelDocument>(PrefsKeysEnum::WheelOfFortunePlayerData);
    if (!document) return;
    // Resets only after a document was found. It also clears the saved copy and the streak, which
    // the lines below may not set.
    UseDefaultData();
    // The values are set directly, not through the Gain methods, so loading sends no gain events.
    TokenCurrency.SetValue(document->TokenCurrency.value);
    SpinsProgress.SetValue(document->SpinsProgress.value);
    PiggyAmount.SetValue(document->PiggyAmount.value);
    PiggyBought.SetValue(document->PiggyBought.value);
    VipSpinAvailable.SetValue(document->VipSpinAvailable.value);
    PendingRewards = ReadAll(document->PendingRewards);
    specialRewardDatas = ReadAll(document->specialRewardDatas);
    if (document->savedSpecialRewardDatas) savedSpecialRewardDatas = ReadAll(*document->savedSpecialRewardDatas);
}
