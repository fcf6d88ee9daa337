/*
 * Turns the two buttons of the update window into tap events and lets one flag decide whether it
 * can be skipped.
 */
#include "windows/startup/UpdateWindow.h"

#include "engine/core/reflection/Describe.h"
#include "engine/ui/controls/Button.h"

DESCRIBE(UpdateWindow) {
    type.Base<UIWindow>()
        .Field("_downloadButton", &UpdateWindow::_downloadButton)
        .Field("_skipButton", &UpdateWindow::_skipButton);
}

void UpdateWindow::SetSkipButtonState(bool isActive) { _skipButton->Node().SetActive(isActive); }

// Null while the skip button is hidden, so a forced update offers no back button.
Ref<Button> UpdateWindow::BackButton() const { return _skipButton->Node().ActiveSelf() ? _skipButton : nullptr; }

void UpdateWindow::AddListeners() {
    OnClick(_skipButton, [this] { TapSkip(); });
    OnClick(_downloadButton, [this] { TapDownload(); });
}
