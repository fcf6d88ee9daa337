#pragma once

#include "ui/window/UIWindow.h"

// Blocks the whole screen, with a spinning circle, while a video or a purchase is under way.
class LockView : public UIWindow {
    REFLECTED(LockView);

    static void Lock();
    // Harmless when nothing is locked.
    static void Unlock();
};
