#pragma once

#include <span>
#include <string>
#include <string_view>

#include "engine/core/Math.h"
#include "engine/input/KeyCode.h"

enum class TouchPhase {
    Began,
    Moved,
    Stationary,
    Ended,
    // The finger was taken from us (the app lost focus): end the gesture, but
    // don't count it as a click.
    Canceled
};

// One finger on the screen during this frame. It is still listed in the frame
// in which it lifts.
struct Touch {
    int fingerId = 0;
    TouchPhase phase = TouchPhase::Began;
    Vector2 position;
    Vector2 deltaPosition;

    bool IsOver() const { return phase == TouchPhase::Ended || phase == TouchPhase::Canceled; }
};

// What the player does during this frame. Positions are pixels of the Screen,
// counted from its bottom left. The mouse is one touch, and a press and its
// release never land in the same frame.
class Input {
public:
    // The finger that the left mouse button stands for.
    static constexpr int MouseFinger = -1;

    // Every finger, oldest first.
    static std::span<const Touch> Touches();
    static int TouchCount();

    // The primary pointer: the finger that touched an empty screen, or the
    // hovering mouse.
    static Vector2 PointerPosition();
    static bool PointerDown();
    static bool PointerHeld();
    static bool PointerUp();
    // True together with PointerUp() when the press was canceled instead of
    // released.
    static bool PointerCanceled();
    // Notches turned this frame; positive is away from the player (zoom in,
    // scroll up).
    static float WheelSteps();

    static bool KeyDown(KeyCode key);
    // The press was handled: whoever reads the key later in this frame sees no press.
    static void ConsumeKey(KeyCode key);
    static bool KeyHeld(KeyCode key);
    static bool KeyUp(KeyCode key);
    // KeyDown, and again at the keyboard's repeat rate: for editing text.
    static bool KeyRepeated(KeyCode key);
    // The UTF-8 text typed this frame.
    static const std::string& TypedText();

    // For the window and test drivers: what is queued shows from the next frame
    // on, in order.
    static void QueuePress(int fingerId, Vector2 position);
    static void QueueMove(int fingerId, Vector2 position);
    static void QueueRelease(int fingerId, Vector2 position);
    static void QueueWheel(float steps);
    static void QueueKey(KeyCode key, bool down);
    static void QueueText(std::string_view text);
    // Lets go of every finger and key.
    static void QueueCancel();

    // Takes this frame's share of the queue. The main loop calls it before
    // anything else in a frame.
    static void BeginFrame();
};
