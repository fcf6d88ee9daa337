#pragma once

#include "engine/core/Math.h"

// The portrait area that the game is shown in, in real pixels counted from its
// bottom left. It is 540x960 until a window says otherwise; whoever depends on
// its size compares it each frame.
class Screen {
public:
    static constexpr int DefaultWidth = 540;
    static constexpr int DefaultHeight = 960;

    static int Width();
    static int Height();
    static Vector2 Size();
    // Dots per inch of a phone with this many pixels, so that gestures feel alike
    // at any window size. Never 0.
    static float Dpi();
    // The part that no notch or rounded corner covers.
    static Rect SafeArea();

    // Where the screen lies in the window's framebuffer; the rest is the
    // letterbox.
    static Rect Viewport();
    static int FramebufferWidth();
    static int FramebufferHeight();

    // Whether the display is kept from dimming while the game runs.
    static bool NeverSleeps();
    static void SetNeverSleep(bool neverSleep);

    // For the window and tests. The screen becomes the largest portrait shape
    // that fits, centred.
    static void SetFramebufferSize(int width, int height);
    static void SetNotchInsets(int top, int bottom);
};
