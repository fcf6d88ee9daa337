/*
 * Combines the offsets, scale factors and rotations that transform effectors store under their ids
 * and writes the result to one object. An effector registers first, which captures the rest pose,
 * and then stores its contributions; storing only marks position, scale or rotation as dirty.
 * LateUpdate looks for outside movement and then writes the dirty parts, so several updates
 * between two frames cost one write. The key and value vectors of each kind run in parallel and
 * must stay equally long.
 */
#include "sdk/effects/TransformationsController.h"

#include <cmath>

#include "engine/core/reflection/Describe.h"
#include "engine/ui/RectTransform.h"
#include "sdk/core/log/Log.h"
#include "sdk/effects/effectors/TransformEffector.h"

namespace Helvanta::Effects::Internal {

namespace {

// An id keeps its slot when its value is replaced. That matters for rotations, which are
// multiplied in slot order.
template <class T>
void Store(std::vector<int>& keys, std::vector<T>& values, int id, const T& value) {
    const auto key = std::ranges::find(keys, id);
    if (key == keys.end()) {
        keys.push_back(id);
        values.push_back(value);
    } else {
        values[key - keys.begin()] = value;
    }
}

template <class T>
void Forget(std::vector<int>& keys, std::vector<T>& values, int id) {
    const auto key = std::ranges::find(keys, id);
    if (key == keys.end()) return;
    // The value goes first: erasing from keys would invalidate the iterator that gives its index.
    values.erase(values.begin() + (key - keys.begin()));
    keys.erase(key);
}

}  // namespace

DESCRIBE(TransformationsController) { type.Base<Component>(); }

void TransformationsController::Initialize() {
    _initialized = true;
    _rectTransform = Node().GetComponent<RectTransform>();
    _isRectTransform = static_cast<bool>(_rectTransform);
    // The rectangle must be looked up before this, because LocalPosition chooses between anchored
    // and local position by it.
    FullRecache();
}

int TransformationsController::Register(const TransformEffector& effector) {
    // The rest pose has to be read before the first contribution is written over it.
    if (!_initialized) Initialize();
    if (std::ranges::count(_positionDeltaKey, effector.TransformationId()) > 0) {
        Log::Error("The transform effect is already registered. This may be a bug");
        return effector.TransformationId();
    }
    // The counter starts at 1 and is raised before it is returned, so the first id is 2. Ids are
    // not reused after Unregister.
    return ++_nextId;
}

void TransformationsController::Unregister(const TransformEffector& effector) {
    const int id = effector.TransformationId();
    Forget(_positionDeltaKey, _positionDeltaValue, id);
    Forget(_relativeScaleKey, _relativeScaleValue, id);
    Forget(_rotationDeltaKey, _rotationDeltaValue, id);
}

void TransformationsController::UpdatePosition(int id, Vector3 offset) {
    Store(_positionDeltaKey, _positionDeltaValue, id, offset);
    _positionDirty = true;
}

void TransformationsController::UpdateRelativeScale(int id, Vector3 factor) {
    Store(_relativeScaleKey, _relativeScaleValue, id, factor);
    _scaleDirty = true;
}

void TransformationsController::UpdateRotation(int id, Quaternion rotation) {
    Store(_rotationDeltaKey, _rotationDeltaValue, id, rotation);
    _rotationDirty = true;
}

void TransformationsController::SetAbsoluteScale(int id, Vector3 scale) {
    // There is one slot for the whole object, so the latest caller wins. ApplyTransform tests the
    // id only for being 0 or more, which marks an absolute scale as set.
    _absoluteScaleId = id;
    _absoluteScale = scale;
    _scaleDirty = true;
}

Vector3 TransformationsController::LocalPosition() const {
    if (!_isRectTransform || !_rectTransform) return Node().LocalPosition();
    const Vector2 anchored = _rectTransform->AnchoredPosition();
    return {anchored.x, anchored.y, Node().LocalPosition().z};
}

void TransformationsController::SetLocalPosition(Vector3 position) {
    if (!_isRectTransform || !_rectTransform) return Node().SetLocalPosition(position);
    _rectTransform->SetAnchoredPosition({position.x, position.y});
}

// Compares axis by axis, not by length: with a distance of 0.05, a shift of (0.04, 0.04, 0.04) is
// near although it is about 0.07 long.
bool TransformationsController::IsNear(Vector3 a, Vector3 b, float distance) {
    const Vector3 d = a - b;
    return std::abs(d.x) < distance && std::abs(d.y) < distance && std::abs(d.z) < distance;
}

void TransformationsController::RecachePosition() {
    _defaultLocalPosition = _lastAssignedPosition = LocalPosition();
    _defaultPosition = Node().Position();
}

void TransformationsController::FullRecache() {
    RecachePosition();
    _defaultRotation = Node().LocalRotation();
    _defaultScale = Node().LocalScale();
}

void TransformationsController::Reparent(const Ref<SceneObject>& newParent) {
    // Position and rotation go back to rest first, so that FullRecache does not take effect
    // offsets for rest values. For a rectangle this line restores z and the next one the anchored
    // x and y.
    Node().SetLocalPosition(_defaultLocalPosition);
    if (_isRectTransform && _rectTransform) SetLocalPosition(_defaultLocalPosition);
    Node().SetLocalRotation(_defaultRotation);
    Node().SetParent(newParent);
    FullRecache();
    ApplyTransform();
    // Marked after the write, so the next LateUpdate puts the stored offsets and rotations on top
    // of the new rest pose.
    _positionDirty = _rotationDirty = true;
}

void TransformationsController::LateUpdate() {
    if (!_initialized) Initialize();
    // Comes before ApplyTransform, which could otherwise write over the outside move unseen. With
    // rest x at 10 and an offset of 5 the object stands at 15; if it is then found at 20, 20
    // becomes the rest, and a new offset of 5 gives 25.
    if (!IsNear(LocalPosition(), _lastAssignedPosition, DriftDistance)) RecachePosition();
    ApplyTransform();
}

void TransformationsController::ApplyTransform() {
    if (_positionDirty) {
        _deltaPosition = _defaultLocalPosition;
        for (const Vector3& offset : _positionDeltaValue) _deltaPosition += offset;
        SetLocalPosition(_deltaPosition);
        // Read back instead of copied from the sum: a rectangle does not take z, so a z offset
        // would otherwise look like drift.
        _lastAssignedPosition = LocalPosition();
        _positionDirty = false;
    }
    if (_scaleDirty) {
        // An absolute scale replaces the rest scale but not the factors: absolute 2 with factors
        // 0.5 and 3 gives 3.
        _deltaScale = _absoluteScaleId >= 0 ? _absoluteScale : _defaultScale;
        for (const Vector3& factor : _relativeScaleValue) _deltaScale *= factor;
        Node().SetLocalScale(_deltaScale);
        _scaleDirty = false;
    }
    if (_rotationDirty) {
        _deltaRotation = Quaternion(1, 0, 0, 0);
        for (const Quaternion& rotation : _rotationDeltaValue) _deltaRotation = _deltaRotation * rotation;
        Node().SetLocalRotation(_defaultRotation * _deltaRotation);
        _rotationDirty = false;
    }
}

}  // namespace Helvanta::Effects::Internal
