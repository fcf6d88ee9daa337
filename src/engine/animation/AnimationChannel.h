#pragma once

#include <optional>

#include "engine/animation/AnimatedField.h"
#include "engine/animation/AnimationClip.h"

// One value of one object that a player's clips drive. It blends what they give it with the value it found there.
class AnimationChannel {
public:
    // Throws DataError for a field that is not there.
    AnimationChannel(SceneObject& target, const AnimationClip::Curve& curve);

    bool Drives(const SceneObject& target, const AnimationClip::Curve& curve) const;

    void Add(const Vector4& value, float weight);
    // Writes the blend of what was added. Once nothing is added any more, it puts the value back and leaves it alone.
    void Apply();

    // Part of a figure, and so of no interest while nobody sees that.
    bool isJoint = false;

private:
    void Accumulate(const Vector4& value, float weight);
    void Move(Vector3 offset);

    // What every pose reads and writes comes first, together, so that turning a limb reads one cache line where the
    // channel begins on one; names and fields only at the start and for Field.
    AnimationClip::Aspect _aspect;
    float _weight = 0;
    bool _driven = false;
    Vector4 _sum;
    Quaternion _restRotation;
    // The target as a plain pointer, null once it is gone, as of that many deaths of objects: a Ref would cost a look
    // at its life in every frame.
    SceneObject* _targetNode = nullptr;
    std::uint64_t _targetCheckedAt = ~std::uint64_t(0);
    // What stands in for the weight that no clip has.
    Vector4 _neutral;
    Vector3 _restPosition, _lastPosition, _restScale;
    Ref<SceneObject> _target;

    std::string _fieldName;
    std::optional<AnimatedField> _field;
};
