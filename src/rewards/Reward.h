#pragma once

#include "economy/inventory/GainType.h"
#include "economy/inventory/ItemCategory.h"
#include "rewards/ClaimRewardVisualsData.h"
#include "rewards/IRewardDisplayData.h"

class AssemblyCompany;
class AssemblyCompanySettings;

class IReward {
public:
    virtual ~IReward() = default;

    virtual std::shared_ptr<IRewardDisplayData> RewardDisplayData() = 0;
    // Grants at once, and again at every call; then queues the popup, if there are visuals. It starts no save.
    virtual void ClaimReward(const ClaimVisuals& visualsData, GainType gainType) = 0;
    // Forgets what was drawn at random, so that the next claim draws anew.
    virtual void ResetState() = 0;
    // Its identity in award and spend events.
    virtual std::string ItemId() const = 0;
    virtual ItemCategory Category() const = 0;
};

// Anything that the game hands out. Always owned by a shared_ptr; its described fields are its stored form.
//
//     reward->ClaimReward(reward->DefaultVisualData(), GainType::Earned);  // with the popup
//     reward->ClaimReward(std::nullopt, GainType::Earned);                 // silently
class Reward : public Object, public IReward, public IRewardDisplayData {
    REFLECTED(Reward);

    std::shared_ptr<IRewardDisplayData> RewardDisplayData() final { return Shared<Reward>(); }
    void ResetState() override {}
    virtual ClaimRewardVisualsData DefaultVisualData() const { return {}; }

    // Whose icons, chests and store items it uses: the current company's, unless others were set.
    AssemblyCompanySettings& TemplateSettings() const;
    void SetTemplateSettings(AssemblyCompanySettings* settings);
    // For the kinds that name a company.
    virtual void ReassignAssemblyCompany(const AssemblyCompany&) {}

protected:
    // Both do nothing for a silent claim. The first keeps the counters from giving a gain away before its icons have
    // flown to them; the second queues the popup.
    static void FreezeCounters(const ClaimVisuals& visualsData);
    void ShowPopup(const ClaimVisuals& visualsData, bool isRankUpChest = false);

private:
    Ref<AssemblyCompanySettings> _templateSettings;
};

using RewardList = std::vector<std::shared_ptr<Reward>>;

// A reward that holds others: a chest, a card pack, a bundle.
class IRewardWithContent {
public:
    virtual ~IRewardWithContent() = default;

    // What a popup or a preview lists. Rank index 0 stands for the current rank.
    virtual RewardDisplayList Content(int prestigeIndex) = 0;
    // What a claim grants. Asking settles any random draw.
    virtual RewardList Rewards() = 0;
    // The chest to show for it.
    virtual std::string RewardBoxTypeId() const = 0;
    virtual std::optional<BoxRarity> Rarity() const = 0;
    virtual bool CountAsChestInPlayerStats() const = 0;
    virtual void SetCountAsChestInPlayerStats(bool count) = 0;

protected:
    // Claims the rewards silently. However many chests are among them, at most this one counts as collected.
    void ClaimContents(GainType gainType);
};
