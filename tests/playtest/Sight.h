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

// The answers to `see`, `guide`, `tree` and `overlaps`.
Playtest::Answer See();
// What lies in the way on the screen as it is: a control over another, a control over a number that the player reads,
// a pointer of a lesson at nothing that can be tapped, and a sign half under a control.
Playtest::Answer Overlaps();
// The texts and controls of open windows that lie in a margin of the safe area, where a notch or a rounded corner may
// hide them: each with `what` "margin", the window as `one`, the path of what strays as `other`, and its `rects` with
// the safe area's.
Playtest::Answer InMargins();
// Of those, the club's signs that have settled where they show in part and lie in part under a control standing out
// from a bar, as the club's tabs and the side buttons do: they should have moved clear of it. One wholly hidden, under
// a bar or such a control, goes with its place.
Playtest::Answer SignsUnderCovers();
// The club's signs that, pushed down from under the top bar or up from over the bottom one to be seen whole, settled
// over another sign, as the bar's level button over the takings of the stage below: `what` "signs", the one moved in
// as `one`.
Playtest::Answer SignsOverSigns();
Playtest::Answer Guide();
Playtest::Answer Tree(std::string_view name);

}  // namespace Sight
