#pragma once

#include <string>

#include "engine/scene/Component.h"

class AudioAsset;
class UIWindow;

// The swish of a window that slides in and out. Windows that also scale or fade stay silent.
class WindowAnimationSound : public Component {
    REFLECTED(WindowAnimationSound);

    static Ref<AudioAsset> GetSound(std::string_view name);

private:
    void OnEnable() override;
    void OnDisable() override { _disposables.Clear(); }

    // The one on its own object, unless set.
    Ref<UIWindow> _window;
    std::string _showMoveSound = "window_show_move";
    std::string _hideMoveSound = "window_hide_move";
    DisposableGroup _disposables;
};
