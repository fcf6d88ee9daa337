/*
 * Holds the player at a warning until a countdown has run out. The mediator translates the save
 * names and hands them over with the waiting time; SetData fills the texts, starts a tick each
 * second and locks the buttons. UpdateTimer unlocks them when no time is left, and only then can a
 * press raise Ok or Cancel and reach the opener's actions.
 */
#include "windows/settings/WarningWindow.h"

#include "engine/core/Strings.h"
#include "engine/core/reflection/Describe.h"
#include "engine/core/tween/Tween.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/controls/Button.h"
#include "ui/localization/Localize.h"
#include "ui/localization/LocalizedLabel.h"

namespace {

// Faded enough to read as not yet, clear enough to tell the buttons apart.
constexpr float LockedAlpha = 0.55f;
// Quick enough to be over before the player reaches for a button, slow enough not to read as a jump.
constexpr float FoldSeconds = 0.3f;

}  // namespace

DESCRIBE(WarningWindow) {
    type.Base<UIWindow>()
        .Field("_timerLabel", &WarningWindow::_timerLabel)
        .Field("_countdown", &WarningWindow::_countdown)
        .Field("_countdownRoom", &WarningWindow::_countdownRoom)
        .Field("_description", &WarningWindow::_description)
        .Field("_question", &WarningWindow::_question)
        .Field("_saveColor", &WarningWindow::_saveColor)
        .Field("_ok", &WarningWindow::_ok)
        .Field("_cancel", &WarningWindow::_cancel)
        .Field("_buttons", &WarningWindow::_buttons)
        .Field("format", &WarningWindow::_format);
}

void WarningWindow::SetData(TimeSpan lockTime, const std::string& translatedOldSaveName,
                            const std::string& translatedNewSaveName) {
    // The full time is shown at once, since the first tick comes a second later with the number 0,
    // hence the + 1. With 5 seconds, tick 0 shows 00:04 and tick 4 reaches 00:00 and unlocks.
    UpdateTimer(lockTime);
    _disposables += Observables::Interval(1).Subscribe(
        [this, lockTime](int tick) { UpdateTimer(lockTime - TimeSpan::FromSeconds(tick + 1)); });

    const auto coloured = [&](const std::string& name) {
        return fmt::format("<color=#{}>{}</color>", _saveColor.ToHex(), name);
    };
    _description->SetText(
        {{"OLD_SAVE", coloured(translatedOldSaveName)}, {"NEW_SAVE", coloured(translatedNewSaveName)}});
    _question->SetText({{"SAVE", coloured(translatedNewSaveName)}});
    // Comes after the first UpdateTimer, so even a waiting time of zero locks the buttons until
    // the first tick.
    SetLocked(true);
}

void WarningWindow::AddListeners() {
    OnClick(_ok, [this] { Ok(); });
    OnClick(_cancel, [this] { Cancel(); });
}

void WarningWindow::UpdateTimer(TimeSpan timeLeft) {
    _timerLabel->SetText(Strings::Format(_format, timeLeft.Minutes(), timeLeft.Seconds()));
    if (timeLeft.TotalSeconds() <= 0) SetLocked(false);
}

void WarningWindow::SetLocked(bool locked) {
    // ActiveSelf() still tells the old state here, so this must stay ahead of SetActive below.
    // Ticks that come after the unlocking find both sides false and don't start the folding again.
    if (_countdownRoom && locked != _countdown->ActiveSelf()) {
        // The room is measured once, while the countdown fills it, and given back as the window locks again.
        if (_countdownRoomHeight == 0) _countdownRoomHeight = _countdownRoom->Height();
        const float to = locked ? _countdownRoomHeight : 0;
        _folding = Tweens::Value(*this, _countdownRoom->Height(), to, FoldSeconds,
                                 [room = _countdownRoom](float height) { room->SetHeight(height); })
                       .SetEase(Ease::OutCubic)
                       .AsSubscription();
    }
    _countdown->SetActive(locked);
    _ok->SetInteractable(!locked);
    _cancel->SetInteractable(!locked);
    if (_buttons) _buttons->SetAlpha(locked ? LockedAlpha : 1);
}

void WarningWindowMediator::SetMediatorData() {
    _typedView->SetData(_data->WaitingTime, Localize::Text(_data->OldSaveTranslationKey),
                        Localize::Text(_data->NewSaveTranslationKey));
    _disposables += _typedView->Ok.Subscribe(_data->OkAction);
    _disposables += _typedView->Cancel.Subscribe(_data->CancelAction);
}
