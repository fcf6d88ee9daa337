#pragma once

#include <functional>

#include "ui/binding/Mediator.h"
#include "windows/startup/IDFAWindow.h"

struct IDFAWindowMediatorData : MediatorData {
    // What going on does; the opener closes the window.
    std::function<void()> ContinueAction;
};

class IDFAWindowMediator : public Mediator<IDFAWindowMediatorData, IDFAWindow> {
    void AddListeners() override;
};
