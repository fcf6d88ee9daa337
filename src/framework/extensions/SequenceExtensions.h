#pragma once

#include <algorithm>
#include <concepts>
#include <stdexcept>
#include <unordered_set>

#include "framework/extensions/Sequence.h"

// Operations on any range. Those that return a Sequence are lazy and refer to a named source, which
// must then outlive them; the others do their work at the call.
namespace SequenceExtensions {

template <class Range>
using ElementOf = std::ranges::range_value_t<Range>;

namespace Detail {
template <class Range>
Sequence<ElementOf<Range>> Walk(Range&& range) {
    return Sequence<ElementOf<Range>>::Over(std::forward<Range>(range));
}

// What gets prepended or appended: one value, a function that makes one, or a whole range.
template <class T, class Given>
Sequence<T> Elements(Given&& given) {
    if constexpr (std::convertible_to<Given, T>)
        return Sequence<T>::Over(std::vector<T>{given});
    else if constexpr (std::invocable<Given>)
        return Sequence<T>::Defer([given] { return Elements<T>(given()); });
    else
        return Sequence<T>::Over(std::forward<Given>(given));
}

// A condition is a flag, a function, or a function of the whole source.
template <class T, class Condition>
Sequence<T> When(Condition condition, Sequence<T> source, Sequence<T> elements) {
    return Sequence<T>::Defer([=] {
        if constexpr (std::invocable<Condition>)
            return condition() ? elements : Sequence<T>();
        else if constexpr (std::invocable<Condition, const Sequence<T>&>)
            return condition(source) ? elements : Sequence<T>();
        else
            return condition ? elements : Sequence<T>();
    });
}

template <class T, class From>
auto Cast(From* pointer) {
    return dynamic_cast<std::conditional_t<std::is_const_v<From>, const T, T>*>(pointer);
}
template <class T, class From>
std::shared_ptr<T> Cast(const std::shared_ptr<From>& pointer) {
    return std::dynamic_pointer_cast<T>(pointer);
}
}  // namespace Detail

template <class Range, class Converter>
auto Convert(Range&& source, Converter converter) {
    using Result = std::decay_t<std::invoke_result_t<Converter, ElementOf<Range>>>;
    return Sequence<Result>::Over(Detail::Walk(std::forward<Range>(source)) | std::views::transform(converter));
}

// Runs `action` on each element just before it is handed out.
template <class Range, class Action>
auto Examine(Range&& source, Action action) {
    return Convert(std::forward<Range>(source), [action](const ElementOf<Range>& element) {
        action(element);
        return element;
    });
}

// Of a range of plain or shared pointers, those that point to a T.
template <class T, class Range>
auto FilterCast(Range&& source) {
    auto cast = Convert(std::forward<Range>(source), [](const auto& element) { return Detail::Cast<T>(element); });
    return Detail::Walk(std::move(cast) | std::views::filter([](const auto& element) { return element != nullptr; }));
}

template <class Range, class Condition, class Given>
auto PrependIf(Range&& source, Condition condition, Given&& prepend) {
    auto all = Detail::Walk(std::forward<Range>(source));
    return Detail::When(condition, all, Detail::Elements<ElementOf<Range>>(std::forward<Given>(prepend))).Then(all);
}

template <class Range, class Condition, class Given>
auto AppendIf(Range&& source, Condition condition, Given&& append) {
    auto all = Detail::Walk(std::forward<Range>(source));
    return all.Then(Detail::When(condition, all, Detail::Elements<ElementOf<Range>>(std::forward<Given>(append))));
}

template <class Range, class Given>
auto Prepend(Range&& source, Given&& prepend) {
    return PrependIf(std::forward<Range>(source), true, std::forward<Given>(prepend));
}

template <class Range, class Given>
auto AppendWith(Range&& source, Given&& append) {
    return AppendIf(std::forward<Range>(source), true, std::forward<Given>(append));
}

// `action` takes the element and, if it wants, its position.
template <class Range, class Action>
Range ForEach(Range&& source, Action action) {
    [[maybe_unused]] int position = 0;
    for (auto&& element : source) {
        if constexpr (std::invocable<Action, decltype(element), int>)
            action(element, position++);
        else
            action(element);
    }
    return std::forward<Range>(source);
}

// Adds at the end of a list, or into a set.
template <class Container, class Range>
void AddRange(Container& target, Range&& elements) {
    for (auto&& element : elements) target.insert(target.end(), element);
}

template <class Range>
auto ToHashSet(Range&& source) {
    std::unordered_set<ElementOf<Range>> set;
    AddRange(set, source);
    return set;
}

// `comparer` both hashes and compares, as a KeyBasedEqualityComparer does.
template <class Range, class Comparer>
auto ToHashSet(Range&& source, Comparer comparer) {
    std::unordered_set<ElementOf<Range>, Comparer, Comparer> set(0, comparer, comparer);
    AddRange(set, source);
    return set;
}

template <class List>
bool IsNullOrEmpty(const List* list) {
    return !list || list->empty();
}

template <class List>
void Populate(List& list, const ElementOf<List>& item) {
    std::ranges::fill(list, item);
}

// `comparison` answers negative, zero or positive.
template <class List, class Comparison = std::compare_three_way>
void Sort(List& list, Comparison comparison = {}) {
    std::ranges::stable_sort(list, [&](const auto& a, const auto& b) { return comparison(a, b) < 0; });
}

// The earliest element with the smallest key. `selector` runs once per element.
template <class Range, class Selector, class Comparison = std::compare_three_way>
ElementOf<Range> MinBy(Range&& source, Selector selector, Comparison comparer = {}) {
    using Key = std::decay_t<std::invoke_result_t<Selector, std::ranges::range_reference_t<Range>>>;
    std::optional<std::pair<ElementOf<Range>, Key>> best;
    for (auto&& element : source) {
        Key key = std::invoke(selector, element);
        if (!best || comparer(key, best->second) < 0) best.emplace(element, std::move(key));
    }
    if (!best) throw std::logic_error("Sequence contains no elements");
    return std::move(best->first);
}

}  // namespace SequenceExtensions
