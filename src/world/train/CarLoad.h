#pragma once

// How one vehicle's container looks. Loads are counted in full vehicles, and a train fills and empties from the front.
struct CarLoad {
    enum class Look { Hidden, Full, Loading, Unloading };

    static CarLoad WhileLoading(int car, float load);
    static CarLoad WhileUnloading(int car, float load, float loadOnArrival);

    bool operator==(const CarLoad&) const = default;

    Look look = Look::Hidden;
    float progress = 0;
};
