#include "engine/scene/TickList.h"

#include "engine/core/Log.h"
#include "engine/scene/Component.h"

void TickList::Add(Component& component) {
    int& place = component._places[_tick];
    if (place != Component::NotListed) return;
    place = static_cast<int>(_components.size());
    _components.push_back(&component);
}

void TickList::Remove(Component& component) {
    int& place = component._places[_tick];
    if (place < 0) return;
    _components[std::exchange(place, Component::NotListed)] = nullptr;
    _hasGaps = true;
}

void TickList::Run(bool includeNew) {
    const std::size_t count = _components.size();
    for (std::size_t i = 0; i < (includeNew ? _components.size() : count); ++i) {
        if (Component* component = _components[i]) Guarded(*component, [&] { (component->*_callback)(); });
    }
    CloseGaps();
}

void TickList::CloseGaps() {
    if (!std::exchange(_hasGaps, false)) return;
    std::erase(_components, nullptr);
    for (int place = 0; Component * component : _components) component->_places[_tick] = place++;
}
