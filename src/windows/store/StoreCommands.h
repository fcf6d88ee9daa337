#pragma once

#include "store/StoreEvents.h"
#include "ui/messages/GoTo.h"
#include "ui/window/WindowCommands.h"

class AssemblyCompany;
class AStoreItem;

// Opens the store at a section, or takes an open store there. Unless forced, it waits for an open dialog to close.
class OpenStoreCommand : public ICommand {
public:
    OpenStoreCommand(bool forceOpen, StoreSectionType preferedStoreSection, StoreEntryPoint entryPoint)
        : _forceOpen(forceOpen), _preferedStoreSection(preferedStoreSection), _entryPoint(entryPoint) {}

    void Execute() override;

private:
    bool _forceOpen;
    StoreSectionType _preferedStoreSection;
    StoreEntryPoint _entryPoint;
};

class GoToStoreSection : public IGoTo {
public:
    explicit GoToStoreSection(StoreSectionType section) : _storeSectionType(section) {}

    StoreSectionType Section() const { return _storeSectionType; }
    void Execute() override;

private:
    StoreSectionType _storeSectionType;
};

// Opens the boost popup.
class GoToProductionBoost : public IGoTo {
public:
    GoToProductionBoost(Ref<AssemblyCompany> companyInstance, bool closeRemoveLast)
        : _companyInstance(std::move(companyInstance)), _closeRemoveLast(closeRemoveLast) {}

    void Execute() override;

private:
    Ref<AssemblyCompany> _companyInstance;
    bool _closeRemoveLast;
};

// What a tap on an item does: the claim window if the item asks for it, else TryToClaim.
void BuyStoreItem(std::shared_ptr<AStoreItem> item, std::function<void()> onBought = {});

// The window of the one subscription on offer, or of the three; nothing for any other number.
void OpenSubscriptionOffer();
