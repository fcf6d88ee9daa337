#pragma once

#include <vector>

#include "engine/core/Object.h"

class AssemblyCompany;
class AssemblyElement;
class AssemblyLine;
class ManagerConfig;

// Bringing a stage, a bar or a vault to a level. Level 1 of a closed stage opens it.
struct Purchase {
    // To level 0 when there is no milestone left.
    static Purchase ToMilestone(AssemblyElement& element);

    double Price() const;

    Ref<AssemblyElement> element;
    int level = 0;
};

// What the objectives on show ask the player to do.
struct Wishes {
    static Wishes Of(const AssemblyCompany& company);

    std::vector<Purchase> purchases;
    // Stages whose shows are being counted.
    std::vector<Ref<AssemblyLine>> shows;
    std::vector<Ref<ManagerConfig>> promotions;
    // Whether any of them is served by staying in the club, and not only by what the next chest brings.
    bool worthStaying = false;
    // The most cash that an objective still asks to be earned or carried.
    double sumLeft = 0;
};
