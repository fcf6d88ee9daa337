#include "windows/toast/MessageToastMediator.h"

#include "engine/core/tween/Tween.h"
#include "framework/systems/Systems.h"
#include "world/audio/BrintAudioSystem.h"

namespace {

constexpr float ToastSeconds = 2;

}  // namespace

void MessageToastMediator::AddListeners() { CloseWhenSeen(ToastSeconds); }

void MessageToastMediator::CloseWhenSeen(float seconds) {
    _disposables += Tweens::DelayedCall(*this, seconds, [this] {
                        // Time it waited out of sight, for room, is owed.
                        if (const float owed = ToastSeconds - _typedView->SecondsSeen(); owed > 0.01f)
                            CloseWhenSeen(owed);
                        else
                            CloseWindow();
                    }).AsSubscription();
}

void MessageToastMediator::SetMediatorData() {
    _typedView->SetMessage(_data->Message);
    if (!_data->Sound.empty()) Systems::Get<BrintAudioSystem>()->Play(_data->Sound);
}
