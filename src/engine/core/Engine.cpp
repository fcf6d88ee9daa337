#include "engine/core/Engine.h"

#include <atomic>
#include <list>
#include <map>
#include <mutex>
#include <thread>

#include "engine/core/LogState.h"
#include "engine/core/Time.h"

namespace {

constexpr std::size_t PhaseCount = static_cast<std::size_t>(FramePhase::Cleanup) + 1;

Engine* current = nullptr;

struct FrameCallback {
    std::function<void()> call;
    bool subscribed = true;
};

struct FilledSlot {
    std::size_t index;
    void (*destroy)(void*);
};

}  // namespace

struct Engine::State {
    EngineOptions options;
    LogState log;
    std::thread::id mainThread = std::this_thread::get_id();
    bool shuttingDown = false;

    std::vector<void*> slots;
    std::vector<FilledSlot> filled;
    std::array<std::vector<std::shared_ptr<FrameCallback>>, PhaseCount> phases;
    std::multimap<int, std::function<void()>, std::greater<>> onShutdown;

    std::mutex postedLock;
    std::vector<std::function<void()>> posted;
    std::atomic<bool> anyPosted = false;

    std::vector<std::function<void()>> TakePosted() {
        const std::scoped_lock lock(postedLock);
        anyPosted = false;
        return std::exchange(posted, {});
    }
};

Engine::Engine(EngineOptions options) : _state(std::make_unique<State>()) {
    if (current) throw std::logic_error("Only one engine can run at a time");
    _state->options = std::move(options);
    current = this;
    Get<Time>();
}

Engine::~Engine() {
    State& state = *_state;
    state.shuttingDown = true;
    // Whatever is destroyed here may post, make a slot or ask to be told of the shutdown, so go on until all is quiet.
    while (!state.onShutdown.empty() || state.anyPosted || !state.filled.empty()) {
        if (!state.onShutdown.empty()) {
            Guarded("Shutdown", state.onShutdown.extract(state.onShutdown.begin()).mapped());
        } else if (state.anyPosted) {
            state.TakePosted();
        } else {
            const FilledSlot slot = state.filled.back();
            state.filled.pop_back();
            slot.destroy(std::exchange(state.slots[slot.index], nullptr));
        }
    }
    state.phases = {};
    current = nullptr;
}

bool Engine::Exists() { return current != nullptr; }
const EngineOptions& Engine::Options() { return Current()._state->options; }
bool Engine::IsMainThread() { return std::this_thread::get_id() == Current()._state->mainThread; }
bool Engine::IsShuttingDown() { return !current || current->_state->shuttingDown; }
LogState& Engine::Log() { return _state->log; }

Engine& Engine::Current() {
    if (!current) throw std::logic_error("No engine is running");
    return *current;
}

Subscription Engine::OnFrame(FramePhase phase, std::function<void()> callback) {
    auto entry = std::make_shared<FrameCallback>(std::move(callback));
    Current()._state->phases[static_cast<std::size_t>(phase)].push_back(entry);
    return Subscription([weak = std::weak_ptr(entry)] {
        if (const auto entry = weak.lock()) entry->subscribed = false;
    });
}

void Engine::OnShutdown(int rank, std::function<void()> callback) {
    Current()._state->onShutdown.emplace(rank, std::move(callback));
}

void Engine::Post(std::function<void()> call) {
    if (!current) return;
    State& state = *current->_state;
    const std::scoped_lock lock(state.postedLock);
    state.posted.push_back(std::move(call));
    state.anyPosted = true;
}

void Engine::RunFrame(double seconds) {
    Get<Time>().BeginFrame(seconds);
    for (auto& callbacks : _state->phases) {
        RunPosted();
        // By index: a callback may subscribe another.
        for (std::size_t i = 0; i < callbacks.size(); ++i) {
            FrameCallback& callback = *callbacks[i];
            if (callback.subscribed) Guarded("Frame callback", callback.call);
        }
        std::erase_if(callbacks, [](const auto& callback) { return !callback->subscribed; });
    }
}

void Engine::RunPosted() {
    if (!_state->anyPosted) return;
    for (const auto& call : _state->TakePosted()) Guarded("Posted call", call);
}

std::size_t Engine::NewSlotIndex() {
    static std::atomic<std::size_t> count;
    return count++;
}

void* Engine::FindSlot(std::size_t index) {
    if (!current) return nullptr;
    const std::vector<void*>& slots = current->_state->slots;
    return index < slots.size() ? slots[index] : nullptr;
}

void* Engine::FillSlot(std::size_t index, void* value, void (*destroy)(void*)) {
    if (!current) destroy(value);
    State& state = *Current()._state;
    state.slots.resize(std::max(state.slots.size(), index + 1));
    state.filled.push_back({index, destroy});
    return state.slots[index] = value;
}
