/*
 * Answers what a manager's level costs and gives from four tables, one for each rarity, which the
 * remote config can replace. The queries pick a table through Table and then search it by level
 * number, not by position, so its rows may stand in any order. Where a level has no row, each
 * query has a fallback of its own, but LowestLevel throws on an empty table.
 */
#include "economy/calculators/ManagerCalculator.h"

#include <algorithm>
#include <stdexcept>

#include "config/RemoteConfigDto.h"
#include "economy/company/AssemblyCompanyConfigs.h"
#include "economy/managers/ManagerBonuses.h"
#include "engine/core/reflection/Describe.h"
#include "framework/settings/GameSettings.h"

DESCRIBE(ManagerCalculator::BonusEntry) {
    type.Field("bonusType", &BonusEntry::bonusType).Field("value", &BonusEntry::value);
}

DESCRIBE(ManagerCalculator::LevelEntry) {
    type.Field("level", &LevelEntry::level)
        .Field("bonuses", &LevelEntry::bonuses)
        .Field("requiredResearchPoints", &LevelEntry::requiredResearchPoints)
        .Field("requiredCards", &LevelEntry::requiredCards);
}

DESCRIBE(ManagerCalculator) {
    type.Field("common", &ManagerCalculator::common)
        .Field("rare", &ManagerCalculator::rare)
        .Field("epic", &ManagerCalculator::epic)
        .Field("legendary", &ManagerCalculator::legendary)
        .Field("CompanyId", &ManagerCalculator::CompanyId);
}

namespace {

using LevelEntry = ManagerCalculator::LevelEntry;

// An unknown bonus name throws DataError, which ends the whole load instead of dropping that one
// bonus.
LevelEntry ReadLevel(const ResearcherLevelDto& record) {
    LevelEntry entry{.level = record.Level,
                     .requiredResearchPoints = record.RequiredResearchPoints,
                     .requiredCards = record.RequiredCards};
    for (const ResearcherBonusDto& bonus : record.Bonuses) {
        const auto type = Enum::Parse<ManagerBonusType>(bonus.BonusType);
        if (!type) throw DataError("'" + bonus.BonusType + "' is no manager bonus");
        entry.bonuses.push_back({*type, bonus.BonusAmount});
    }
    return entry;
}

// Absent records leave the table alone, while a present but empty list clears it.
void ReplaceTable(std::vector<LevelEntry>& table, const std::optional<std::vector<ResearcherLevelDto>>& records) {
    if (!records) return;
    // The new rows are built aside, so a throw from ReadLevel leaves this table as it was.
    std::vector<LevelEntry> levels;
    for (const ResearcherLevelDto& record : *records) levels.push_back(ReadLevel(record));
    table = std::move(levels);
}

}  // namespace

const std::vector<LevelEntry>& ManagerCalculator::Table(ManagerRarity rarity) const {
    switch (rarity) {
        case ManagerRarity::Common: return common;
        case ManagerRarity::Rare: return rare;
        case ManagerRarity::Epic: return epic;
        case ManagerRarity::Legendary: return legendary;
        default: throw std::out_of_range("Managers of rarity " + Enum::Name(rarity) + " have no levels");
    }
}

// The pointer looks into the table itself, so it must not be kept across a LoadRemoteConfig that
// replaces the rows. If two rows share a level, the first one wins.
const LevelEntry* ManagerCalculator::FindLevel(ManagerRarity rarity, int level) const {
    const std::vector<LevelEntry>& table = Table(rarity);
    const auto entry = std::ranges::find(table, level, &LevelEntry::level);
    return entry == table.end() ? nullptr : &*entry;
}

const LevelEntry& ManagerCalculator::LowestLevel(ManagerRarity rarity) const {
    const std::vector<LevelEntry>& table = Table(rarity);
    if (table.empty()) throw std::out_of_range("The balance has no levels for " + Enum::Name(rarity) + " managers");
    return *std::ranges::min_element(table, {}, &LevelEntry::level);
}

int ManagerCalculator::GetMinimumLevel(ManagerRarity rarity) const { return LowestLevel(rarity).level; }

// With a lowest level of 4, level 4 is shown as 1 and level 6 as 3.
int ManagerCalculator::GetDisplayedLevel(int level, ManagerRarity rarity) const {
    return level - GetMinimumLevel(rarity) + 1;
}

// The price stands on the row of the level to be reached, so a manager at level 5 reads row 6.
// With no such row the answer is 0.
int ManagerCalculator::GetResearchPointsForUpgrade(const ManagerId&, int level, ManagerRarity rarity) const {
    const LevelEntry* next = FindLevel(rarity, level + 1);
    return next ? next->requiredResearchPoints : 0;
}

int ManagerCalculator::GetCardsToNextLevel(const ManagerId&, int level, ManagerRarity rarity) const {
    const LevelEntry* next = FindLevel(rarity, level + 1);
    // Past the top level there is no next row, and the lowest level's card count is returned
    // instead of 0.
    return (next ? *next : LowestLevel(rarity)).requiredCards;
}

// Counts the rows up to and including the level, the lowest one among them: if levels 1, 2 and 3
// need 1, 4 and 10 cards, level 2 gives 5.
int ManagerCalculator::GetTotalCards(const ManagerId&, int level, ManagerRarity rarity) const {
    int cards = 0;
    for (const LevelEntry& entry : Table(rarity)) {
        if (entry.level <= level) cards += entry.requiredCards;
    }
    return cards;
}

// The default serves two cases: the level has no row, or its row does not list this bonus.
float ManagerCalculator::GetBonus(ManagerBonusType bonusType, ManagerRarity rarity, int level) const {
    if (const LevelEntry* entry = FindLevel(rarity, level)) {
        const auto bonus = std::ranges::find(entry->bonuses, bonusType, &BonusEntry::bonusType);
        if (bonus != entry->bonuses.end()) return bonus->value;
    }
    return ManagerBonuses::GetDefault(bonusType);
}

void ManagerCalculator::LoadRemoteConfig(const RemoteConfigDto& remoteConfig) {
    const auto& tables = remoteConfig.ResearchersProgression;
    // Common and rare are required, and are checked before any table is touched. Epic and
    // legendary may be absent, and then keep their present rows.
    if (!tables || !tables->CommonEntries || !tables->RareEntries)
        return RemoteConfigDto::ReportMissing("ResearchersProgression");
    ReplaceTable(common, tables->CommonEntries);
    ReplaceTable(rare, tables->RareEntries);
    ReplaceTable(epic, tables->EpicEntries);
    ReplaceTable(legendary, tables->LegendaryEntries);
}

AssemblyCompanySettings* ManagerCalculator::CompanyConfig() const {
    return GameSettings::GetSetting<AssemblyCompanyConfigs>()->GetSettings(CompanyId);
}
