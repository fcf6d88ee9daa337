#pragma once

#include <memory>
#include <vector>

#include "economy/elements/IUpgradable.h"
#include "framework/events/GameEvent.h"
#include "framework/values/CurrencyContract.h"

// An upgrade reached a milestone. The points arrive when the contract is disposed, at the next save at the latest.
struct ResearchPointsForUpdateGameEvent : GameEvent {
    Ref<IUpgradable> Upgradable;
    std::shared_ptr<CurrencyContract<int>> Contract;
};

// Pricing and buying levels of a line, a train or the cranes.
namespace UpgradableExtensions {

BigValue CalculateRawSingleUpgradeCost(const IUpgradable& upgradable, int level);
std::vector<BigValue> CacheRawUpgradeCostsSum(const IUpgradable& upgradable);
BigValue ValidatedRawUpgradeCostsSum(const IUpgradable& upgradable, int level);

// With the discount, and never below 0.01.
BigValue UpgradeCost(const IUpgradable& upgradable, int upgradeAmount);
BigValue SingleUpgradeCost(const IUpgradable& upgradable);
// Also tells how many of those levels are left below the maximum.
BigValue UpgradeCost(const IUpgradable& upgradable, int upgradeAmount, int& validUpgradeAmount);
// How many levels `value` buys.
int GetMaxUpgradeAmountForValue(const IUpgradable& upgradable, BigValue value);
// Whether the cash covers the chosen step.
bool CanUpgrade(const IUpgradable& upgradable, BigValue currentSoftCurrency);

// Buys the chosen step with the current company's cash, or sends NotEnoughMoneyGameEvent.
void UpgradeAssembly(IUpgradable& upgradable);

}  // namespace UpgradableExtensions
