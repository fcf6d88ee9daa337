#pragma once

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Subscription.h"
#include "engine/core/async/Task.h"

// A save has taken its snapshots: the game as it stands now is what will be written.
struct GameStateCapturedGameEvent {};

// Runs the game's saves: every holder of progress takes its snapshot in one frame, and when all have stored theirs the
// store is flushed. The app neither sleeps nor ends meanwhile. It is reached through GameFlowSystem.
class GameStateSaver : public Object {
public:
    ~GameStateSaver() override { EndLife(); }

    // If a piece fails, so does the task, and nothing is flushed. If one is cancelled, what the others stored waits in
    // memory for the next save.
    // `playStops` for the save as the game pauses, quits or leaves the club: the save says that nobody plays it on.
    Task<> Save(std::optional<std::string> saveId, bool playStops = false);
    // For a last chance to save: it takes the place of a save under way.
    void SaveLatest(bool playStops = false) { Save({}, playStops).Forget(); }
    // The first save of a launch that plays on from a save that says nobody plays it on (this device's quit save,
    // say), which another device that takes it meanwhile would pay the time since as time away. This one goes up with
    // at once, ahead of the upload batch, and says otherwise; the periodic save keeps its pace. It passes the holds
    // that say so, the welcome back's: that save carries the cash to be collected, which its load pays.
    void SaveAsPlayStarts() {
        _keepsPace = true;
        _uploadsAtOnce = true;
        CarryWhatIsHeld();
        SaveLatest();
    }
    // The next save passes the same holds and carries what they hold, uncollected: for a save that must be the game
    // as the player sees it, such as this device's side of the save's question.
    void CarryWhatIsHeld() { _carriesWhatIsHeld = true; }
    bool IsSaving() const { return _running > 0; }

    // The game's switch, the holds of changes that are halfway through, and the flow's own switch for while no whole
    // company stands. Any of them puts a save off until all are released.
    bool IsEnabled() const { return _enabled && _holds.empty(); }
    void SetEnabled(bool enabled);
    // Saving stays off until the subscription goes, whatever the others do meanwhile; but for a save that carries what
    // is held (CarryWhatIsHeld), with `passedByACarryingSave`.
    [[nodiscard]] Subscription Hold(std::string holder, bool passedByACarryingSave = false);
    void Suspend() { _suspended = true; }
    void Resume();
    bool IsSaveOwed() const { return _saveOwed; }
    // What was asked for while saving was off, or while a save ran, is of a game that is not to be written after all.
    void DropOwed() {
        _saveOwed = false;
        _askedWhileRunning = false;
    }
    // A save asked for while one runs: what changed since its snapshot is written by another as soon as it ends.
    void SaveWhenDone() { _askedWhileRunning = true; }
    bool IsSaveAskedWhileRunning() const { return _askedWhileRunning; }

private:
    // Held from a save's snapshot until its pieces are flushed together; a save cut short keeps it for the next.
    Subscription _storeHold;

    // Starts every piece; see SaveElements.cpp.
    // A save that carries what is held leaves the welcome back to be collected, and carries it (see SaveAsPlayStarts).
    static std::vector<Task<>> SaveElements(bool isEvent, bool carriesWhatIsHeld);
    void SaveIfOwed();
    std::string Holders() const;
    void Refuse(std::string reason, const std::string& holders = {});

    // The refusals in a row of the same reason, logged as they start and as they end.
    struct Refusal {
        std::string reason;
        std::string holders;
        double since = 0;
        int count = 1;
    };
    std::optional<Refusal> _refusal;

    struct Holding {
        std::string holder;
        bool passedByACarryingSave = false;
    };
    // Whether the save asked for now may start, as far as the switches and the holds go.
    bool MayStart() const;

    bool _enabled = true;
    std::map<int, Holding> _holds;
    int _lastHold = 0;
    bool _suspended = false;
    bool _saveOwed = false;
    bool _askedWhileRunning = false;
    // The next save leaves the periodic countdown where it is.
    bool _keepsPace = false;
    // The next save goes up to the cloud without waiting for the upload batch.
    bool _uploadsAtOnce = false;
    // The next save carries what is held (CarryWhatIsHeld).
    bool _carriesWhatIsHeld = false;
    int _running = 0;
    int _latestRun = 0;
};
