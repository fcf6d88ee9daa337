/*
 * Closes the window on its button and then runs the caller's action.
 */
#include "windows/store/claim/NotEnoughGemsWindow.h"

#include "engine/core/reflection/Describe.h"
#include "engine/ui/controls/Button.h"

DESCRIBE(NotEnoughGemsWindow) { type.Base<UIWindow>().Field("button", &NotEnoughGemsWindow::_button); }

void NotEnoughGemsWindow::AddListeners() {
    CloseOnClick(BackButton());
    OnClick(_button, [this] { ButtonClick(); });
}

void NotEnoughGemsWindowMediator::AddListeners() {
    CloseWindowOnRequest();
    _disposables += _typedView->ButtonClick.Subscribe([this] {
        // The copy outlives the closing, after which the action may open another window. An empty
        // action is skipped.
        const std::function<void()> action = _data->ButtonAction;
        CloseWindow();
        if (action) action();
    });
}
