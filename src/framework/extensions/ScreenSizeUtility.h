#pragma once

#include <utility>

#include "engine/app/Screen.h"

// The screen's size in whole pixels.
namespace ScreenSizeUtility {
inline int ScreenWidth() { return Screen::Width(); }
inline int ScreenHeight() { return Screen::Height(); }
inline std::pair<int, int> ScreenSize() { return {ScreenWidth(), ScreenHeight()}; }
}  // namespace ScreenSizeUtility
