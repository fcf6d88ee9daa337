#pragma once

#include <string>

#include "economy/managers/ManagerBonuses.h"
#include "engine/core/rx/ReactiveProperty.h"

// The management of one line, train or crane as the element keeps it: its main manager's level, and all its bonuses.
class Manager : public Object {
public:
    Manager(AssemblyElementId elementId, ManagerBonusType mainBonusType, std::string name)
        : ID(std::move(elementId)), Name(std::move(name)), MainBonusType(mainBonusType) {}

    const ReactiveProperty<int>& Level() const { return _level; }
    void SetLevel(int level, int displayedLevel) {
        _level.SetValue(level);
        DisplayedLevel = displayedLevel;
    }
    std::string ToString() const override { return ID.ToString(); }

    AssemblyElementId ID;
    std::string Name;
    ManagerBonusType MainBonusType;
    int DisplayedLevel = 0;
    // The main manager's alone; and those of the company, the site and the element together.
    ManagerBonuses OwnBonuses;
    ManagerBonuses CombinedBonuses;
    // The main manager is hired, so the element works without the player.
    bool IsAutomated = false;

private:
    ReactiveProperty<int> _level{0};
};
