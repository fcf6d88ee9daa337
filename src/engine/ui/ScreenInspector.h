#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Math.h"

class SceneObject;

// What a player could read and press right now. Rectangles are screen pixels
// from the bottom left, cut to what shows.
struct ScreenReport {
    struct Label {
        std::string text;
        Rect rect;
        // The object that draws it: a sign in the world tells by it whose it is.
        const SceneObject* object = nullptr;
        // Something that catches the pointer, such as a window or its backdrop,
        // lies over it.
        bool covered = false;
        // The control whose graphic lies over its middle first, if the first
        // thing above it that catches the pointer is a control's: a button that
        // hides a number, say, rather than a window that hides it all. None
        // under a dialog's shade over the whole screen.
        const SceneObject* coveredBy = nullptr;
    };

    struct Control {
        SceneObject* object = nullptr;
        std::string name;
        // The names from the root down, joined by '/'.
        std::string path;
        // What is written on it: its labels, joined, and each on its own (a badge's count is a label of its own).
        std::string text;
        std::vector<std::string> labels;
        Rect rect;
        // A place where a tap reaches it; none if it is covered.
        std::optional<Vector2> tapPoint;
        bool interactable = true;
    };

    // Where one control is drawn over another that shows there: a tap meant
    // for the one below may reach the one above. A control hidden there by a
    // panel that is no control (a menu's bar over the tabs behind it) is not.
    struct Overlap {
        const SceneObject* over = nullptr;
        const SceneObject* under = nullptr;
        Rect where;
    };

    std::vector<Label> texts;
    std::vector<Control> controls;
    std::vector<Overlap> overlaps;
    std::vector<std::string> faults;

    // The best control of that name, or whose path ends in these names
    // ("Settings/Close"; levels may be skipped), or with that text on it:
    // reachable before covered, interactable before grey, then the first in
    // reading order.
    const Control* Find(std::string_view name) const;
};

// Lays out what is pending and looks at every canvas. Needs no GL context.
ScreenReport InspectScreen();
