#pragma once

#include "engine/scene/Component.h"

// Something that hangs from a hinge at its object's origin, such as a sign: pushed, it swings and comes to rest again.
class HingedBody : public Component {
    REFLECTED(HingedBody);

    // One short push, in world space.
    void AddForceAtPosition(Vector3 force, Vector3 position);
    // In degrees from where it rests.
    float Angle() const { return _angle; }

protected:
    void Awake() override;
    void Update() override;

private:
    Vector3 _axis = Math::Right;
    // The torque of a push that sets it turning at one degree a second.
    float _inertia = 1;
    // Swings a second, and how fast they die down.
    float _frequency = 1;
    float _damping = 1.5f;

    Quaternion _rest;
    float _angle = 0;
    float _velocity = 0;
};
