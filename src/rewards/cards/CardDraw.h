#pragma once

#include "economy/managers/ManagerConfig.h"
#include "rewards/Reward.h"

// Deals the cards of one chest or pack to the current company's managers.
// Cards that nobody can take, or that a manager has no use for any more, turn into research points.
class CardDraw {
public:
    // What one surplus card is worth.
    static int ConvertManagerCardRarityToResearchPoints(ManagerRarity rarity);
    // Those whom the company's rank has unlocked, in the company's order.
    static ManagerConfigList AvailableManagers(ManagerRarity rarity);
    // Those whom that rank number unlocks in the current company.
    static ManagerConfigList AvailableManagers(ManagerRarity rarity, int rank);
    // Up to `count` of them, each as likely as any other.
    static ManagerConfigList RandomManagers(ManagerRarity rarity, int count);
    // The cards between what the manager has, or has spent, and the top level.
    static int CardsStillNeeded(const ManagerConfig& manager);

    // The guaranteed managers are the first to fill the slots of their rarity.
    explicit CardDraw(std::vector<const ManagerConfig*> guaranteed = {}) : _guaranteed(std::move(guaranteed)) {}

    // Shares the cards among that many different managers, favouring those with few cards and those not hired yet.
    void Deal(ManagerRarity rarity, int cards, int slots);
    void AddResearch(int points) { _research += points; }
    // One reward per manager, then the research points if there are any.
    RewardList ToRewards() const;

private:
    struct Pick {
        std::shared_ptr<ManagerConfig> manager;
        int cards = 0;
    };

    std::shared_ptr<ManagerConfig> TakeOne(ManagerConfigList& available) const;

    std::vector<const ManagerConfig*> _guaranteed;
    std::vector<Pick> _picks;
    int _research = 0;
};
