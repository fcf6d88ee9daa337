#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <optional>
#include <random>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Math.h"
#include "engine/input/KeyCode.h"

class GameWindow;
class SaveJournal;

struct PlaytestOptions {
    // The data folder. Empty keeps the save in memory.
    std::filesystem::path profile;
    std::uint64_t seed = 1;
    // The wall clock at launch, in seconds since 1970; by default the real one.
    std::optional<double> now;
    int width = 540;
    int height = 960;
    bool tutorial = true;
    // Switches the tester panel on, as --tester does for the game.
    bool tester = false;
    // More of the game's own arguments, a link for instance.
    std::vector<std::string> arguments;
    // A fresh profile asks for consent at start, as the game's first launch does; otherwise the player has already
    // accepted all.
    bool askConsent = false;
    // A fresh profile signs in to the game services by itself, as a phone does, with a player of its own; signed out,
    // it plays as a phone whose player left the platform's account (the game's --signed-out).
    bool signedIn = true;
    // Tells on standard error what goes to the disk; see SaveJournal.
    bool journal = false;
    // Once the game is first ready, the safe area's margins are set to the widest that the settings allow, as on a
    // phone with a deep notch and round corners whose player has moved both sliders all the way.
    bool widestMargins = false;
    // Another scene to start in, in place of the game's first.
    std::string scene;
    std::vector<std::filesystem::path> extraContent;
    // The game's service options: --server URL, --trust FILE, --offline. Without them the service runs inside the
    // game, with a fresh database in the profile (or in a folder of its own for a save in memory).
    std::vector<std::string> service;
    LogLevel printedLogLevel = LogLevel::Warning;
};

// A command could not be carried out.
class PlaytestFailure : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The real game, running without a display on a simulated clock and played through input events alone.
// Points are Screen pixels from the bottom left; only the script commands count from the top.
class Playtest {
public:
    using Answer = nlohmann::ordered_json;

    static constexpr int FramesPerSecond = 30;
    static constexpr double PatienceSeconds = 120;

    // Launches the game. Destroying it without Quit() is a kill, except that the store still flushes; a game that asked
    // to quit by itself is let finish instead.
    explicit Playtest(PlaytestOptions options = {});
    ~Playtest();

    // Runs one line of a script (see docs/playtest.md). Throws PlaytestFailure.
    Answer Run(std::string_view line);

    // Time
    void Step(int frames = 1);
    // Runs each frame through `step` in place of the bare one, until it is given an empty one: `bench` draws and
    // times the frames of another command so.
    void StepThrough(std::function<void()> step) { _step = std::move(step); }
    void Wait(double seconds);
    // Throws, naming `what`, if it does not hold in time.
    void Until(std::string_view what, const std::function<bool()>& holds, double seconds = PatienceSeconds);
    void Away(double seconds);
    // Closes the game as the window's close button does. A game that asked to quit by itself (its own question, the
    // platform's) has been closed so already, at the frame that asked.
    void Quit();
    double Seconds() const;

    // Input
    void Tap(Vector2 point) { Hold(point, 0); }
    void Tap(std::string_view name) { Tap(Locate(name)); }
    void Hold(Vector2 point, double seconds);
    void Drag(Vector2 from, Vector2 to, double seconds = 0.6);
    // One press that moves along the points, each stretch taking that long.
    void Drag(const std::vector<Vector2>& path, double seconds = 0.3);
    void Wheel(float steps);
    void Key(KeyCode key);
    void Type(std::string_view text);
    // Where a tap reaches the control or world object of that name. Throws if it is hidden or covered.
    Vector2 Locate(std::string_view name) const;

    // Drawing. The first call makes the GL context.
    GameWindow& Window();
    void Draw();
    void Shot(const std::filesystem::path& file);

    // The driver's own dice, so that its choices never shift the game's.
    std::mt19937_64& Dice() { return _dice; }

    // Called before every frame, and before every input (with true): the last look at the screen as it stands.
    // Whatever it does must leave the game as it is.
    void Watch(std::function<void(bool beforeInput)> watcher) { _watcher = std::move(watcher); }

private:
    void Look(bool beforeInput) {
        if (_watcher) _watcher(beforeInput);
    }

    PlaytestOptions _options;
    std::function<void(bool)> _watcher;
    std::function<void()> _step;
    bool _finished = false;
    bool _marginsSet = false;
    std::mt19937_64 _dice;
    std::unique_ptr<GameWindow> _window;
    std::unique_ptr<SaveJournal> _journal;
    std::unique_ptr<Engine> _engine;
};
