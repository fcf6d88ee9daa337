#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/core/async/Task.h"

// A save has taken its snapshots: the game as it stands now is what will be written.
struct GameStateCapturedGameEvent {};

// Runs the game's saves: every holder of progress takes its snapshot in one frame, and when all have stored theirs the
// store is flushed. The app neither sleeps nor ends meanwhile. It is reached through GameFlowSystem.
class GameStateSaver : public Object {
public:
    ~GameStateSaver() override { EndLife(); }

    // If a piece fails, so does the task, and nothing is flushed.
    Task<> Save(std::optional<std::string> saveId);
    // For a last chance to save: it takes the place of a save under way.
    void SaveLatest() { Save({}).Forget(); }
    bool IsSaving() const { return _running > 0; }

    // The game's switch, and the flow's own for while no whole company stands. Either puts a save off until later.
    bool IsEnabled() const { return _enabled; }
    void SetEnabled(bool enabled);
    void Suspend() { _suspended = true; }
    void Resume();
    bool IsSaveOwed() const { return _saveOwed; }

private:
    // Starts every piece; see SaveElements.cpp.
    static std::vector<Task<>> SaveElements(bool isEvent);
    void SaveIfOwed();

    bool _enabled = true;
    bool _suspended = false;
    bool _saveOwed = false;
    int _running = 0;
    int _latestRun = 0;
};
