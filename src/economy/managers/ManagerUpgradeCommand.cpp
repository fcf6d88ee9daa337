/*
 * Hires a manager or raises them one level, takes the price and announces the result. Execute
 * works out the target level and the costs and keeps them in members, which Upgrade reads either
 * at once or later from the exchange popup's answer. A hire goes straight to Upgrade, while a
 * raise must first pass the check for cards and then the one for research points.
 */
#include "economy/managers/ManagerUpgradeCommand.h"

#include <fmt/format.h>

#include <algorithm>

#include "economy/calculators/ManagerCalculator.h"
#include "economy/company/AssemblyCompany.h"
#include "economy/company/AssemblyCompanySettings.h"
#include "economy/inventory/PlayerInventory.h"
#include "economy/managers/ManagersCollection.h"
#include "economy/stats/PlayerStats.h"
#include "economy/systems/AssemblySiteSystem.h"
#include "engine/core/Strings.h"
#include "framework/events/EventsManager.h"
#include "framework/log/BridgeLog.h"
#include "framework/settings/GameSettings.h"
#include "framework/systems/Systems.h"
#include "store/StoreItemSettings.h"
#include "ui/window/WindowCommands.h"
#include "windows/managers/ExchangeCurrencyPopup.h"
#include "windows/managers/details/ManagerAnimation.h"

namespace {

AssemblyCompany& CurrentCompany() { return *Systems::Get<AssemblySiteSystem>()->CurrentAssemblyCompany(); }

std::string ItemIdOf(const ManagerConfig& config) {
    return "manager_upgrade_" + Strings::ToLower(config.ID().ToString());
}

}  // namespace

ManagerUpgradeCommand::ManagerUpgradeCommand(int currentLevel, std::function<void(int)> setLevelAction,
                                             bool offerExchange, bool playAnimation)
    : _currentLevel(currentLevel),
      _setLevelAction(std::move(setLevelAction)),
      _offerExchange(offerExchange),
      _playAnimation(playAnimation) {}

// The target is one level up, but at least the minimum for the rarity. With a minimum of 3, level
// 0 leads to 3, which is a hire, and level 3 leads to 4, which is a raise. A target above the
// maximum ends the call without any change.
void ManagerUpgradeCommand::Execute(ManagerConfig& config) {
    const ManagerCalculator& calculator = AssemblyCompanySettings::Of(config.Company()).GetManagerCalculator();
    _contextManagerConfig = &config;
    _minimumLevel = calculator.GetMinimumLevel(config.Rarity);
    _desiredLevel = std::max(_currentLevel + 1, _minimumLevel);
    if (_desiredLevel > calculator.GetMaximumLevel()) return;

    _requiredCards = calculator.GetCardsToNextLevel(config.ID(), _currentLevel, config.Rarity);
    _researchPointsRequired = 0;
    // A hire is not held back by a lack of cards. Upgrade still removes the required number, and
    // the collection stops at zero. The research cost stays 0, which is also what the event
    // reports.
    if (_desiredLevel == _minimumLevel) return Upgrade();

    AssemblyCompany& company = CurrentCompany();
    if (const int cards = company.PlayerCollectibles().GetNumCards(config.ID()); cards < _requiredCards)
        return BridgeLog::Log(fmt::format("Manager upgrade failed. Require more cards: {}/{}", cards, _requiredCards));

    _researchPointsRequired = calculator.GetResearchPointsForUpgrade(config.ID(), _currentLevel, config.Rarity);
    if (const int research = company.ResearchPoints.Value(); research < _researchPointsRequired) {
        // The offer does not finish the upgrade. This call still logs the shortage and returns,
        // and the popup's answer carries on from there.
        if (_offerExchange && StoreItemSettings::Current().AllowExchangeGoldForResearch)
            OfferExchange(_researchPointsRequired - research);
        BridgeLog::Log(fmt::format("Manager upgrade failed. Require more research points: {}/{}", research,
                                   _researchPointsRequired));
        return;
    }
    Upgrade();
    // Only this path spends the points here. After an exchange the popup has taken them, so moving
    // this into Upgrade would charge the player twice.
    company.SpendResearchPoints(_researchPointsRequired, ItemIdOf(config), ItemCategory::ManagerUpgrade);
}

void ManagerUpgradeCommand::OfferExchange(int missingResearch) const {
    ExchangeCurrencyData offer = ExchangeCurrencyData::ForMissingResearch(
        missingResearch, ItemIdOf(*_contextManagerConfig), ItemCategory::ManagerUpgrade);
    offer.StoreOpeningPolicy = StoreOpenPolicy::ForceOpen;
    // The copy carries the target level, the costs and the level action past the end of this
    // command's life. It is mutable because the callback is not const.
    offer.ResultCallback = [command = *this](bool result) mutable { command.UpgradeResultCallback(result); };
    // True when the player's hard currency does not cover the offer: 40 held against a price of 50
    // sets it, 50 against 50 does not.
    const bool leadsToStore = GameSettings::GetSetting<PlayerInventory>()->HardCurrency.Value() < offer.GoldValue;
    OpenWindowCommand<ExchangeCurrencyPopup, ExchangeCurrencyData>(offer,
                                                                   {.forceShow = true, .closeRemoveLast = leadsToStore})
        .Execute();
}

void ManagerUpgradeCommand::UpgradeResultCallback(bool result) {
    // A refusal leaves cards and level as they were, since nothing has been taken before this
    // point.
    if (result && _contextManagerConfig) Upgrade();
}

void ManagerUpgradeCommand::Upgrade() {
    const ManagerConfig& config = *_contextManagerConfig;
    const bool hired = _desiredLevel == _minimumLevel;
    AssemblyCompany& company = CurrentCompany();
    company.PlayerCollectibles().RemoveCardsForManager(config.ID(), _requiredCards);
    _setLevelAction(_desiredLevel);
    if (!hired) GameSettings::GetSetting<PlayerStats>()->UpdateValue(CollectedValueType::UpgradeManagers, 1);
    // Has to follow the level action, so that the bonuses are worked out from the new level.
    company.RecalculateManagerBonuses();

    ManagerUpgradeGameEvent event;
    event.ID = config.ID();
    event.NewLevel = _desiredLevel;
    event.ResearchCost = _researchPointsRequired;
    event.Unlocked = hired;
    event.Name = config.Name;
    EventsManager::SendEvent(event);
    if (_playAnimation)
        Systems::Get<AnimationSystem>()->Animate(
            std::make_shared<ManagerAnimationCommand>(config, config.Level - 1, config.Level));
}
