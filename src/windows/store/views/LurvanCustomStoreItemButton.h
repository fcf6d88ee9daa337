#pragma once

#include "economy/inventory/GainType.h"
#include "engine/scene/Component.h"

class AStoreItem;
class Image;
class IRewardFee;
class Text;

struct ButtonStyle {
    REFLECTED_RECORD(ButtonStyle);

    std::string tone = "green";
    std::string material = "Outline";
};

// A price, in the colour of what it is paid with. Grey while the item cannot be had.
class LurvanCustomStoreItemButton : public Component {
    REFLECTED(LurvanCustomStoreItemButton);

    void SetData(const AStoreItem& item);
    void SetData(const IRewardFee& fee);

    const ButtonStyle& GetStyle(const AStoreItem& item) const;
    const ButtonStyle& GetStyle(RewardFeeType feeType) const;
    const Ref<Text>& PriceLabel() const { return _priceLabel; }

private:
    void Show(const ButtonStyle& style, const std::string& price);

    Ref<Text> _priceLabel;
    Ref<Image> _buttonBackground;
    ButtonStyle _adButton, _researchButton, _goldButton, _defaultButton, _inactiveButton;
};
