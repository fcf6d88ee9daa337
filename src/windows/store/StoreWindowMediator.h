/*
 * Declares the store's data and mediator.
 */
#pragma once

#include "ui/binding/Mediator.h"
#include "windows/store/StoreWindow.h"

struct StoreWindowData : MediatorData {
    StoreSectionType Section = StoreSectionType::First;
    StoreEntryPoint EntryPoint = StoreEntryPoint::Hud;
    /* Kept in the data, not in the mediator, so it lasts as long as this opening's data does. */
    bool Opened = false;
};

class StoreWindowMediator : public Mediator<StoreWindowData, IStoreWindow> {
    void AddListeners() override;
    void SetMediatorData() override;
    void Refresh(bool redraw);
};
