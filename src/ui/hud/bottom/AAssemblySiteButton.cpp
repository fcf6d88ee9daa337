/*
 * Runs a club tab through its three states, locked, freshly unlocked and unlocked, and animates
 * its height and its lock. The base class keeps the state and calls the Internal hooks, through
 * which a derived tab changes its own look. Selecting a fresh tab starts the lock's slide, and the
 * end of that slide makes the tab plainly unlocked.
 */
#include "ui/hud/bottom/AAssemblySiteButton.h"

#include "engine/core/reflection/Describe.h"
#include "engine/core/tween/Tween.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/controls/Button.h"
#include "ui/window/CurrencyIcon.h"

namespace {

constexpr float UnlockSeconds = 1;
constexpr float FreshLockAlpha = 0.85f;

}  // namespace

DESCRIBE(AssemblySiteButtonTooltip) { type.Base<Component>(); }

DESCRIBE(AAssemblySiteButton) {
    type.Base<Component>()
        .Field("tooltip", &AAssemblySiteButton::_tooltip)
        .Field("root", &AAssemblySiteButton::_root)
        .Field("selectedHeight", &AAssemblySiteButton::_selectedHeight)
        .Field("defaultHeight", &AAssemblySiteButton::_defaultHeight)
        .Field("button", &AAssemblySiteButton::_button)
        .Field("incomeLabel", &AAssemblySiteButton::_incomeLabel)
        .Field("elementForLockAnimation", &AAssemblySiteButton::_elementForLockAnimation);
}

DESCRIBE(QuenlockAssemblySiteButton) {
    type.Base<AAssemblySiteButton>()
        .Field("icon", &QuenlockAssemblySiteButton::_icon)
        .Field("lockImage", &QuenlockAssemblySiteButton::_lockImage)
        .Field("incomePanel", &QuenlockAssemblySiteButton::_incomePanel);
}

void AssemblySiteButtonTooltip::Show() { Node().SetActive(true); }

// Only switches the node off, so the tooltip can be shown again later.
void AssemblySiteButtonTooltip::Dispose() { Node().SetActive(false); }

bool AssemblySiteButtonTooltip::IsActive() const { return Node().ActiveSelf(); }

void AAssemblySiteButton::SetSelected(bool selected) {
    _selected = selected;
    const auto height = static_cast<float>(selected ? _selectedHeight : _defaultHeight);
    // Starts from the present height, not from the other state's height, so a change of selection
    // in mid-tween goes on without a jump.
    _animeDisposable =
        Tweens::Value(*this, _root->Height(), height, SelectionSeconds, [this](float now) { _root->SetHeight(now); })
            .SetEase(Ease::InSine)
            .AsSubscription();
    if (selected) TryHideTooltip();
    if (selected && _buttonState == ButtonState::FirstTimeUnlocked) PlayUnlockSequence();
    SetSelectedInternal(selected);
}

void AAssemblySiteButton::SetUnlocked(bool unlocked) {
    _buttonState = unlocked ? ButtonState::Unlocked : ButtonState::Locked;
    _button->SetInteractable(unlocked);
    SetUnlockedInternal(unlocked);
}

void AAssemblySiteButton::SetFreshUnlocked() {
    _buttonState = ButtonState::FirstTimeUnlocked;
    // A fresh tab must take taps although its lock still shows, since selecting it is what removes
    // the lock.
    _button->SetInteractable(true);
    SetFreshUnlockedInternal();
}

void AAssemblySiteButton::SetIncome(BigValue income) {
    // Skips building the string and setting the label while the value stays the same.
    if (income == _income) return;
    _income = income;
    _incomeLabel->SetText(GetIncomeString(income));
}

void AAssemblySiteButton::TryShowTooltip() {
    if (_tooltip && _buttonState == ButtonState::FirstTimeUnlocked && !_selected) _tooltip->Show();
}

void AAssemblySiteButton::TryHideTooltip() {
    if (_tooltip) _tooltip->Dispose();
}

void AAssemblySiteButton::Subscribe(std::function<void()> action) {
    _mainButtonAction = _button->OnClick().Subscribe(std::move(action));
}

void AAssemblySiteButton::Dispose() {
    TryHideTooltip();
    _animeDisposable.Dispose();
    _mainButtonAction.Dispose();
    _unlockAnimation.Dispose();
}

void AAssemblySiteButton::Awake() {
    if (_elementForLockAnimation)
        _initialLockPosition = _elementForLockAnimation->GetRectTransform().AnchoredPosition();
    // SetIncome returns early for a value equal to the initial one, so the label gets its first
    // text here.
    _incomeLabel->SetText(GetIncomeString(_income));
}

std::string AAssemblySiteButton::GetIncomeString(BigValue income) const {
    return CurrencyIcon::COIN + income.ToString() + "/s";
}

void AAssemblySiteButton::PlayUnlockSequence() {
    const auto lower = [this](float drop) {
        // Measures from the position stored in Awake, not from the last step, so the steps do not
        // add up and a repeated slide starts at the same place.
        _elementForLockAnimation->GetRectTransform().SetAnchoredPosition(_initialLockPosition - Vector2(0, drop));
    };
    // With a default height of 128 the lock sinks 256 units in one second, at an even pace. Until
    // the slide completes, the state stays FirstTimeUnlocked.
    _unlockAnimation = Tweens::Value(*this, 0.f, 2.f * _defaultHeight, UnlockSeconds, lower)
                           .SetEase(Ease::Linear)
                           .OnComplete([this] { SetUnlocked(true); })
                           .AsSubscription();
}

void QuenlockAssemblySiteButton::SetIconSprite(Sprite sprite) { _icon->SetSprite(std::move(sprite)); }

void QuenlockAssemblySiteButton::SetSelectedInternal(bool selected) { _incomePanel->SetActive(selected); }

void QuenlockAssemblySiteButton::SetUnlockedInternal(bool unlocked) {
    _lockImage->SetEnabled(!unlocked);
    // Restores full opacity, since a fresh unlock leaves the lock at FreshLockAlpha and a tab
    // locked again would otherwise look half open.
    _lockImage->SetColor(Color::White());
}

void QuenlockAssemblySiteButton::SetFreshUnlockedInternal() {
    _lockImage->SetEnabled(true);
    _lockImage->SetColor(Color::White().WithAlpha(FreshLockAlpha));
}
