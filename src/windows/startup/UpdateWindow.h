#pragma once

#include "ui/window/UIWindow.h"

// Asks the player to fetch the newer version. Without its skip button there is no way past it.
class UpdateWindow : public UIWindow {
    REFLECTED(UpdateWindow);

    void SetSkipButtonState(bool isActive);
    Ref<Button> BackButton() const override;

    Event<> TapDownload;
    Event<> TapSkip;

private:
    void AddListeners() override;

    Ref<Button> _downloadButton;
    Ref<Button> _skipButton;
};
