#pragma once

#include <iterator>
#include <stdexcept>
#include <vector>

namespace Helvanta::TesterGUI::Output {

// A ring of fixed capacity that overwrites its oldest element. Adding and reading allocate nothing.
template <class T>
class Buffer {
public:
    // At least 1.
    explicit Buffer(int size) : _buffer(Slots(size)), _length(size) {}

    void Add(T value) {
        _buffer[static_cast<std::size_t>(_writeIndex)] = value;
        _lastAddeValue = std::move(value);
        _writeIndex = (_writeIndex + 1) % _length;
        ++_totalSamples;
    }
    // Counted from the oldest element held. Any index wraps: -1 is the newest element of a full ring.
    const T& operator[](int index) const {
        const int start = _totalSamples > _length ? _writeIndex : 0;
        return _buffer[static_cast<std::size_t>(((start + index) % _length + _length) % _length)];
    }
    int Count() const { return std::min(_totalSamples, _length); }
    int Capacity() const { return _length; }
    // The slots keep their contents, and the last value is still known.
    void Clear() {
        _writeIndex = 0;
        _totalSamples = 0;
    }
    const T& LastAddedValue() const { return _lastAddeValue; }
    long long TotalSamples() const { return _totalSamples; }

    class Iterator {
    public:
        using iterator_category = std::forward_iterator_tag;
        using value_type = T;
        using difference_type = std::ptrdiff_t;
        using pointer = const T*;
        using reference = const T&;

        Iterator() = default;
        Iterator(const Buffer& buffer, int index) : _buffer(&buffer), _index(index) {}
        const T& operator*() const { return (*_buffer)[_index]; }
        Iterator& operator++() {
            ++_index;
            return *this;
        }
        Iterator operator++(int) {
            Iterator before = *this;
            ++_index;
            return before;
        }
        bool operator==(const Iterator& other) const { return _index == other._index; }

    private:
        const Buffer* _buffer = nullptr;
        int _index = 0;
    };
    // Oldest first, each element once.
    Iterator begin() const { return {*this, 0}; }
    Iterator end() const { return {*this, Count()}; }

private:
    // Checked before anything is allocated: a negative size would otherwise ask for nearly all memory.
    static std::size_t Slots(int size) {
        if (size < 1) throw std::invalid_argument("A ring buffer needs room for one element");
        return static_cast<std::size_t>(size);
    }

    std::vector<T> _buffer;
    int _length;
    int _writeIndex = 0;
    int _totalSamples = 0;
    T _lastAddeValue{};
};

// A list that drops its oldest elements in blocks once it passes its limit: it grows to capacity + removeOverlap, and
// the next addition removes removeOverlap at once. A capacity of 0 or less means no limit.
template <class T>
class LimitedList {
public:
    // A limited list takes its whole room at once, so that it does not double itself while it fills.
    LimitedList(int capacity, int removeOverlap) : _capacity(capacity), _removeOverlap(std::max(removeOverlap, 0)) {
        if (_capacity >= 1) list.reserve(static_cast<std::size_t>(_capacity) + _removeOverlap + 1);
    }

    void Add(T element) {
        list.push_back(std::move(element));
        if (_capacity >= 1 && static_cast<int>(list.size()) > _capacity + _removeOverlap)
            list.erase(list.begin(), list.begin() + _removeOverlap);
    }
    int Count() const { return static_cast<int>(list.size()); }
    void Clear() { list.clear(); }

    // Oldest first.
    std::vector<T> list;

private:
    int _capacity;
    int _removeOverlap;
};

}  // namespace Helvanta::TesterGUI::Output
