#include "world/props/CargoLabel.h"

#include "engine/core/Time.h"
#include "engine/core/reflection/Describe.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Text.h"

DESCRIBE(CargoLabel) {
    type.Base<Component>()
        .Field("label", &CargoLabel::_label)
        .Field("followTarget", &CargoLabel::_followTarget)
        .Field("hiddenWhileEmpty", &CargoLabel::_hiddenWhileEmpty);
}

namespace {

// As `amount > 0`, without rounding what is surely more than nothing.
bool IsSomething(BigValue amount) { return amount.mainValue >= 1000 || amount > 0; }

}  // namespace

BigValue CargoLabel::Lerp(BigValue from, BigValue to, float t) {
    return t >= 1 ? to : from + (to - from) * Math::Clamp01(t);
}

void CargoLabel::SetText(std::string_view text) { _label->SetText(text); }

void CargoLabel::SetText(BigValue amount) {
    _targetCargo = amount;
    _timer = 0;
    if (Resting()) _restingSince = Time::GameTime();
    Wake();
}

void CargoLabel::SetTarget(Ref<SceneObject> target, Vector3 offset, bool autoActivate) {
    _target = std::move(target);
    _offset = offset;
    SetActive(autoActivate && _target);
    Wake();
}

bool CargoLabel::MayBeRead() const {
    const Canvas* canvas = _label->GetRectTransform().GetCanvas();
    return canvas && canvas->MayShow();
}

void CargoLabel::LateUpdate() {
    if (_followTarget && _target) Node().SetPosition(_target->Position() + _offset);
    if (_timer > SmoothTime) return FallAsleep();

    // From the value reached so far, which eases the count out.
    _timer += Time::DeltaTime();
    _currentCargo = Lerp(_currentCargo, _targetCargo, _timer / SmoothTime);
    if (_hiddenWhileEmpty) _hiddenWhileEmpty->SetActive(IsSomething(_currentCargo));

    // Where nobody can read the count, only its end is shown.
    if (_timer <= SmoothTime && !MayBeRead()) return;
    Write();
}

void CargoLabel::OnRestingChanged() {
    if (Resting()) {
        _restingSince = Time::GameTime();
        return;
    }
    if (_timer > SmoothTime) return;
    _timer += static_cast<float>(Time::GameTime() - _restingSince);
    _currentCargo = Lerp(_currentCargo, _targetCargo, _timer / SmoothTime);
    if (_hiddenWhileEmpty) _hiddenWhileEmpty->SetActive(IsSomething(_currentCargo));
    Write();
}

void CargoLabel::FallAsleep() {
    const bool follows = _followTarget && _target;
    if (follows) {
        // One carried along is likely to be carried on next frame.
        const unsigned placement = Node().PlacementVersion();
        if (std::exchange(_followedAt, placement) != placement) return;
    }
    Sleep();
    if (!follows) return;
    Node().WakeOnChange(*this);
    _target->WakeOnChange(*this);
}

void CargoLabel::ShowCount() {
    if (_timer <= SmoothTime) Write();
}

void CargoLabel::Write() {
    // Exactly: amounts that round alike for comparison may still read differently, as 999.999 and 1000 do.
    if (_shownCargo && _shownCargo->Equals(_currentCargo)) return;
    _shownCargo = _currentCargo;
    _label->SetText(_currentCargo.ToShortString());
}
