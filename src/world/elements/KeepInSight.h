#pragma once

#include <vector>

#include "engine/core/Math.h"
#include "engine/scene/Component.h"
#include "ui/effects/DrawnArea.h"

class Graphic;
class SpriteRenderer;

// A sign or button in the club that the player may need, as a level button or a stage for sale. The interface's bars,
// the controls that stand out from them and the sides of a slim screen would hide some of it: it moves over just far
// enough to be seen whole, for as long as its own place is no further out of sight than its size. Further out, or while
// a window frames an element, it goes with its place.
class KeepInSight : public Component {
    REFLECTED(KeepInSight);

    bool OnlyShows() const override { return true; }

    // In screen pixels, from each edge of what can be seen of the club.
    static constexpr float Margin = 6;
    // In this time, 99 % of the way is covered.
    static constexpr float SettleTime = 0.15f;

    // In screen pixels: how far from its place it is drawn now.
    Vector2 Shift() const { return _shift; }

private:
    void Awake() override;
    void LateUpdate() override;
    // In screen pixels: how far a sign drawn in that rectangle must move to be seen whole.
    static Vector2 WayIntoSight(const Rect& drawn);

    // Sprites of the world that draw over signs, and that would hide it while it stands away from its place: they step
    // aside meanwhile.
    std::vector<Ref<SpriteRenderer>> _givesWay;

    Vector3 _place;
    Vector2 _shift;
    std::vector<Ref<Graphic>> _graphics;
    DrawnArea _area;
};
