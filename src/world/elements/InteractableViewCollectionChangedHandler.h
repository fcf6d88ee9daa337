#pragma once

#include <vector>

#include "economy/managers/ManagerId.h"

class IAssemblyInteractable;
class IManageable;
class ManagersCollection;

// Lights an element's manager mark while the player holds enough cards for the next level.
class InteractableViewCollectionChangedHandler {
public:
    // `bonuses` are those of the element's managers. Sets the mark at once.
    InteractableViewCollectionChangedHandler(Ref<IManageable> manageable, Ref<ManagersCollection> collection,
                                             Ref<IAssemblyInteractable> view, std::vector<ManagerBonusType> bonuses);

    bool IsUpgradeAvailable() const;
    bool IsUpgradeAvailable(ManagerBonusType bonus) const;
    void CardsCollectionChangedHandler(const ManagerId& changed) const;

private:
    Ref<IManageable> _manageable;
    Ref<ManagersCollection> _collection;
    Ref<IAssemblyInteractable> _view;
    std::vector<ManagerBonusType> _bonuses;
};
