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

    // In the order they were added. Most lists have a single handler, which sits here beside the counts so that a
    // dispatch to it reads no other record. A removed handler leaves a hole, which is closed when no dispatch is
    // running.
    Entry first{};
    bool firstTaken = false;
    std::vector<Entry> more;
    std::uint64_t nextId = 0;
    std::uint64_t dispatches = 0;
    int depth = 0;
    int live = 0;

    std::size_t Size() const { return firstTaken ? 1 + more.size() : 0; }
    Entry& At(std::size_t i) { return i == 0 ? first : more[i - 1]; }

    void Push(Entry entry) {
        if (!firstTaken) {
            first = std::move(entry);
            firstTaken = true;
        } else {
            more.push_back(std::move(entry));
        }
    }

    Entry* Find(std::uint64_t id) {
        if (!firstTaken) return nullptr;
        if (first.id == id) return &first;
        const auto entry = std::ranges::lower_bound(more, id, {}, &Entry::id);
        return entry != more.end() && entry->id == id ? &*entry : nullptr;
    }

    void Remove(std::uint64_t id) {
        Entry* entry = Find(id);
        if (!entry || !entry->handler) return;
        // Released last: what it captured may come back to this list.
        const Handler removed = std::move(entry->handler);
        --live;
        CloseHoles();
    }

    void RemoveAll() {
        std::vector<Handler> removed;
        removed.reserve(Size());
        for (std::size_t i = 0; i < Size(); ++i) removed.push_back(std::move(At(i).handler));
        live = 0;
        CloseHoles();
    }

    void CloseHoles() {
        const std::size_t size = Size();
        if (depth != 0 || size <= 2 * static_cast<std::size_t>(live)) return;
        std::size_t kept = 0;
        for (std::size_t i = 0; i < size; ++i) {
            if (!At(i).handler) continue;
            if (i != kept) At(kept) = std::move(At(i));
            ++kept;
        }
        if (kept == 0) {
            firstTaken = false;
            more.clear();
        } else {
            more.erase(more.begin() + static_cast<std::ptrdiff_t>(kept - 1), more.end());
        }
    }

    void Dispatch(const void* payload, bool yieldToNewer) {
        const std::uint64_t dispatch = ++dispatches;
        const std::size_t count = Size();
        ++depth;
        for (std::size_t i = 0; i < count && (!yieldToNewer || dispatch == dispatches); ++i)
            Guarded("An event handler", [&] { At(i).handler(payload); });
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

HandlerList::~HandlerList() { Clear(); }

Subscription HandlerList::Add(Handler handler) {
    if (!handler) return {};
    if (!_state) _state = std::make_shared<State>();
    const std::uint64_t id = _state->nextId++;
    _state->Push({id, std::move(handler)});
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
