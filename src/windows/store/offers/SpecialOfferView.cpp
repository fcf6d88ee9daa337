/*
 * Shows a special offer with its price, discount, countdown and the rewards it is made of.
 * SetInappData hands the item to the base class, and from then on Offer() reads it back as an
 * offer, both for the texts and for Tick, which refreshes the countdown. The reward's contents
 * become a list of element views, one for each part. The derived view adds a separate mark for the
 * end of ads.
 */
#include "windows/store/offers/SpecialOfferView.h"

#include "engine/core/reflection/Describe.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "framework/events/EventsManager.h"
#include "framework/extensions/TimeSpanExtensions.h"
#include "framework/systems/Systems.h"
#include "rewards/Reward.h"
#include "store/StoreEvents.h"
#include "store/offers/SpecialOfferInApp.h"
#include "store/offers/SpecialOfferSystem.h"
#include "ui/localization/LocalizedLabel.h"
#include "ui/rewards/RewardCaptions.h"
#include "ui/tooltips/InfoButton.h"

DESCRIBE(SpecialOfferElementView) {
    type.Base<Component>()
        .Field("icon", &SpecialOfferElementView::_icon)
        .Field("label", &SpecialOfferElementView::_label)
        .Field("infoButton", &SpecialOfferElementView::_infoButton);
}

DESCRIBE(LurvanSpecialOfferElementView) {
    type.Base<SpecialOfferElementView>()
        .Field("quantityText", &LurvanSpecialOfferElementView::_quantityText)
        .Field("chestIcon", &LurvanSpecialOfferElementView::_chestIcon);
}

DESCRIBE(SpecialOfferView) {
    type.Base<InAppViewElementBase>()
        .Field("percentOffLabel", &SpecialOfferView::_percentOffLabel)
        .Field("backgroundImage", &SpecialOfferView::_backgroundImage)
        .Field("nameLabel", &SpecialOfferView::_nameLabel)
        .Field("priceLabel", &SpecialOfferView::_priceLabel)
        .Field("timer", &SpecialOfferView::_timer)
        .Field("timeLeftLabel", &SpecialOfferView::_timeLeftLabel)
        .Field("contentParent", &SpecialOfferView::_contentParent)
        .Field("elementTemplate", &SpecialOfferView::_elementTemplate);
}

DESCRIBE(LurvanSpecialOfferView) {
    type.Base<SpecialOfferView>().Field("noAdsView", &LurvanSpecialOfferView::_noAdsView);
}

void LurvanSpecialOfferElementView::SetReward(const std::shared_ptr<IRewardDisplayData>& reward) {
    // An element may be given another reward later, so the listener from the previous call is
    // dropped first; otherwise the scroll listeners would pile up.
    _disposables.Clear();
    const bool hasContents = dynamic_cast<IRewardWithContent*>(reward.get()) != nullptr;
    _infoButton->Node().SetActive(hasContents);
    if (hasContents) _infoButton->SetRewardData(reward);
    // The two icons exclude each other: a reward with contents uses the chest icon and gets an
    // info button, and any other reward uses the plain icon without one.
    _icon->Node().SetActive(!hasContents);
    _chestIcon->Node().SetActive(hasContents);
    (hasContents ? _chestIcon : _icon)->SetSprite(reward->TryGetSpecificIcon(IconType::Medium));

    _label->SetText(RewardCaptions::Kind(*reward));
    _quantityText->SetText(reward->HasQuantity() ? reward->Quantity() : "");
    // Scrolling the store closes the tooltip. The lambda holds a bare `this`, so the subscription
    // must end before the element does; Dispose ends it.
    _disposables += EventsManager::AddListener<StoreScrolledGameEvent>([this] { _infoButton->HideTooltip(); });
}

InAppViewElementBase::Item SpecialOfferView::FindItem(const StoreItemSettings&) const {
    const auto offers = Systems::Get<SpecialOfferSystem>()->AvailableOffers();
    // A null item means that no offer is running. The store settings play no part in the choice.
    return offers.empty() ? nullptr : offers.front();
}

const SpecialOfferInAppBase& SpecialOfferView::Offer() const {
    // Needs a shown item of the offer type: a reference cast throws std::bad_cast for any other
    // type.
    return dynamic_cast<const SpecialOfferInAppBase&>(*ShownItem());
}

void SpecialOfferView::SetInappData(const Item& item) {
    // Must come before the lines below, because Offer() and Tick() work on the shown item and not
    // on the argument.
    InAppViewElementBase::SetInappData(item);
    _percentOffLabel->SetText({{"PERCENT", fmt::format("{}%", Offer().percentOff)}});
    _nameLabel->SetText(item->Name());
    _priceLabel->SetText(item->FormattedPrice());
    _backgroundImage->SetSprite(item->StorePortrait());
    Tick();

    const auto bundle = std::dynamic_pointer_cast<IRewardWithContent>(item->GetReward());
    RewardDisplayList parts = bundle ? bundle->Content(0) : RewardDisplayList();
    // Null parts go before the emptiness check and the binding, since SetReward dereferences its
    // reward. A bundle with nothing but null parts thus hides the whole content area.
    std::erase(parts, nullptr);
    _contentParent->SetActive(!parts.empty());
    _elements.SetModeElements(parts, _elementTemplate, _contentParent,
                              [](const auto& part, SpecialOfferElementView& element) { element.SetReward(part); });
    _elements.SortElementsByData(parts);
}

void SpecialOfferView::Tick() {
    const std::optional<TimeSpan> left = Offer().TimeLeft();
    // An offer without a time limit has no value here and shows no timer.
    _timer->SetActive(left.has_value());
    if (left) _timeLeftLabel->SetText(TimeSpanExtensions::FormatTimeSpanForDisplay(*left));
}

void LurvanSpecialOfferView::SetInappData(const Item& item) {
    SpecialOfferView::SetInappData(item);
    if (_noAdsView) _noAdsView->SetActive(Offer().showNoAds);
}
