/*
 * Fills the labels of an earnings window and turns its two buttons into one event that carries a
 * multiplier: 1 for the plain button, VideoMultiplier for the ad button. The paying is left to
 * whoever subscribes to CollectClickAction.
 */
#include "windows/earnings/EarningsWindow.h"

#include "engine/core/reflection/Describe.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/controls/Button.h"
#include "framework/extensions/TimeSpanExtensions.h"
#include "ui/localization/LocalizedLabel.h"

DESCRIBE(EarningsWindow) {
    type.Base<UIWindow>()
        .Field("collectButton", &EarningsWindow::_collectButton)
        .Field("watchAdButton", &EarningsWindow::_watchAdButton)
        .Field("timeLabel", &EarningsWindow::_timeLabel);
}

void EarningsWindow::SetTimeLabel(TimeSpan time) {
    _timeLabel->SetText({{"TIME", TimeSpanExtensions::FormatTimeSpanForDisplay(time, true)}});
}
Rect EarningsWindow::GetResourceBounds() const { return _collectButton->GetRectTransform().ScreenRect(); }

void EarningsWindow::AddListeners() {
    OnClick(_collectButton, [this] { CollectClickAction(1); });
    // The click is only a request: no video has played when subscribers receive the 2.
    OnClick(_watchAdButton, [this] { CollectClickAction(VideoMultiplier); });
}
