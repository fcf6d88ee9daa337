/*
 * Shows the income of a time warp, both as it is and multiplied for the video offer. The amounts
 * are for display only: the payout is worked out from the contract when the player collects.
 */
#include "windows/earnings/DoubleTimeWarpIncomeWindow.h"

#include "engine/core/reflection/Describe.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/controls/Button.h"
#include "rewards/kinds/TimeWarpReward.h"
#include "ui/localization/LocalizedLabel.h"
#include "ui/widgets/CurrencyPanel.h"

DESCRIBE(DoubleTimeWarpIncomeWindow) {
    using Self = DoubleTimeWarpIncomeWindow;
    type.Base<EarningsWindow>()
        .Field("offlineValueLabel", &Self::_offlineValueLabel)
        .Field("timeWarpIcon", &Self::_timeWarpIcon)
        .Field("offlineValueButtonLabel", &Self::_offlineValueButtonLabel)
        .Field("offlineValueDoubleButtonLabel", &Self::_offlineValueDoubleButtonLabel)
        .Field("doubleIncomeButtonLabel", &Self::_doubleIncomeButtonLabel)
        .Field("currencyPanel", &Self::_currencyPanel)
        .Field("offlineValueLabelCurrencyPrefix", &Self::_offlineValueLabelCurrencyPrefix)
        .Field("CurrencyPrefix", &Self::_currencyPrefix);
}

// If VideoMultiplier is 2, a value of 100 stands as 100 on the first two labels and as 200 on the
// third. The prefix can be left off the first label only; the two on the buttons carry it in any
// case.
void DoubleTimeWarpIncomeWindow::SetCurrencyLabel(BigValue value) {
    _offlineValueLabel->SetText((_offlineValueLabelCurrencyPrefix ? _currencyPrefix : "") + value.ToString());
    _offlineValueButtonLabel->SetText(_currencyPrefix + value.ToString());
    _offlineValueDoubleButtonLabel->SetText(_currencyPrefix + (value * VideoMultiplier).ToString());
}

void DoubleTimeWarpIncomeWindow::SetTimeWarp(const TimeWarpReward& reward) {
    _timeWarpIcon->SetSprite(reward.Portrait());
}
// Hides the button's whole node and leaves the plain amount's label alone, which has its own
// switch below.
void DoubleTimeWarpIncomeWindow::SetActiveDoubleTimeWarp(bool active) { _watchAdButton->Node().SetActive(active); }
void DoubleTimeWarpIncomeWindow::SetActiveOfflineValueButtonLabel(bool active) {
    _offlineValueButtonLabel->Node().SetActive(active);
}
// This label takes a text key, while the amounts above are written as finished text.
void DoubleTimeWarpIncomeWindow::SetIsInReview(bool isInReview) {
    _doubleIncomeButtonLabel->SetText(isInReview ? "ad_boost_watch_ad" : "watch_double");
}
