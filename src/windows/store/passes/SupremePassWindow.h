#pragma once

#include "engine/core/Content.h"
#include "store/purchases/Subscription.h"
#include "ui/window/UIWindow.h"

class CarouselParser;
class LocalizedLabel;
class StoreCarousel;
class StoreRewardsList;
class Text;

// What the windows of the supreme pass share: its benefits, a button for each subscription on offer, and the terms.
class SupremePassWindowBase : public UIWindow {
    REFLECTED(SupremePassWindowBase);

    struct Option {
        REFLECTED_RECORD(Option);

        Ref<Button> button;
        Ref<LocalizedLabel> caption;
        Ref<LocalizedLabel> price;
    };

    void SetOffer(const SubscriptionList& subscriptions, const std::string& terms);
    // A subscriber sees the time left in place of the buttons.
    void SetActiveTime(bool isActive, std::optional<TimeSpan> timeLeft);

    // With the index of the subscription.
    Event<int> PurchaseClick;

protected:
    void AddListeners() override;
    void OnShowAnimationStartHandler() override;
    virtual void ShowBenefits();

    Asset<CarouselParser> _carouselParser;
    Ref<StoreRewardsList> _rewardsList;

private:
    std::vector<Option> _options;
    Ref<SceneObject> _optionsPanel;
    Ref<LocalizedLabel> _timeLeft;
    Ref<Text> _terms;
};

class SupremePassWindow : public SupremePassWindowBase {
    REFLECTED(SupremePassWindow);
};

class SupremePassThreeSubsWindow : public SupremePassWindowBase {
    REFLECTED(SupremePassThreeSubsWindow);
};

// The club's: a carousel of the benefits above their list.
class LurvanSupremePassWindow : public SupremePassWindow {
    REFLECTED(LurvanSupremePassWindow);

private:
    void ShowBenefits() override;
    void RemoveListeners() override;

    Ref<StoreCarousel> _carousel;
    Asset<CarouselParser> _rewardsListCarouselParser;
};
