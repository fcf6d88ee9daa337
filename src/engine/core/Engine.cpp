#include "engine/core/Engine.h"

#include <algorithm>
#include <array>
#include <atomic>
#include <limits>
#include <map>
#include <mutex>
#include <thread>

#include "engine/core/FrameOrder.h"
#include "engine/core/LogState.h"
#include "engine/core/Time.h"
#include "engine/core/async/ProcessorAccount.h"

namespace {

constexpr std::size_t PhaseCount = static_cast<std::size_t>(FramePhase::Cleanup) + 1;

Engine* current = nullptr;

struct FrameCallback {
    std::uint64_t id = 0;
    std::function<void()> call;
    bool subscribed = false;
    // Whether it has a wake-up time.
    bool clocked = false;
};

// A clocked callback is passed over while `clock()` is below `at`. Kept beside the callbacks, not in them, so that
// walking the others reads no more.
struct FrameWake {
    double (*clock)() = nullptr;
    double at = 0;
};

// The callbacks of one phase, side by side in chunks that never move: a frame walks them all, and one that
// subscribes another must stay where it is while it runs.
class FrameCallbackList {
public:
    FrameCallbackList() = default;
    FrameCallbackList(FrameCallbackList&& other) noexcept
        : _chunks(std::move(other._chunks)), _size(std::exchange(other._size, 0)) {}
    FrameCallbackList& operator=(FrameCallbackList&& other) noexcept {
        _chunks = std::move(other._chunks);
        _size = std::exchange(other._size, 0);
        return *this;
    }

    std::size_t Size() const { return _size; }
    FrameCallback& operator[](std::size_t index) const {
        return _chunks[index / ChunkSize]->callbacks[index % ChunkSize];
    }
    FrameWake& WakeOf(std::size_t index) const { return _chunks[index / ChunkSize]->wakes[index % ChunkSize]; }

    void Add(std::uint64_t id, std::function<void()> call, double (*clock)()) {
        if (_size == _chunks.size() * ChunkSize) _chunks.push_back(std::make_unique<Chunk>());
        WakeOf(_size) = {clock, -std::numeric_limits<double>::infinity()};
        (*this)[_size++] = {id, std::move(call), true, clock != nullptr};
    }

    // Ids only grow, so the list is sorted by them.
    FrameCallback* Find(std::uint64_t id) const {
        std::size_t low = 0;
        for (std::size_t high = _size; low < high;) {
            const std::size_t middle = low + (high - low) / 2;
            (*this)[middle].id < id ? low = middle + 1 : high = middle;
        }
        return low < _size && (*this)[low].id == id ? &(*this)[low] : nullptr;
    }

    // Closes the gaps of those that were unsubscribed, whose calls the caller has taken away.
    void RemoveUnsubscribed() {
        std::size_t kept = 0;
        for (std::size_t index = 0; index < _size; ++index) {
            FrameCallback& callback = (*this)[index];
            if (!callback.subscribed) continue;
            if (kept != index) {
                (*this)[kept] = std::move(callback);
                WakeOf(kept) = WakeOf(index);
            }
            ++kept;
        }
        for (std::size_t index = kept; index < _size; ++index) {
            (*this)[index] = {};
            WakeOf(index) = {};
        }
        _size = kept;
    }

private:
    static constexpr std::size_t ChunkSize = 64;
    struct Chunk {
        std::array<FrameCallback, ChunkSize> callbacks;
        std::array<FrameWake, ChunkSize> wakes;
    };

    std::vector<std::unique_ptr<Chunk>> _chunks;
    std::size_t _size = 0;
};

struct FramePhaseCallbacks {
    FrameCallbackList callbacks;
    // Kept for its room.
    std::vector<std::function<void()>> released;
    bool anyUnsubscribed = false;

    void Unsubscribe(std::uint64_t id) {
        FrameCallback* callback = callbacks.Find(id);
        if (!callback || !callback->subscribed) return;
        callback->subscribed = false;
        anyUnsubscribed = true;
    }
};

// Outlives the engine for the subscriptions that are disposed later.
struct FrameCallbacks {
    std::array<FramePhaseCallbacks, PhaseCount> phases;
    std::uint64_t nextId = 0;
};

struct FrameSubscriptionCounts {
    std::array<std::uint64_t, PhaseCount> counts{};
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
    std::shared_ptr<FrameCallbacks> frame = std::make_shared<FrameCallbacks>();
    // The wake-up time of the clocked callback that runs now.
    double* waking = nullptr;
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
    _runningSlots = &_state->slots;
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
    // Moved out first: what the callbacks captured may unsubscribe others as it goes.
    std::exchange(state.frame->phases, {});
    current = nullptr;
    _runningSlots = nullptr;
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
    return OnFrame(phase, nullptr, std::move(callback));
}

Subscription Engine::OnFrame(FramePhase phase, double (*clock)(), std::function<void()> callback) {
    const std::shared_ptr<FrameCallbacks>& frame = Current()._state->frame;
    const std::uint64_t id = frame->nextId++;
    const auto index = static_cast<std::size_t>(phase);
    frame->phases[index].callbacks.Add(id, std::move(callback), clock);
    ++Get<FrameSubscriptionCounts>().counts[index];
    return Subscription([weak = std::weak_ptr(frame), index, id] {
        if (const auto frame = weak.lock()) frame->phases[index].Unsubscribe(id);
    });
}

std::uint64_t FrameSubscriptionCount(FramePhase phase) {
    return Engine::Get<FrameSubscriptionCounts>().counts[static_cast<std::size_t>(phase)];
}

void Engine::SleepUntil(double moment) {
    if (current && current->_state->waking) *current->_state->waking = moment;
}

void Engine::OnShutdown(int rank, std::function<void()> callback) {
    Current()._state->onShutdown.emplace(rank, std::move(callback));
}

void Engine::Post(std::function<void()> call) {
    if (!current) return;
    // Charged where it was posted from.
    if (const auto& account = ProcessorAccount::Open())
        call = [account, call = std::move(call)] {
            const ProcessorAccount::Charge charge(account);
            call();
        };
    State& state = *current->_state;
    const std::scoped_lock lock(state.postedLock);
    state.posted.push_back(std::move(call));
    state.anyPosted = true;
}

void Engine::RunFrame(double seconds) {
    Get<Time>().BeginFrame(seconds);
    for (FramePhaseCallbacks& phase : _state->frame->phases) {
        RunPosted();
        // By index: a callback may subscribe another, which runs in this pass too.
        const FrameCallbackList& callbacks = phase.callbacks;
        for (std::size_t i = 0; i < callbacks.Size(); ++i) {
            FrameCallback& callback = callbacks[i];
            if (!callback.subscribed) continue;
            if (!callback.clocked) {
                Guarded("Frame callback", callback.call);
                continue;
            }
            FrameWake& wake = callbacks.WakeOf(i);
            if (wake.clock() < wake.at) continue;
            // Its own, as long as it runs: one that it subscribes runs after it, not inside it.
            _state->waking = &wake.at;
            Guarded("Frame callback", callback.call);
            _state->waking = nullptr;
        }
        if (std::exchange(phase.anyUnsubscribed, false)) {
            // What the removed ones captured goes last, once the list is whole again: it may unsubscribe others.
            for (std::size_t i = 0; i < callbacks.Size(); ++i)
                if (!callbacks[i].subscribed) phase.released.push_back(std::move(callbacks[i].call));
            phase.callbacks.RemoveUnsubscribed();
            phase.released.clear();
        }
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

void* Engine::FillSlot(std::size_t index, void* value, void (*destroy)(void*)) {
    if (!current) destroy(value);
    State& state = *Current()._state;
    state.slots.resize(std::max(state.slots.size(), index + 1));
    state.filled.push_back({index, destroy});
    return state.slots[index] = value;
}
