/*
 * Joins a main reward and extras into one flat list that is claimed and shown together.
 * CreateReward fills the list once, and the claim and the company change then work on it, while
 * the box details come from the main reward if it is a container.
 */
#include "rewards/bundles/CompositeReward.h"

#include "engine/core/reflection/Describe.h"

DESCRIBE(CompositeReward) { type.Base<Reward>(); }

// Throws without a main reward, since the name and look getters use it unchecked. Null extras are
// skipped.
std::shared_ptr<CompositeReward> CompositeReward::CreateReward(std::shared_ptr<Reward> mainReward,
                                                               const RewardList& rewards) {
    if (!mainReward) throw std::invalid_argument("A composite reward needs a main reward");
    auto composite = std::make_shared<CompositeReward>();
    composite->_mainReward = std::move(mainReward);
    composite->Add(composite->_mainReward);
    for (const auto& reward : rewards) composite->Add(reward);
    return composite;
}

void CompositeReward::Add(const std::shared_ptr<Reward>& reward) {
    if (auto* container = dynamic_cast<IRewardWithContent*>(reward.get())) {
        std::ranges::move(container->Rewards(), std::back_inserter(_allRewards));
    } else if (reward) {
        _allRewards.push_back(reward);
    }
}

// The counters are frozen before the contents change the balances, and the popup follows once
// everything is claimed.
void CompositeReward::ClaimReward(const ClaimVisuals& visualsData, GainType gainType) {
    FreezeCounters(visualsData);
    ClaimContents(gainType);
    ShowPopup(visualsData);
}

void CompositeReward::ReassignAssemblyCompany(const AssemblyCompany& newCompany) {
    for (const auto& reward : _allRewards) reward->ReassignAssemblyCompany(newCompany);
}

// Null when the main reward is a plain one; the callers then answer empty or false.
const IRewardWithContent* CompositeReward::MainContainer() const {
    return dynamic_cast<const IRewardWithContent*>(_mainReward.get());
}

std::string CompositeReward::RewardBoxTypeId() const {
    return MainContainer() ? MainContainer()->RewardBoxTypeId() : std::string();
}

std::optional<BoxRarity> CompositeReward::Rarity() const {
    return MainContainer() ? MainContainer()->Rarity() : std::nullopt;
}

bool CompositeReward::CountAsChestInPlayerStats() const {
    // A value set explicitly wins, even false; otherwise the main container decides.
    return _countAsChestInStats.value_or(MainContainer() && MainContainer()->CountAsChestInPlayerStats());
}
