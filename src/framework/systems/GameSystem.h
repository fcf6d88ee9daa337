#pragma once

#include "engine/scene/Component.h"
#include "framework/systems/ISystem.h"

// The base of game systems: override only the steps you need. "RemoveOrder" is set in content/scenes/Main.xml.
class GameSystem : public Component, public ISystem {
    REFLECTED(GameSystem);

    void AwakeSystem() override {}
    void PostAwakeSystem() override {}
    void RemoveSystem() override {}
    int RemoveOrder() const override { return _removeOrder; }
    void SetRemoveOrder(int order) { _removeOrder = order; }

private:
    int _removeOrder = 0;
};

// A game system with an UpdateSystem() that runs every frame. "ExecutionOrder" is set in the scene too.
class UpdatedSystem : public GameSystem, public IUpdated {
    REFLECTED(UpdatedSystem);

    int ExecutionOrder() const override { return _executionOrder; }
    void SetExecutionOrder(int order) override { _executionOrder = order; }

private:
    int _executionOrder = 0;
};
