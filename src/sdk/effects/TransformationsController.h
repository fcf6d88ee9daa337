#pragma once

#include <vector>

#include "engine/core/Math.h"
#include "engine/scene/Component.h"

class RectTransform;

namespace Helvanta::Effects {
class TransformEffector;
}

namespace Helvanta::Effects::Internal {

// Composes what several transform effectors contribute to one object, on top of its rest pose, and writes it once a
// frame after all other work. Something else moving the object by 0.05 or more makes that the new rest position.
class TransformationsController : public Component {
    REFLECTED(TransformationsController);

    static constexpr float DriftDistance = 0.05f;

    void Initialize();
    bool IsInitialized() const { return _initialized; }
    // The effector's id; an effector that is registered already keeps its own.
    int Register(const TransformEffector& effector);
    void Unregister(const TransformEffector& effector);
    void UpdatePosition(int id, Vector3 offset);
    void UpdateRelativeScale(int id, Vector3 factor);
    void UpdateRotation(int id, Quaternion rotation);
    void SetAbsoluteScale(int id, Vector3 scale);
    void FullRecache();
    void Reparent(const Ref<SceneObject>& newParent);
    void ApplyTransform();

    // The anchored position for a rectangle, else the local position.
    Vector3 LocalPosition() const;
    void SetLocalPosition(Vector3 position);
    static bool IsNear(Vector3 a, Vector3 b, float distance);

    Vector3 DefaultPosition() const { return _defaultPosition; }
    Vector3 DefaultLocalPosition() const { return _defaultLocalPosition; }
    Quaternion DefaultRotation() const { return _defaultRotation; }
    Vector3 DefaultScale() const { return _defaultScale; }
    bool IsRectTransform() const { return _isRectTransform; }
    RectTransform* GetRectTransform() const { return _rectTransform.Get(); }

protected:
    void LateUpdate() override;

private:
    void RecachePosition();

    int _nextId = 1;
    Vector3 _defaultPosition{0};
    Vector3 _defaultLocalPosition{0};
    Quaternion _defaultRotation{1, 0, 0, 0};
    Vector3 _defaultScale{0};
    bool _isRectTransform = false;
    Ref<RectTransform> _rectTransform;
    Vector3 _lastAssignedPosition{0};
    bool _positionDirty = false;
    bool _rotationDirty = false;
    bool _scaleDirty = false;
    Vector3 _deltaPosition{0};
    Vector3 _deltaScale{0};
    int _absoluteScaleId = -1;
    Vector3 _absoluteScale{0};
    Quaternion _deltaRotation{1, 0, 0, 0};
    std::vector<int> _positionDeltaKey;
    std::vector<Vector3> _positionDeltaValue;
    std::vector<int> _relativeScaleKey;
    std::vector<Vector3> _relativeScaleValue;
    std::vector<int> _rotationDeltaKey;
    std::vector<Quaternion> _rotationDeltaValue;
    bool _initialized = false;
};

}  // namespace Helvanta::Effects::Internal
