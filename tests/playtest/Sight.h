#pragma once

#include "playtest/Playtest.h"

// What a player could read and press right now, on the interface and in the world.
namespace Sight {

// Something that a tap at `point` reaches. Places are Screen pixels from the bottom left.
struct Target {
    std::string name;
    std::string path;
    // What is written on it, joined, and each on its own.
    std::string text;
    std::vector<std::string> labels;
    Rect rect;
    Vector2 point;
};

std::vector<Target> Tappable();
// By name, path or text, as ScreenReport::Find takes them. Throws PlaytestFailure, saying whether it is hidden or
// covered.
Vector2 Locate(std::string_view name);
// Part of a text that no window covers.
bool ShowsText(std::string_view text);

// The answers to `see`, `guide` and `tree`.
Playtest::Answer See();
Playtest::Answer Guide();
Playtest::Answer Tree(std::string_view name);

}  // namespace Sight
