#pragma once

#include <memory>

#include "economy/elements/AssemblyElementId.h"
#include "engine/core/rx/Event.h"
#include "framework/events/GameEvent.h"

class Manager;

// A line, a train or the cranes as something a manager works for.
class IManageable {
public:
    virtual ~IManageable() = default;

    virtual void SetActiveManager(std::shared_ptr<Manager> manager) = 0;
    // Null until the company has worked out its bonuses. A manager is there even when not hired: ask IsAutomated.
    virtual Manager* GetActiveManager() const = 0;
    virtual const AssemblyElementId& ManageableID() const = 0;

    // With the new level, and with the new discount multiplier.
    virtual Event<int>& AssemblyElementUpgraded() = 0;
    virtual Event<float>& AssemblyDiscountMultiplierChanged() = 0;
};

// An element's manager was set, or its bonuses were worked out anew.
struct NewManagerActiveGameEvent : GameEvent {
    explicit NewManagerActiveGameEvent(Ref<IManageable> manageable) : Manageable(std::move(manageable)) {}

    Ref<IManageable> Manageable;
};
