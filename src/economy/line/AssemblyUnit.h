#pragma once

#include <memory>

#include "economy/elements/IUpdate.h"

// One thing in production. Units of a line form a ring, ordered by progress; a lone unit is its own neighbour.
class AssemblyUnit final : public IUpdate {
public:
    static std::unique_ptr<AssemblyUnit> CreateStart(float speed) { return std::make_unique<AssemblyUnit>(speed); }
    explicit AssemblyUnit(float speed) : AssemblySpeed(speed) {}
    AssemblyUnit(const AssemblyUnit&) = delete;
    AssemblyUnit& operator=(const AssemblyUnit&) = delete;
    ~AssemblyUnit() override { Remove(); }

    std::unique_ptr<AssemblyUnit> CreateAndInsertHigher(float speed);
    void Remove();
    AssemblyUnit& LowerProgress() const { return *_lower; }
    AssemblyUnit& HigherProgress() const { return *_higher; }

    void UpdateTick(float timeDelta) override { Progress += AssemblySpeed * timeDelta; }
    void UpdateSpeed(float speed) { AssemblySpeed = speed; }

    // In cycles per second, and in cycles.
    float AssemblySpeed;
    float Progress = 0;

private:
    AssemblyUnit* _lower = this;
    AssemblyUnit* _higher = this;
};
