/*
 * Moves and turns an object through a run cut into legs, each blending from the previous target to
 * a new random one. Play works out the progress within the current leg, asks Recalculate for
 * another when it is used up, and lets Apply report the blend. The leg counter, targets and turn
 * signs carry over between calls, so the result depends on the calls before it and not on t alone.
 */
#include "sdk/effects/effectors/ShakeEffector.h"

#include <limits>

#include "engine/core/Random.h"
#include "engine/core/reflection/Describe.h"
#include "sdk/effects/TransformationsController.h"

namespace Helvanta::Effects {

namespace {

// Folds a value back into -1 to 1 in steps of 2: 0.7 + 0.6 = 1.3 becomes -0.7.
float Wrapped(float value) {
    while (value < -1) value += 2;
    while (value > 1) value -= 2;
    return value;
}

// Leaves out steps under about 0.3, so that two points in a row stay apart on each axis.
float RandomStep() {
    const float magnitude = Random::Range(0.3f, 0.8f);
    return Random::Range(0, 100) < 50 ? -magnitude : magnitude;
}

Quaternion Nlerp(Quaternion from, Quaternion to, float t) { return glm::normalize(::Math::LerpUnclamped(from, to, t)); }

}  // namespace

namespace Internal {
DESCRIBE(ShakeEffectorData) { type.Base<EffectorData>(); }
const ClassType& ShakeEffectorData::InstanceType() const { return ShakeEffector::StaticType(); }
}  // namespace Internal

DESCRIBE(ShakeEffector) { type.Base<TransformEffector>(); }

bool ShakeEffector::AssignData(std::shared_ptr<Internal::EffectorData> data) {
    return AssignTyped(data, Data, "ShakeEffectorData");
}

void ShakeEffector::ProcessPlayForward(float t, bool) {
    const auto octaves = static_cast<float>(Data->OctaveCount());
    float a = t * octaves - static_cast<float>(_currentOctave);
    // With 4 legs, t = 0.3 gives 1.2 in leg 0, so leg 1 begins at 0. A jump in t over several legs
    // still moves the counter on by one here.
    if (a >= 1) {
        Recalculate(t);
        a = 0;
    }
    Apply(a);
    if (t >= 1) ReportRest();
}

void ShakeEffector::ProcessPlayReversed(float t, bool) {
    const auto octaves = static_cast<float>(Data->OctaveCount());
    const float s = 1 - t;
    // Falls from 1 to 0 within a leg: with 4 legs, s = 0.9 and _currentOctave at 1 give 3.6 - 3 =
    // 0.6.
    float a = s * octaves - (octaves - static_cast<float>(_currentOctave));
    if (a <= 0) {
        Recalculate(s);
        a = 1;
    }
    Apply(a);
    if (s <= 0) ReportRest();
}

void ShakeEffector::Apply(float legProgress) {
    _currentOctaveProgress = legProgress;
    const float c = ::Math::Clamp01(legProgress);
    _positionOffset = ::Math::Lerp(_positionOriginPoint, _positionTargetPoint, c);
    _rotationOffset = Nlerp(_rotationOrigin, _rotationTarget, c);
    Transform().UpdatePosition(TransformationId(), _positionOffset);
    Transform().UpdateRotation(TransformationId(), _rotationOffset);
}

void ShakeEffector::ReportRest() {
    Transform().UpdatePosition(TransformationId(), Vector3(0));
    Transform().UpdateRotation(TransformationId(), Quaternion(1, 0, 0, 0));
    _currentOctave = 0;
    // Progress 0 keeps the counter at 0 and picks a target at full amplitude for the next run.
    Recalculate(0);
}

void ShakeEffector::Recalculate(float progress) {
    _currentOctave = progress < std::numeric_limits<float>::denorm_min() ? 0 : _currentOctave + 1;
    for (int axis = 0; axis < 3; ++axis)
        _lastPositionOnSphere[axis] = Wrapped(_lastPositionOnSphere[axis] + RandomStep());
    const float p = ::Math::Clamp01(progress);
    // The old target has to become the origin before it is overwritten, or the new leg would not
    // start from it.
    _positionOriginPoint = _positionTargetPoint;
    _positionTargetPoint = _lastPositionOnSphere * ::Math::Lerp(Data->PositionAmplitude(), Vector3(0), p);
    _rotationOrigin = _rotationTarget;
    const Vector3 h = _lastRotationSigns * ::Math::Lerp(Data->RotationAmplitude(), Vector3(0), p);
    // Stores the opposite of the sign just used, so a turn of 10 is followed by a negative one. An
    // axis with no turn stores -1.
    for (int axis = 0; axis < 3; ++axis) _lastRotationSigns[axis] = h[axis] >= 0 ? -1.0f : 1.0f;
    _rotationTarget = ::Math::Euler(h);
}

void ShakeEffector::Reset() {
    Transform().UpdatePosition(TransformationId(), Vector3(0));
    Transform().UpdateRotation(TransformationId(), Quaternion(1, 0, 0, 0));
    _currentOctave = 0;
    _rotationOrigin = Quaternion(1, 0, 0, 0);
    _positionOriginPoint = Vector3(0);
}

}  // namespace Helvanta::Effects
