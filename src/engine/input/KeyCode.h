#pragma once

#include <optional>
#include <string_view>

// The keys that the game can ask about. Escape stands for a phone's back key.
// Letters, digits and function keys are consecutive.
// clang-format off
enum class KeyCode
{
    None, Escape, Return, Tab, Space, Backspace, Delete, BackQuote,
    LeftArrow, RightArrow, UpArrow, DownArrow, Home, End, PageUp, PageDown,
    LeftShift, LeftControl, LeftAlt,
    A, B, C, D, E, F, G, H, I, J, K, L, M, N, O, P, Q, R, S, T, U, V, W, X, Y, Z,
    Alpha0, Alpha1, Alpha2, Alpha3, Alpha4, Alpha5, Alpha6, Alpha7, Alpha8, Alpha9,
    F1, F2, F3, F4, F5, F6, F7, F8, F9, F10, F11, F12,
    Count
};
// clang-format on

// The key that is called "escape", "back", "Left Ctrl", "q", "7", "F1" and so
// on, in any case.
std::optional<KeyCode> ParseKeyCode(std::string_view name);
