#pragma once

// The life cycle of a game system. Most systems get it from GameSystem.
class ISystem {
public:
    virtual ~ISystem() = default;

    // The first start-up pass: set yourself up. Other systems may not be awake yet.
    virtual void AwakeSystem() = 0;
    // The second pass, once every system is awake.
    virtual void PostAwakeSystem() = 0;
    virtual void RemoveSystem() = 0;
    // Higher values are removed first.
    virtual int RemoveOrder() const = 0;
};

// A system that is ticked every frame. Most get it from UpdatedSystem.
class IUpdated {
public:
    virtual ~IUpdated() = default;

    // Lower values tick first. The order is settled whenever a ticked system is added.
    virtual int ExecutionOrder() const = 0;
    virtual void SetExecutionOrder(int order) = 0;
    virtual void UpdateSystem() = 0;
};
