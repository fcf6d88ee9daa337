#include "engine/app/MainLoop.h"

#include <algorithm>
#include <chrono>
#include <csignal>
#include <thread>

#include "engine/app/Application.h"
#include "engine/app/GameWindow.h"
#include "engine/core/Engine.h"
#include "engine/core/Time.h"
#include "engine/core/async/Worker.h"
#include "engine/input/Input.h"
#include "engine/net/NetWorker.h"
#include "engine/net/Udp.h"
#include "engine/render/Renderer.h"

namespace {

using Clock = std::chrono::steady_clock;

constexpr double LongestHoldSeconds = 20;
// A simulated run waits this long, in real time, for the network before each frame.
constexpr double LongestNetworkWaitSeconds = 10;

volatile std::sig_atomic_t quitSignalled = 0;

// Sleeps until the next frame is due. A late frame is not made up for.
class FramePacer {
public:
    void Wait(int framesPerSecond) {
        if (framesPerSecond <= 0) return;
        _due = std::max(_due + Clock::duration(std::chrono::seconds(1)) / framesPerSecond, Clock::now());
        std::this_thread::sleep_until(_due);
    }

private:
    Clock::time_point _due = Clock::now();
};

}  // namespace

void MainLoop::CatchQuitSignals() {
    for (const int signal : {SIGTERM, SIGINT, SIGHUP}) std::signal(signal, [](int) { quitSignalled = 1; });
}

void MainLoop::Run(GameWindow& window) {
    FramePacer pacer;
    for (window.Poll(); !quitSignalled && !Application::IsQuitting(); window.Poll()) {
        if (Application::IsPaused()) {
            StepWhileHeld();
            window.WaitForEvent();
            continue;
        }
        Step();
        Guarded("Drawing", [] { Engine::Get<Renderer>().DrawFrame(); });
        window.Present();
        pacer.Wait(Application::TargetFrameRate());
    }
    Finish();
}

void MainLoop::WaitForWorkers() {
    if (!Engine::Options().simulatedClock) return;
    Workers::WaitForAll();
    NetWorker::WaitForAll(LongestNetworkWaitSeconds);
    Udp::WaitForAll(LongestNetworkWaitSeconds);
}

void MainLoop::Step() {
    WaitForWorkers();
    Input::BeginFrame();
    Engine::Current().RunFrame();
}

void MainLoop::StepWhileHeld() {
    // Frame time, not real time: a machine that goes to sleep in the middle of a save must not use up the limit.
    const double deadline = Time::UnscaledTime() + LongestHoldSeconds;
    while (Application::IsHeld()) {
        if (Time::UnscaledTime() > deadline) return Application::AbandonHolds();
        Step();
        if (!Engine::Options().simulatedClock) std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
}

void MainLoop::Finish() {
    Application::NotifyQuit();
    StepWhileHeld();
}
