/*
 * Swings an object about a hinge. Pushes change only the velocity; Update turns it into an angle,
 * applied on top of the local rotation that Awake stored.
 */
#include "engine/physics/HingedBody.h"

#include "engine/core/Time.h"
#include "engine/core/reflection/Describe.h"

DESCRIBE(HingedBody) {
    type.Base<Component>()
        .Field("axis", &HingedBody::_axis)
        .Field("inertia", &HingedBody::_inertia)
        .Field("frequency", &HingedBody::_frequency)
        .Field("damping", &HingedBody::_damping);
}

void HingedBody::AddForceAtPosition(Vector3 force, Vector3 position) {
    const Vector3 torque = glm::cross(position - Node().Position(), force);
    // Only the torque about the hinge counts, and the axis is normalised so that its length cannot
    // scale the push.
    _velocity += glm::dot(torque, Node().Rotation() * Math::Normalized(_axis)) / _inertia;
}

void HingedBody::Awake() { _rest = Node().LocalRotation(); }

// The exact step of a damped swing, which stays stable however long the frame.
void HingedBody::Update() {
    if (_angle == 0 && _velocity == 0) return;
    const float pace = 2 * Math::Pi * std::max(_frequency, 0.01f);
    const float decay = std::exp(-_damping * Time::DeltaTime());
    const float sine = std::sin(pace * Time::DeltaTime()), cosine = std::cos(pace * Time::DeltaTime());
    const float push = (_velocity + _damping * _angle) / pace;
    const float angle = decay * (_angle * cosine + push * sine);
    // The derivative of the angle above. It needs the old angle as well as the new, so the field
    // is overwritten only afterwards.
    _velocity = decay * pace * (push * cosine - _angle * sine) - _damping * angle;
    _angle = angle;
    // Exact zeros let the following frames return early.
    if (std::abs(_angle) + std::abs(_velocity) < 0.01f) _angle = _velocity = 0;
    Node().SetLocalRotation(_rest * Math::AngleAxis(_angle, _axis));
}
