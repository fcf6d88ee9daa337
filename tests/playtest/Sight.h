#pragma once

#include "playtest/Playtest.h"

// What a player could read and press right now, on the interface and in the world.
namespace Sight {

// Something that a tap at `point` reaches. Places are Screen pixels from the bottom left.
struct Target {
    std::string name;
    std::string path;
    std::string text;
    Rect rect;
    Vector2 point;
};

std::vector<Target> Tappable();
// Throws PlaytestFailure, saying whether it is hidden or covered.
Vector2 Locate(std::string_view name);
// Part of a text that no window covers.
bool ShowsText(std::string_view text);

// The answers to `see`, `guide` and `tree`.
Playtest::Answer See();
Playtest::Answer Guide();
Playtest::Answer Tree(std::string_view name);

}  // namespace Sight
