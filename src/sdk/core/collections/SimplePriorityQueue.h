/*
 * Keeps every entry in two maps at once: _queue, sorted by rank, yields the next item, and _ranks
 * leads from an item to its rank, so lookups and updates need not scan the queue. Each operation
 * that changes entries must change both maps under one lock, or they fall out of step. The
 * throwing forms only wrap the Try forms, which do the work.
 */
#pragma once

#include <map>
#include <mutex>
#include <optional>
#include <stdexcept>
#include <vector>

namespace Helvanta {

// Items by priority: the smallest first, and equal ones in the order they came. Safe from any thread.
// An item may be queued several times; operations on an item act on the entry that was queued first.
template <class Item, class Priority = float, class Less = std::less<Priority>, class ItemLess = std::less<Item>>
class SimplePriorityQueue {
public:
    int Count() const {
        const Lock lock(_mutex);
        return static_cast<int>(_queue.size());
    }
    bool Contains(const Item& item) const { return TryGetPriority(item).has_value(); }
    // A snapshot, in order.
    std::vector<Item> Items() const {
        const Lock lock(_mutex);
        std::vector<Item> items;
        for (const auto& [rank, item] : _queue) items.push_back(item);
        return items;
    }

    void Enqueue(Item item, Priority priority) {
        const Lock lock(_mutex);
        const Rank rank{std::move(priority), _enqueued++};
        // The item is copied here because the next line moves it into the second map.
        _queue.emplace(rank, item);
        _ranks.emplace(std::move(item), rank);
    }
    bool EnqueueWithoutDuplicates(Item item, Priority priority) {
        const Lock lock(_mutex);
        // Contains and Enqueue lock again inside this lock, which is why the mutex is recursive;
        // holding it throughout keeps another thread from queuing the same item between the two.
        if (Contains(item)) return false;
        Enqueue(std::move(item), std::move(priority));
        return true;
    }

    std::optional<Item> TryFirst() const {
        const Lock lock(_mutex);
        return _queue.empty() ? std::nullopt : std::optional(_queue.begin()->second);
    }
    std::optional<Item> TryDequeue() {
        const Lock lock(_mutex);
        if (_queue.empty()) return {};
        auto first = _queue.extract(_queue.begin());
        // The first entry to leave need not be the item's oldest. If A is queued at 5 and then at
        // 1, the second entry leaves first, while lower_bound finds the one with index 0, so the
        // walk goes on to index 1.
        auto entry = _ranks.lower_bound(first.mapped());
        while (entry->second.insertionIndex != first.key().insertionIndex) ++entry;
        _ranks.erase(entry);
        return std::move(first.mapped());
    }
    std::optional<Priority> TryGetPriority(const Item& item) const {
        const Lock lock(_mutex);
        return _ranks.contains(item) ? std::optional(_ranks.lower_bound(item)->second.priority) : std::nullopt;
    }
    bool TryUpdatePriority(const Item& item, Priority priority) {
        const Lock lock(_mutex);
        if (!_ranks.contains(item)) return false;
        Rank& rank = _ranks.lower_bound(item)->second;
        // A map key cannot change in place, so the node is taken out under its old rank, altered
        // and put back. It keeps its insertionIndex, and so goes ahead of later arrivals with the
        // same new priority.
        auto node = _queue.extract(rank);
        node.key().priority = rank.priority = std::move(priority);
        _queue.insert(std::move(node));
        return true;
    }
    bool TryRemove(const Item& item) {
        const Lock lock(_mutex);
        if (!_ranks.contains(item)) return false;
        _queue.erase(_ranks.extract(_ranks.lower_bound(item)).mapped());
        return true;
    }
    void Clear() {
        const Lock lock(_mutex);
        _queue.clear();
        _ranks.clear();
    }

    // These throw std::logic_error where their Try form gives nothing.
    Item First() const { return *Required(TryFirst(), "Cannot call First() on an empty queue"); }
    Item Dequeue() { return *Required(TryDequeue(), "Cannot call Dequeue() on an empty queue"); }
    Priority GetPriority(const Item& item) const { return *Required(TryGetPriority(item), NotQueued); }
    void UpdatePriority(const Item& item, Priority priority) { Required(TryUpdatePriority(item, priority), NotQueued); }
    void Remove(const Item& item) { Required(TryRemove(item), NotQueued); }

private:
    using Lock = std::lock_guard<std::recursive_mutex>;
    static constexpr const char* NotQueued = "The item is not in the queue";

    // Priorities 2, 1, 2 queued in that order get ranks (2,0), (1,1), (2,2) and leave as second,
    // first, third. The index makes each rank unique, so entries of equal priority do not collide
    // in _queue.
    struct Rank {
        bool operator<(const Rank& other) const {
            if (Less()(priority, other.priority)) return true;
            return !Less()(other.priority, priority) && insertionIndex < other.insertionIndex;
        }

        Priority priority;
        std::int64_t insertionIndex;
    };

    template <class Result>
    static Result Required(Result result, const char* message) {
        if (!result) throw std::logic_error(message);
        return result;
    }

    mutable std::recursive_mutex _mutex;
    std::map<Rank, Item> _queue;
    std::multimap<Item, Rank, ItemLess> _ranks;
    std::int64_t _enqueued = 0;
};

}  // namespace Helvanta
