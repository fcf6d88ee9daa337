#pragma once

#include "ui/window/UIWindow.h"

// Tells the player why the next question, the device's own about tracking, is asked. Its one button goes on.
class IDFAWindow : public UIWindow {
    REFLECTED(IDFAWindow);

    Event<> Ok;

private:
    void AddListeners() override;

    Ref<Button> _continue;
};
