/*
 * Wraps a vector so that changes made through its methods are announced to subscribers. A method
 * edits the vector first and then hands Report a change that owns its values, so subscribers see
 * the new list and may alter it without disturbing what is being reported. Report sends the
 * specific change, then the count if it is affected, then the general signal, and stops early if a
 * subscriber destroys the collection.
 */
#pragma once

#include <algorithm>
#include <stdexcept>
#include <vector>

#include "engine/core/rx/Subject.h"

template <class T>
struct CollectionChange {
    int Index;
    T Value;
};

template <class T>
struct CollectionReplacement {
    int Index;
    T OldValue;
    T NewValue;
};

// A list that reports each change after making it. Copying one copies the items
// only. Subscribers may change it, so loop over a copy of Items() when the
// loop's body can reach them.
template <class T>
class ReactiveCollection {
public:
    using ReflectedAs = std::vector<T>;

    ReactiveCollection() = default;
    ReactiveCollection(std::vector<T> items) : _items(std::move(items)) {}
    explicit ReactiveCollection(const ReactiveCollection& other) : _items(other._items) {}
    ReactiveCollection(ReactiveCollection&& other) noexcept = default;
    // Also serves for temporaries, as there is no move assignment: the subscribers here stay and
    // hear one reset.
    ReactiveCollection& operator=(const ReactiveCollection& other) {
        Assign(other._items);
        return *this;
    }

    // Reading
    const std::vector<T>& Items() const { return _items; }
    int Count() const { return static_cast<int>(_items.size()); }
    bool IsEmpty() const { return _items.empty(); }
    // A negative index becomes a huge unsigned one, so at() throws std::out_of_range for it too.
    const T& operator[](int index) const { return _items.at(static_cast<std::size_t>(index)); }
    bool Contains(const T& item) const { return IndexOf(item) >= 0; }
    int IndexOf(const T& item) const {
        const auto found = std::find(begin(), end(), item);
        return found == end() ? -1 : static_cast<int>(found - begin());
    }
    auto begin() const { return _items.begin(); }
    auto end() const { return _items.end(); }
    std::size_t size() const { return _items.size(); }
    bool empty() const { return _items.empty(); }

    // Changing
    void Add(T item) { Insert(Count(), std::move(item)); }
    void Insert(int index, T item) {
        if (index < 0 || index > Count()) throw std::out_of_range("ReactiveCollection::Insert");
        _items.insert(begin() + index, item);
        Report(_added, {index, std::move(item)}, true);
    }
    bool Remove(const T& item) {
        const int index = IndexOf(item);
        if (index >= 0) RemoveAt(index);
        return index >= 0;
    }
    void RemoveAt(int index) {
        // Copies the item before it is erased; the checked access also throws on a bad index
        // before anything has changed.
        const CollectionChange<T> change{index, (*this)[index]};
        _items.erase(begin() + index);
        Report(_removed, change, true);
    }
    void Set(int index, T item) {
        const CollectionReplacement<T> change{index, (*this)[index], item};
        _items[static_cast<std::size_t>(index)] = std::move(item);
        Report(_replaced, change, false);
    }
    void Clear() { Assign({}); }
    // Replaces all items, which is reported as one reset.
    void Assign(std::vector<T> items) {
        // After the swap `items` holds the old list, so 3 items replaced by 3 others send a reset
        // but no count.
        _items.swap(items);
        Report(_reset, Unit(), items.size() != _items.size());
    }

    // The list as one value, for reflection.
    const std::vector<T>& Value() const { return _items; }
    void SetValue(std::vector<T> items) { Assign(std::move(items)); }

    // Observing
    Observable<CollectionChange<T>> ObserveAdd() const { return _added; }
    Observable<CollectionChange<T>> ObserveRemove() const { return _removed; }
    Observable<CollectionReplacement<T>> ObserveReplace() const { return _replaced; }
    Observable<Unit> ObserveReset() const { return _reset; }
    Observable<Unit> ObserveAnyChange() const { return _changed; }
    // The starting count is read when this is called, not at subscription, so a stream kept for
    // later begins with an old number if the list has changed since.
    Observable<int> ObserveCountChanged(bool notifyCurrentCount = false) const {
        return notifyCurrentCount ? _countChanged.StartWith(Count()) : _countChanged.AsObservable();
    }

private:
    template <class Change>
    void Report(const Subject<Change>& subject, const Change& change, bool countChanged) const {
        const std::weak_ptr<void> alive = _alive;
        subject.OnNext(change);
        // The count is read now, not when the change was made: if a subscriber told of the third
        // item adds a fourth, both reports send 4.
        if (countChanged && !alive.expired()) _countChanged.OnNext(Count());
        if (!alive.expired()) _changed.OnNext();
    }

    std::vector<T> _items;
    Subject<CollectionChange<T>> _added;
    Subject<CollectionChange<T>> _removed;
    Subject<CollectionReplacement<T>> _replaced;
    Subject<Unit> _reset;
    Subject<Unit> _changed;
    Subject<int> _countChanged;
    // Lets a report stop when a subscriber destroys the collection.
    std::shared_ptr<void> _alive = std::make_shared<bool>();
};
