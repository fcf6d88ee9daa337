/*
 * Turns the running objectives into things to buy, perform or promote. Wishes::Of hands each one
 * not yet completed to a WishList, whose Read sorts it by its class, and Collect by its collection
 * type, and all of them add to one shared Wishes. Every purchase goes through Raise, which caps
 * the level, swaps a closed stage for the next one to open and marks the club as worth staying in.
 * A Purchase holds only an element and a target level; its price is worked out from the element's
 * present level at each call.
 */
#include "playtest/bot/Wishes.h"

#include "economy/calculators/IUpgradeCalculator.h"
#include "economy/calculators/UpgradableExtensions.h"
#include "economy/company/AssemblyCompany.h"
#include "economy/line/AssemblyLine.h"
#include "economy/site/AssemblySite.h"
#include "framework/systems/Systems.h"
#include "rewards/objectives/ObjectiveSystem.h"
#include "rewards/objectives/ObjectiveTargets.h"
#include "rewards/objectives/kinds/BuildProductionCategoryObjective.h"
#include "rewards/objectives/kinds/BuildProductionTypeAssemblyObjective.h"
#include "rewards/objectives/kinds/CollectionObjective.h"
#include "rewards/objectives/kinds/ReachProductionPerSecondObjective.h"
#include "rewards/objectives/kinds/UpgradeAssemblyElementObjective.h"
#include "rewards/objectives/kinds/UpgradeAssemblyManagerObjective.h"

namespace {

// Nothing is merged, so two objectives may put the same purchase in the list twice.
class WishList {
public:
    explicit WishList(const AssemblyCompany& company) : _company(company) {}

    // The first class that fits takes the objective; one that fits none leaves the wishes as they
    // are. A wish for a promotion does not by itself make staying worthwhile.
    void Read(const Objective& objective) {
        if (const auto* upgrade = dynamic_cast<const UpgradeAssemblyElementObjective*>(&objective))
            Raise(ObjectiveTargets::Element(upgrade->TargetId()), upgrade->TargetLevel());
        else if (const auto* build = dynamic_cast<const BuildProductionTypeAssemblyObjective*>(&objective))
            for (AssemblyLine* line : ObjectiveTargets::LinesOf(build->ProductionType())) Raise(*line, 1);
        else if (const auto* rate = dynamic_cast<const ReachProductionPerSecondObjective*>(&objective))
            for (AssemblyLine* line : ObjectiveTargets::LinesOf(rate->InternalKey())) RaiseToMilestone(*line);
        else if (const auto* shows = dynamic_cast<const BuildProductionCategoryObjective*>(&objective))
            PerformIn(shows->ProductionCategory());
        else if (const auto* manager = dynamic_cast<const UpgradeAssemblyManagerObjective*>(&objective))
            wishes.promotions.emplace_back(_company.GetConfigById(manager->TargetManager()));
        else if (const auto* collection = dynamic_cast<const CollectionObjective*>(&objective))
            Collect(*collection);
    }

    Wishes wishes;

private:
    void Collect(const CollectionObjective& objective) {
        using enum CollectedValueType;
        switch (objective.CollectionType) {
            case ProduceVehicles:
            case SellVehiclesForSoftCurrency:
                for (const auto& site : _company.AssemblySites())
                    for (AssemblyLine* line : site->SortedAssemblyLines())
                        if (line->ProductionTypeUniqueIdStr() == objective.ProductionTypeString()) Perform(*line);
                return;
            case UpgradeAssemblyType: return BuyLevels(objective.KeyedAssemblyType(), Missing(objective));
            case UpgradeAssemblyId: {
                AssemblyElement& element = ObjectiveTargets::Element(objective.TargetId());
                // Counts from the present level: at level 12 with 5 still missing, the wish is for
                // level 17.
                return Raise(element, element.Level().Value() + Missing(objective));
            }
            case EarnResearchPointsFromId: return RaiseToMilestone(ObjectiveTargets::Element(objective.TargetId()));
            case EarnResearchPoints:
                // Research comes with milestones, so the wish is for the next one of each open
                // element.
                for (AssemblyElement* element : OpenElements()) RaiseToMilestone(*element);
                return;
            case BuildProductionLines:
                // Closed sites are skipped, and a site without a next line adds no wish.
                for (const auto& site : _company.AssemblySites())
                    if (AssemblyLine* next = site->Unlocked() ? site->GetCurrentUnlockableLine() : nullptr)
                        Raise(*next, 1);
                return;
            case EarnSoftCurrency:
            case TrainTransported:
            case CraneTransported: {
                wishes.worthStaying = true;
                // The largest remainder is kept, not the sum: 500 and 800 left give 800. As it
                // starts from 0, an objective past its target cannot push it below that.
                if (const auto* sum = dynamic_cast<const BigValueCollectionObjective*>(&objective)) {
                    const auto [current, target] = sum->GetProgress();
                    wishes.sumLeft = std::max(wishes.sumLeft, (target - current).mainValue);
                }
                return;
            }
            // Time in the club does not serve these, so they leave worthStaying alone.
            case UpgradeManagers:
            case SpendResearchPoints:
            case GetManagerCards:
            case CollectChests:
            case CollectFreeChest:
            case CollectCommonCards:
            case CollectRareCards:
            case CollectEpicCards:
            case CollectLegendaryCards: return;
            // A kind not named above is taken to move on while the club runs.
            default: wishes.worthStaying = true;
        }
    }

    // At least 1, so that a full count still asks for one level: 3 of 10 gives 7, 10 of 10 gives
    // 1. Meant for collections counted in whole numbers; the cast throws for others.
    static int Missing(const CollectionObjective& objective) {
        const auto [current, target] = dynamic_cast<const IntValueCollectionObjective&>(objective).GetProgress();
        return std::max(target - current, 1);
    }

    // Closed stages are left out, so callers can ask for further levels without wishing for an
    // opening.
    std::vector<AssemblyElement*> OpenElements() const {
        std::vector<AssemblyElement*> elements;
        for (const auto& site : _company.AssemblySites()) {
            if (!site->Unlocked()) continue;
            std::ranges::copy_if(site->GetElements(), std::back_inserter(elements),
                                 [](const AssemblyElement* element) { return element->Level().Value() > 0; });
        }
        return elements;
    }

    // Stages open in their order, so the wish for a closed one is a wish for the next.
    void Raise(AssemblyElement& element, int level) {
        // Set before the returns below, so an objective with nothing to buy right now still makes
        // staying worthwhile.
        wishes.worthStaying = true;
        // A wish beyond the top level becomes one for the top. The 0 of a missing milestone ends
        // at the next line.
        level = std::min(level, element.UpgradeCalculator().MaxLevel());
        if (element.Level().Value() >= level) return;
        if (element.Level().Value() > 0) return wishes.purchases.push_back({&element, level});
        // For a closed stage the level asked for is dropped: a wish for the sixth while the third
        // is next becomes the third at level 1. If the next one cannot be opened yet, nothing is
        // bought.
        const AssemblySite& site = *_company.GetAssemblySite(element.ManageableID().factoryIndex);
        AssemblyLine* next = site.GetCurrentUnlockableLine();
        if (next && next->GetStatus() == LockStatus::UnlockPossible) wishes.purchases.push_back({next, 1});
    }

    void RaiseToMilestone(AssemblyElement& element) { Raise(element, Purchase::ToMilestone(element).level); }

    void BuyLevels(AssemblyType type, int count) {
        // Limits what one element is asked for: with 25 missing each goes up by 10, with 4 missing
        // each by 4. The count is not shared out, so the purchases together may exceed it.
        constexpr int AtOnce = 10;
        for (AssemblyElement* element : OpenElements())
            if (element->GetAssemblyType() == type) Raise(*element, element->Level().Value() + std::min(count, AtOnce));
    }

    // An open line has reached level 1 already, so Raise buys nothing and the show is wished for
    // at once; a closed one gets only the wish for an opening.
    void Perform(AssemblyLine& line) {
        Raise(line, 1);
        if (line.Unlocked()) wishes.shows.emplace_back(&line);
    }

    void PerformIn(ProductionTypeCategoryEnum category) {
        for (const auto& site : _company.AssemblySites()) {
            if (site->ProductionTypeCategory != category) continue;
            // The first stage has the shortest show.
            Perform(*site->GetAssemblyLine(0));
        }
    }

    const AssemblyCompany& _company;
};

}  // namespace

Purchase Purchase::ToMilestone(AssemblyElement& element) {
    return {&element, UpgradeCalculatorExtensions::GetNextUpgradeMilestoneLevel(
                          element.UpgradeCalculator(), element.GetAssemblyType(), element.Level().Value())};
}

// An element at level 0 has to be a line and costs its unlock price, whatever level is named.
// Otherwise the price covers the levels still to go: level 25 wanted at level 12 is 13 levels. The
// target must lie above the present level.
double Purchase::Price() const {
    if (element->Level().Value() == 0) return element.As<AssemblyLine>()->GetUnlockCostSoft().mainValue;
    return UpgradableExtensions::UpgradeCost(*element, level - element->Level().Value()).mainValue;
}

Wishes Wishes::Of(const AssemblyCompany& company) {
    WishList list(company);
    for (const ObjectivePtr& objective : Systems::Get<ObjectiveSystem>()->CurrentPrestigeObjectives)
        if (!objective->IsCompleted()) list.Read(*objective);
    // Cheapest first; equal prices keep the order in which the objectives were read.
    std::ranges::stable_sort(list.wishes.purchases, {}, &Purchase::Price);
    // A member of a local object is not moved on return by itself, so the explicit move spares
    // copying the vectors.
    return std::move(list.wishes);
}
