#pragma once

#include "ui/binding/Mediator.h"
#include "ui/window/UIWindow.h"

// Says that the gold does not suffice, and offers the way to more.
class NotEnoughGemsWindow : public UIWindow {
    REFLECTED(NotEnoughGemsWindow);

    Event<> ButtonClick;

private:
    void AddListeners() override;

    Ref<Button> _button;
};

struct NotEnoughGemsWindowData : MediatorData {
    // Runs after the window has closed.
    std::function<void()> ButtonAction;
};

class NotEnoughGemsWindowMediator : public Mediator<NotEnoughGemsWindowData, NotEnoughGemsWindow> {
    void AddListeners() override;
};
