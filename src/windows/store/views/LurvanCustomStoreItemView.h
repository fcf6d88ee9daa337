#pragma once

#include "engine/core/Math.h"
#include "rewards/BoxRarity.h"
#include "windows/store/views/InAppViewElement.h"

class IReward;
class ManagerFace;

// The view of a daily deal.
class CustomItemViewElement : public InAppViewElementBase {
    REFLECTED(CustomItemViewElement);

    void Dispose() { _disposables.Clear(); }
};

// Some cards of one manager. The ManagerFace draws the icons, the cards held and the promotion arrow.
class LurvanCustomStoreItemCardPanel : public Component {
    REFLECTED(LurvanCustomStoreItemCardPanel);

    void SetData(const AStoreItem& item);

private:
    Ref<ManagerFace> _face;
    Ref<Text> _quantityText;
    Ref<LurvanCustomStoreItemButton> _button;
};

class LurvanCustomStoreItemChestPanel : public Component {
    REFLECTED(LurvanCustomStoreItemChestPanel);

    struct BoxRarityColor {
        REFLECTED_RECORD(BoxRarityColor);

        BoxRarity rarity = BoxRarity::Wood;
        Color color;
    };

    void SetData(const AStoreItem& item);
    // A reward without a colour of its own leaves the outline as it is.
    void SetOutline(const IReward& reward);

    Ref<Button> InfoButton;

private:
    Ref<Image> _chestImage;
    Ref<Text> _chestNameText;
    Ref<LurvanCustomStoreItemButton> _button;
    Ref<Image> _chestOutline;
    std::vector<BoxRarityColor> _boxRarityColors;
};

class LurvanCustomStoreItemCurrencyPanel : public Component {
    REFLECTED(LurvanCustomStoreItemCurrencyPanel);

    void SetData(const AStoreItem& item);

private:
    // The frame and the band behind the name take the reward's own pictures, where the face has them.
    Ref<Image> _frame;
    Ref<Image> _iconImage;
    Ref<Image> _separator;
    Ref<Text> _nameText;
    Ref<Text> _quantityText;
    Ref<LurvanCustomStoreItemButton> _button;
};

// Shows a deal in whichever of its three panels suits the reward.
class LurvanCustomStoreItemView : public CustomItemViewElement {
    REFLECTED(LurvanCustomStoreItemView);

    void SetInappData(const Item& item) override;

private:
    Ref<LurvanCustomStoreItemCurrencyPanel> _currencyPanel;
    Ref<LurvanCustomStoreItemChestPanel> _chestPanel;
    Ref<LurvanCustomStoreItemCardPanel> _cardPanel;
    Ref<SceneObject> _claimShine;
    Ref<SceneObject> _soldMark;
};
