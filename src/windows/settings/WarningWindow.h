#pragma once

#include "engine/core/DateTime.h"
#include "ui/binding/Mediator.h"
#include "ui/window/UIWindow.h"

class CanvasGroup;
class RectTransform;
class LocalizedLabel;
class Text;

// Names the save that is about to be replaced, and keeps both buttons locked behind a countdown. While they wait they
// keep their colours, faded, so that the player sees which is which and that the clock is what they wait for.
// It never closes itself: its actions do.
class WarningWindow : public UIWindow {
    REFLECTED(WarningWindow);

    void SetData(TimeSpan lockTime, const std::string& translatedOldSaveName, const std::string& translatedNewSaveName);

    Event<> Ok;
    Event<> Cancel;

private:
    void AddListeners() override;
    void UpdateTimer(TimeSpan timeLeft);
    void SetLocked(bool locked);

    Ref<Text> _timerLabel;
    Ref<SceneObject> _countdown;
    // The room that holds the countdown while it runs, so that nothing moves as it ticks; it folds away once the
    // buttons unlock. May be absent.
    Ref<RectTransform> _countdownRoom;
    float _countdownRoomHeight = 0;
    Subscription _folding;
    Ref<LocalizedLabel> _description;
    Ref<LocalizedLabel> _question;
    Color _saveColor{1, 223 / 255.0f, 43 / 255.0f, 1};
    Ref<Button> _ok;
    Ref<Button> _cancel;
    // Both buttons, faded while they wait; may be absent.
    Ref<CanvasGroup> _buttons;
    std::string _format = "<sprite=0>{0:00}:{1:00}";
};

struct WarningWindowData : MediatorData {
    TimeSpan WaitingTime;
    std::string OldSaveTranslationKey;
    std::string NewSaveTranslationKey;
    // Either may be empty.
    std::function<void()> OkAction;
    std::function<void()> CancelAction;
};

class WarningWindowMediator : public Mediator<WarningWindowData, WarningWindow> {
    void SetMediatorData() override;
};
