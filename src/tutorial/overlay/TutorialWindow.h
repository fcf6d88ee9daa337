#pragma once

#include <functional>
#include <string>

#include "ui/binding/Mediator.h"
#include "ui/window/UIWindow.h"

class LocalizedLabel;

class ITutorialWindow {
public:
    virtual ~ITutorialWindow() = default;

    virtual void SetMilisecondsToUnlockInput(int milliseconds) = 0;
    // A key, or a finished text.
    virtual void SetText(std::string_view locKey) = 0;

    Event<> TapContinue;
};

// The host takes the whole screen. For a moment no tap counts, so that a busy finger does not skip the speech.
class TutorialWindow : public UIWindow, public ITutorialWindow {
    REFLECTED(TutorialWindow);

    void SetMilisecondsToUnlockInput(int milliseconds) override { _milisecondsToUnlockInput = milliseconds; }
    void SetText(std::string_view locKey) override;
    bool WaitsForTap() const { return _tapHint->ActiveSelf(); }

private:
    void AddListeners() override;
    void RemoveListeners() override { _tapHint->SetActive(false); }
    void UnlockInput();

    Ref<Button> _tapToContinueButton;
    Ref<LocalizedLabel> _mainTextLabel;
    Ref<SceneObject> _tapHint;
    int _milisecondsToUnlockInput = 0;
};

struct TutorialWindowData : MediatorData {
    int MilisecondsToUnlockInput = 0;
    std::string TextLocKey;
    std::function<void()> TapToCloseCallback;
};

class TutorialWindowMediator : public Mediator<TutorialWindowData, ITutorialWindow> {
    void AddListeners() override;
    void SetMediatorData() override;
};
