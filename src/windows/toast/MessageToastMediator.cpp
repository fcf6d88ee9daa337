#include "windows/toast/MessageToastMediator.h"

#include "engine/core/tween/Tween.h"

namespace {

constexpr float ToastSeconds = 2;

}  // namespace

void MessageToastMediator::AddListeners() {
    _disposables += Tweens::DelayedCall(*this, ToastSeconds, [this] { CloseWindow(); }).AsSubscription();
}
