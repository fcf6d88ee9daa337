/*
 * Prices levels from a cached table of running sums and buys them. A batch costs the difference of
 * two table entries divided by the discount, and the search for what an amount of cash buys
 * bisects over that price. UpgradeAssembly joins the parts: it takes the amount from UpgradeSteps,
 * prices it, checks the cash, grants the research points, then raises the level and spends.
 * UpgradeSteps calls back into this code to turn cash into a number of levels.
 */
#include "economy/calculators/UpgradableExtensions.h"

#include <algorithm>

#include "economy/calculators/IUpgradeCalculator.h"
#include "economy/calculators/UpgradeSteps.h"
#include "economy/company/AssemblyCompany.h"
#include "economy/site/AssemblySite.h"
#include "economy/stats/PlayerStats.h"
#include "economy/systems/AssemblySiteSystem.h"
#include "framework/events/EventsManager.h"
#include "framework/settings/GameSettings.h"
#include "framework/systems/Systems.h"

namespace UpgradableExtensions {
namespace {

constexpr double MinimumPrice = 0.01;

int LevelsLeft(const IUpgradable& upgradable) {
    return std::max(upgradable.UpgradeCalculator().MaxLevel() - upgradable.Level().Value(), 0);
}

// For the milestones among the next `count` levels.
int ResearchPointsFor(const IUpgradable& upgradable, int count) {
    // A milestone shows as a progress of 0 at the level reached, while its reward is asked for
    // with the level before. Going from 9 by 3 levels tests 10, 11 and 12, and a milestone at 10
    // asks for the reward of 9.
    const IUpgradeCalculator& calculator = upgradable.UpgradeCalculator();
    if (calculator.MilestoneRanges().empty()) return 0;
    int points = 0;
    const int first = upgradable.Level().Value();
    for (int level = first; level < first + count; ++level) {
        if (UpgradeCalculatorExtensions::GetUpgradeProgress(calculator, level + 1) != 0) continue;
        const int sum = points + calculator.GetRewardForLevel(upgradable.ManageableID(), level);
        if (sum >= 1) points = sum;
    }
    return points;
}

void GrantResearchPoints(IUpgradable& upgradable, int points, AssemblySiteSystem& sites) {
    // The balance is not touched here. The callback credits the company once the contract pays
    // out, while the stats below count the points at once.
    const auto contract =
        std::make_shared<CurrencyContract<int>>(points, [company = sites.CurrentAssemblyCompany()](int value) {
            if (company) company->GainResearchPoints(value, GainType::Earned);
        });
    sites.AddContract(contract);
    ResearchPointsForUpdateGameEvent event;
    event.Upgradable = &upgradable;
    event.Contract = contract;
    EventsManager::SendEvent(event);

    // An objective may watch the element, its site or the whole company.
    const AssemblyElementId& id = upgradable.ManageableID();
    const Ref<PlayerStats> stats = GameSettings::GetSetting<PlayerStats>();
    for (const AssemblyElementId& earner : {id, id.SiteId(), id.CompanyId()})
        stats->UpdateValue(CollectedValueType::EarnResearchPointsFromId, points, true, earner.ToString());
}

}  // namespace

BigValue CalculateRawSingleUpgradeCost(const IUpgradable& upgradable, int level) {
    const IUpgradeCalculator& calculator = upgradable.UpgradeCalculator();
    if (level > calculator.MaxLevel()) return 0;
    const AssemblyElementId& id = upgradable.ManageableID();
    return calculator.GetUpgradeCost(id.factoryIndex, id.lineIndex, level);
}

std::vector<BigValue> CacheRawUpgradeCostsSum(const IUpgradable& upgradable) {
    const int maxLevel = upgradable.UpgradeCalculator().MaxLevel();
    // Entry n holds the price of levels 1 to n, and the leading 0 makes the level itself the
    // index. Prices of 5, 7 and 9 give 0, 5, 12, 21.
    std::vector<BigValue> sums{0};
    for (int level = 1; level <= maxLevel; ++level)
        sums.push_back(sums.back() + CalculateRawSingleUpgradeCost(upgradable, level));
    return sums;
}

BigValue ValidatedRawUpgradeCostsSum(const IUpgradable& upgradable, int level) {
    if (level < 0) return 0;
    return upgradable.RawUpgradeCostsSum().at(std::min(level, upgradable.UpgradeCalculator().MaxLevel()));
}

BigValue UpgradeCost(const IUpgradable& upgradable, int upgradeAmount) {
    // The price of table level n is what moving on from n costs. At level 3, two levels cost entry
    // 4 minus entry 2, which are the prices of 3 and 4. At level 0 the index is -1, which counts
    // as a sum of 0.
    const int paid = upgradable.Level().Value() - 1;
    // The table ends with the price at the top level; clamping to that keeps the sum from overflowing.
    const int amount = std::clamp(upgradeAmount, 0, LevelsLeft(upgradable) + 1);
    const BigValue raw =
        ValidatedRawUpgradeCostsSum(upgradable, paid + amount) - ValidatedRawUpgradeCostsSum(upgradable, paid);
    // Even an amount of 0 costs the minimum, so a price alone does not tell whether anything is
    // bought.
    return BigValue::Max(MinimumPrice, raw / upgradable.DiscountMultiplier());
}

BigValue SingleUpgradeCost(const IUpgradable& upgradable) { return UpgradeCost(upgradable, 1); }

BigValue UpgradeCost(const IUpgradable& upgradable, int upgradeAmount, int& validUpgradeAmount) {
    const BigValue price = UpgradeCost(upgradable, std::min(upgradeAmount, LevelsLeft(upgradable)));
    // Turning the price back into a count gives the largest batch it covers, so further levels
    // that add nothing to the price are included.
    validUpgradeAmount = GetMaxUpgradeAmountForValue(upgradable, price);
    return UpgradeCost(upgradable, validUpgradeAmount);
}

int GetMaxUpgradeAmountForValue(const IUpgradable& upgradable, BigValue value) {
    int low = 0;
    int high = LevelsLeft(upgradable);
    // Needs a price that does not fall as the amount grows. With 10 levels left and cash for 6,
    // the middles 5, 7 and 6 leave low at 6 and high at 7.
    while (high - low > 1) {
        const int middle = (low + high) / 2;
        (value >= UpgradeCost(upgradable, middle) ? low : high) = middle;
    }
    // The top end may not have been tried yet: with one level left the loop does not run, and this
    // test alone decides between 0 and 1.
    return value >= UpgradeCost(upgradable, high) ? high : low;
}

bool CanUpgrade(const IUpgradable& upgradable, BigValue currentSoftCurrency) {
    return upgradable.GetUpgradeSteps().CanUpgrade(upgradable.UpgradeAmountStep().Value(), upgradable,
                                                   currentSoftCurrency);
}

void UpgradeAssembly(IUpgradable& upgradable) {
    const Ref<AssemblySiteSystem> sites = Systems::Get<AssemblySiteSystem>();
    const Ref<AssemblyCompany> company = sites->CurrentAssemblyCompany();
    const int wanted = upgradable.GetUpgradeSteps().Item(upgradable.UpgradeAmountStep().Value(), upgradable).amount;
    int count = 0;
    const BigValue price = UpgradeCost(upgradable, wanted, count);
    // Nothing has changed up to here, so a refusal leaves level and cash as they were.
    if (count == 0 || price > company->SoftCurrency.Value()) {
        EventsManager::SendEvent(NotEnoughMoneyGameEvent());
        return;
    }

    // Has to come before SetLevel, because the milestones are counted from the current level.
    // Afterwards it would look at the levels following the ones just bought.
    if (const int points = ResearchPointsFor(upgradable, count); points > 0)
        GrantResearchPoints(upgradable, points, *sites);
    upgradable.SetLevel(upgradable.Level().Value() + count, sites->CurrentAssemblySite()->TotalSiteMultiplier());
    company->SpendSoftCurrency(price);

    const Ref<PlayerStats> stats = GameSettings::GetSetting<PlayerStats>();
    stats->UpdateValue(CollectedValueType::UpgradeAssemblyId, count, true, upgradable.ManageableID().ToString());
    stats->UpdateValue(CollectedValueType::UpgradeAssemblyType, count, true, Enum::Name(upgradable.GetAssemblyType()));
}

}  // namespace UpgradableExtensions
