#include "engine/animation/AnimationChannel.h"

#include "engine/scene/SceneObject.h"

using Aspect = AnimationClip::Aspect;

namespace {

// Math::Euler as (x, y, z, w), spelled out: it runs for every limb in every frame, in debug builds too. The C library
// gives the sine and cosine of an angle together for little more than one of them, and the same as each alone.
Vector4 TurnOf(const Vector4& degrees) {
    constexpr float Half = Math::Pi / 360;
    float sx, cx, sy, cy, sz, cz;
    sincosf(degrees.x * Half, &sx, &cx);
    sincosf(degrees.y * Half, &sy, &cy);
    sincosf(degrees.z * Half, &sz, &cz);
    return {cy * sx * cz + sy * cx * sz, sy * cx * cz - cy * sx * sz, cy * cx * sz - sy * sx * cz,
            cy * cx * cz + sy * sx * sz};
}

}  // namespace

AnimationChannel::AnimationChannel(SceneObject& target, const AnimationClip::Curve& curve)
    : _aspect(curve.aspect),
      _restRotation(target.LocalRotation()),
      _restPosition(target.LocalPosition()),
      _lastPosition(_restPosition),
      _restScale(target.LocalScale()),
      _target(&target),
      _fieldName(curve.field) {
    if (_aspect == Aspect::Turn) _neutral.w = 1;
    if (_aspect == Aspect::Scale) _neutral = Vector4(1);
    if (_aspect == Aspect::Field) _neutral = _field.emplace(target, _fieldName).Get();
}

bool AnimationChannel::Drives(const SceneObject& target, const AnimationClip::Curve& curve) const {
    return _target == &target && _aspect == curve.aspect && _fieldName == curve.field;
}

void AnimationChannel::Add(const Vector4& value, float weight) {
    Accumulate(_aspect == Aspect::Turn ? TurnOf(value) : value, weight);
}

void AnimationChannel::Apply() {
    const bool wasDriven = std::exchange(_driven, _weight > 0);
    if (!wasDriven && !_driven) return;
    if (_weight < 1) Accumulate(_neutral, 1 - _weight);
    _weight = 0;
    if (const std::uint64_t deaths = SceneObject::Deaths(); _targetCheckedAt != deaths) {
        _targetCheckedAt = deaths;
        _targetNode = _target.Get();
    }
    if (!_targetNode) return;

    switch (_aspect) {
        case Aspect::Move: return Move(_sum);
        case Aspect::Turn:
            return _targetNode->SetLocalRotation(_restRotation *
                                                 glm::normalize(Quaternion(_sum.w, _sum.x, _sum.y, _sum.z)));
        case Aspect::Scale: return _targetNode->SetLocalScale(_restScale * Vector3(_sum));
        case Aspect::Field: return _field->Set(_sum);
    }
}

// Keeps the weighted mean.
void AnimationChannel::Accumulate(const Vector4& value, float weight) {
    _weight += weight;
    if (_weight == weight) {
        _sum = value;
    } else {
        const bool longWayRound = _aspect == Aspect::Turn && glm::dot(_sum, value) < 0;
        _sum = glm::mix(_sum, longWayRound ? -value : value, weight / _weight);
    }
}

void AnimationChannel::Move(Vector3 offset) {
    // Whatever else moved the object meanwhile, such as a layout, moved its resting place.
    if (_targetNode->LocalPosition() != _lastPosition) _restPosition += _targetNode->LocalPosition() - _lastPosition;
    _lastPosition = _restPosition + offset;
    _targetNode->SetLocalPosition(_lastPosition);
}
