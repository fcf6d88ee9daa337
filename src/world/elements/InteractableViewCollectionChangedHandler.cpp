/*
 * Decides whether an element's manager mark is lit, by comparing the cards held with those the
 * next level costs. The constructor judges all the given bonuses, and later card changes come in
 * through CardsCollectionChangedHandler. Level and card count are read anew each time, so nothing
 * is cached between calls.
 */
#include "world/elements/InteractableViewCollectionChangedHandler.h"

#include "economy/calculators/ManagerCalculator.h"
#include "economy/company/AssemblyCompanySettings.h"
#include "economy/elements/IManageable.h"
#include "economy/managers/Manager.h"
#include "economy/managers/ManagersCollection.h"
#include "world/elements/ElementContracts.h"

InteractableViewCollectionChangedHandler::InteractableViewCollectionChangedHandler(
    Ref<IManageable> manageable, Ref<ManagersCollection> collection, Ref<IAssemblyInteractable> view,
    std::vector<ManagerBonusType> bonuses)
    : _manageable(std::move(manageable)),
      _collection(std::move(collection)),
      _view(std::move(view)),
      _bonuses(std::move(bonuses)) {
    // Needs all four members, so it stands in the body, after they are initialised.
    _view->SetIsManagerUpgradeAvailable(IsUpgradeAvailable());
}

bool InteractableViewCollectionChangedHandler::IsUpgradeAvailable() const {
    return std::ranges::any_of(_bonuses, [this](ManagerBonusType bonus) { return IsUpgradeAvailable(bonus); });
}

// The level is that of the active manager, whichever bonus is asked about; without one, the answer
// is no.
bool InteractableViewCollectionChangedHandler::IsUpgradeAvailable(ManagerBonusType bonus) const {
    const Manager* manager = _manageable->GetActiveManager();
    if (!manager) return false;
    const ManagerId id{_manageable->ManageableID(), bonus};
    const ManagerCalculator& calculator = AssemblyCompanySettings::Of(id.Company()).GetManagerCalculator();
    const int level = manager->Level().Value();
    // If the next level costs 10 cards, 10 held are enough and 9 are not.
    return level >= calculator.GetMinimumLevel(ManagerRarity::Common) &&
           _collection->GetNumCards(id) >= calculator.GetCardsToNextLevel(id, level, ManagerRarity::Common);
}

// Cards of another element, or of a bonus outside the given ones, leave the mark as it is.
void InteractableViewCollectionChangedHandler::CardsCollectionChangedHandler(const ManagerId& changed) const {
    if (changed.ElementId == _manageable->ManageableID() && std::ranges::count(_bonuses, changed.BonusType))
        _view->SetIsManagerUpgradeAvailable(IsUpgradeAvailable(changed.BonusType));
}
