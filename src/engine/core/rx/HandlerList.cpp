/*
 * Keeps handlers in a state that the list owns, subscriptions watch through weak pointers and a
 * running call shares, so a handler may destroy the list in the middle of a dispatch. Removing a
 * handler empties its entry at once, but the vector shrinks only outside any dispatch, which keeps
 * the indices of running loops valid. Moving a list hands its state over, while copying leaves it
 * behind.
 */
#include "engine/core/rx/HandlerList.h"

#include <algorithm>
#include <cstdint>
#include <vector>

#include "engine/core/Log.h"

struct HandlerList::State {
    struct Entry {
        std::uint64_t id;
        Handler handler;
    };

    // Sorted by id. A removed handler leaves a hole, which is closed when no
    // dispatch is running.
    std::vector<Entry> entries;
    std::uint64_t nextId = 0;
    std::uint64_t dispatches = 0;
    int depth = 0;
    int live = 0;

    void Remove(std::uint64_t id) {
        const auto entry = std::ranges::lower_bound(entries, id, {}, &Entry::id);
        if (entry == entries.end() || entry->id != id || !entry->handler) return;
        // Released last: what it captured may come back to this list.
        const Handler removed = std::move(entry->handler);
        --live;
        CloseHoles();
    }

    void RemoveAll() {
        std::vector<Handler> removed;
        removed.reserve(entries.size());
        for (Entry& entry : entries) removed.push_back(std::move(entry.handler));
        live = 0;
        CloseHoles();
    }

    // Waits until holes outnumber live handlers, so that few removals pay for a sweep: 5 entries
    // with 2 live are compacted, 4 with 2 live are not.
    void CloseHoles() {
        if (depth == 0 && entries.size() > 2 * static_cast<std::size_t>(live))
            std::erase_if(entries, [](const Entry& entry) { return !entry.handler; });
    }

    void Dispatch(const void* payload, bool yieldToNewer) {
        const std::uint64_t dispatch = ++dispatches;
        // Fixed before the loop, so that handlers added meanwhile wait; access goes by index
        // because such an addition may reallocate the vector.
        const std::size_t count = entries.size();
        ++depth;
        for (std::size_t i = 0; i < count && (!yieldToNewer || dispatch == dispatches); ++i)
            Guarded("An event handler", [&] { entries[i].handler(payload); });
        --depth;
        CloseHoles();
    }
};

HandlerList::HandlerList() noexcept = default;
HandlerList::HandlerList(HandlerList&& other) noexcept = default;

HandlerList::HandlerList(const HandlerList&) noexcept {}

HandlerList& HandlerList::operator=(const HandlerList&) noexcept { return *this; }

HandlerList& HandlerList::operator=(HandlerList&& other) noexcept {
    HandlerList replaced(std::move(other));
    _state.swap(replaced._state);
    return *this;
}

// A running dispatch still shares the state, so dropping the pointer alone would let it go on to
// the remaining handlers.
HandlerList::~HandlerList() { Clear(); }

Subscription HandlerList::Add(Handler handler) {
    if (!handler) return {};
    if (!_state) _state = std::make_shared<State>();
    // Ids only grow, so appending keeps the entries sorted for the binary search in Remove.
    const std::uint64_t id = _state->nextId++;
    _state->entries.push_back({id, std::move(handler)});
    ++_state->live;
    return Subscription([weak = std::weak_ptr(_state), id] {
        if (const auto state = weak.lock()) state->Remove(id);
    });
}

void HandlerList::Clear() {
    if (const auto state = _state) state->RemoveAll();
}

int HandlerList::Count() const { return _state ? _state->live : 0; }

void HandlerList::Dispatch(const void* payload) const {
    if (const auto state = _state) state->Dispatch(payload, false);
}

void HandlerList::DispatchLatest(const void* payload) const {
    if (const auto state = _state) state->Dispatch(payload, true);
}
