/*
 * Names the log categories as flags, so that one int holds a whole selection of them, and
 * registers them for reflection by name.
 */
#pragma once

#include "engine/core/reflection/Enum.h"

// The categories of the game's log, one bit each.
enum class LogMessageType : int {
    GENERAL = 1 << 0,
    NETWORK = 1 << 1,
    FILELOADING = 1 << 2,
    LOCALIZATION = 1 << 3,
    GAME_FLOW = 1 << 4,
    GAME_LOOP = 1 << 5,
    UI = 1 << 6,
    PAYMENTS = 1 << 7,
    EDITOR = 1 << 8,
    INPUT = 1 << 9,
    UI_SYSTEM = 1 << 10,
    CONVERSION_SYSTEM = 1 << 11,
    DATA_POINT_SYSTEM = 1 << 12,
    TUTORIAL = 1 << 13,
    ANALYTICS = 1 << 14,
    LOADING_TIMES = 1 << 15,
    AB_TESTS = 1 << 16,
    AUDIO = 1 << 17,
    NOTIFICATIONS = 1 << 18,
};
// A new category needs an unused bit, at most 1 << 30 to stay within a positive int, and its name
// in this list as well.
DESCRIBE_ENUM(LogMessageType, GENERAL, NETWORK, FILELOADING, LOCALIZATION, GAME_FLOW, GAME_LOOP, UI, PAYMENTS, EDITOR,
              INPUT, UI_SYSTEM, CONVERSION_SYSTEM, DATA_POINT_SYSTEM, TUTORIAL, ANALYTICS, LOADING_TIMES, AB_TESTS,
              AUDIO, NOTIFICATIONS);
FLAG_OPERATORS(LogMessageType);
