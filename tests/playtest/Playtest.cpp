/*
 * Launches the game on a simulated clock and drives it frame by frame. Input methods let the
 * watcher look, queue events, then step enough frames for the game to take them in; waiting, too,
 * is stepping. Nearly all of this goes through `Step`, which is where a quit is noticed, the
 * watcher called and a replacement frame function used. Quitting may be reached from several
 * places, but the main loop is finished once.
 */
#include "playtest/Playtest.h"

#include <nlohmann/json.hpp>

#include "app/Game.h"
#include "engine/app/Application.h"
#include "engine/app/GameWindow.h"
#include "engine/app/MainLoop.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/render/PngFile.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Scene.h"
#include "engine/storage/KeyValueStore.h"
#include "engine/ui/pointer/EventSystem.h"
#include "platform/CrashStack.h"
#include "platform/gameservices/GameServicesPlatform.h"
#include "platform/notifications/LocalNotifications.h"
#include "playtest/Commands.h"
#include "playtest/GameReport.h"
#include "playtest/SaveJournal.h"
#include "playtest/Sight.h"
#include "ui/window/CanvasUISystem.h"

namespace {

// A run on a simulated clock tells of the reminders it shows, rather than putting them on the desktop.
struct LoggedReminders final : LocalNotifications::INotificationCenter {
    void Show(const LocalNotifications::Notification& reminder) override {
        EngineLog::Info("Reminder shown: " + reminder.title + " - " + reminder.text);
    }
};

// Rounds to the nearest frame, so a short time can come to none: 0.01 s is 0.3 of a frame and
// gives 0. Callers that need a frame set their own minimum.
int ToFrames(double seconds) { return Math::RoundToInt(seconds * Playtest::FramesPerSecond); }

// Most switches are passed only where an option departs from what the game does by itself. With
// the default options the one flag added is `--consent-given`.
EngineOptions ToEngineOptions(const PlaytestOptions& options) {
    EngineOptions engine{.dataFolder = options.profile,
                         .extraContent = options.extraContent,
                         .seed = options.seed,
                         .simulatedClock = true,
                         .startTime = options.now,
                         .printedLogLevel = options.printedLogLevel};
    if (!options.tutorial) engine.arguments.emplace_back("--no-tutorial");
    if (options.tester) engine.arguments.emplace_back("--tester");
    if (!options.askConsent) engine.arguments.emplace_back("--consent-given");
    if (!options.signedIn) engine.arguments.emplace_back(GameServicesPlatform::SignedOutArgument);
    engine.arguments.insert(engine.arguments.end(), options.arguments.begin(), options.arguments.end());
    engine.arguments.insert(engine.arguments.end(), options.service.begin(), options.service.end());
    return engine;
}

}  // namespace

// The members' order matters: `_options` is filled first, and the dice and engine read it rather
// than the moved-from parameter. The engine, declared last, is destroyed first, while the window
// and the journal still exist.
Playtest::Playtest(PlaytestOptions options)
    : _options(std::move(options)), _dice(_options.seed), _engine(std::make_unique<Engine>(ToEngineOptions(_options))) {
    Engine::Get<KeyValueStore>();
    if (!_options.profile.empty()) CrashStack::Install(_options.profile);
    LocalNotifications::SetCenter(std::make_unique<LoggedReminders>());
    // The journal starts before any scene does, so its opening digest shows the store as it was
    // before the game's start could change it.
    if (_options.journal) _journal = std::make_unique<SaveJournal>();
    Screen::SetFramebufferSize(_options.width, _options.height);
    if (_options.scene.empty()) {
        Game::Start();
    } else {
        Game::RegisterTypes();
        Scene::Load(_options.scene);
    }
    Input::QueueMove(Input::MouseFinger, Screen::Size() / 2.0f);
    Step();
}

Playtest::~Playtest() {
    // A game that asked to quit is left as it leaves, not as a kill, even when a command failed on the way.
    if (Application::IsQuitting()) Quit();
}

Playtest::Answer Playtest::Run(std::string_view line) {
    Answer answer = RunCommand(*this, line);
    // `Step` looks for a quit only at the start of a frame. One asked for in a command's last
    // frame would otherwise wait for the next command.
    if (Application::IsQuitting()) Quit();
    return answer;
}

void Playtest::Step(int frames) {
    for (int frame = 0; frame < frames; ++frame) {
        // The shipped loop finishes a quit as soon as the game asks for it, and so the save on the way out is written
        // whatever the script does next.
        if (Application::IsQuitting()) return Quit();
        Look(false);
        if (_options.widestMargins && !_marginsSet && GameReport::IsReady()) {
            _marginsSet = true;
            CanvasUISystem::SetTopNotchSafeAreaSize(1);
            CanvasUISystem::SetBottomNotchSafeAreaSize(1);
        }
        // The replacement stands for the whole frame, so it has to run the main loop itself if the
        // game is to move on.
        if (_step) {
            _step();
        } else {
            MainLoop::Step();
        }
    }
}

void Playtest::Wait(double seconds) { Step(ToFrames(seconds)); }

// The condition is tested before the first frame, so one that already holds costs no time. With
// 0.1 s the limit is 3 frames: it is tested four times, and the fourth failure throws.
void Playtest::Until(std::string_view what, const std::function<bool()>& holds, double seconds) {
    for (int frame = 0; !holds(); ++frame) {
        if (frame >= ToFrames(seconds)) throw PlaytestFailure(fmt::format("waited {} s in vain for {}", seconds, what));
        Step();
    }
}

void Playtest::Away(double seconds) {
    Look(true);
    // The time of return is fixed before the game is told to pause, so clock time that passes
    // while it is held counts towards the absence. If 2 s of 600 went by there, 598 would be
    // skipped; the lower bound of 0 keeps the clock from going back.
    const double back = Seconds() + seconds;
    Application::NotifyFocus(false);
    Application::NotifyPause(true);
    MainLoop::StepWhileHeld();
    Time::Skip(std::max(back - Seconds(), 0.0));
    Application::NotifyPause(false);
    Application::NotifyFocus(true);
    Step();
}

void Playtest::Quit() {
    // `std::exchange` sets the flag and returns its old value, so a second call does nothing, even
    // one made while the loop is finishing.
    if (!std::exchange(_finished, true)) MainLoop::Finish();
}

double Playtest::Seconds() const { return Time::RealTime(); }

void Playtest::Hold(Vector2 point, double seconds) {
    Look(true);
    // Asked before the press, as the press itself may change what lies at the point.
    const bool onWorld = !Engine::Get<EventSystem>().Raycast(point);
    Input::QueuePress(Input::MouseFinger, point);
    // Even a tap, a hold of 0 s, keeps the press down for 2 frames. On the world, 9 more follow
    // the release: 11 frames, or about 0.37 s, which is past the 0.3 s.
    Step(std::max(ToFrames(seconds), 2));
    Input::QueueRelease(Input::MouseFinger, point);
    // The world counts a tap 0.3 s after the press.
    Step(onWorld ? 9 : 2);
}

void Playtest::Drag(Vector2 from, Vector2 to, double seconds) {
    Look(true);
    Input::QueuePress(Input::MouseFinger, from);
    Step();
    // At least one move is made, which also keeps the division below from being by zero. The last
    // move has a fraction of exactly 1, so the pointer is at `to` before the release.
    const int frames = std::max(ToFrames(seconds), 1);
    for (int frame = 1; frame <= frames; ++frame) {
        Input::QueueMove(Input::MouseFinger, Math::Lerp(from, to, static_cast<float>(frame) / frames));
        Step();
    }
    Input::QueueRelease(Input::MouseFinger, to);
    Step(2);
}

// `path` needs at least one point, as its first and last are read unchecked; a single point gives
// a press and release without moves. Time is per stretch: three points at 0.3 s take 2 x 9 frames
// of moves.
void Playtest::Drag(const std::vector<Vector2>& path, double seconds) {
    Look(true);
    Input::QueuePress(Input::MouseFinger, path.front());
    Step();
    const int frames = std::max(ToFrames(seconds), 1);
    for (std::size_t stretch = 1; stretch < path.size(); ++stretch) {
        for (int frame = 1; frame <= frames; ++frame) {
            Input::QueueMove(Input::MouseFinger,
                             Math::Lerp(path[stretch - 1], path[stretch], static_cast<float>(frame) / frames));
            Step();
        }
    }
    Input::QueueRelease(Input::MouseFinger, path.back());
    Step(2);
}

void Playtest::Wheel(float steps) {
    Look(true);
    Input::QueueWheel(steps);
    Step(2);
}

void Playtest::Key(KeyCode key) {
    Look(true);
    // Both halves of the key press are queued before any frame runs, so no frame passes between
    // them at this end.
    Input::QueueKey(key, true);
    Input::QueueKey(key, false);
    Step(2);
}

void Playtest::Type(std::string_view text) {
    Look(true);
    Input::QueueText(text);
    Step(2);
}

Vector2 Playtest::Locate(std::string_view name) const { return Sight::Locate(name); }

// Made on first use, so a run that never draws needs no window.
GameWindow& Playtest::Window() {
    if (!_window)
        _window = std::make_unique<GameWindow>(
            GameWindow::Options{.width = _options.width, .height = _options.height, .offscreen = true});
    return *_window;
}

void Playtest::Draw() {
    // Called for its effect alone: the window must exist before the renderer draws.
    Window();
    Engine::Get<Renderer>().DrawFrame();
}

void Playtest::Shot(const std::filesystem::path& file) {
    Draw();
    WritePng(Engine::Get<Renderer>().ReadScreen(), file);
}
