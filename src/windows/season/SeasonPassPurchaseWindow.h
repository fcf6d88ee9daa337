#pragma once

#include <functional>

#include "engine/core/Content.h"
#include "ui/binding/Mediator.h"
#include "ui/localization/TextReplacements.h"
#include "ui/window/UIWindow.h"
#include "windows/season/SeasonPassPurchaseWindowData.h"

class CanvasGroup;
class CarouselParser;
class Image;
class LocalizedLabel;
class RectTransform;
class StoreCarousel;
class StoreRewardsList;
class Text;

// Sells the season's premium pass: its price, the time left, and what it brings as a carousel or as a list.
// The older template has neither, and no switch between them.
class SeasonPassPurchaseWindow : public UIWindow {
    REFLECTED(SeasonPassPurchaseWindow);

    enum class PanelType { Carousel = 0, RewardsList = 1 };

    void SetTimeLeft(std::function<std::string()> getFormattedTime);
    void SetPrice(const std::string& formattedPrice);
    void OpenPanel(PanelType panelType, bool instant);
    void TriggerPurchase() { PurchaseClick(); }

    Event<> PurchaseClick;

protected:
    void AddListeners() override;
    void RemoveListeners() override;
    void OnShowAnimationStartHandler() override;

private:
    static constexpr float SwitchSeconds = 0.5f;

    Ref<Button> _purchaseButton;
    Ref<Text> _priceLabel;
    Ref<LocalizedLabel> _remainingTimeLabel;
    TextReplacements _timeLocalizationDict;
    Asset<CarouselParser> _carouselParser, _rewardsListParser;
    Ref<StoreCarousel> _carousel;
    Ref<StoreRewardsList> _rewardsList;
    Ref<Image> _bannerImage;
    Ref<Button> _carouselPanelButton, _rewardsListPanelButton;
    Ref<CanvasGroup> _carouselPanel, _rewardsListPanel;
    Ref<RectTransform> _extrasPanel;
    float _extrasPanelYCarousel = 0;
    float _extrasPanelYRewards = 0;
    Subscription _timeLeftTimer;
};

class SeasonPassPurchaseWindowMediator : public Mediator<SeasonPassPurchaseWindowData, SeasonPassPurchaseWindow> {
    void AddListeners() override;
    void SetMediatorData() override;

    // A purchase that fails or is cancelled leaves the window open and changes nothing.
    void Purchase();
};
