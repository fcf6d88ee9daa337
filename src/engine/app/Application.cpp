/*
 * Keeps the app's pause, focus, quit and frame pace settings in one state object held by the
 * engine, and tells listeners of changes. Quit only sets a flag; NotifyQuit does the announcing.
 * Holds are numbered entries that end with their Subscription.
 */
#include "engine/app/Application.h"

#include <SDL.h>

#include <map>

#include "engine/core/Engine.h"
#include "engine/core/rx/Event.h"
#include "engine/input/Input.h"
#include "engine/scene/Scene.h"

namespace {

struct ApplicationState {
    bool quitting = false;
    bool quitAnnounced = false;
    bool paused = false;
    bool focused = true;
    int targetFrameRate = 60;
    int vSyncCount = 1;

    Event<bool> onPause;
    Event<bool> onFocus;
    Event<> onQuit;

    std::map<int, std::string> holds;
    int lastHold = 0;
};

ApplicationState& State() { return Engine::Get<ApplicationState>(); }

}  // namespace

void Application::Quit() { State().quitting = true; }
bool Application::IsQuitting() { return State().quitting; }
bool Application::IsPaused() { return State().paused; }

Subscription Application::OnPause(std::function<void(bool)> handler) {
    return State().onPause.Subscribe(std::move(handler));
}

Subscription Application::OnFocus(std::function<void(bool)> handler) {
    return State().onFocus.Subscribe(std::move(handler));
}

Subscription Application::OnQuit(std::function<void()> handler) { return State().onQuit.Subscribe(std::move(handler)); }

Subscription Application::Hold(std::string reason) {
    // Numbers are not used again, so a hold released after AbandonHolds can't remove a newer one.
    const int id = ++State().lastHold;
    State().holds.emplace(id, std::move(reason));
    return Subscription([id] {
        // Find rather than Get, as the Subscription may outlive the state.
        if (auto* state = Engine::Find<ApplicationState>()) state->holds.erase(id);
    });
}

bool Application::IsHeld() { return !State().holds.empty(); }

void Application::AbandonHolds() {
    // The list is emptied before the first line is logged.
    for (const auto& [id, reason] : std::exchange(State().holds, {})) EngineLog::Error("Gave up waiting for " + reason);
}

int Application::TargetFrameRate() { return State().targetFrameRate; }
void Application::SetTargetFrameRate(int framesPerSecond) { State().targetFrameRate = framesPerSecond; }
int Application::VSyncCount() { return State().vSyncCount; }
void Application::SetVSyncCount(int count) { State().vSyncCount = count; }

int Application::SystemMemoryMegabytes() { return SDL_GetSystemRAM(); }

void Application::NotifyPause(bool paused) {
    // Stores the new value before telling anyone, so a handler that asks IsPaused gets the new
    // answer. A repeated report, such as hidden after minimised, stops here.
    if (std::exchange(State().paused, paused) == paused) return;
    Scene::NotifyPause(paused);
    State().onPause(paused);
}

void Application::NotifyFocus(bool focused) {
    if (std::exchange(State().focused, focused) == focused) return;
    // Queues the cancel before the handlers run, and only on a loss of focus.
    if (!focused) Input::QueueCancel();
    State().onFocus(focused);
}

void Application::NotifyQuit() {
    Quit();
    // Needs its own flag: after Quit, quitting is already true although nobody has been told.
    if (std::exchange(State().quitAnnounced, true)) return;
    Scene::NotifyQuit();
    State().onQuit();
}
