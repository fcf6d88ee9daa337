#pragma once

#include <functional>

#include "ui/binding/Mediator.h"
#include "ui/window/UIWindow.h"

class Text;

// Announces the first rank-up. A tap or the back key closes it.
class TutorialNewLurvanPopup : public UIWindow {
    REFLECTED(TutorialNewLurvanPopup);

    // Shows that rank and the next.
    void SetRank(int rank);

    Event<> TapContinue;

private:
    void AddListeners() override;

    Ref<Button> _tapToContinueButton;
    Ref<Text> _leftBadge;
    Ref<Text> _rightBadge;
};

struct NewLurvanPopupData : MediatorData {
    // May be empty.
    std::function<void()> TapToCloseCallback;
};

class TutorialNewLurvanPopupMediator : public Mediator<NewLurvanPopupData, TutorialNewLurvanPopup> {
    void AddListeners() override;
    void SetMediatorData() override;
};
