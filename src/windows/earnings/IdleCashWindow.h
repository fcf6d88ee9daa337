#pragma once

#include "windows/earnings/EarningsWindow.h"

class Text;

// Greets the player with what the club earned while they were away.
class IdleCashWindow : public EarningsWindow {
    REFLECTED(IdleCashWindow);

    // With the text of that key, which takes the rank.
    void SetRank(int rank, std::string_view key);
    void SetAdLabelText(std::string_view locKey);
    virtual void SetCurrencyLabel(BigValue value);

protected:
    Ref<Text> _offlineValueLabel;

private:
    Ref<LocalizedLabel> _rankLabel;
    Ref<LocalizedLabel> _watchAdLabel;
    Ref<Text> _offlineValueLabelButton;
    Ref<Text> _offlineValueLabelDoubledButton;
};

// Its template has a picture of cash beside the amount, so the amount goes without the inline one.
class LurvanIdleCashWindow : public IdleCashWindow {
    REFLECTED(LurvanIdleCashWindow);

    void SetCurrencyLabel(BigValue value) override;
};
