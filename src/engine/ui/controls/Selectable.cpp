/*
 * Holds what the controls share: whether they react, how deep they look pressed and how a tap is
 * announced. A press sets _pressed and a release notes the time; Sink derives the depth from both
 * whenever it is asked, so no update per frame is needed. While enabled, the control is entered in
 * its rectangle's parts, and a derived class that overrides these handlers has to call them to
 * keep this state right.
 */
#include "engine/ui/controls/Selectable.h"

#include "engine/core/Engine.h"
#include "engine/core/Time.h"
#include "engine/core/reflection/Describe.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/HitArea.h"
#include "engine/ui/pointer/EventSystem.h"

namespace {

constexpr float RiseSeconds = 0.12f;

}  // namespace

DESCRIBE(Selectable) {
    type.Base<UiComponent>()
        .Field("interactable", &Selectable::_interactable)
        .Field("sinks", &Selectable::_sinks)
        .Field("greysOut", &Selectable::_greysOut)
        .Field("targetGraphic", &Selectable::_targetGraphic);
}

bool Selectable::IsInteractable() const {
    // Any group from the control's own rectangle upward can switch it off; its own flag decides
    // only if none does.
    for (const RectTransform* rect = &GetRectTransform(); rect; rect = rect->ParentRect()) {
        if (rect->parts.group && !rect->parts.group->Interactable()) return false;
    }
    return _interactable;
}

Graphic& Selectable::TargetGraphic() {
    // Without a graphic from the template, a hit area on the same object serves, and is kept for
    // later calls.
    if (!_targetGraphic) _targetGraphic = &HitArea::Ensure(Node());
    return *_targetGraphic;
}

void Selectable::SetInteractable(bool interactable) {
    if (std::exchange(_interactable, interactable) != interactable) Repaint();
}

void Selectable::SetGreysOut(bool greysOut) {
    if (std::exchange(_greysOut, greysOut) != greysOut) Repaint();
}

void Selectable::SetSinks(bool sinks) {
    if (std::exchange(_sinks, sinks) != sinks) Repaint();
}

float Selectable::Sink() const {
    if (!_sinks) return 0;
    // The depth falls evenly after the release: 0.03 s later it is 1 - 0.03 / 0.12 = 0.75, and
    // from 0.12 s on the clamp holds it at 0.
    return _pressed ? 1 : Math::Clamp01(1 - static_cast<float>(Time::UnscaledTime() - _releasedAt) / RiseSeconds);
}

void Selectable::OnPointerDown(PointerEvent&) {
    // A press on a control that is not interactable is not noted, so its release starts no rise.
    _pressed = IsInteractable();
    Repaint();
}

// It rises again for a while, which a kept picture of it cannot show: drawing keeps none while it is not at rest.
void Selectable::OnPointerUp(PointerEvent&) {
    if (std::exchange(_pressed, false)) _releasedAt = Time::UnscaledTime();
    Repaint();
}

void Selectable::Awake() { TargetGraphic().SetRaycastTarget(true); }

void Selectable::OnEnable() {
    GetRectTransform().parts.selectable = this;
    GetRectTransform().PartsChanged();
}

void Selectable::OnDisable() {
    // The release may not arrive while it is disabled, and it must not come back looking pressed.
    _pressed = false;
    GetRectTransform().parts.selectable = nullptr;
    GetRectTransform().PartsChanged();
}

bool Selectable::AcceptTap() {
    // Read before the listeners run, so one that switches the control off does not undo this tap.
    // Refused taps are announced as well, with false.
    const bool accepted = IsInteractable();
    Engine::Get<EventSystem>().OnControlTapped()(*this, accepted);
    return accepted;
}
