#include "ui/hud/bottom/BoosterButtonTooltip.h"

#include "economy/boosters/Booster.h"
#include "engine/app/Screen.h"
#include "engine/core/Engine.h"
#include "engine/core/Time.h"
#include "engine/core/reflection/Describe.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/pointer/EventSystem.h"
#include "framework/settings/GameSettings.h"
#include "tutorial/TutorialSettings.h"
#include "ui/hud/boosters/AActiveBoosterView.h"
#include "ui/hud/bottom/BottomHud.h"
#include "ui/localization/Localize.h"
#include "ui/registered/RegisteredElement.h"
#include "ui/tooltips/TooltipObject.h"

DESCRIBE(BoosterButtonTooltip) {
    type.Base<Component>()
        .Field("_bottomHud", &BoosterButtonTooltip::_bottomHud)
        .Field("tooltipAnchor", &BoosterButtonTooltip::_tooltipAnchor)
        .Field("_infoCloud", &BoosterButtonTooltip::_infoCloud);
}

void BoosterButtonTooltip::SetBoosterPopupReminder(int seconds) {
    _boosterPopupIntervalSeconds = seconds;
    TrySetPopupTimer();
}

void BoosterButtonTooltip::Block(bool blocked) {
    _blockedByTutorial = blocked;
    if (blocked && IsVisible()) _tooltip->Hide();
}

void BoosterButtonTooltip::OnEnable() {
    TrySetPopupTimer();
    _clickDisposable = _bottomHud->TapPlayAd.Subscribe([this] {
        _dueAt.reset();
        TrySetPopupTimer();
        _tooltip.reset();
    });
}

void BoosterButtonTooltip::OnDisable() {
    _clickDisposable.Dispose();
    _tooltipTimer.Dispose();
    _dueAt.reset();
    // The bubble hangs from the button's slot, not the button: it goes with the button, or it would point at nothing.
    if (IsVisible()) _tooltip->Hide();
}

void BoosterButtonTooltip::TrySetPopupTimer() {
    if (_dueAt || _boosterPopupIntervalSeconds < 1) return;
    _dueAt = Time::GameTime() + _boosterPopupIntervalSeconds;
    _tooltipTimer = Observables::Interval(1).Subscribe([this] { RefreshTooltip(); });
}

// The bar slid away under a window that hides it, or lies under a window's or a lesson's shade: the bubble would point
// below the screen, or at a button that a tap cannot reach. It goes in the frame that it finds so, not up to a second
// later, when the window that opened over it is up.
void BoosterButtonTooltip::LateUpdate() {
    if (IsVisible() && !ButtonInReach()) _tooltip->Hide();
}

void BoosterButtonTooltip::RefreshTooltip() {
    if (Time::GameTime() < *_dueAt || _blockedByTutorial) return;
    if (const std::string key = ReminderKey(); !key.empty()) ShowTooltip(key);
}

std::string BoosterButtonTooltip::ReminderKey() const {
    const Ref<IRegisteredElement> element = GetComponent<IRegisteredElement>();
    if (!Node().ActiveInHierarchy() || (element && element->State() != RegisteredElementState::Interactive) ||
        !ButtonInReach())
        return {};
    const AActiveBoosterView& view = _bottomHud->BoosterView();
    if (view.IsSubscriptionActive() || !view.BindedBooster()) return {};

    const auto& keys = GameSettings::GetSetting<TutorialSettings>()->BoosterMultiplierToLocalizationKey;
    const int multiplier = view.BindedBooster()->Multiplier();
    return multiplier >= 1 && multiplier <= std::ssize(keys) ? keys[multiplier - 1] : "";
}

bool BoosterButtonTooltip::ButtonInReach() const {
    const Rect screen{0, 0, Screen::Size().x, Screen::Size().y};
    const Rect button = RectTransform::Of(Node()).ScreenRect();
    if (!screen.Contains(button.Center()) || !screen.Contains(RectTransform::Of(*_tooltipAnchor).ScreenRect().Center()))
        return false;
    const Graphic* top = Engine::Get<EventSystem>().Raycast(button.Center());
    return top && (&top->Node() == &Node() || top->Node().IsChildOf(Node()));
}

void BoosterButtonTooltip::ShowTooltip(const std::string& key) {
    _dueAt = Time::GameTime() + _boosterPopupIntervalSeconds;
    const int seconds = GameSettings::GetSetting<TutorialSettings>()->BoosterPopupShowLengthInSeconds;
    _tooltip = std::make_unique<Tooltip>(Localize::Text(key), static_cast<float>(seconds), _infoCloud);
    _tooltip->Show(Vector2(_tooltipAnchor->Position()), _tooltipAnchor);
}
