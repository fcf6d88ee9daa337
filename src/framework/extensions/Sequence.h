#pragma once

#include <functional>
#include <iterator>
#include <memory>
#include <optional>
#include <ranges>
#include <utility>
#include <vector>

// A lazy range of T that can be walked any number of times. Nothing runs until a walk asks for an
// element, and every walk starts afresh.
template <class T>
class Sequence {
public:
    // Hands out the next element, or nothing at the end.
    using Cursor = std::function<std::optional<T>()>;

    class Iterator {
    public:
        using value_type = T;
        using difference_type = std::ptrdiff_t;

        explicit Iterator(Cursor cursor) : _cursor(std::move(cursor)), _current(_cursor()) {}
        const T& operator*() const { return *_current; }
        Iterator& operator++() {
            _current = _cursor();
            return *this;
        }
        void operator++(int) { ++*this; }
        bool operator==(std::default_sentinel_t) const { return !_current; }

    private:
        Cursor _cursor;
        std::optional<T> _current;
    };

    Sequence() : Sequence([] { return [] { return std::optional<T>(); }; }) {}
    explicit Sequence(std::function<Cursor()> open) : _open(std::move(open)) {}

    // Refers to a named range and takes over a temporary one.
    template <std::ranges::input_range Range>
    static Sequence Over(Range&& range) {
        auto view = std::make_shared<std::views::all_t<Range>>(std::views::all(std::forward<Range>(range)));
        return Sequence([view] {
            // The step past an element waits for the next request, so that an inner sequence stays lazy.
            return [view, position = std::optional<std::ranges::iterator_t<decltype(*view)>>()]() mutable {
                if (!position)
                    position = view->begin();
                else if (*position != view->end())
                    ++*position;
                return *position == view->end() ? std::nullopt : std::optional<T>(**position);
            };
        });
    }

    // Asks `make` for the elements when a walk gets this far.
    static Sequence Defer(std::function<Sequence()> make) {
        return Sequence([make] { return make().Open(); });
    }

    // This sequence, then `next`, which is not opened before this one has ended.
    Sequence Then(Sequence next) const {
        return Sequence([first = *this, next] {
            return [cursor = first.Open(), pending = std::optional(next)]() mutable {
                std::optional<T> element = cursor();
                if (element || !pending) return element;
                cursor = std::exchange(pending, std::nullopt)->Open();
                return cursor();
            };
        });
    }

    Cursor Open() const { return _open(); }
    Iterator begin() const { return Iterator(Open()); }
    std::default_sentinel_t end() const { return {}; }

    std::vector<T> ToList() const {
        std::vector<T> list;
        for (const T& element : *this) list.push_back(element);
        return list;
    }

private:
    std::function<Cursor()> _open;
};
