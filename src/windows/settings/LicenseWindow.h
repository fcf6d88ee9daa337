#pragma once

#include "ui/binding/Mediator.h"
#include "ui/window/UIWindow.h"

// The libraries and fonts that the game stands on; the list is in its template.
class LicenseWindow : public UIWindow {
    REFLECTED(LicenseWindow);

private:
    void AddListeners() override { CloseOnClick(_close); }

    Ref<Button> _close;
};

class LicenseWindowMediator : public Mediator<MediatorData, LicenseWindow> {
    void AddListeners() override { CloseWindowOnRequest(true); }
};
