#pragma once

#include "engine/core/Object.h"
#include "playtest/Playtest.h"

class AssemblyElement;
class SceneObject;

// The bot's gestures: it finds things on the screen, scrolls to them and taps them, no faster than a player could.
// Each answers false when the game does not let it, so that the bot can turn to something else.
class Hands {
public:
    explicit Hands(Playtest& game) : _game(game) {}

    // The interface. Names are those of `tap`; a control counts only while it is uncovered and not grey.
    bool CanTap(std::string_view name) const;
    bool Tap(std::string_view name);
    bool Tap(const SceneObject& control);
    void Tap(Vector2 point);
    // Gives the control a moment to appear.
    bool TapSoon(std::string_view name);
    // Scrolls the open list towards the control, or to and fro while it has not come, until it shows.
    bool TapInList(std::string_view name);

    // The club. `part` names an object of the element's view: "LevelButton".
    bool GoToSite(int index);
    bool IsInSight(const AssemblyElement& element, std::string_view part) const;
    bool TapInClub(const AssemblyElement& element, std::string_view part);

    // A point that the tutorial shows, in pixels from the bottom left. One beyond the screen's edge is brought nearer
    // by dragging the club, and is not tapped yet.
    bool TapShown(Vector2 point);
    // Where a tap tells the host to go on, and does nothing else.
    void TapToContinue();

    // Windows, celebrations and loading screens.
    static bool IsClubCovered();
    // Until one has opened and stands still.
    bool WaitForWindow();
    // One tap towards the club, declining whatever is on offer.
    bool Dismiss();
    // Says yes to the privacy question, as a player who wants to play on does; false while it is not asked.
    bool AcceptPrivacy();

    // Whether it came to hold in time.
    bool WaitFor(const std::function<bool()>& holds, double seconds);

    // Where the last tap on a control went, what lies there now and where the control stands now, for the log.
    std::string LastTap() const;

    // Why the last gesture that answered false did, for the log; empty once taken.
    void Miss(std::string why) { _miss = std::move(why); }
    std::string TakeMiss() { return std::exchange(_miss, {}); }

private:
    void ScrollTowards(const SceneObject& object);
    // How far up, in pixels, the open list has to move to bring the card of that name to the middle of its view.
    std::optional<float> PlaceInList(std::string_view name) const;
    // Moves the list up by that much, or as far as one drag goes; false if it did not move.
    bool DragList(float way);
    // A part of the club, only where it can be seen between the bars of the interface.
    bool TapInView(const SceneObject& part);
    // Taps away a tooltip's bubble that lies over the control, as a tap closes it; false if none does.
    bool CloseBubbleOver(std::string_view name);

    Playtest& _game;
    std::string _miss;
    Vector2 _lastPoint{};
    Ref<const SceneObject> _lastControl;
};
