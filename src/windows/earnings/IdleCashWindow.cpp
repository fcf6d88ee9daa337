/*
 * Writes the texts of the idle cash window: the rank line, the ad button's caption and one amount
 * that appears on three labels. The Lurvan variant lets the base write all three and then replaces
 * one of them.
 */
#include "windows/earnings/IdleCashWindow.h"

#include "engine/core/reflection/Describe.h"
#include "engine/ui/Text.h"
#include "ui/localization/LocalizedLabel.h"
#include "ui/window/CurrencyIcon.h"

DESCRIBE(IdleCashWindow) {
    type.Base<EarningsWindow>()
        .Field("rankLabel", &IdleCashWindow::_rankLabel)
        .Field("watchAdLabel", &IdleCashWindow::_watchAdLabel)
        .Field("offlineValueLabel", &IdleCashWindow::_offlineValueLabel)
        .Field("offlineValueLabelButton", &IdleCashWindow::_offlineValueLabelButton)
        .Field("offlineValueLabelDoubledButton", &IdleCashWindow::_offlineValueLabelDoubledButton);
}

DESCRIBE(LurvanIdleCashWindow) { type.Base<IdleCashWindow>(); }

void IdleCashWindow::SetRank(int rank, std::string_view key) {
    _rankLabel->SetText(key, {{"LVL", std::to_string(rank)}});
}
void IdleCashWindow::SetAdLabelText(std::string_view locKey) { _watchAdLabel->SetText(locKey); }

void IdleCashWindow::SetCurrencyLabel(BigValue value) {
    _offlineValueLabel->SetText(CurrencyIcon::COIN + value.ToString());
    _offlineValueLabelButton->SetText(CurrencyIcon::COIN + value.ToString());
    // Uses the same VideoMultiplier that the click sends: a value of 500 reads 500 on the two
    // labels above and 1000 here.
    _offlineValueLabelDoubledButton->SetText(CurrencyIcon::COIN + (value * VideoMultiplier).ToString());
}

void LurvanIdleCashWindow::SetCurrencyLabel(BigValue value) {
    IdleCashWindow::SetCurrencyLabel(value);
    // Has to follow the base call, which writes this label with the coin icon. The other two
    // labels keep theirs.
    _offlineValueLabel->SetText(value.ToString());
}
