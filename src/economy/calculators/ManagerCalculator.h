#pragma once

#include <string>
#include <vector>

#include "economy/managers/ManagerId.h"

class AssemblyCompanySettings;
struct RemoteConfigDto;

// What each level of a manager costs and gives, by rarity.
// A rarity other than Common, Rare, Epic and Legendary throws std::out_of_range.
class ManagerCalculator : public Object {
    REFLECTED(ManagerCalculator);

    struct BonusEntry {
        REFLECTED_RECORD(BonusEntry);

        ManagerBonusType bonusType{};
        float value = 0;
    };

    struct LevelEntry {
        REFLECTED_RECORD(LevelEntry);

        int level = 0;
        std::vector<BonusEntry> bonuses;
        // To reach this level.
        int requiredResearchPoints = 0;
        int requiredCards = 0;
    };

    // A manager is hired at the minimum level, which the player sees as level 1.
    int GetMinimumLevel(ManagerRarity rarity) const;
    int GetMaximumLevel() const { return 13; }
    int GetDisplayedLevel(int level, ManagerRarity rarity) const;

    int GetResearchPointsForUpgrade(const ManagerId& id, int level, ManagerRarity rarity) const;
    int GetCardsToNextLevel(const ManagerId& id, int level, ManagerRarity rarity) const;
    int GetTotalCards(const ManagerId& id, int level, ManagerRarity rarity) const;
    // The bonus's default where the table has none.
    float GetBonus(ManagerBonusType bonusType, ManagerRarity rarity, int level) const;

    void LoadRemoteConfig(const RemoteConfigDto& remoteConfig);
    // The settings of the company named by CompanyId, or null.
    AssemblyCompanySettings* CompanyConfig() const;

    std::vector<LevelEntry> common;
    std::vector<LevelEntry> rare;
    std::vector<LevelEntry> epic;
    std::vector<LevelEntry> legendary;
    std::string CompanyId;

private:
    const std::vector<LevelEntry>& Table(ManagerRarity rarity) const;
    const LevelEntry* FindLevel(ManagerRarity rarity, int level) const;
    const LevelEntry& LowestLevel(ManagerRarity rarity) const;
};
