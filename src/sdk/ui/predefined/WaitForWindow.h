#pragma once

#include <string>

#include "engine/core/async/Task.h"
#include "sdk/ui/windows/Window.h"

namespace Helvanta {

// Shows a window and lets a routine wait until it is shown: co_await WaitForWindowShow("Shop").
class WaitForWindowShow {
public:
    // An unknown key shows nothing and waits for nothing.
    explicit WaitForWindowShow(const std::string& windowKey);
    explicit WaitForWindowShow(UI::Window& window);

    bool KeepWaiting() const;
    operator Task<>() const;

    Ref<UI::Window> window;
};

// The same for a hide.
class WaitForWindowHide {
public:
    explicit WaitForWindowHide(const std::string& windowKey);
    explicit WaitForWindowHide(UI::Window& window);

    bool KeepWaiting() const;
    operator Task<>() const;

    Ref<UI::Window> window;
};

}  // namespace Helvanta
