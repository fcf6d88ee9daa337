/*
 * Plays a named sound when the window starts its show or hide animation, if that animation is of
 * type Move.
 */
#include "ui/widgets/WindowAnimationSound.h"

#include "engine/core/reflection/Describe.h"
#include "framework/systems/Systems.h"
#include "ui/window/UIWindow.h"
#include "world/audio/AudioAssetContainer.h"
#include "world/audio/BrintAudioSystem.h"

DESCRIBE(WindowAnimationSound) {
    type.Base<Component>()
        .Field("window", &WindowAnimationSound::_window)
        .Field("showMoveSound", &WindowAnimationSound::_showMoveSound)
        .Field("hideMoveSound", &WindowAnimationSound::_hideMoveSound);
}

Ref<AudioAsset> WindowAnimationSound::GetSound(std::string_view name) {
    return AudioAssetContainer::GetAssetByName(name);
}

void WindowAnimationSound::OnEnable() {
    if (!_window) _window = GetComponent<UIWindow>();
    if (!_window) return;
    // The animation type is read once, on enabling; a later change goes unnoticed until the next
    // enable.
    const auto playOn = [this](UIWindowAnimType animation, Event<>& started, const std::string& sound) {
        if (animation != UIWindowAnimType::Move) return;
        // The name is copied into the handler, while the audio system is looked up at each play;
        // without one the window is silent.
        _disposables += started.Subscribe([sound] {
            if (const auto audio = Systems::Find<BrintAudioSystem>()) audio->Play(GetSound(sound));
        });
    };
    playOn(_window->ShowAnimationType(), _window->ShowStartedAction, _showMoveSound);
    playOn(_window->HideAnimationType(), _window->HideStartedAction, _hideMoveSound);
}
