#pragma once

#include "engine/render/Sprite.h"
#include "engine/scene/Component.h"
#include "ui/window/OverlaySetting.h"
#include "ui/window/UILayerEnum.h"

class CanvasGroup;
class Image;

// The backdrop behind a layer's windows: a plain colour, with a tinted, blurred picture over it in blur mode.
// A fade that interrupts another starts from the alpha reached.
class LayerOverlay : public Component {
    REFLECTED(LayerOverlay);

    void SetSettings(const OverlaySetting& settings) { _settings = settings; }
    void SetColor(Color fadeColor);
    UIAnimStatus AnimationStatus() const { return _animationStatus; }

    void Show();
    void Hide(bool animate, std::function<void()> hideEndAction = {});
    void SetRawHide() { Hide(false); }

private:
    void ChoosePicture();
    void FadeTo(float alpha, float seconds, std::function<void()> ended);

    Ref<CanvasGroup> _canvasGroup;
    Ref<Image> _blurImage;
    Ref<Image> _colorImage;
    Sprite _mainBlurSprite;
    Color _mainColor;
    // Where an event company's scheme has those two.
    int _dynamicBlurId = 0;
    int _dynamicColorId = 0;

    OverlaySetting _settings;
    UIAnimStatus _animationStatus = UIAnimStatus::Unasigned;
    Subscription _animDisposable;
};
