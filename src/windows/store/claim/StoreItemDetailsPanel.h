#pragma once

#include "engine/scene/Component.h"

class AStoreItem;
class Button;
class ChestContentElement;
class Image;
class LurvanCustomStoreItemButton;
class Text;

// An item at full size, before it is bought.
class StoreItemDetailsPanel : public Component {
    REFLECTED(StoreItemDetailsPanel);

    virtual void SetItem(const AStoreItem& item);

    Ref<Button> claimButton;
    Ref<Button> closeButton;

private:
    Ref<Text> _itemName;
    Ref<Image> _portrait;
    Ref<LurvanCustomStoreItemButton> _button;
};

// A chest: what it holds, and the rarer cards that it may hold.
class LurvanStoreItemDetailsChestRewardPanel : public StoreItemDetailsPanel {
    REFLECTED(LurvanStoreItemDetailsChestRewardPanel);

    void SetItem(const AStoreItem& item) override;

private:
    std::vector<Ref<ChestContentElement>> _mainElements;
    std::vector<Ref<ChestContentElement>> _subElements;
};

// Anything else: its amount, and a word on what it is good for.
class LurvanStoreItemDetailsDefaultRewardPanel : public StoreItemDetailsPanel {
    REFLECTED(LurvanStoreItemDetailsDefaultRewardPanel);

    void SetItem(const AStoreItem& item) override;

private:
    Ref<Text> _quantity;
    Ref<Text> _description;
};
