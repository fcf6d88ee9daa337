/*
 * Connects the purchase, attribution, remote configuration and advertising services to the three
 * trackers, which do the counting and sending. Initialization validates the config node, builds
 * the trackers from it and then subscribes to whichever of the services exist; after that, events
 * arrive by callback and are filtered or sorted before a tracker gets them. Remote values, once
 * fetched, are kept in _remoteConfig and handed to the trackers by SetConfiguration. The
 * subscriptions stay in _bindings until the service deinitializes. The foldout at the end shows
 * the trackers' histories and calls the trackers by hand.
 */
#include "sdk/businesslogic/BusinessLogicService.h"

#include <fmt/format.h>

#include "engine/core/reflection/Describe.h"
#include "sdk/ads/AdUnitController.h"
#include "sdk/ads/AdUnitControllers.h"
#include "sdk/ads/IAdUnitProvider.h"
#include "sdk/ads/IAdvertisementsService.h"
#include "sdk/core/Core.h"
#include "sdk/core/config/Config.h"
#include "sdk/core/log/Log.h"
#include "sdk/firebase/FirebaseRemoteConfigService.h"
#include "sdk/purchases/InAppPurchasesService.h"

namespace Helvanta::BusinessLogic {

DESCRIBE(BusinessLogicService) { type.Base<CoreService>(); }

// The trackers are built before anything is subscribed, because the handlers use them without a
// null check. Each service is looked up on its own, and a missing one just leaves out its part.
void BusinessLogicService::OnInitialize() {
    _configNode = Core::Config().GetConfigNode<BusinessLogicConfigNode>();
    // Has to come before the trackers: a ThresholdCalculator reads its list in its constructor, so
    // the pointer must not be null, and it stops at the first step above the revenue, so the list
    // must be sorted.
    _configNode->Validate();
    _iapRevenueTracking = std::make_unique<IapRevenueTracking>(*_configNode);
    _adImpressionTracking = std::make_unique<AdImpressionTracking>(*_configNode);
    _analyticsTracking = std::make_unique<BasicAnalyticsTracking>(*_configNode);

    const auto remote = Core::GetService<Firebase::IFirebaseRemoteConfigService>();
    if (_configNode->importFirebaseConfig && remote) {
        // The callbacks of the fetch are not held in _bindings, so Clear does not end them. They
        // keep a Ref instead and check it before they touch the service.
        Ref<BusinessLogicService> self = this;
        remote->FetchRemoteConfig(
            [self](const Firebase::RemoteParameters& values) {
                if (!self) return;
                self->_remoteConfig = values;
                self->SetConfiguration();
            },
            [self] {
                // After a failed fetch _remoteConfig is still empty, so the trackers are
                // configured with a null pointer in place of remote values.
                if (self) self->SetConfiguration();
            });
        _bindings += remote->RemoteConfigUpdated().Subscribe(
            [this](const Firebase::RemoteParameters&, const std::vector<std::string>&) { SetConfiguration(); });
    }
    if (const auto purchases = Core::GetService<Purchases::IInAppPurchasesService>()) {
        _bindings += purchases->PurchaseUpdated.Subscribe(
            [this](const Purchases::Purchase& purchase) { PurchaseUpdated(purchase); });
        _bindings += purchases->SubscriptionRenewed.Subscribe(
            [this](const Purchases::Purchase& purchase) { SubscriptionUpdated(purchase); });
    }
    if (const auto attribution = Core::GetService<Attribution::IAttributionService>()) {
        // The attribution service starts earlier and may already have its answer, which a
        // subscription made now would not hear. The present status is therefore passed on first,
        // and later answers come through the subscriptions below.
        switch (attribution->ConversionDataStatus()) {
            case Attribution::ConversionStatus::Failed:
                _analyticsTracking->ConversionDataFail("Error conversion status have status failed.");
                break;
            case Attribution::ConversionStatus::Received:
                _analyticsTracking->ConversionDataReceived(attribution->GetConversionData());
                break;
            // A status that is neither failed nor received goes out as a failure with its own
            // text; data that arrives afterwards is still passed on.
            default: _analyticsTracking->ConversionDataFail("Unexpected conversion status encountered."); break;
        }
        _bindings += attribution->ConversionDataReceived.Subscribe(
            [this](const Attribution::ConversionData& data) { _analyticsTracking->ConversionDataReceived(data); });
        _bindings += attribution->ConversionDataFailed.Subscribe(
            [this](const std::string& error) { _analyticsTracking->ConversionDataFail(error); });
    }
    BindAdvertising();
}

// Each ad format is followed through its controller. The full-screen formats go through follow,
// which ties a click to a show and the result to its end; banners have only their clicks reported.
void BusinessLogicService::BindAdvertising() {
    const auto ads = Core::GetService<Advertisements::IAdvertisementsService>();
    if (!ads) return;
    // The mediation may report impressions on any thread; the tracker moves the revenue to the main one.
    _bindings += ads->AdImpression.Subscribe([this](const Advertisements::AdImpressionInfo& info) {
        _adImpressionTracking->TrackAdImpression(
            {info.Mediation, info.AdNetwork, info.AdFormat, info.AdUnitId, info.Placement, info.Revenue});
    });
    // The provider is read at the moment of the click. Without one the click counts as an ordinary
    // one, not as cross promotion, and the log says "None".
    const auto reportClick = [this](const Ref<Advertisements::AdUnitController>& controller, const char* handler) {
        const Advertisements::ProviderPtr& provider = controller->CurrentProvider();
        _analyticsTracking->TrackAdClick(provider && Advertisements::IsCrossPromo(*provider));
        Log::Info(fmt::format("BusinessLogicService :: {} :: Current Provider Type => {}", handler,
                              provider ? provider->ClassName() : std::string("None")));
    };
    // The subscription in click is shared by three parties: WillShow fills it, Finished ends it,
    // and the last binding ends it when the service stops in the middle of a show.
    const auto follow = [this, reportClick](const Ref<Advertisements::AdUnitController>& controller,
                                            const std::string& adType, const char* willShow, const char* finished,
                                            const char* clicked) {
        if (!controller) return;
        // Fills are reported for rewarded ads only; an interstitial that becomes ready sends
        // nothing.
        if (adType == RewardedAdType)
            _bindings += controller->Ready.Subscribe([this, adType] { _analyticsTracking->TrackAdFill(adType); });
        // One click at most per show, and none after it ended.
        auto click = std::make_shared<Subscription>();
        _bindings += controller->WillShow.Subscribe([controller, click, willShow, clicked, reportClick] {
            Log::Info(fmt::format("BusinessLogicService :: {}", willShow));
            *click = controller->Clicked.Subscribe([controller, click, clicked, reportClick] {
                // Let go first, so that a second click of the same show is not heard even within this frame.
                click->Dispose();
                reportClick(controller, clicked);
            });
        });
        _bindings +=
            controller->Finished.Subscribe([this, adType, click, finished](const Advertisements::AdResult& result) {
                Log::Info(fmt::format("BusinessLogicService :: {}", finished));
                // Comes before the check of the result, so that listening for clicks ends even
                // when a show finishes without one.
                click->Dispose();
                // Without a result there is neither a success nor a placement to report, so the
                // show counts as neither displayed nor failed.
                if (!result) return;
                if (result->WasSuccess) {
                    // A display is counted when the show has ended well, not when it begins.
                    _analyticsTracking->TrackAdDisplay(adType, result->Placement);
                } else {
                    _analyticsTracking->TrackAdFail(adType, result->Placement);
                }
            });
        // click is not itself in _bindings, so this entry disposes it together with the rest when
        // they are cleared.
        _bindings += Subscription([click] { click->Dispose(); });
    };
    follow(ads->GetInterstitialController(), InterstitialAdType, "InterstitialWillShow", "InterstitialFinished",
           "InterstitialClicked");
    follow(ads->GetRewardedController(), RewardedAdType, "RewardedWillShow", "RewardedFinished", "RewardedClicked");
    // Every click on a banner counts: it shows for long and has no show to end.
    if (const Ref<Advertisements::AdUnitController> banner = ads->GetBannerController())
        _bindings += banner->Clicked.Subscribe([banner, reportClick] { reportClick(banner, "BannerClicked"); });
}

// The handlers hold a plain this, so they must be dropped here. The trackers stay, and custom
// calls made afterwards still reach them.
void BusinessLogicService::OnDeinitialize() { _bindings.Clear(); }

// Passes the node and the remote values together, since a tracker may need both to choose its
// settings. The pointer reaches into _remoteConfig and is null as long as no fetch has succeeded.
void BusinessLogicService::SetConfiguration() {
    const RemoteValues* remote = _remoteConfig ? &*_remoteConfig : nullptr;
    _iapRevenueTracking->SetConfiguration(*_configNode, remote);
    _adImpressionTracking->SetConfiguration(*_configNode, remote);
    _analyticsTracking->SetConfiguration(*_configNode, remote);
}

void BusinessLogicService::TrackCustomAdImpression(const AdImpressionInfo& adImpressionInfo) {
    // The trackers exist only once OnInitialize has run; an impression reported earlier is
    // dropped, not queued.
    if (_adImpressionTracking) _adImpressionTracking->TrackAdImpression(adImpressionInfo);
}

void BusinessLogicService::TrackCustomPurchase(double revenue, const std::string& currency,
                                               const std::string& contentId) {
    if (_iapRevenueTracking) _iapRevenueTracking->TrackCustomPurchase(revenue, currency, contentId);
}

// New purchases of products only: a subscription's revenue is counted at each of its renewals.
void BusinessLogicService::PurchaseUpdated(const Purchases::Purchase& purchase) {
    // A restored purchase was paid for before, and one in another state has not brought its money
    // in; counting either would raise the lifetime revenue wrongly.
    if (purchase.restored || purchase.state != Purchases::PurchaseState::Succeeded ||
        purchase.productType == Purchases::ProductType::Subscription)
        return;
    Log::Info(fmt::format("BusinessLogicService :: PurchaseUpdated :: PurchaseUpdated {}, BaseCost => {}",
                          purchase.productId, purchase.baseCost.value_or("")));
    _iapRevenueTracking->TrackPurchase(purchase.baseCost.value_or(""));
}

// Renewals, whatever their restored mark.
void BusinessLogicService::SubscriptionUpdated(const Purchases::Purchase& purchase) {
    // The counterpart of the filter in PurchaseUpdated: the product type decides which of the two
    // methods counts a purchase, so none is counted by both.
    if (purchase.state != Purchases::PurchaseState::Succeeded ||
        purchase.productType != Purchases::ProductType::Subscription)
        return;
    Log::Info(fmt::format("BusinessLogicService :: SubscriptionUpdated :: SubscriptionUpdated {}, BaseCost => {}",
                          purchase.productId, purchase.baseCost.value_or("")));
    _iapRevenueTracking->TrackPurchase(purchase.baseCost.value_or(""));
}

// The section stays empty until the service is initialized, because the trackers used here do not
// exist before that.
void BusinessLogicFoldout::FillContent(TesterGUI::IElementFactory& factory) {
    const Ref<BusinessLogicService> service = Core::GetService<BusinessLogicService>();
    if (!service || !service->IsInitialized()) return;
    service->AdImpressions()->History().GetVisualElement(factory);
    service->Analytics()->History().GetVisualElement(factory);
    service->Purchases()->History().GetVisualElement(factory);
    // A button can outlive the service it was made for, so each handler holds a Ref and checks it
    // when pressed.
    factory.AddButton("Track Dummy Ad Fill", [service] {
        if (service) service->Analytics()->TrackAdFill("dummy_ad");
    });
    factory.AddButton("Track Dummy Ad Display", [service] {
        if (service) service->Analytics()->TrackAdDisplay("dummy_ad", "dummy_placement");
    });
    factory.AddButton("Track Dummy Ad Fail", [service] {
        if (service) service->Analytics()->TrackAdFail("dummy_ad", "dummy_placement");
    });
    factory.AddButton("Track Ad Impression", [service] {
        if (!service) return;
        // The amount is 0.1f widened to double, exactly the value that the step 0.1f has when it
        // is compared. The double 0.1 would lie just below that step.
        service->AdImpressions()->TrackAdImpression(CustomAdImpressionInfo(Attribution::AdRevenueMediation::Custom,
                                                                           "TesterGUI", static_cast<double>(0.1f),
                                                                           "TesterGUI", "TesterGUI", "TesterGUI"));
    });
    const std::unique_ptr<TesterGUI::IElementFactory> additional = factory.GetSubFactory("Additional Data");
    // GetAdditionalData is static, so the values can be shown without asking for an
    // AttributionLogicService.
    for (const auto& [key, value] : AttributionLogicService::GetAdditionalData())
        additional->AddCopiableValue(key, value);
}

}  // namespace Helvanta::BusinessLogic
