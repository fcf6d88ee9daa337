/*
 * Drives the loading screen's bar, texts and report button, and ties the title and the tips to its
 * show and hide animations. The tips start and stop as the animations begin, while the title stays
 * until the hiding has ended. Presses on the report button are thinned out before
 * ReportProblemClick is raised.
 */
#include "windows/startup/LoadingSplash.h"

#include "engine/core/Strings.h"
#include "engine/core/Time.h"
#include "engine/core/reflection/Describe.h"
#include "engine/ui/Text.h"
#include "engine/ui/controls/Button.h"
#include "engine/ui/controls/Slider.h"
#include "framework/log/BridgeLog.h"
#include "windows/startup/GameDidYouKnowTipElement.h"

namespace {
constexpr double SecondsBetweenReports = 5;
}

DESCRIBE(LoadingSplash) {
    type.Base<UIWindow>()
        .Field("reportProblemButton", &LoadingSplash::_reportProblemButton)
        .Field("progressText", &LoadingSplash::_progressText)
        .Field("progressSlider", &LoadingSplash::_progressSlider)
        .Field("stateText", &LoadingSplash::_stateText)
        .Field("versionText", &LoadingSplash::_versionText)
        .Field("didYouKnow", &LoadingSplash::_didYouKnow)
        .Field("title", &LoadingSplash::_title);
}

void LoadingSplash::SetProgress(float progress) {
    // The slider gets the same number as the text, so its range has to run to 100 as well: 42.5
    // reads as 42.50%.
    _progressSlider->SetValue(progress);
    _progressText->SetText(Strings::Format("{0:F2}%", progress));
}

void LoadingSplash::SetStateText(std::string_view localizedText) { _stateText->SetText(localizedText); }

void LoadingSplash::SetVersion(std::string_view version) {
    if (_versionText) _versionText->SetText(version);
}

void LoadingSplash::SetReportButtonVisible(bool visible) { _reportProblemButton->Node().SetActive(visible); }

void LoadingSplash::AddListeners() {
    OnClick(_reportProblemButton, [this] { OnReportPressed(); });
}

void LoadingSplash::OnShowAnimationStartHandler() {
    // Switched on before the animation starts, because the end of the last hiding may have left it
    // off.
    if (_title) _title->SetActive(true);
    UIWindow::OnShowAnimationStartHandler();
    if (_didYouKnow) _didYouKnow->ShowTip();
}

void LoadingSplash::OnHideAnimationStartHandler() {
    UIWindow::OnHideAnimationStartHandler();
    if (_didYouKnow) _didYouKnow->HideTip();
}

void LoadingSplash::OnHideAnimationEndHandler() {
    UIWindow::OnHideAnimationEndHandler();
    // Unless it was shown again meanwhile.
    if (_title && AnimationStatus() == UIAnimStatus::Hidden) _title->SetActive(false);
}

void LoadingSplash::OnReportPressed() {
    // After a press at 12 seconds, one at 15 is dropped and one at 17 counts; a dropped press
    // doesn't move the time. The very first passes because the time starts at the lowest float.
    if (Time::GameTime() - _lastEmailClickTime < SecondsBetweenReports)
        return BridgeLog::Log("loading splash less than 5f", LogMessageType::GAME_FLOW);
    _lastEmailClickTime = Time::GameTime();
    ReportProblemClick();
}
