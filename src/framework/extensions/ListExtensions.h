#pragma once

#include <algorithm>
#include <utility>
#include <vector>

// Search, removal and comparison on lists.
namespace ListExtensions {

// The position of the first equal element, or -1.
template <class List, class T>
int IndexOf(const List& list, const T& elementToFind) {
    const auto found = std::find(list.begin(), list.end(), elementToFind);
    return found == list.end() ? -1 : static_cast<int>(std::distance(list.begin(), found));
}

// Throws std::out_of_range and leaves the list alone when there is no such position.
template <class T>
T PopAt(std::vector<T>& list, int index) {
    T element = std::move(list.at(static_cast<std::size_t>(index)));
    list.erase(list.begin() + index);
    return element;
}

// Throws std::out_of_range when nothing matches.
template <class T, class Predicate>
T PopFirst(std::vector<T>& list, Predicate predicate) {
    return PopAt(list, static_cast<int>(std::ranges::find_if(list, predicate) - list.begin()));
}

template <class T, class Predicate>
T PopFirstOrDefault(std::vector<T>& list, Predicate predicate) {
    const auto found = std::ranges::find_if(list, predicate);
    return found == list.end() ? T{} : PopAt(list, static_cast<int>(found - list.begin()));
}

// Two missing lists are equal; a missing and an empty one are not.
template <class List>
bool EqualsAll(const List* a, const List* b) {
    return a && b ? std::ranges::equal(*a, *b) : a == b;
}

// The same elements the same number of times, in any order.
template <class List>
bool ScrambledEquals(const List& a, const List& b) {
    return std::ranges::is_permutation(a, b);
}

}  // namespace ListExtensions
