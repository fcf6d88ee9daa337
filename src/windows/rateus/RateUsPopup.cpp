/*
 * Asks the player for a rating in one of two styles and passes the answer on. The popup only
 * raises events; the mediator brings both outcomes together in Answer, which closes the window and
 * sends RateUsGameEvent. The star animation works apart from them, starting one tween sequence for
 * each star when its object is enabled.
 */
#include "windows/rateus/RateUsPopup.h"

#include "backend/plugins/PluginManagerFacade.h"
#include "engine/core/reflection/Describe.h"
#include "engine/core/tween/Tween.h"
#include "engine/ui/controls/Button.h"
#include "framework/events/EventsManager.h"
#include "framework/systems/Systems.h"
#include "world/audio/BrintAudioSystem.h"

DESCRIBE(RateUsPopup) {
    type.Base<UIWindow>()
        .Field("rateUsButton", &RateUsPopup::_rateUsButton)
        .Field("closeButton", &RateUsPopup::_closeButton)
        .Field("cancelButton", &RateUsPopup::_cancelButton)
        .Field("safeContent", &RateUsPopup::_safeContent)
        .Field("riskyContent", &RateUsPopup::_riskyContent);
}

void RateUsPopup::SetRateUsStyle(RateUsStyle style) {
    // Off and on again, so that the stars play on every showing.
    for (const Ref<SceneObject>& content : {_safeContent, _riskyContent}) content->SetActive(false);
    (style == RateUsStyle::Safe ? _safeContent : _riskyContent)->SetActive(true);
}

void RateUsPopup::AddListeners() {
    OnClick(_rateUsButton, [this] { TapRateMe(); });
    CloseOnClick(_closeButton);
    CloseOnClick(_cancelButton);
}

void RateUsPopupMediator::AddListeners() {
    _disposables += _typedView->TapRateMe.Subscribe([this] { Answer(true); });
    _disposables += _typedView->CloseAction.Subscribe([this] { Answer(false); });
}

void RateUsPopupMediator::Answer(bool accepted) {
    // The review is requested only on a yes, but the event below goes out for either answer.
    if (accepted) Systems::Get<PluginManagerFacade>()->RequestReview();
    CloseWindow();
    EventsManager::SendEvent(RateUsGameEvent{accepted});
}

DESCRIBE(RateUsStarsAnimation) {
    type.Base<Component>()
        .Field("stars", &RateUsStarsAnimation::_stars)
        .Field("sounds", &RateUsStarsAnimation::_sounds)
        .Field("minScale", &RateUsStarsAnimation::_minScale)
        .Field("maxScale", &RateUsStarsAnimation::_maxScale)
        .Field("oneStarAnimationTime", &RateUsStarsAnimation::_oneStarAnimationTime)
        .Field("delayBetweenStars", &RateUsStarsAnimation::_delayBetweenStars)
        .Field("easeType", &RateUsStarsAnimation::_easeType);
}

void RateUsStarsAnimation::OnEnable() {
    for (std::size_t i = 0; i < _stars.size(); ++i) {
        // The callbacks run long after this pass of the loop, so they hold their own copy of the
        // star. The scale helper captures by reference, which holds because it is called only
        // within the pass.
        const Ref<SceneObject> star = _stars[i];
        // All stars vanish at once, so the later ones stay hidden until their turn.
        star->SetLocalScale(Vector3(0));
        const auto scale = [&](Vector3 from, Vector3 to) {
            // Growing and settling take half the time each, so one whole pop lasts
            // _oneStarAnimationTime.
            return Tweens::Value(*star, from, to, _oneStarAnimationTime / 2,
                                 [star](Vector3 value) { star->SetLocalScale(value); })
                .SetEase(CurveOf(_easeType));
        };
        // The sequences run side by side and differ only in their first wait. With a delay of 0.5
        // the stars start at 0.25, 0.75 and 1.25 seconds, and with a pop of 0.5 seconds each ends
        // as the next begins.
        _running += Tweens::Sequence(*this)
                        .AppendInterval(_delayBetweenStars * (0.5f + static_cast<float>(i)))
                        .AppendCallback([this, i] {
                            // With fewer sounds than stars, the last stars pop silently.
                            if (i < _sounds.size()) Systems::Get<BrintAudioSystem>()->Play(_sounds[i]);
                        })
                        .Append(scale(_minScale, _maxScale))
                        .Append(scale(_maxScale, Vector3(1)))
                        .AsSubscription();
    }
}
