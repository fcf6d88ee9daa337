/*
 * Starts the SDK's plug-ins and then answers the game's questions about the store, consent,
 * updates, reviews and mail. StartPluginManager is the way in: the first caller runs the
 * initialization, and a caller that overlaps it waits for _ready. HandlePluginManagerReadyEvent
 * then makes the store and the device information, subscribes to the redeem-code events and tells
 * the listeners. Until it has run, Store() and DeviceInfo() give null and InitializeInApps throws.
 * SDK services are looked up at each use and tested for null, so a missing one leads to a fallback
 * or to nothing being done.
 */
#include "backend/plugins/ZyvikPluginManagerImplementation.h"

#include <fmt/format.h>

#include "ads/VideoAdFactory.h"
#include "backend/plugins/ZyvikDeviceInfo.h"
#include "backend/plugins/ZyvikNativeUtils.h"
#include "backend/plugins/redeem/PMRewardForCode.h"
#include "engine/core/Strings.h"
#include "engine/core/Time.h"
#include "framework/log/BridgeLog.h"
#include "framework/systems/Systems.h"
#include "platform/ExternalLinks.h"
#include "save/SaveSystem.h"
#include "sdk/core/Core.h"
#include "sdk/core/info/ApplicationMetadataService.h"
#include "sdk/core/info/SystemLocaleProvider.h"
#include "sdk/core/services/IPluginsService.h"
#include "sdk/firebase/FirebaseRemoteConfigService.h"
#include "sdk/privacy/Consent.h"
#include "store/purchases/EditorStoreFacade.h"
#include "ui/localization/Localize.h"
#include "windows/dialogs/PageOpener.h"

namespace Monetization {

namespace {

using Helvanta::Privacy::ConsentType;
using Helvanta::Privacy::IConsentService;

// fmt::runtime moves the check of the format from compile time to the call, so a text with two {}
// would throw here. Started at 10.0 and logged at 12.5, "PM init time {}" gets 2.5.
void LogLoadingTime(std::string_view format, double startedAt) {
    BridgeLog::Log(fmt::format(fmt::runtime(format), Time::RealTime() - startedAt), LogMessageType::LOADING_TIMES);
}

Ref<IConsentService> Consent() { return Core::GetService<IConsentService>(); }

std::string StoreLink(const std::string& appId) { return "market://details?id=" + appId; }

}  // namespace

ZyvikPluginManagerImplementation::~ZyvikPluginManagerImplementation() = default;

Task<> ZyvikPluginManagerImplementation::StartPluginManager() {
    _startedAt = Time::RealTime();
    BridgeLog::Log("Pm Init", LogMessageType::GAME_FLOW);
    if (_ready) {
        LogLoadingTime("PM init time {}", _startedAt);
        co_return;
    }
    const Ref<Helvanta::IPluginsService> plugins = Core::Plugins();
    if (_initializationStarted) {
        // Another start is under way; it does the ready handling, a frame before this one ends.
        if (plugins && !plugins->IsInitialized()) co_await NextValue(plugins->Initialized);
        // Initialized can fire before the first start has resumed and handled it, so the wait is
        // for _ready, which is set only once the store exists.
        co_await WaitUntil([this] { return _ready; });
        co_await NextFrame();
        LogLoadingTime("Core.Plugins init time {}", _startedAt);
        co_return;
    }
    _initializationStarted = true;
    // A build without native plug-ins has nothing to wait for.
    if (!plugins || plugins->IsInitialized()) {
        LogLoadingTime("Core.Plugins init time {}", _startedAt);
        HandlePluginManagerReadyEvent();
        co_return;
    }
    // The wait is created before Initialize() is called and awaited after it; asking for the next
    // value only afterwards could miss an event raised during the call.
    const Task<> initialized = NextValue(plugins->Initialized);
    plugins->Initialize();
    co_await initialized;
    LogLoadingTime("Core.Plugins init time {}", _startedAt);
    BridgeLog::Log("Core.Plugins Init - Done", LogMessageType::GAME_FLOW);
    HandlePluginManagerReadyEvent();
    // Only the start that awaited the initialization itself gets here, after the ready handling;
    // the early returns above skip it.
    VideoAdFactory::CreateAd();
}

// The order matters to those who wait: the store exists before _ready turns true, and the ready
// event comes last, so its listeners find the store, the device information and the redeem
// subscriptions in place.
void ZyvikPluginManagerImplementation::HandlePluginManagerReadyEvent() {
    _initializationStarted = false;
    _store = std::make_shared<EditorStoreFacade>();
    _ready = true;
    _deviceInfo = std::make_unique<ZyvikDeviceInfo>();
    _disposables += PMRewardForCode::RedeemedEvent().Subscribe(
        [this](const CodeRedemption& redemption) { GrantRewardForCodeSuccess(redemption); });
    _disposables += PMRewardForCode::FailToGetRewardEvent().Subscribe(
        [this](const std::string& message) { GrantRewardForCodeFailed(message); });
    PluginManagerReadyEvent();
}

std::optional<std::string> ZyvikPluginManagerImplementation::GetParameter(const std::string& key) const {
    const Ref<Helvanta::Firebase::IFirebaseRemoteConfigService> remote =
        Core::GetService<Helvanta::Firebase::IFirebaseRemoteConfigService>();
    // A missing service and an absent key give the same result, an optional that holds an empty
    // text; std::nullopt is never returned here.
    if (!remote) return std::string();
    const auto& parameters = remote->RemoteConfig();
    const auto found = parameters.find(key);
    return found == parameters.end() ? std::string() : found->second;
}

std::string ZyvikPluginManagerImplementation::GetCountryByIp() const {
    return Helvanta::SystemLocaleProvider::RegionCode();
}

Task<> ZyvikPluginManagerImplementation::AwaitConsentIfRequired() {
    if (const Ref<IConsentService> consent = Consent()) co_await consent->AskForConsentAsync(ConsentType::All);
    // Runs with or without a consent service, so the caller goes on a frame later even when
    // nothing was asked.
    co_await NextFrame();
}

Task<> ZyvikPluginManagerImplementation::AwaitChangeConsents() {
    const Ref<IConsentService> consent = Consent();
    if (!consent) co_return;
    co_await consent->OpenConsentManagementAsync();
    // The service is looked up again because the management screen may have been open for long;
    // the question then follows on the choices made there.
    if (const Ref<IConsentService> again = Consent()) co_await again->AskForConsentAsync(ConsentType::All);
}

void ZyvikPluginManagerImplementation::OpenPrivacyPolicy() {
    // Forget() lets the screen run on its own: the caller gets control back without learning when
    // it closes.
    if (const Ref<IConsentService> consent = Consent()) consent->OpenConsentManagementAsync().Forget();
}

void ZyvikPluginManagerImplementation::OpenTermsOfService() { OpenPrivacyPolicy(); }

Task<> ZyvikPluginManagerImplementation::InitializeInApps(std::vector<Ref<IInApp>> inApps,
                                                          std::vector<Ref<ISubscription>> subscriptions) {
    // This is a plain function and no coroutine, so the exception leaves the call itself and is
    // not carried by the returned task.
    if (!_store) throw std::logic_error("The plug-ins have not been started");
    return _store->InitializeInApps(std::move(inApps), std::move(subscriptions));
}

// isForced is written on every path. With an older app, "forced" gives true and isForced true,
// "optional" gives true and isForced false, and any other policy, the empty one included, gives
// false. The newest version never requires an update. Upper-casing makes the policy's letter case
// irrelevant.
bool ZyvikPluginManagerImplementation::RequireUpdate(bool& isForced) const {
    const std::string policy = Strings::ToUpper(GetParameter("UPDATE_POLICY").value_or(""));
    const bool newest = ZyvikNativeUtils::DoIHaveNewestVersion();
    isForced = !newest && policy == "FORCED";
    return isForced || (!newest && policy == "OPTIONAL");
}

void ZyvikPluginManagerImplementation::ShowAppInAppStore() {
    const Ref<Helvanta::IApplicationMetadataService> metadata =
        Core::GetService<Helvanta::IApplicationMetadataService>();
    DisplayAppReviewPage(metadata ? metadata->StoreApplicationIdentifier() : std::string());
}

void ZyvikPluginManagerImplementation::DisplayAppReviewPage(const std::string& appId) {
    OpenPageForThePlayer(StoreLink(appId));
}

bool ZyvikPluginManagerImplementation::IsInReviewMode() const { return ZyvikNativeUtils::IsInReview(); }
bool ZyvikPluginManagerImplementation::IsStoreInReviewMode() const { return ZyvikNativeUtils::IsInReview(); }

bool ZyvikPluginManagerImplementation::CanShowRateUsPopup() const {
    if (ZyvikNativeUtils::IsInReview()) {
        BridgeLog::LogWarning("Can't show rate us, review mode is on.");
        return false;
    }
    int accepted = 0;
    // The default of 0 means that the player was never sent to rate; RequestReview stores 1, after
    // which the popup stays away.
    Systems::Get<SaveSystem>()->LoadInt(PrefsKeysEnum::RateUsAccepted, accepted, 0);
    return accepted == 0;
}

void ZyvikPluginManagerImplementation::RequestReview() {
    // Records that the player agreed to rate, before the store page opens; whether a review was
    // written is not known here.
    Systems::Get<SaveSystem>()->SaveInt(PrefsKeysEnum::RateUsAccepted, PrefsTypeEnum::RateUs, 1);
    ShowAppInAppStore();
}

void ZyvikPluginManagerImplementation::ShowMailComposer(const std::string& toAddress, const std::string& subject,
                                                        const std::string& text) {
    // With plug-ins present the native composer takes the mail; without them the same three texts
    // go into a mail link.
    if (const Ref<Helvanta::IPluginsService> plugins = Core::Plugins())
        return plugins->Social().Mail().ShowComposer(toAddress, subject, text, false);
    ExternalLinks::Open(ExternalLinks::MailLink(toAddress, subject, text));
}

void ZyvikPluginManagerImplementation::OpenRedeemCodePopup() {
    // This has to come first: the two calls after it do nothing until the redeem client exists.
    // The texts are looked up at each opening, so the prompt takes what Localize gives at that
    // moment.
    PMRewardForCode::InitIfDoesntExist();
    PMRewardForCode::SetTextRewardForCode(Localize::Text("redeem_code_title"), Localize::Text("redeem_code_message"),
                                          Localize::Text("redeem_code_error_title"),
                                          Localize::Text("redeem_code_error_message"), Localize::Text("ok"),
                                          Localize::Text("cancel"));
    PMRewardForCode::GetRewardForCode(ZyvikNativeUtils::GetTarnwelId());
}

void ZyvikPluginManagerImplementation::Dispose() {
    _initializationStarted = false;
    // The redeem listeners capture this, so they are dropped here to keep later answers from
    // reaching a disposed manager.
    _disposables.Dispose();
    _store.reset();
}

}  // namespace Monetization
