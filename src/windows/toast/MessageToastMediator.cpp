#include "windows/toast/MessageToastMediator.h"

#include "engine/core/tween/Tween.h"
#include "framework/systems/Systems.h"
#include "world/audio/BrintAudioSystem.h"

namespace {

constexpr float ToastSeconds = 2;

}  // namespace

void MessageToastMediator::AddListeners() {
    _disposables += Tweens::DelayedCall(*this, ToastSeconds, [this] { CloseWindow(); }).AsSubscription();
}

void MessageToastMediator::SetMediatorData() {
    _typedView->SetMessage(_data->Message);
    if (!_data->Sound.empty()) Systems::Get<BrintAudioSystem>()->Play(_data->Sound);
}
