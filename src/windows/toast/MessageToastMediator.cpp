#include "windows/toast/MessageToastMediator.h"

#include "engine/core/rx/Observable.h"
#include "engine/core/tween/Tween.h"
#include "framework/events/EventsManager.h"
#include "framework/systems/Systems.h"
#include "ui/localization/Localize.h"
#include "world/audio/BrintAudioSystem.h"

namespace {

constexpr float ToastSeconds = 2;

}  // namespace

void MessageToastMediator::AddListeners() {
    // An answer that a window has come up over since it was asked for goes, be it waiting its turn or up already.
    if (_typedView->Outdated()) return CloseWindow();
    _disposables += Observables::EveryUpdate().First([this] { return _typedView->Outdated(); }).Subscribe([this] {
        CloseWindow();
    });
    _disposables +=
        EventsManager::AddListener<LanguageChangedGameEvent>([this] { _typedView->Reword(_data->Message()); });
    CloseWhenSeen(ToastSeconds);
}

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
    _typedView->SetMessage(_data->Message());
    _typedView->SetAskedFor(_data->AnswerBefore);
    if (!_data->Sound.empty()) Systems::Get<BrintAudioSystem>()->Play(_data->Sound);
}
