/*
 * Fades a layer's backdrop through the alpha of one canvas group. The settings handed over
 * beforehand decide colour, picture and times; Show and Hide advance the status and both end in
 * FadeTo, which holds the one running tween, so a new fade replaces the old.
 */
#include "ui/window/LayerOverlay.h"

#include "engine/core/reflection/Describe.h"
#include "engine/core/tween/Tween.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "ui/window/UIWindowContainer.h"

DESCRIBE(LayerOverlay) {
    type.Base<Component>()
        .Field("_canvasGroup", &LayerOverlay::_canvasGroup)
        .Field("_blurImage", &LayerOverlay::_blurImage)
        .Field("_colorImage", &LayerOverlay::_colorImage)
        .Field("mainBlurSprite", &LayerOverlay::_mainBlurSprite)
        .Field("mainColor", &LayerOverlay::_mainColor)
        .Field("dynamicBlurId", &LayerOverlay::_dynamicBlurId)
        .Field("dynamicColorId", &LayerOverlay::_dynamicColorId);
}

// The plain colour sits on _blurImage; the blurred picture and its tint are on _colorImage.
void LayerOverlay::SetColor(Color fadeColor) { _blurImage->SetColor(fadeColor); }

// A call while the backdrop is Shown still refreshes colour and picture, so changed settings take
// effect without a fade.
void LayerOverlay::Show() {
    SetColor(_settings.FadeColor());
    ChoosePicture();
    if (_animationStatus == UIAnimStatus::Shown) return;
    _animationStatus = UIAnimStatus::Showing;
    _blurImage->SetEnabled(true);
    FadeTo(1, _settings.ShowAnimTime, [this] { _animationStatus = UIAnimStatus::Shown; });
}

// When the status is Hidden already, hideEndAction is not called. Unasigned passes, so a first
// Hide does set the alpha and switch the image off.
void LayerOverlay::Hide(bool animate, std::function<void()> hideEndAction) {
    if (_animationStatus == UIAnimStatus::Hidden) return;
    _animationStatus = UIAnimStatus::Hiding;
    FadeTo(0, animate ? _settings.HideAnimTime : 0, [this, hideEndAction = std::move(hideEndAction)] {
        _animationStatus = UIAnimStatus::Hidden;
        _blurImage->SetEnabled(false);
        if (hideEndAction) hideEndAction();
    });
}

void LayerOverlay::ChoosePicture() {
    const bool blurred = _settings.OverlayMode == OverlayMode::blur;
    _colorImage->Node().SetActive(blurred);
    if (!blurred) return;
    const UIWindowContainer& scheme = UIWindowContainer::Current();
    _colorImage->SetSprite(scheme.GetSprite(_dynamicBlurId).value_or(_mainBlurSprite));
    _colorImage->SetColor(scheme.GetColor(_dynamicColorId).value_or(_mainColor));
}

void LayerOverlay::FadeTo(float alpha, float seconds, std::function<void()> ended) {
    // The old tween goes first, also before an instant change, or it would go on writing the same
    // alpha.
    _animDisposable.Dispose();
    if (seconds <= 0) {
        _canvasGroup->SetAlpha(alpha);
        return ended();
    }
    _animDisposable = Tweens::Value(*this, _canvasGroup->Alpha(), alpha, seconds,
                                    [this](float value) { _canvasGroup->SetAlpha(value); })
                          .SetEase(Ease::Linear)
                          .OnComplete(std::move(ended))
                          .AsSubscription();
}
