/*
 * Declares the rating popup, the data that carries its style, the mediator that applies the style
 * and handles the answer, and the component that animates the stars.
 */
#pragma once

#include "ui/binding/Mediator.h"
#include "ui/window/UIWindow.h"
#include "windows/rateus/RateUsSystem.h"

class RateUsPopup : public UIWindow {
    REFLECTED(RateUsPopup);

    void SetRateUsStyle(RateUsStyle style);

    Event<> TapRateMe;

private:
    void AddListeners() override;

    Ref<Button> _rateUsButton;
    Ref<Button> _closeButton;
    Ref<Button> _cancelButton;
    Ref<SceneObject> _safeContent;
    Ref<SceneObject> _riskyContent;
};

struct RateUsData : MediatorData {
    explicit RateUsData(RateUsStyle style) : Style(style) {}
    RateUsStyle Style;
};

class RateUsPopupMediator : public Mediator<RateUsData, RateUsPopup> {
    void AddListeners() override;
    void SetMediatorData() override { _typedView->SetRateUsStyle(_data->Style); }
    void Answer(bool accepted);
};

// Pops its stars in one after another, each with a note, whenever it is enabled.
class RateUsStarsAnimation : public Component {
    REFLECTED(RateUsStarsAnimation);

private:
    void OnEnable() override;
    // Drops the sequences still under way, so that a popup hidden midway plays no late notes and
    // the next OnEnable does not run against old tweens.
    void OnDisable() override { _running.Clear(); }

    std::vector<Ref<SceneObject>> _stars;
    std::vector<std::string> _sounds;
    // A star jumps from nothing to the minimum scale, grows to the maximum, then settles at 1
    // whatever these two hold.
    Vector3 _minScale{1};
    Vector3 _maxScale{1};
    float _oneStarAnimationTime = 0.5f;
    float _delayBetweenStars = 0.5f;
    EaseType _easeType = EaseType::easeInOutCubic;
    DisposableGroup _running;
};
