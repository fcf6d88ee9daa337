#pragma once

#include "ui/window/UIWindow.h"

class GameDidYouKnowTipElement;
class Slider;
class Text;

// Covers the screen while the game starts or changes company: the title, a bar, a tip and, if loading stalls, a button
// that writes to support.
class LoadingSplash : public UIWindow {
    REFLECTED(LoadingSplash);

    // From 0 to 100.
    void SetProgress(float progress);
    void SetStateText(std::string_view localizedText);
    void SetVersion(std::string_view version);
    void SetReportButtonVisible(bool visible);

    // At most once in five seconds.
    Event<> ReportProblemClick;

private:
    void AddListeners() override;
    void OnShowAnimationStartHandler() override;
    void OnHideAnimationStartHandler() override;
    void OnHideAnimationEndHandler() override;
    void OnReportPressed();

    Ref<Button> _reportProblemButton;
    Ref<Text> _progressText;
    Ref<Slider> _progressSlider;
    Ref<Text> _stateText;
    // These three may be missing.
    Ref<Text> _versionText;
    Ref<GameDidYouKnowTipElement> _didYouKnow;
    // The picture, whose pulses would go on under the canvas that no longer draws: it is off while the splash is.
    Ref<SceneObject> _title;

    double _lastEmailClickTime = std::numeric_limits<float>::lowest();
};
