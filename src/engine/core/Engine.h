#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Subscription.h"

struct LogState;

// The steps of one frame, in order. Posted calls run before each of them.
enum class FramePhase {
    Input,       // pointer and key events reach the interface
    Start,       // Component::Start, scene activation
    Update,      // Component::Update
    Continue,    // tasks, timers and per-frame streams
    Animation,   // tweens, clips, particles
    LateUpdate,  // Component::LateUpdate
    Layout,      // interface layout
    Visibility,  // culling
    EndOfFrame,  // end-of-frame waits
    Cleanup,     // deferred destruction; memory is freed
};

struct EngineOptions {
    // Where the save lives. Empty keeps it in memory.
    std::filesystem::path dataFolder;
    // Searched before the content that lies beside the program.
    std::vector<std::filesystem::path> extraContent;
    std::vector<std::string> arguments;
    // Seeds Random; by default the system's entropy does.
    std::optional<std::uint64_t> seed;
    // Real time and the wall clock move only with the frames, and with Time::Skip.
    bool simulatedClock = false;
    // Seconds since 1970 (UTC) at which a simulated clock starts; by default the system's.
    std::optional<double> startTime;
    LogLevel printedLogLevel = LogLevel::Info;
};

// One running game. It owns all state that would otherwise be static, so a process can run several in a row.
class Engine {
public:
    explicit Engine(EngineOptions options = {});
    Engine(const Engine&) = delete;
    ~Engine();

    static bool Exists();
    static Engine& Current();
    static const EngineOptions& Options();
    static bool IsMainThread();
    static bool IsShuttingDown();

    // This engine's one T, made on first use. Slots are destroyed in reverse order, after the OnShutdown calls.
    template <class T>
    static T& Get() {
        if (void* slot = FindSlot(SlotIndex<T>())) [[likely]]
            return *static_cast<T*>(slot);
        return Make<T>();
    }
    // The slot if it exists, and null otherwise: what a destructor should use.
    template <class T>
    static T* Find() {
        return static_cast<T*>(FindSlot(SlotIndex<T>()));
    }

    // Calls back in that phase of every frame, after those that subscribed earlier.
    static Subscription OnFrame(FramePhase phase, std::function<void()> callback);
    // The same, for a callback that knows when it next has work: with SleepUntil it names a moment on `clock`, and
    // the frames before that moment pass it over without calling it, at its place in the order.
    static Subscription OnFrame(FramePhase phase, double (*clock)(), std::function<void()> callback);
    // From a callback of the clocked OnFrame, while it runs; elsewhere it does nothing.
    static void SleepUntil(double moment);
    // Calls back when the engine is about to go, while all slots are still there. Higher ranks go first; the scene is
    // 0.
    static void OnShutdown(int rank, std::function<void()> callback);
    // Runs the call on the main thread before the next phase. Safe from any thread.
    static void Post(std::function<void()> call);

    // Runs one frame. `seconds` is how far a simulated clock moves; a real clock is read instead.
    void RunFrame(double seconds = 1.0 / 30);
    void RunPosted();
    LogState& Log();

private:
    // Apart, so that what every Get runs stays short.
    template <class T>
    [[gnu::noinline]] static T& Make() {
        return *static_cast<T*>(FillSlot(SlotIndex<T>(), new T(), [](void* slot) { delete static_cast<T*>(slot); }));
    }
    template <class T>
    static std::size_t SlotIndex() {
        static const std::size_t index = NewSlotIndex();
        return index;
    }
    static std::size_t NewSlotIndex();
    // In place: a frame looks up its clocks and services many hundred times.
    static void* FindSlot(std::size_t index) {
        const std::vector<void*>* slots = _runningSlots;
        return slots && index < slots->size() ? (*slots)[index] : nullptr;
    }
    static void* FillSlot(std::size_t index, void* value, void (*destroy)(void*));

    struct State;
    std::unique_ptr<State> _state;
    // The slots of the engine that runs, for as long as it does; null otherwise.
    static inline const std::vector<void*>* _runningSlots = nullptr;
};
