#pragma once

#include "engine/core/Object.h"

namespace Helvanta {
class IActivityService;
}

// Keeps the SDK's activity window up, which takes every input, from Enter until Exit or its own end; whichever comes
// first undoes the Enter, once. Entering again while held does nothing.
class ActivityHold {
public:
    ActivityHold() = default;
    ActivityHold(const ActivityHold&) = delete;
    ActivityHold& operator=(const ActivityHold&) = delete;
    ~ActivityHold() { Exit(); }

    void Enter();
    void Exit();

private:
    Ref<Helvanta::IActivityService> _activity;
};
