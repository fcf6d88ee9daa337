#pragma once

#include "engine/scene/Template.h"
#include "ui/widgets/ModelBindedList.h"
#include "windows/store/views/InAppViewElement.h"

class IRewardDisplayData;
class SpecialOfferInAppBase;

// One part of an offer.
class SpecialOfferElementView : public Component {
    REFLECTED(SpecialOfferElementView);

    virtual void SetReward(const std::shared_ptr<IRewardDisplayData>& reward) = 0;
    void Dispose() { _disposables.Clear(); }

protected:
    Ref<Image> _icon;
    Ref<Text> _label;
    Ref<InfoButton> _infoButton;
    DisposableGroup _disposables;
};

class LurvanSpecialOfferElementView : public SpecialOfferElementView {
    REFLECTED(LurvanSpecialOfferElementView);

    void SetReward(const std::shared_ptr<IRewardDisplayData>& reward) override;

private:
    Ref<Text> _quantityText;
    Ref<Image> _chestIcon;
};

// An offer with its parts, its discount and its countdown. In the store it shows the newest that runs.
class SpecialOfferView : public InAppViewElementBase {
    REFLECTED(SpecialOfferView);

    Item FindItem(const StoreItemSettings& store) const override;
    // The item must be an offer.
    void SetInappData(const Item& item) override;
    void Tick() override;

protected:
    const SpecialOfferInAppBase& Offer() const;

private:
    Ref<LocalizedLabel> _percentOffLabel;
    Ref<Image> _backgroundImage;
    Ref<Text> _nameLabel;
    Ref<Text> _priceLabel;
    Ref<SceneObject> _timer;
    Ref<Text> _timeLeftLabel;
    Ref<SceneObject> _contentParent;
    Template<SpecialOfferElementView> _elementTemplate;
    ModelBindedList<std::shared_ptr<IRewardDisplayData>, SpecialOfferElementView> _elements;
};

// The end of ads has a place of its own, apart from the parts.
class LurvanSpecialOfferView : public SpecialOfferView {
    REFLECTED(LurvanSpecialOfferView);

    void SetInappData(const Item& item) override;

private:
    Ref<SceneObject> _noAdsView;
};
