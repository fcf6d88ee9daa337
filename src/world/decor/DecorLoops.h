#pragma once

#include "engine/scene/Component.h"

class Tween;

// An animation that starts afresh whenever its object is switched on, and stops when it is switched off.
class DecorLoop : public Component {
    REFLECTED(DecorLoop);

    void Restart();

private:
    virtual Tween Animate() = 0;

    void OnEnable() override { Restart(); }
    void OnDisable() override { _running.Dispose(); }

    Subscription _running;
};

// Swings to its end angle, and settles there in ever smaller swings.
class AirdropChestSwing : public DecorLoop {
    REFLECTED(AirdropChestSwing);

private:
    Tween Animate() override;
    Tween Swing(float from, float to, float seconds);

    float _swingUpTime = 1;
    float _swingDownTime = 1;
    float _fromRotation = 0;
    float _toRotation = 0;
};
