/*
 * Keeps a list of listeners for each event type and calls them in the order in which they were
 * added. Listeners may add, remove or send again during a send, so a removal only blanks its
 * entry, and the gaps are closed when the last walk ends. A send shares ownership of its list,
 * which therefore survives the dispatcher; subscriptions hold it weakly and do nothing once it is
 * gone.
 */
#include "framework/events/EventsDispatcher.h"

#include <algorithm>
#include <stdexcept>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/reflection/Type.h"

namespace {
// Listeners that keep adding listeners would otherwise never let a send end.
constexpr std::size_t MaxAddedDuringSend = 10'000;
}  // namespace

// The listeners of one event type. Removed ones leave a gap until no send is walking the list.
class EventsDispatcher::ListenerList {
public:
    std::uint64_t Add(Listener listener) {
        const Identity& identity = listener.identity;
        // Blanked entries count too, since a send still under way may have called one of them
        // before it was removed.
        const bool repeats = identity.target && std::ranges::any_of(_entries, [&](const Entry& entry) {
                                 return entry.listener.identity == identity;
                             });
        _entries.push_back({std::move(listener), ++_lastId, repeats});
        return _lastId;
    }

    template <class Predicate>
    void RemoveFirst(Predicate matches) {
        // Only the oldest live match goes; others of the same identity stay. A blanked entry is
        // not matched again, so removing by the same id twice does nothing.
        const auto entry = std::ranges::find_if(_entries, [&](const Entry& e) { return e.IsLive() && matches(e); });
        if (entry == _entries.end()) return;
        // What the listener captured goes last, as it may hold subscriptions to this very list.
        const auto call = std::exchange(entry->listener.call, nullptr);
        _hasGaps = true;
        CloseGaps();
    }

    // Returns how many listeners were called.
    int Send(const void* event) {
        const Walk walk(*this);
        // The loop rereads the size, so listeners added during the send are called in it too. The
        // limit stays fixed: with 3 entries at the start, reaching index 10003 throws.
        const std::size_t limit = _entries.size() + MaxAddedDuringSend;
        std::vector<std::size_t> missed;
        int called = 0;
        for (std::size_t i = 0; i < _entries.size(); ++i) {
            if (i == limit) throw std::logic_error("Listeners keep adding listeners to the event being sent");
            if (!_entries[i].IsLive()) {
                // Indexes are added in ascending order, which the binary search in WasCalled
                // needs.
                missed.push_back(i);
            } else if (!_entries[i].repeats || !WasCalled(i, missed)) {
                ++called;
                _entries[i].listener.call(event);
            }
        }
        return called;
    }

    struct Entry {
        Listener listener;
        std::uint64_t id;
        // An earlier entry had the same identity when this one came.
        bool repeats;

        bool IsLive() const { return static_cast<bool>(listener.call); }
    };

private:
    struct Walk {
        explicit Walk(ListenerList& walked) : list(walked) { ++list._walks; }
        ~Walk() {
            --list._walks;
            list.CloseGaps();
        }
        ListenerList& list;
    };

    // Whether this send has called an earlier entry of the same identity; `missed` are those gone before their turn.
    bool WasCalled(std::size_t index, const std::vector<std::size_t>& missed) const {
        // Take one identity at 0, 1 and 2, with entry 0 removed before its turn: 0 is in `missed`,
        // so entry 1 is called, and entry 2 then finds entry 1 and is skipped.
        for (std::size_t i = 0; i < index; ++i) {
            const bool same = _entries[i].listener.identity == _entries[index].listener.identity;
            if (same && !std::ranges::binary_search(missed, i)) return true;
        }
        return false;
    }

    void CloseGaps() {
        // While a send is walking, the exchange is not reached, so the flag survives for the last
        // walk. Erasing earlier would shift the indexes that the walks and their `missed` lists
        // use.
        if (_walks > 0 || !std::exchange(_hasGaps, false)) return;
        std::erase_if(_entries, [](const Entry& entry) { return !entry.IsLive(); });
    }

    std::vector<Entry> _entries;
    std::uint64_t _lastId = 0;
    int _walks = 0;
    bool _hasGaps = false;
};

struct EventsDispatcher::Table : std::unordered_map<std::type_index, std::shared_ptr<ListenerList>> {
    std::shared_ptr<ListenerList> Find(const std::type_info& type) const {
        const auto found = find(type);
        return found == end() ? nullptr : found->second;
    }
};

EventsDispatcher::EventsDispatcher() : _delegatesTable(std::make_unique<Table>()) {}
// Defined here because the unique_ptr can destroy a Table only where that type is complete.
EventsDispatcher::~EventsDispatcher() = default;

Subscription EventsDispatcher::AddListener(const std::type_info& type, Listener listener) {
    std::shared_ptr<ListenerList>& list = (*_delegatesTable)[type];
    if (!list) list = std::make_shared<ListenerList>();
    return Subscription([weak = std::weak_ptr(list), id = list->Add(std::move(listener))] {
        if (const auto list = weak.lock()) list->RemoveFirst([id](const auto& entry) { return entry.id == id; });
    });
}

void EventsDispatcher::RemoveListener(const std::type_info& type, const Identity& identity) {
    if (const auto list = _delegatesTable->Find(type)) {
        list->RemoveFirst([&](const auto& entry) { return entry.listener.identity == identity; });
    }
}

void EventsDispatcher::SendEvent(const std::type_info& type, const void* event, int maxListeners) {
    const auto list = _delegatesTable->Find(type);
    if (!list) return;
    // Read before the send, as a listener may destroy the dispatcher and this member with it.
    const bool checkCount = _enableDevelopmentExceptions;
    // The listeners have already run when the count is checked; the exception reports the excess
    // and does not prevent it.
    if (list->Send(event) >= maxListeners - 1 && checkCount) {
        EngineLog::Error("Recurrent Event! " + NameOfType(type));
        throw std::logic_error("Events dispatched over events limit " + NameOfType(type));
    }
}
