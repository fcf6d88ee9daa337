/*
 * Extends the earnings window with the time warp's picture, its amounts and the switches for the
 * video offer.
 */
#pragma once

#include "windows/earnings/EarningsWindow.h"

class CurrencyPanel;
class Image;
class Text;
class TimeWarpReward;

// What a time warp has earned.
class DoubleTimeWarpIncomeWindow : public EarningsWindow {
    REFLECTED(DoubleTimeWarpIncomeWindow);

    void SetCurrencyLabel(BigValue value);
    void SetTimeWarp(const TimeWarpReward& reward);
    void SetActiveDoubleTimeWarp(bool active);
    void SetActiveOfflineValueButtonLabel(bool active);
    void SetIsInReview(bool isInReview);
    // Empty for a template without one.
    const Ref<CurrencyPanel>& GetCurrencyPanel() const { return _currencyPanel; }

private:
    Ref<Text> _offlineValueLabel;
    Ref<Image> _timeWarpIcon;
    Ref<Text> _offlineValueButtonLabel;
    Ref<Text> _offlineValueDoubleButtonLabel;
    Ref<LocalizedLabel> _doubleIncomeButtonLabel;
    Ref<CurrencyPanel> _currencyPanel;
    // This and the prefix below are described fields, so their values here are defaults.
    bool _offlineValueLabelCurrencyPrefix = true;
    // A rich text tag for the coin picture, with a blank at its end so that the amount can follow
    // directly.
    std::string _currencyPrefix = "<sprite name=\"coin\"> ";
};
