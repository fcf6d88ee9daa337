#include "ui/hud/LockedHint.h"

#include "engine/core/Engine.h"
#include "engine/core/reflection/Describe.h"
#include "engine/input/Input.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/controls/Selectable.h"
#include "ui/localization/Localize.h"
#include "ui/tooltips/Tooltip.h"

DESCRIBE(LockedHint) { type.Base<Component>().Field("key", &LockedHint::_key).Field("seconds", &LockedHint::_seconds); }

LockedHint::LockedHint() = default;
LockedHint::~LockedHint() = default;

bool LockedHint::IsShowing() const { return _tooltip && _tooltip->IsVisible(); }

void LockedHint::Start() {
    _control = GetComponent<Selectable>();
    // A greyed control catches no pointer, so the taps are looked for here.
    _watch = Engine::OnFrame(FramePhase::Update, [this] { CheckTaps(); });
}

void LockedHint::OnDisable() {
    if (_tooltip) _tooltip->Dispose();
}

void LockedHint::CheckTaps() {
    if (Input::TouchCount() == 0 || !_control || _control->Interactable() || !Node().ActiveInHierarchy()) return;
    const RectTransform& rect = RectTransform::Of(Node());
    for (const Touch& touch : Input::Touches()) {
        if (touch.phase != TouchPhase::Ended || !rect.ContainsScreenPoint(touch.position) || IsShowing()) continue;
        const Rect place = rect.ScreenRect();
        _tooltip = std::make_unique<Tooltip>(Localize::Text(_key), _seconds);
        _tooltip->Show({place.Center().x, place.y}, UILayerEnum::Notifications);
    }
}
