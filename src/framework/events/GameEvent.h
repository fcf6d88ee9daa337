#pragma once

// Any struct can be an event; by convention its name ends in "GameEvent". Deriving from this one is optional.
// An event that very many views listen to declares a MaxListeners of its own.
struct GameEvent {
    // No limit: only the count at which EventsManager::SetEnableDevelopmentExceptions starts to complain.
    static constexpr int MaxListeners = 200;
};
