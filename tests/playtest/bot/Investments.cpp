/*
 * Weighs what can be bought in a company by how much it adds to the cash per second. AddOffers
 * turns each open site into offers, built on Output, which estimates an element at its present
 * level or at one it might reach. Ranked and WhileSaving score those offers and return the
 * purchases in order, while Trifles and LowestPrice go through ForSale and look at prices, not
 * gains. Promotions stands apart and picks managers by cards and research. Nothing is bought here
 * and no state is kept, so a list holds only for the cash and levels at the time of the call.
 */
#include "playtest/bot/Investments.h"

#include "economy/calculators/IUpgradeCalculator.h"
#include "economy/calculators/ManagerCalculator.h"
#include "economy/company/AssemblyCompany.h"
#include "economy/company/AssemblyCompanySettings.h"
#include "economy/line/AssemblyLine.h"
#include "economy/managers/ManagersCollection.h"
#include "economy/site/AssemblySite.h"
#include "economy/transport/AssemblyCrane.h"
#include "economy/transport/AssemblyTrain.h"

namespace {

// The share of the time that a stage without a manager is kept going.
constexpr double Tapping = 0.5;
// What a visit to a window costs. It is why several levels are bought at once.
constexpr double SecondsPerVisit = 4;
// Waiters and bodyguards never quite carry what their figures promise.
constexpr double Headroom = 1.15;
// Levels added to the present one, so an element at level 10 is offered at 11, 12, 13, 15, 18, 22,
// 30, 45 and 70.
constexpr int Amounts[] = {1, 2, 3, 5, 8, 12, 20, 35, 60};

// The gain is the rise in Output that counts. AddOffers stores it only when it is above zero, so
// WhileSaving can divide by it.
struct Offer {
    Purchase purchase;
    double gain = 0;
};

// Works for a level not yet reached, with a carrier's booster as it stands now. A carrier
// promising 115 counts as 100 after the headroom; a line giving 40 without a manager counts as 20,
// before its critical multiplier.
double Output(const AssemblyElement& element, int level) {
    if (level == 0) return 0;
    if (const auto* train = dynamic_cast<const AssemblyTrain*>(&element))
        return train->GetTotalTransport(level, train->BoosterMultiplier.Value()).mainValue / Headroom;
    if (const auto* crane = dynamic_cast<const AssemblyCrane*>(&element))
        return crane->GetTotalTransport(level, crane->BoosterMultiplier.Value()).mainValue / Headroom;
    // The reference cast throws std::bad_cast for an element that is not a train, a crane or a
    // line.
    const auto& line = dynamic_cast<const AssemblyLine&>(element);
    return line.GetIncomePerSecond(level).mainValue * line.ExpectedCriticalMultiplier() *
           (line.IsAutomated() ? 1 : Tapping);
}

double Output(const AssemblyElement& element) { return Output(element, element.Level().Value()); }

// A line at level 0 adds nothing, so closed ones need no check.
double Earned(const AssemblySite& site) {
    double earned = 0;
    for (const AssemblyLine* line : site.SortedAssemblyLines()) earned += Output(*line);
    return earned;
}

// What the lines earn has to pass both the train and the crane, so the weaker one sets the site's
// limit. On a tie it is the crane.
AssemblyElement& SlowerCarrier(const AssemblySite& site) {
    if (Output(site.GetAssemblyTrain()) < Output(site.GetAssemblyCrane())) return site.GetAssemblyTrain();
    return site.GetAssemblyCrane();
}

// Asked only at level 0, where the element has to be a line; the cast throws for a train or a
// crane.
bool CanOpen(const AssemblyElement& stage) {
    return dynamic_cast<const AssemblyLine&>(stage).GetStatus() == LockStatus::UnlockPossible;
}

// All that has a level left to buy.
std::vector<AssemblyElement*> ForSale(const AssemblyCompany& company) {
    std::vector<AssemblyElement*> elements;
    for (const auto& site : company.AssemblySites()) {
        if (!site->Unlocked()) continue;
        for (AssemblyElement* element : site->GetElements()) {
            const int level = element->Level().Value();
            if (level > 0 ? level < element->UpgradeCalculator().MaxLevel() : CanOpen(*element))
                elements.push_back(element);
        }
    }
    return elements;
}

// The gain is capped at what is of use: with an Output of 80 now, 250 at the target and a cap of
// 200, it is 120, not 170. Levels past the cap add to the price but not to the gain.
void AddOffers(AssemblyElement& element, double mostOfUse, std::vector<Offer>& offers) {
    const int level = element.Level().Value();
    const double now = Output(element);
    const auto add = [&](int target) {
        // Also drops the 0 that ToMilestone gives when no milestone is left.
        if (target <= level || target > element.UpgradeCalculator().MaxLevel()) return;
        const double gain = std::min(Output(element, target), mostOfUse) - now;
        if (gain > 0) offers.push_back({{&element, target}, gain});
    };
    if (level == 0) return add(1);
    for (const int amount : Amounts) add(level + amount);
    add(Purchase::ToMilestone(element).level);
}

// With `carried`, a stage's gain counts only as far as the waiters and bodyguards can carry it.
void AddOffers(const AssemblySite& site, std::vector<Offer>& offers, bool carried = false) {
    const double earned = Earned(site);
    AssemblyElement& carrier = SlowerCarrier(site);
    // A site whose carrier falls short gets offers for that carrier alone, since better lines
    // would bring in nothing more. The cap of twice the earnings leaves the lines room to grow.
    // With nothing earned yet the test fails, so a new site starts with its lines.
    if (Output(carrier) < earned) return AddOffers(carrier, 2 * earned, offers);
    // With the carrier at 130 and the lines at 100, a line may gain at most 30 if `carried` is
    // set, and any amount otherwise. The room is not shared out: each line is measured against the
    // whole of it.
    const double room = carried ? Output(carrier) - earned : std::numeric_limits<double>::infinity();
    for (AssemblyLine* line : site.SortedAssemblyLines())
        if (line->Unlocked() || line->GetStatus() == LockStatus::UnlockPossible)
            AddOffers(*line, Output(*line) + room, offers);
}

}  // namespace

// Lines at 100 with a carrier at 80 bring in 80.
double Investments::Income(const AssemblyCompany& company) {
    double income = 0;
    for (const auto& site : company.AssemblySites())
        if (site->Unlocked()) income += std::min(Earned(*site), Output(SlowerCarrier(*site)));
    return income;
}

std::vector<Purchase> Investments::Ranked(const AssemblyCompany& company) {
    std::vector<Offer> offers;
    for (const auto& site : company.AssemblySites())
        if (site->Unlocked()) AddOffers(*site, offers);

    const double cash = company.SoftCurrency.Value().mainValue;
    // The floor keeps the divisions below defined while nothing is earned yet.
    const double income = std::max(Income(company), 1e-9);
    // Cash that lies idle is worth less than the time it took to earn.
    const double spending = std::max(income, cash / 20);
    std::multimap<double, Purchase, std::greater<>> byGrowth;
    // The seconds are the visit, the price at the spending rate and the wait for missing cash.
    // With 2000 in cash and 10 a second, spending is 100, so a price of 500 takes 4 + 5 = 9
    // seconds and one of 3000 takes 4 + 30 + 100 = 134. The logarithm measures growth in
    // proportion, so that one big step and several small ones compare fairly.
    for (const auto& [purchase, gain] : offers) {
        const double price = purchase.Price();
        const double seconds = SecondsPerVisit + price / spending + std::max(price - cash, 0.0) / income;
        byGrowth.emplace(std::log1p(gain / income) / seconds, purchase);
    }
    const auto purchases = byGrowth | std::views::values;
    return {purchases.begin(), purchases.end()};
}

std::vector<Purchase> Investments::WhileSaving(const AssemblyCompany& company, const Purchase& goal) {
    const double cash = company.SoftCurrency.Value().mainValue;
    const double income = std::max(Income(company), 1e-9);
    const double secondsToGoal = (goal.Price() - cash) / income;
    // The goal can be paid for already, so nothing is put before it.
    if (secondsToGoal <= 0) return {};
    std::vector<Offer> offers;
    for (const auto& site : company.AssemblySites())
        if (site->Unlocked()) AddOffers(*site, offers, true);
    // Spending p on a gain g brings the goal from (P - c) / i to (P - c + p) / (i + g) seconds off, which is
    // sooner exactly when the purchase pays for itself in less time than the goal is off: p / g < (P - c) / i.
    std::multimap<double, Purchase> byPayback;
    // With a goal of 1000, 400 in cash and 10 a second, the goal is 60 seconds off. Paying 100 for
    // a gain of 5 pays back in 20 and brings the goal to 700 / 15, about 47; for a gain of 1 it
    // takes 100 and is left out. Each purchase is judged alone, so buying one changes the figures
    // for the rest.
    for (const auto& [purchase, gain] : offers) {
        const double price = purchase.Price();
        if (price <= cash && price / gain < secondsToGoal) byPayback.emplace(price / gain, purchase);
    }
    const auto purchases = byPayback | std::views::values;
    return {purchases.begin(), purchases.end()};
}

std::vector<Purchase> Investments::Trifles(const AssemblyCompany& company) {
    // Each price is held against the whole budget, so the purchases together may cost more than
    // it.
    const double budget = std::min(Income(company) * SecondsPerVisit, company.SoftCurrency.Value().mainValue);
    std::vector<Purchase> trifles;
    for (AssemblyElement* element : ForSale(company)) {
        const Purchase purchase =
            element->Level().Value() == 0 ? Purchase{element, 1} : Purchase::ToMilestone(*element);
        // The level is tested first, as Price would otherwise be asked for a negative number of
        // levels.
        if (purchase.level > 0 && purchase.Price() < budget) trifles.push_back(purchase);
    }
    return trifles;
}

double Investments::LowestPrice(const AssemblyCompany& company) {
    // Stays infinite when no line has a level or an opening for sale. Trains and cranes are passed
    // over.
    double lowest = std::numeric_limits<double>::infinity();
    for (AssemblyElement* element : ForSale(company))
        if (element->GetAssemblyType() == AssemblyType::Line)
            lowest = std::min(lowest, Purchase{element, element->Level().Value() + 1}.Price());
    return lowest;
}

// The order is by research cost divided by 1.5 for each rank, lowest first: 200 at rank 2 counts
// as about 89 and goes before 100 at rank 0.
std::vector<Ref<ManagerConfig>> Investments::Promotions(const AssemblyCompany& company, const Wishes& wishes) {
    const ManagerCalculator& calculator = company.Settings()->GetManagerCalculator();
    const auto research = [&](const ManagerConfig& manager) {
        return calculator.GetResearchPointsForUpgrade(manager.ID(), manager.Level, manager.Rarity);
    };
    // The level tests come first, so the cards for a next level are not asked for at the highest
    // one.
    const auto hasCards = [&](const ManagerConfig& manager) {
        return manager.Level > 0 && manager.Level < calculator.GetMaximumLevel() &&
               company.PlayerCollectibles().GetNumCards(manager.ID()) >=
                   calculator.GetCardsToNextLevel(manager.ID(), manager.Level, manager.Rarity);
    };

    // Research is kept for a manager whom an objective names, once the cards are there.
    std::vector<Ref<ManagerConfig>> managers;
    for (const Ref<ManagerConfig>& manager : wishes.promotions)
        if (hasCards(*manager)) managers.push_back(manager);
    if (managers.empty())
        for (const auto& manager : company.GetManagerConfigs(hasCards)) managers.emplace_back(manager.get());

    // Done only after the choice above: a wished manager with the cards but too little research
    // still keeps the others out, and the list may come back empty.
    std::erase_if(managers, [&](const auto& manager) { return research(*manager) > company.ResearchPoints.Value(); });
    // Those who came with a later rank work where most is earned.
    std::ranges::stable_sort(managers, {},
                             [&](const auto& manager) { return research(*manager) / std::pow(1.5, manager->Rank); });
    return managers;
}
