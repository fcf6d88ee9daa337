#pragma once

#include "engine/scene/Component.h"
#include "framework/values/BigValue.h"

class Text;

// The three currencies, as plain numbers.
class CurrencyPanel : public Component {
    REFLECTED(CurrencyPanel);

    void SetSoftCurrency(BigValue value);
    void SetResearchCurrency(int value);
    void SetHardCurrency(int value);
    // Shows the player's own for as long as the group holds.
    void FollowPlayer(DisposableGroup& disposables);

private:
    Ref<Text> _softLabel;
    Ref<Text> _researchLabel;
    Ref<Text> _hardLabel;
};
