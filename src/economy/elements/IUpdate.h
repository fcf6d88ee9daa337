#pragma once

// A part of the economy that is advanced by its owner.
class IUpdate {
public:
    virtual ~IUpdate() = default;

    virtual void UpdateTick(float timeDelta) = 0;
};
