#pragma once

#include <string>

#include "engine/core/Subscription.h"
#include "engine/scene/Component.h"

class Selectable;

// Says in a line of news why a greyed control does nothing, when the player taps it anyway.
class LockedHint : public Component {
    REFLECTED(LockedHint);

    // As long as a toast shows.
    static constexpr double QuietSeconds = 2.5;

private:
    void Start() override;
    void CheckTaps();

    std::string _key;
    Ref<Selectable> _control;
    double _quietUntil = 0;
    Subscription _watch;
};
