/*
 * Shows the premium pass's offer and starts its purchase. The mediator hands the view a price and
 * a function for the time left, which the view calls on a repeating timer until its listeners are
 * removed. Rewards are loaded as the show animation starts, and two panels, carousel and list, are
 * swapped by fading. A buy click goes out as an event, and the mediator has the pass carry out the
 * purchase, closing the window from the callback.
 */
#include "windows/season/SeasonPassPurchaseWindow.h"

#include "engine/core/reflection/Describe.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/WidgetTweens.h"
#include "engine/ui/controls/Button.h"
#include "events/season/PremiumPassInApp.h"
#include "events/season/SeasonPassSettings.h"
#include "events/season/SeasonPassSystem.h"
#include "framework/systems/Systems.h"
#include "ui/localization/LocalizedLabel.h"
#include "ui/window/WindowCommands.h"
#include "windows/store/passes/CarouselParser.h"
#include "windows/store/passes/StoreCarousel.h"

DESCRIBE(SeasonPassPurchaseWindow) {
    type.Base<UIWindow>()
        .Field("purchaseButton", &SeasonPassPurchaseWindow::_purchaseButton)
        .Field("priceLabel", &SeasonPassPurchaseWindow::_priceLabel)
        .Field("remainingTimeLabel", &SeasonPassPurchaseWindow::_remainingTimeLabel)
        .Field("carouselParser", &SeasonPassPurchaseWindow::_carouselParser)
        .Field("rewardsListParser", &SeasonPassPurchaseWindow::_rewardsListParser)
        .Field("carousel", &SeasonPassPurchaseWindow::_carousel)
        .Field("rewardsList", &SeasonPassPurchaseWindow::_rewardsList)
        .Field("bannerImage", &SeasonPassPurchaseWindow::_bannerImage)
        .Field("carouselPanelButton", &SeasonPassPurchaseWindow::_carouselPanelButton)
        .Field("rewardsListPanelButton", &SeasonPassPurchaseWindow::_rewardsListPanelButton)
        .Field("carouselPanel", &SeasonPassPurchaseWindow::_carouselPanel)
        .Field("rewardsListPanel", &SeasonPassPurchaseWindow::_rewardsListPanel)
        .Field("extrasPanel", &SeasonPassPurchaseWindow::_extrasPanel)
        .Field("extrasPanelYCarousel", &SeasonPassPurchaseWindow::_extrasPanelYCarousel)
        .Field("extrasPanelYRewards", &SeasonPassPurchaseWindow::_extrasPanelYRewards);
}

void SeasonPassPurchaseWindow::AddListeners() {
    CloseOnClick(BackButton());
    OnClick(_purchaseButton, [this] { TriggerPurchase(); });
    OnClick(_carouselPanelButton, [this] { OpenPanel(PanelType::Carousel, false); });
    OnClick(_rewardsListPanelButton, [this] { OpenPanel(PanelType::RewardsList, false); });
    // Needs both the parser and the carousel; RemoveListeners stops it again.
    if (_carouselParser && _carousel) _carousel->StartCarousel();
}

// Filled before the window is seen, so that it does not come up empty.
void SeasonPassPurchaseWindow::OnShowAnimationStartHandler() {
    UIWindow::OnShowAnimationStartHandler();
    if (_carouselParser) {
        if (_carousel) _carousel->SetContent(_carouselParser->GetCarouselRewards());
        // Instant, so the window opens on the carousel without a visible switch. Without a parser
        // no panel is chosen here and the template's own layout stays.
        OpenPanel(PanelType::Carousel, true);
    }
    if (_rewardsListParser && _rewardsList) _rewardsList->SetContent(_rewardsListParser->GetCarouselRewards());
    const Ref<SeasonPassSystem> seasons = Systems::Find<SeasonPassSystem>();
    if (_bannerImage && seasons && seasons->CurrentInstance()) {
        _bannerImage->SetSprite(SeasonPassSystem::Settings()
                                    .RewardsSets()
                                    .GetCurrentRewardSet(seasons->CurrentInstance()->Id())
                                    .purchaseWindowBanner);
    }
}

void SeasonPassPurchaseWindow::RemoveListeners() {
    // The timer's callback holds a bare pointer to this window, so it has to end with the
    // listeners.
    _timeLeftTimer.Dispose();
    if (_carousel) _carousel->StopCarousel();
}

// Takes a function rather than a string so that every tick can ask for the current time. An empty
// function gives a blank time.
void SeasonPassPurchaseWindow::SetTimeLeft(std::function<std::string()> getFormattedTime) {
    const auto refresh = [this, getFormattedTime] {
        _timeLocalizationDict["TIME"] = getFormattedTime ? getFormattedTime() : "";
        _remainingTimeLabel->SetText(_timeLocalizationDict);
    };
    // Fills the label at once instead of leaving it to the timer.
    refresh();
    _timeLeftTimer = Observables::Interval(1).Subscribe(refresh);
}

void SeasonPassPurchaseWindow::SetPrice(const std::string& formattedPrice) { _priceLabel->SetText(formattedPrice); }

// Both panels stay active and differ in alpha and input. Switching to the list without instant
// takes 0.5 seconds: the carousel fades to 0, the list to 1, the extras move to their rewards
// height, and of the two switch buttons only the carousel's remains.
void SeasonPassPurchaseWindow::OpenPanel(PanelType panelType, bool instant) {
    const float seconds = instant ? 0 : SwitchSeconds;
    const bool carousel = panelType == PanelType::Carousel;
    const auto fade = [seconds](const Ref<CanvasGroup>& panel, bool shown) {
        if (!panel) return;
        const float alpha = shown ? 1.0f : 0.0f;
        if (seconds <= 0)
            panel->SetAlpha(alpha);
        else
            ObjectTweens::Fade(*panel, alpha, seconds);
        // Input changes hands at once, not at the end of the fade, so the panel on its way out no
        // longer takes clicks.
        panel->SetBlocksRaycasts(shown);
        panel->SetInteractable(shown);
    };
    fade(_carouselPanel, carousel);
    fade(_rewardsListPanel, !carousel);
    if (_extrasPanel) {
        // Only the height differs between the panels; x is kept from the current position.
        const Vector2 to{_extrasPanel->AnchoredPosition().x, carousel ? _extrasPanelYCarousel : _extrasPanelYRewards};
        if (seconds <= 0)
            _extrasPanel->SetAnchoredPosition(to);
        else
            ObjectTweens::MoveAnchored(*_extrasPanel, to, seconds);
    }
    if (_carouselPanelButton) _carouselPanelButton->Node().SetActive(!carousel);
    if (_rewardsListPanelButton) _rewardsListPanelButton->Node().SetActive(carousel);
}

void SeasonPassPurchaseWindowMediator::SetMediatorData() {
    _typedView->SetTimeLeft(_data->RemainingTime);
    // A missing pass leaves the price blank.
    _typedView->SetPrice(_data->PremiumPass ? _data->PremiumPass->FormattedPrice() : "");
}

void SeasonPassPurchaseWindowMediator::AddListeners() {
    CloseWindowOnRequest();
    _disposables += _typedView->PurchaseClick.Subscribe([this] { Purchase(); });
}

void SeasonPassPurchaseWindowMediator::Purchase() {
    // The data holds the pass as a plain InApp, so it is cast to the type whose Purchase is called
    // here. No data, no pass or another type all give null, and the click does nothing.
    const auto pass = _data ? std::dynamic_pointer_cast<PremiumPassInApp>(_data->PremiumPass) : nullptr;
    if (!pass) return;
    // The pass pays, grants and saves; the window may be gone by the time the store answers.
    pass->Purchase([window = Ref<SceneObject>(&_typedView->Node())] {
        if (window) CloseWindowCommand(*window).Execute();
    });
}
