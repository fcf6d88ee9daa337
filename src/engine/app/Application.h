#pragma once

#include <functional>
#include <string>

#include "engine/core/Subscription.h"

// The life of the app as the game sees it: pause, focus, quit and the pace of
// frames. Components hear of the same changes through their own callbacks.
class Application {
public:
    // Quits in order once this frame is over, as the window's close button does.
    static void Quit();
    static bool IsQuitting();
    // Minimising the window is the pause.
    static bool IsPaused();

    [[nodiscard]] static Subscription OnPause(std::function<void(bool paused)> handler);
    [[nodiscard]] static Subscription OnFocus(std::function<void(bool focused)> handler);
    [[nodiscard]] static Subscription OnQuit(std::function<void()> handler);

    // While a hold lives, frames go on although the app is paused or quitting: a
    // running save takes one until it is flushed. A hold that outstays a generous
    // limit is logged with its reason and no longer waited for.
    [[nodiscard]] static Subscription Hold(std::string reason);
    static bool IsHeld();

    // The main loop sleeps so as not to exceed this rate; 0 or less means no cap.
    static int TargetFrameRate();
    static void SetTargetFrameRate(int framesPerSecond);
    // 0 shows frames at once, 1 waits for the display.
    static int VSyncCount();
    static void SetVSyncCount(int count);

    static int SystemMemoryMegabytes();

    // For the main loop and tests: each tells the listeners, if it is a change.
    static void NotifyPause(bool paused);
    static void NotifyFocus(bool focused);
    static void NotifyQuit();
    // Logs the reasons of the holds that live now, and stops counting them.
    static void AbandonHolds();
};
