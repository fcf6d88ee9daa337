#include "engine/scene/TickList.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/scene/Component.h"

void TickList::Add(Component& component, bool returning) {
    Component::Listing& listed = component._listed[_tick];
    if (listed != Component::NotListed) return;
    listed = Component::Listed;
    (returning ? _returning : _entries).push_back({component._tickOrder, &component});
    _newest = std::max(_newest, component._tickOrder);
}

void TickList::Remove(Component& component) {
    Component::Listing& listed = component._listed[_tick];
    if (listed != Component::Listed) return;
    listed = Component::NotListed;
    // A place given up keeps its order until the gaps close, so the component may come back beside it.
    auto place = std::ranges::lower_bound(_entries, component._tickOrder, {}, &Entry::order);
    while (place != _entries.end() && place->order == component._tickOrder && place->component != &component) ++place;
    if (place != _entries.end() && place->component == &component) {
        place->component = nullptr;
        _hasGaps = true;
        return;
    }
    std::erase_if(_returning, [&](const Entry& entry) { return entry.component == &component; });
}

void TickList::Run(bool includeNew) {
    TakeBack();
    // Those added from now on have newer orders; those that come back have older ones.
    const std::uint64_t last = _newest;
    for (_next = 0; _next < _entries.size() && (includeNew || _entries[_next].order <= last);) {
        if (Component* component = _entries[_next++].component) Guarded(*component, [&] { (component->*_callback)(); });
        if (!_returning.empty()) TakeBack();
    }
    _next = 0;
    CloseGaps();
}

void TickList::TakeBack() {
    if (_returning.empty()) return;
    std::ranges::sort(_returning, {}, &Entry::order);
    // Those that come back before the run's next place move it on. One that comes back where it fell asleep in this
    // run, right after its own place, has had its turn.
    const std::size_t before =
        _next == 0 ? 0
                   : static_cast<std::size_t>(
                         std::ranges::upper_bound(_returning, _entries[_next - 1].order, {}, &Entry::order) -
                         _returning.begin());
    _merged.clear();
    _merged.reserve(_entries.size() + _returning.size());
    std::ranges::merge(_entries, _returning, std::back_inserter(_merged), {}, &Entry::order, &Entry::order);
    std::swap(_entries, _merged);
    _returning.clear();
    _next += before;
}

void TickList::CloseGaps() {
    if (!std::exchange(_hasGaps, false)) return;
    std::erase_if(_entries, [](const Entry& entry) { return entry.component == nullptr; });
}
