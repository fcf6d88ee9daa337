#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Subscription.h"
#include "engine/scene/Alarm.h"
#include "engine/scene/Component.h"
#include "ui/effects/DrawnArea.h"

class Camera;
class Graphic;
class SpriteRenderer;

// A sign or button in the club that the player may need, as a level button or a stage for sale. The interface's bars,
// the controls that stand out from them and the sides of a slim screen would hide some of it: it moves over just far
// enough to be seen whole, for as long as its own place is no further out of sight than its size; where coming down
// from under the top bar, or up from over the bottom one, it would lie over another sign, it goes wholly behind that
// bar instead. Further out, or while a window frames an element, it goes with its place.
class KeepInSight : public Component {
    REFLECTED(KeepInSight);

    bool OnlyShows() const override { return true; }

    // In screen pixels, from each edge of what can be seen of the club.
    static constexpr float Margin = 6;
    // In this time, 99 % of the way is covered.
    static constexpr float SettleTime = 0.15f;

    // In screen pixels: how far from its place it is drawn now.
    Vector2 Shift() const { return _shift; }
    // Whether it stands where it was last placed, rather than on its way there.
    bool Settled() const { return _settled; }

    // What every sign reads of the camera and the interface's bars, once a frame. Its number changes with them.
    struct Surroundings {
        std::int64_t frame = -1;
        const Camera* camera = nullptr;
        std::uint64_t view = 0;
        Vector2 screen;
        bool framed = false;
        Rect sight;
        std::vector<Rect> covers;
        std::uint64_t number = 0;

        const Surroundings& Now();
        // Until they change: looked at once a frame, before the signs' turns, for as long as any sign waits.
        void Wait(KeepInSight& sign);

    private:
        Alarm _changed;
        Subscription _watch;
    };

private:
    // What the sign was last placed from, besides the surroundings. A sign that has settled and reads the same again
    // would be placed where it stands: whatever of it moves, shows, hides or resizes changes the count of its
    // canvas's picture (PictureChanges).
    struct Reading {
        std::uint64_t surroundings;
        unsigned picture;
        std::uint64_t changes;
        unsigned parentPlacement;
        Vector3 local;
        bool shows;

        bool operator==(const Reading&) const = default;
    };

    void Awake() override;
    void OnDisable() override;
    void LateUpdate() override;
    // A sign that stands where it would be placed sleeps until something that it reads changes.
    void FallAsleep();
    void Place(const Surroundings& around);
    bool StandsAsPlaced(const Surroundings& around) const;
    bool ComesInOverAnother(const Rect& drawn, Vector2 way) const;
    static Vector2 WayOutOfSight(const Rect& drawn, Vector2 way, const Surroundings& around);
    std::optional<Reading> Read(const Surroundings& around) const;
    // In screen pixels: how far a sign drawn in that rectangle must move to be seen whole.
    static Vector2 WayIntoSight(const Rect& drawn, const Surroundings& around);

    // Sprites of the world that draw over signs, and that would hide it while it stands away from its place: they step
    // aside meanwhile.
    std::vector<Ref<SpriteRenderer>> _givesWay;

    Vector3 _place;
    // Where it last put itself, in its parent.
    Vector3 _standsAt;
    Vector2 _shift;
    // How far it would move to be seen whole, whether or not it gives way to another sign.
    Vector2 _comingIn;
    // In screen pixels: where it is drawn once it has settled.
    std::optional<Rect> _heading;
    // Whether it stays behind a bar for another sign, and where it would have come in when it decided so.
    bool _outOfTheWay = false;
    Vector2 _givenWayAt;
    // Of the last placing, if the sign had settled then and can tell when it would be placed the same again.
    std::optional<Reading> _placed;
    bool _settled = false;
    std::vector<Ref<Graphic>> _graphics;
    DrawnArea _area;
};
