/*
 * Takes one ad unit of the mediation through loading and showing. Prepare waits for the
 * mediation's initialisation, binds the callbacks once and starts the load; from then on the
 * callbacks move the state and fill in the result of the show. A load ends in Ready or
 * PrepareFailed; a show goes from WillShow to Showing and on to Hidden and Finished, or to
 * ShowFailed. Initialize has to run first, because the ad unit id it reads is used to load, to
 * show, to ask for readiness and to filter the callbacks.
 */
#include "sdk/ads/almax/AlMaxProviderBase.h"

#include <fmt/format.h>

#include "engine/core/Engine.h"
#include "engine/core/reflection/Enum.h"
#include "sdk/ads/AdvertisementsConfigNode.h"
#include "sdk/ads/IAdvertisementsService.h"
#include "sdk/ads/almax/AlmaxInitializer.h"
#include "sdk/core/Core.h"
#include "sdk/core/config/Config.h"
#include "sdk/core/log/Log.h"

namespace Helvanta::Advertisements::AlMax {

namespace {

Mediation& TheMediation() { return Engine::Get<Mediation>(); }

}  // namespace

AdResult AlMaxProviderBase::CurrentResult() {
    // Created on demand, so a callback that arrives before the first Show, or after the result was
    // set to null, still has an object to write to.
    if (!_currentResult) _currentResult = CreateResult(_currentPlacement);
    return _currentResult;
}

// Copies the ids of all four formats; the subclass picks its own through AdUnitId().
void AlMaxProviderBase::Initialize() {
    const auto node = Core::Config().GetConfigNode<AlmaxConfigNode>();
    _videoId = node->videoId;
    _interstitialId = node->interstitialId;
    _bannerId = node->bannerId;
    _appOpenId = node->appOpenAdId;
}

// Asks the mediation and not the state, so the two can differ: after a show the state is Finished
// while the mediation may already hold another ad.
bool AlMaxProviderBase::IsReady() const { return TheMediation().IsReady(Format(), AdUnitId()); }

void AlMaxProviderBase::Prepare(const std::string& placement) {
    Log::Info(fmt::format("[{}]: prepare starting (state {})", ClassName(), Enum::Name(State())));
    // An empty placement keeps the one from the previous call.
    if (!placement.empty()) _currentPlacement = placement;
    // When an ad is already there nothing is loaded and the state stays as it was.
    if (IsReady())
        return Log::Info(
            fmt::format("{}: Prepare not starting (already in state {})", Preamble(), Enum::Name(State())));
    // Set before the call below, which runs its callback at once when the mediation is
    // initialised. Set afterwards, it could overwrite the Ready of a load that answered during the
    // call.
    SetState(AdState::Preparing);
    Log::Info(Preamble() + ": prepare starting");
    AlmaxInitializer::EnsureInitialization([self = Ref<AlMaxProviderBase>(this)] {
        // The callback may run long after Prepare returned, for instance once the player has
        // answered about consent, so the provider is tested before it is used.
        if (!self) return;
        // Prepare runs many times in a provider's life. Binding on each run would handle every
        // callback several times and report one paid impression more than once. Binding comes
        // before the load so that its answer is heard.
        if (!self->_eventBindingComplete) {
            self->BindEvents();
            self->_eventBindingComplete = true;
        }
        self->PrepareInternal();
    });
}

void AlMaxProviderBase::Show(const std::string& placement) {
    Log::Info(fmt::format("{}: {} show starting (state {})", Preamble(), "Show", Enum::Name(State())));
    if (!placement.empty()) _currentPlacement = placement;
    // The state can be other than Ready although the mediation has an ad, as after a finished
    // show; Prepare then returns at its readiness check and the show goes on.
    if (State() != AdState::Ready) Prepare(_currentPlacement);
    // Each show gets a fresh result, so the click, reward and success flags of the last one do not
    // carry over. It must exist before ShowInternal, since the callbacks write into it.
    _currentResult = CreateResult(_currentPlacement);
    // Comes before ShowInternal so that the Displayed callback moves the state on from WillShow
    // and is not overwritten by it.
    SetState(AdState::WillShow);
    ShowInternal();
}

void AlMaxProviderBase::PrepareInternal() { TheMediation().Load(Format(), AdUnitId()); }

void AlMaxProviderBase::ShowInternal() { TheMediation().Show(Format(), AdUnitId(), _currentPlacement); }

void AlMaxProviderBase::BindEvents() {
    MediationCallbacks& callbacks = TheMediation().Callbacks(Format());
    // Every unit of a format hears the same callbacks; each provider keeps to its own.
    const auto mine = [this](const std::string& adUnitId) { return adUnitId == AdUnitId(); };
    _bindings += callbacks.Loaded.Subscribe([this, mine](const std::string& id, const MediationAdInfo& info) {
        if (!mine(id)) return;
        Log::Info(Preamble() + " loaded " + ExpandAdInfo(info));
        // Stored before the state changes, so whoever reacts to Ready can already read the new
        // expected revenue.
        _expectedRevenue = info.Revenue;
        SetState(AdState::Ready);
    });
    _bindings += callbacks.LoadFailed.Subscribe([this, mine](const std::string& id, const MediationErrorInfo& error) {
        if (!mine(id)) return;
        Log::Info(Preamble() + " load failed " + ExpandErrorInfo(error));
        SetState(AdState::PrepareFailed);
    });
    _bindings += callbacks.Displayed.Subscribe([this, mine](const std::string& id, const MediationAdInfo&) {
        if (mine(id)) SetState(AdState::Showing);
    });
    _bindings += callbacks.DisplayFailed.Subscribe(
        [this, mine](const std::string& id, const MediationErrorInfo& error, const MediationAdInfo&) {
            if (!mine(id)) return;
            Log::Info(Preamble() + " display failed " + ExpandErrorInfo(error));
            SetState(AdState::ShowFailed);
        });
    _bindings += callbacks.Clicked.Subscribe([this, mine](const std::string& id, const MediationAdInfo&) {
        if (!mine(id)) return;
        CurrentResult()->WasClicked = true;
        SetState(AdState::Clicked);
    });
    _bindings += callbacks.Rewarded.Subscribe([this, mine](const std::string& id, const MediationAdInfo&) {
        if (!mine(id)) return;
        // The cast succeeds for rewarded results only; for the other formats the callback changes
        // nothing. The state is left alone, as the reward is just a mark that is read when the
        // show ends.
        if (auto* rewarded = dynamic_cast<RewardedAdResult*>(CurrentResult().get())) rewarded->WasRewarded = true;
    });
    _bindings += callbacks.Hidden.Subscribe([this, mine](const std::string& id, const MediationAdInfo&) {
        if (!mine(id)) return;
        // Success must be marked before the states below, because whoever reacts to Finished reads
        // the result. A rewarded ad that earned its reward and was then hidden ends with both
        // flags true; one closed early has WasSuccess true and WasRewarded false, which the facade
        // reports as a cancel.
        CurrentResult()->WasSuccess = true;
        SetState(AdState::Hidden);
        SetState(AdState::Finished);
    });
    _bindings += callbacks.RevenuePaid.Subscribe([this, mine](const std::string& id, const MediationAdInfo& info) {
        if (mine(id)) OnImpressionSuccessEvent(id, info);
    });
}

// The first argument is unused: the reported id comes from the ad info. Without an advertisements
// service or a subscriber the impression is dropped.
void AlMaxProviderBase::OnImpressionSuccessEvent(const std::string&, const MediationAdInfo& adInfo) const {
    const AdImpressionInfo impression{.Mediation = MediationName,
                                      .Placement = adInfo.Placement,
                                      .Revenue = adInfo.Revenue,
                                      .AdNetwork = adInfo.NetworkName,
                                      .AdFormat = adInfo.AdFormat,
                                      .AdUnitId = adInfo.AdUnitIdentifier};
    const Ref<IAdvertisementsService> service = Core::GetService<IAdvertisementsService>();
    if (service && service->AdImpression.HasSubscribers()) service->AdImpression(impression);
}

std::string AlMaxProviderBase::ExpandAdInfo(const std::optional<MediationAdInfo>& adInfo) {
    // The callbacks pass a plain info, which converts to a filled optional; the empty case serves
    // callers that have none.
    if (!adInfo) return "Null adInfo";
    return "adUnitId " + adInfo->AdUnitIdentifier + " networkName " + adInfo->NetworkName +
           fmt::format(" creativeIdentifier {} placement {} revenue {}", adInfo->CreativeIdentifier, adInfo->Placement,
                       adInfo->Revenue);
}

std::string AlMaxProviderBase::ExpandErrorInfo(const std::optional<MediationErrorInfo>& errorInfo) {
    if (!errorInfo) return "Null error info";
    return fmt::format("Code={} Message={} AdLoadFailureInfo={} MediatedNetworkErrorMessage= {} errorInfo.ToString(){}",
                       errorInfo->CodeName(), errorInfo->Message, errorInfo->AdLoadFailureInfo,
                       errorInfo->MediatedNetworkErrorMessage, errorInfo->ToString());
}

AdResult AlMaxInterstitialProvider::CreateResult(const std::string& placement) const {
    return std::make_shared<InterstitialAdResult>(placement);
}

// The Rewarded callback leaves its mark only on this result type, so another type here would turn
// every paid video into a cancel.
AdResult AlMaxRewardedProvider::CreateResult(const std::string& placement) const {
    return std::make_shared<RewardedAdResult>(placement);
}

AdResult AlMaxBannerProvider::CreateResult(const std::string& placement) const {
    return std::make_shared<BannerAdResult>(placement);
}

// Unlike the Hidden callback, this neither marks the result as a success nor moves on to Finished.
void AlMaxBannerProvider::Hide() { SetState(AdState::Hidden); }

void AlMaxBannerProvider::Destroy() { SetState(AdState::Default); }

// Code that casts an app-open result has to look for the interstitial type, as there is no
// separate one here.
AdResult AlmaxAppOpenProvider::CreateResult(const std::string& placement) const {
    return std::make_shared<InterstitialAdResult>(placement);
}

}  // namespace Helvanta::Advertisements::AlMax
