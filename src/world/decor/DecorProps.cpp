/*
 * Moves simple props, some by stepping a value every frame and others in answer to a click or to
 * being switched on.
 */
#include "world/decor/DecorProps.h"

#include "engine/core/Time.h"
#include "engine/core/reflection/Describe.h"
#include "engine/physics/HingedBody.h"
#include "engine/ui/Image.h"
#include "engine/ui/controls/Button.h"

DESCRIBE(DiscoBallAnimation) {
    type.Base<Component>()
        .Field("discoBallMat", &DiscoBallAnimation::_discoBallMat)
        .Field("rotateSpeed", &DiscoBallAnimation::_rotateSpeed);
}
DESCRIBE(WindTurbineView) {
    type.Base<Component>()
        .Field("bladesRoot", &WindTurbineView::_bladesRoot)
        .Field("rotationAxisSpeed", &WindTurbineView::_rotationAxisSpeed);
}
DESCRIBE(MarrokSign) {
    type.Base<Component>()
        .Field("force", &MarrokSign::_force)
        .Field("addForceTransform", &MarrokSign::_addForceTransform)
        .Field("signRigidbody", &MarrokSign::_signRigidbody)
        .Field("connectedButton", &MarrokSign::_connectedButton);
}
DESCRIBE(ManagerIdleAnimation) { type.Base<StageDancerAnimator>(); }
DESCRIBE(DebugDisable) { type.Base<Component>(); }

void DiscoBallAnimation::Update() {
    // Wraps at 1, so 0.98 plus 0.05 becomes 0.03 and the offset never grows large enough to lose
    // precision.
    _offset = Math::Repeat(_offset + Time::DeltaTime() * _rotateSpeed, 1);
    Show();
}

void DiscoBallAnimation::OnDestroy() {
    _offset = 0;
    // Puts the picture back to its unshifted state, unless the image is already gone.
    if (_discoBallMat) Show();
}

void DiscoBallAnimation::Show() {
    Rect uv = _discoBallMat->UvRect();
    uv.x = _offset;
    _discoBallMat->SetUvRect(uv);
}

void WindTurbineView::Update() {
    // Wraps each axis by itself. A negative speed works as well, since glm::mod turns -10 into
    // 350.
    _angles = glm::mod(_angles + Time::DeltaTime() * _rotationAxisSpeed, 360.0f);
    _bladesRoot->SetLocalEulerAngles(_angles);
}

void MarrokSign::OnEnable() {
    _click = _connectedButton->OnClick().Subscribe([this] { ButtonClickHandler(); });
}

void MarrokSign::ButtonClickHandler() {
    // The push follows this node's forward direction but lands at the marked point, and that
    // point's distance from the hinge decides how hard the sign turns.
    _signRigidbody->AddForceAtPosition(Node().Forward() * _force, _addForceTransform->Position());
}

void ManagerIdleAnimation::OnEnable() {
    StageDancerAnimator::OnEnable();
    PlayNextClip();
}
