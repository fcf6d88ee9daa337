/*
 * Shows the price of the next stage, whether it can be paid, and the wait until then. The setters
 * change the sign only when told to, while Update tints the face under the pointer. _isInteractive
 * links the two: SetVisuals sets it, and Update presses only a sign that is lit.
 */
#include "world/stage/UnlockDanceStageButton.h"

#include "engine/core/reflection/Describe.h"
#include "engine/input/Input.h"
#include "engine/physics/Collider.h"
#include "engine/render/Camera.h"
#include "engine/scene/ObjectTweens.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "framework/extensions/TimeSpanExtensions.h"
#include "ui/localization/LocalizedLabel.h"
#include "world/input/RaycastDispatcher.h"

namespace {
constexpr Vector3 Punch{0.2f, 0.1f, 0.2f};
constexpr float PunchSeconds = 1;
constexpr int PunchVibrato = 3;
constexpr Color Pressed{0.7f, 0.7f, 0.7f, 1};
}  // namespace

DESCRIBE(UnlockDanceStageButton) {
    using Self = UnlockDanceStageButton;
    type.Base<Component>()
        .Field("RaycastDispatcher", &Self::_raycastDispatcher)
        .Field("costLabel", &Self::_costLabel)
        .Field("waitLabel", &Self::_waitLabel)
        .Field("face", &Self::_face);
}

void UnlockDanceStageButton::SetCostLabel(BigValue cost) {
    _costLabel->SetText("<sprite name=\"coin\"> " + cost.ToString());
}

void UnlockDanceStageButton::SetVisuals(bool available) {
    // Repeated calls with the same value end here, so the shake runs only when the sign lights up.
    if (std::exchange(_isInteractive, available) == available) return;
    _face->SetTone(available ? "amber" : "grey");
    _face->SetColor(Color::White());
    if (!available) return;
    // A punch cut short may leave the scale in between, so it goes back to 1 before the next one
    // starts from it.
    ObjectTweens::Kill(*this);
    Node().SetLocalScale(Vector3(1));
    ObjectTweens::PunchScale(*this, Punch, PunchSeconds, PunchVibrato).SetEase(Ease::OutBounce);
}

void UnlockDanceStageButton::SetWait(std::optional<TimeSpan> wait) {
    if (!_waitLabel) return;
    // The label sits in a chip of its own.
    _waitLabel->Node().Parent()->SetActive(wait.has_value());
    // Under a minute it says "31s", not "0m 31s".
    if (wait)
        _waitLabel->SetText("unlock_line_wait",
                            {{"TIME", TimeSpanExtensions::FormatTimeSpanForDisplay(*wait, wait->TotalMinutes() >= 1)}});
}

void UnlockDanceStageButton::Update() {
    if (_isInteractive && Input::PointerDown() && IsUnderPointer()) {
        _face->SetColor(Pressed);
    } else if (!Input::PointerHeld()) {
        // The pressed tint lasts until the pointer is let go, even if it slides off the sign.
        _face->SetColor(Color::White());
    }
}

bool UnlockDanceStageButton::IsUnderPointer() const {
    const Camera* camera = Camera::Main();
    return camera && _raycastDispatcher->GetCollider()->Raycast(camera->ScreenPointToRay(Input::PointerPosition()));
}
