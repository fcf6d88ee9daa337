/*
 * Turns the index of an upgrade button into a number of levels and a label, and tells whether the
 * cash covers it. The set of buttons follows from one type kept in the engine and is looked up
 * anew on each call, so changing the type affects existing UpgradeSteps objects at once. Prices
 * and the number of levels that cash buys come from UpgradableExtensions.
 */
#include "economy/calculators/UpgradeSteps.h"

#include <algorithm>
#include <span>
#include <stdexcept>

#include "economy/calculators/IUpgradeCalculator.h"
#include "economy/calculators/UpgradableExtensions.h"
#include "economy/company/AssemblyCompany.h"
#include "economy/systems/AssemblySiteSystem.h"
#include "engine/core/Engine.h"
#include "framework/systems/Systems.h"
#include "ui/localization/Localize.h"

namespace {

// One button: a number of levels, the way to the next milestone, or whatever a share of the cash buys.
struct Choice {
    enum class Kind { Levels, Milestone, Cash };

    Kind kind = Kind::Levels;
    const char* label = "";
    int levels = 0;
    // The fraction of the cash that may be spent, where 1 is the whole balance.
    double cashShare = 1;
};

constexpr Choice Levels(int levels, const char* label) { return {.label = label, .levels = levels}; }
constexpr Choice Cash(double share, const char* label) {
    return {.kind = Choice::Kind::Cash, .label = label, .cashShare = share};
}

constexpr Choice FixedChoices[] = {Levels(1, "1"), Levels(10, "10"), Levels(50, "50"), Cash(1, "MAX")};
// The milestone choice has no label here, because Item builds one from the level it leads to.
constexpr Choice MilestoneChoices[] = {Levels(1, "1"), {.kind = Choice::Kind::Milestone}, Cash(1, "MAX")};
constexpr Choice PercentageChoices[] = {Levels(1, "1"), Cash(0.1, "10%"), Cash(0.5, "50%"), Cash(1, "MAX")};

struct StepsTypeInUse {
    UpgradeStepsType type = UpgradeStepsType::MilestoneBased;
};

std::span<const Choice> Choices() {
    switch (UpgradeSteps::CurrentUpgradeStepsType()) {
        case UpgradeStepsType::Fixed: return FixedChoices;
        case UpgradeStepsType::MilestoneBased: return MilestoneChoices;
        case UpgradeStepsType::CurrencyPercentage: return PercentageChoices;
    }
    throw std::out_of_range("Unknown type of upgrade steps");
}

const Choice& ChoiceAt(int index) {
    // The limit depends on the set in use: index 3 is the last of the fixed choices but throws for
    // the milestone ones, which end at 2.
    if (index < 0 || index >= std::ssize(Choices()))
        throw std::out_of_range("There is no upgrade step " + std::to_string(index));
    return Choices()[index];
}

}  // namespace

UpgradeStepsType UpgradeSteps::CurrentUpgradeStepsType() { return Engine::Get<StepsTypeInUse>().type; }
void UpgradeSteps::SetCurrentUpgradeStepsType(UpgradeStepsType type) { Engine::Get<StepsTypeInUse>().type = type; }

int UpgradeSteps::Length() const { return static_cast<int>(Choices().size()); }

int UpgradeSteps::LevelsToMilestone(const IUpgradable& upgradable) const {
    const IUpgradeCalculator& calculator = upgradable.UpgradeCalculator();
    const int level = upgradable.Level().Value();
    const int milestone = UpgradeCalculatorExtensions::GetNextUpgradeMilestoneLevel(calculator, _type, level);
    // At level 37 with the next milestone at 50 the answer is 13. With no milestone ahead and a
    // maximum of 200, level 190 gives 10, and the maximum itself gives 0.
    return std::max((milestone > 0 ? milestone : calculator.MaxLevel()) - level, 0);
}

UpgradeSteps::Step UpgradeSteps::Item(int index, const IUpgradable& upgradable) const {
    const Choice& choice = ChoiceAt(index);
    // A fixed amount is not cut to the levels left. With 20 left, the 50 button still reports 50,
    // and the pricing does the limiting.
    if (choice.kind == Choice::Kind::Levels) return {choice.levels, choice.label};
    if (choice.kind == Choice::Kind::Cash) {
        const BigValue cash = Systems::Get<AssemblySiteSystem>()->CurrentAssemblyCompany()->SoftCurrency.Value();
        return {UpgradableExtensions::GetMaxUpgradeAmountForValue(upgradable, cash * choice.cashShare), choice.label};
    }
    const int amount = LevelsToMilestone(upgradable);
    return {amount,
            Localize::Text("milestone_upgrade_step", {{"LVL", std::to_string(upgradable.Level().Value() + amount)}})};
}

bool UpgradeSteps::CanUpgrade(int index, const IUpgradable& upgradable, BigValue softCurrency) const {
    const Choice& choice = ChoiceAt(index);
    // At the top level the price table still holds one price, so without this test the checks
    // below could offer a purchase.
    if (upgradable.Level().Value() >= upgradable.UpgradeCalculator().MaxLevel()) return false;
    if (choice.kind == Choice::Kind::Cash)
        return UpgradableExtensions::SingleUpgradeCost(upgradable) <= softCurrency * choice.cashShare;
    const int amount = choice.kind == Choice::Kind::Levels ? choice.levels : LevelsToMilestone(upgradable);
    return UpgradableExtensions::UpgradeCost(upgradable, amount) <= softCurrency;
}

std::vector<UpgradeSteps::Step> UpgradeSteps::AllSteps(const IUpgradable& upgradable) const {
    std::vector<Step> steps;
    for (int index = 0; index < Length(); ++index) steps.push_back(Item(index, upgradable));
    return steps;
}
