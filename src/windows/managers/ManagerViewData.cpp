/*
 * Gathers what windows show of one manager into a snapshot drawn from its config, the company's
 * cards and research points, and the calculator. The constructor refreshes first and then picks
 * the icons, since these are looked up by the ID that the refresh fills in. Later refreshes reread
 * levels, costs and bonuses but leave those icons alone. A promotion writes the level to the
 * config, and the snapshot learns of it only by the refresh that follows.
 */
#include "windows/managers/ManagerViewData.h"

#include "config/IconsSettings.h"
#include "economy/calculators/ManagerCalculator.h"
#include "economy/company/AssemblyCompany.h"
#include "economy/company/AssemblyCompanySettings.h"
#include "economy/managers/ManagerUpgradeCommand.h"
#include "economy/managers/ManagersCollection.h"
#include "economy/site/AssemblySite.h"
#include "economy/systems/AssemblySiteSystem.h"
#include "framework/systems/Systems.h"

namespace {

// A current company must exist before any view data is made, as the pointer is dereferenced
// straight away.
AssemblyCompany& CurrentCompany() { return *Systems::Get<AssemblySiteSystem>()->CurrentAssemblyCompany(); }

}  // namespace

// SetLevelAction is declared before ManagerConfig and so is initialized first: its lambda copies
// the pointer before the move empties it. Swapping the two members would leave the lambda with
// null.
ManagerViewData::ManagerViewData(std::shared_ptr<::ManagerConfig> config, bool fullRefresh)
    : SetLevelAction([config](int level) { config->Level = level; }), ManagerConfig(std::move(config)) {
    fullRefresh ? TryRefreshDataFromConfig() : TryRefreshMinimumDataFromConfig();

    const IconsSettings& icons = *CurrentCompany().Settings()->Icons;
    TypeIconSprite = icons.GetAssemblyElementIcon(ID.ElementId);
    BonusIconSprite = icons.GetManagerBonusVisuals(ID.BonusType).Icon;
    // Without a site at that index the factory icon stays a default sprite.
    if (const AssemblySite* site = CurrentCompany().GetAssemblySite(ID.FactoryIndex())) {
        FactoryIconSprite = icons.GetFactoryMissionIcon(static_cast<int>(site->ProductionTypeCategory));
    }
    if (const IconsSettings::ResourceIconEntry* rarity = icons.GetResourceIconEntry(ManagerConfig->Rarity)) {
        CardIconSprite = rarity->Icon;
        StatsFrameSprite = rarity->StatsFrame;
        StatsFrameSprite2 = rarity->StatsFrame2;
        NormalFrameSprite = rarity->NormalFrame;
        RarityColor = rarity->Color;
    }
}

ManagerViewDataPtr ManagerViewData::Of(const ManagerId& id) {
    ::ManagerConfig* config = CurrentCompany().GetConfigById(id);
    // Made with a full refresh, so the bonus texts can be used at once.
    return config ? std::make_shared<ManagerViewData>(config->Shared<::ManagerConfig>()) : nullptr;
}

// Leaves both bonus multipliers as they were, so after a level change the bonus texts need the
// full refresh.
void ManagerViewData::TryRefreshMinimumDataFromConfig() {
    const ::ManagerConfig& config = *ManagerConfig;
    const ManagerCalculator& calculator = AssemblyCompanySettings::Of(config.Company()).GetManagerCalculator();
    ID = config.ID();
    RequiredRank = config.Rank;
    Avatar = config.RuntimeLoadedIcon();
    Level = config.Level;
    DisplayedLevel = calculator.GetDisplayedLevel(Level, config.Rarity);
    MaxLevel = calculator.GetMaximumLevel();
    CardsForUpgrade = {CurrentCompany().PlayerCollectibles().GetNumCards(ID),
                       calculator.GetCardsToNextLevel(ID, Level, config.Rarity)};
    ResearchPointsForUpgrade = {CurrentCompany().ResearchPoints.Value(),
                                calculator.GetResearchPointsForUpgrade(ID, Level, config.Rarity)};
}

void ManagerViewData::TryRefreshDataFromConfig() {
    TryRefreshMinimumDataFromConfig();
    const ManagerCalculator& calculator = AssemblyCompanySettings::Of(ID.Company()).GetManagerCalculator();
    // Of one who is not hired yet, what they would bring.
    const int level = std::max(Level, calculator.GetMinimumLevel(ManagerConfig->Rarity));
    // With a minimum level of 3, a manager at level 0 gets 3 here and max(3, 1) = 3 as the next,
    // so both bonuses are equal. At level 4 they are those of 4 and 5.
    CurrentLevelBonusMultiplier = ManagerBonuses(ID.BonusType, ManagerConfig->Rarity, level, ID.Company());
    NextLevelBonusMultiplier =
        ManagerBonuses(ID.BonusType, ManagerConfig->Rarity, std::max(level, Level + 1), ID.Company());
}

void ManagerViewData::Promote() {
    // The command changes the level through SetLevelAction, which writes to the shared config and
    // not to the Level field here.
    ManagerUpgradeCommand(ManagerConfig->Level, SetLevelAction, true, true).Execute(*ManagerConfig);
    TryRefreshDataFromConfig();
}

bool ManagerViewData::AutomatesLine() const {
    return Level > 0 && ID.ElementId.IsAssemblyLineType() && ID.BonusType == ManagerBonusType::ProductionBoost;
}

std::string ManagerViewData::CurrentBonusText() const {
    return ManagerBonuses::Format(ID.BonusType, CurrentLevelBonusMultiplier.GetBonus(ID.BonusType));
}
std::string ManagerViewData::NextBonusText() const {
    return ManagerBonuses::Format(ID.BonusType, NextLevelBonusMultiplier.GetBonus(ID.BonusType));
}
