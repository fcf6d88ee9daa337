#pragma once

#include "engine/core/rx/Event.h"
#include "engine/render/Sprite.h"
#include "engine/scene/Component.h"

class AStoreItem;
class Button;
class Image;
class InfoButton;
class LocalizedLabel;
class LurvanCustomStoreItemButton;
class StoreItemSettings;
class Text;

// Shows one store item, and reports a tap on it.
class InAppViewElementBase : public Component {
    REFLECTED(InAppViewElementBase);

    using Item = std::shared_ptr<AStoreItem>;

    // The object name of the item that it sells.
    const std::string& ConnectedItem() const { return _connectedItem; }
    virtual Item FindItem(const StoreItemSettings& store) const;

    const Item& ShownItem() const { return _item; }
    // An override calls this one too.
    virtual void SetInappData(const Item& item);
    // Brings up to date what changes with the clock.
    virtual void Tick() {}

    void TriggerPurchaseClick(Item item) { PurchaseClick(item); }

    Event<Item> PurchaseClick;

protected:
    void PurchaseOnClick(const Ref<Button>& button);

    // Cleared with every SetInappData.
    DisposableGroup _disposables;

private:
    std::string _connectedItem;
    Ref<Button> _purchaseButton;
    Item _item;
};

// A tile with a name, a picture, an amount and a price; a template names those it has. Uses that are held, stacked or
// waiting on a timer are counted in a badge.
class InAppViewElement : public InAppViewElementBase {
    REFLECTED(InAppViewElement);

    void SetInappData(const Item& item) override;
    void Tick() override;

protected:
    int NumAvailableItems() const;

    Ref<Text> _quantityLabel;
    Ref<LurvanCustomStoreItemButton> _button;
    Ref<Text> _numAvailableItems;
    Ref<SceneObject> _numAvailableItemsContent;

private:
    Ref<Text> _nameLabel;
    Ref<Image> _portrait;
    // Shown while it can be had for nothing or for a video.
    Ref<SceneObject> _claimShine;
};

class BoxInAppViewElement : public InAppViewElement {
    REFLECTED(BoxInAppViewElement);

    Item FindItem(const StoreItemSettings& store) const override;
    void SetInappData(const Item& item) override;
    void SetActiveInfoButton(bool active);

private:
    Ref<InfoButton> _infoButton;
    // It sells whichever free chest the store has: the tutorial brings its own.
    bool _isFreeBox = false;
};

class TimeWarpViewElement : public InAppViewElement {
    REFLECTED(TimeWarpViewElement);

    void SetInappData(const Item& item) override;
};

// Its badge holds the bare number. While warps are held, the button and its price change their look, so that using
// one reads differently from buying one.
class LurvanTimeWarpViewElement : public TimeWarpViewElement {
    REFLECTED(LurvanTimeWarpViewElement);

    void Tick() override;

private:
    Ref<Image> _buttonImage;
    Sprite _regularButtonSprite;
    Sprite _stackButtonSprite;
    // Text materials of content/fonts.json.
    std::string _nonStackMaterial;
    std::string _stackMaterial;
};

// The supreme pass: its price, or how long it still runs.
class SubscriptionViewElement : public InAppViewElementBase {
    REFLECTED(SubscriptionViewElement);

    Item FindItem(const StoreItemSettings& store) const override;
    void SetInappData(const Item& item) override;
    void Tick() override;

private:
    Ref<Text> _description;
    Ref<LocalizedLabel> _status;
};
