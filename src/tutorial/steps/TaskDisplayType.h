/*
 * Flags for the parts of the interface a step brings up, with a helper to test each.
 */
#pragma once

#include "engine/core/reflection/Enum.h"

// What a step shows besides its arrow.
enum class TaskDisplayType { None = 0, TutorialMessage = 1, TaskPanel = 2, BottomHud = 4 };
// Flags combine: 1 | 4 is 5, a message and the bottom HUD without tasks.
FLAG_OPERATORS(TaskDisplayType);

inline bool ShowsMessage(TaskDisplayType display) { return Enum::HasFlag(display, TaskDisplayType::TutorialMessage); }
inline bool ShowsTasks(TaskDisplayType display) { return Enum::HasFlag(display, TaskDisplayType::TaskPanel); }
inline bool ShowsBottomHud(TaskDisplayType display) { return Enum::HasFlag(display, TaskDisplayType::BottomHud); }
