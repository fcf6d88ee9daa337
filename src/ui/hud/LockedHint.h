#pragma once

#include <memory>
#include <string>

#include "engine/core/Subscription.h"
#include "engine/scene/Component.h"

class Selectable;
class Tooltip;

// Says in a bubble why a greyed control does nothing, when the player taps it anyway.
class LockedHint : public Component {
    REFLECTED(LockedHint);

    LockedHint();
    ~LockedHint() override;

    bool IsShowing() const;

private:
    void Start() override;
    void OnDisable() override;
    void CheckTaps();

    std::string _key;
    float _seconds = 3;
    Ref<Selectable> _control;
    std::unique_ptr<Tooltip> _tooltip;
    Subscription _watch;
};
