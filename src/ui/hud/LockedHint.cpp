#include "ui/hud/LockedHint.h"

#include "engine/core/Engine.h"
#include "engine/core/Time.h"
#include "engine/core/reflection/Describe.h"
#include "engine/input/Input.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/controls/Selectable.h"
#include "engine/ui/pointer/EventSystem.h"
#include "windows/toast/OpenToastCommand.h"

DESCRIBE(LockedHint) { type.Base<Component>().Field("key", &LockedHint::_key); }

void LockedHint::Start() {
    _control = GetComponent<Selectable>();
    // A greyed control catches no pointer, so the taps are looked for here.
    _watch = Engine::OnFrame(FramePhase::Update, [this] { CheckTaps(); });
}

void LockedHint::CheckTaps() {
    if (Input::TouchCount() == 0 || !_control || _control->Interactable() || !Node().ActiveInHierarchy()) return;
    const RectTransform& rect = RectTransform::Of(Node());
    for (const Touch& touch : Input::Touches()) {
        if (touch.phase != TouchPhase::Ended || !rect.ContainsScreenPoint(touch.position)) continue;
        // A window over the control took the tap for itself.
        const Graphic* top = Engine::Get<EventSystem>().Raycast(touch.position);
        if (!top || !top->Node().IsChildOf(Node())) continue;
        // One line of news at a time, however often the player taps.
        if (Time::GameTime() < _quietUntil) return;
        _quietUntil = Time::GameTime() + QuietSeconds;
        OpenToastCommand::OfKey(_key).Execute();
    }
}
