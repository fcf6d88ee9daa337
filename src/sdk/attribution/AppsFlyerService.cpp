/*
 * Drives the AppsFlyer plug-in as an attribution provider: OnInitialize wires the callbacks and
 * sets up the SDK, and StartAttributionProvider starts it, at most once per process, when the
 * consent check passes. The plug-in's callbacks raise events in the shared Process record, to
 * which a service instance subscribes until OnDeinitialize. Parsed conversion data lives there too
 * and outlasts the instance. Events, purchases and ad revenue go straight to the plug-in. Calls
 * that read the config node, such as starting or tracking a purchase, have to come after
 * OnInitialize.
 */
#include "sdk/attribution/AppsFlyerService.h"

#include <fmt/format.h>

#include "engine/core/Engine.h"
#include "engine/core/NumberFormat.h"
#include "engine/core/reflection/Describe.h"
#include "engine/core/rx/Event.h"
#include "platform/analytics/AppsFlyerPlugin.h"
#include "sdk/core/Core.h"
#include "sdk/core/config/Config.h"
#include "sdk/core/info/ApplicationMetadataService.h"
#include "sdk/core/log/Log.h"
#include "sdk/firebase/FirebaseMessaging.h"
#include "sdk/firebase/FirebaseService.h"
#include "sdk/privacy/Consent.h"

namespace Helvanta::Attribution::AppsFlyer {

// The quoted names are independent of the C++ members: renaming a member leaves the described name
// alone, while editing a string changes the name that reflection knows the field by.
DESCRIBE(AppsFlyerConfigNode) {
    using Node = AppsFlyerConfigNode;
    type.Base<ConfigNode>()
        .Field("devKey", &Node::devKey)
        .Field("startAutomatically", &Node::startAutomatically)
        .Field("startRequiresCustomUserId", &Node::startRequiresCustomUserId)
        .Field("usePurchaseConnector", &Node::usePurchaseConnector)
        .Field("userInviteAttribution", &Node::userInviteAttribution)
        .Field("oneLinkId", &Node::oneLinkId)
        .Field("debugMode", &Node::debugMode)
        .Field("purchaseConnectorSandbox", &Node::purchaseConnectorSandbox)
        .Field("storeVariant", &Node::storeVariant);
}

DESCRIBE(AppsFlyerService) { type.Base<CoreService>(); }

namespace {

// What lives for the whole process, whichever instance of the service runs.
struct Process {
    // Written only by a successful parse, so it keeps the last good result; hasConversionData
    // tells an empty result from none at all.
    ConversionData conversionData;
    bool hasConversionData = false;
    // Guards the start across service instances: nothing here sets it back to false, so a second
    // instance does not start the SDK again.
    bool started = false;
    // The plug-in's callbacks arrive here, and each instance of the service listens while it runs.
    Event<std::string> conversionDataSuccess;
    Event<std::string> conversionDataFail;
};

Process& TheProcess() { return Engine::Get<Process>(); }
AppsFlyerPlugin& Plugin() { return Engine::Get<AppsFlyerPlugin>(); }

}  // namespace

// The link ID matters only with user invites on; with the switch off, even an empty ID is valid.
// The length is counted in bytes, so "Ab12" passes and "Ab123" is refused.
bool AppsFlyerConfigNode::IsValid() const {
    if (!userInviteAttribution) return true;
    if (oneLinkId.empty()) {
        Log::Warning("AppsFlyerConfigNode :: IsValid :: one link ID is empty.");
        return false;
    }
    if (oneLinkId.size() != 4) {
        Log::Warning(
            "AppsFlyerConfigNode :: IsValid :: one link ID didn't contain the correct format, and should have 4 "
            "characters.");
        return false;
    }
    return true;
}

void AppsFlyerService::OnInitialize() {
    _config = Core::Config().GetConfigNode<AppsFlyerConfigNode>();
    const Ref<IApplicationMetadataService> metadata = Core::GetService<IApplicationMetadataService>();
    // Subscribes before InitSdk, so that a result delivered during that call already finds a
    // listener.
    _listening += TheProcess().conversionDataSuccess.Subscribe(
        [this](const std::string& text) { OnConversionDataSuccess(text); });
    _listening +=
        TheProcess().conversionDataFail.Subscribe([this](const std::string& error) { OnConversionDataFail(error); });
    // The callbacks capture nothing and look Process up on each call, since the plug-in may hold
    // them longer than this instance lives. Without a metadata service the store identifier is
    // empty.
    Plugin().InitSdk(
        _config->devKey, metadata ? metadata->StoreApplicationIdentifier() : std::string(),
        [](const std::string& text) { TheProcess().conversionDataSuccess(text); },
        [](const std::string& error) { TheProcess().conversionDataFail(error); });
    Plugin().SetIsDebug(_config->debugMode);
    Plugin().EnableTcfDataCollection(true);
    // These branches only log; whatever they find, initialization goes on to the start below.
    if (!_config->usePurchaseConnector) {
        Log::Warning(
            "AppsFlyerService :: InitAppsFlyerPurchaseConnector :: Purchase Connector will not be initialized, "
            "because Purchase Connector is turned off in Config Node.");
    } else if (!AppsFlyerPlugin::HasBillingLibrary()) {
        Log::Info(
            "AppsFlyerService :: InitAppsFlyerPurchaseConnector :: BillingClientStateListener Not Exist, tracking "
            "In App Purchases will not be possible.");
    }
    // With startRequiresCustomUserId set, the automatic start is left to SetCustomUserId.
    if (_config->startAutomatically && !_config->startRequiresCustomUserId) StartAttributionProvider();
}

// Process outlives this instance, and the conversion and consent callbacks capture this, so a
// subscription left in place could call into a destroyed object.
void AppsFlyerService::OnDeinitialize() {
    _listening.Dispose();
    _consentChanged.Dispose();
    _uninstallToken.Dispose();
}

// Without a consent service nothing holds the start back. With one, the player must have been
// asked and the advertising identifier status must be known. Only Unknown blocks: any other status
// passes, Unavailable with a warning.
bool AppsFlyerService::HasRequiredConsents() const {
    const Ref<Privacy::IConsentService> consent = Core::GetService<Privacy::IConsentService>();
    if (!consent) return true;
    if (!consent->DidAskForConsent(Privacy::ConsentType::All)) return false;
    const std::vector<Privacy::Consent> consents = consent->GetConsents(Privacy::ConsentType::AdvertisingIdentifier);
    // An empty list counts as Unknown and so blocks the start; with several entries, the first one
    // decides.
    const Privacy::ConsentStatus status = consents.empty() ? Privacy::ConsentStatus::Unknown : consents.front().Status;
    if (status == Privacy::ConsentStatus::Unknown) return false;
    if (status == Privacy::ConsentStatus::Unavailable)
        Log::Warning(
            "AppsFlyerService :: HasRequiredConsents :: Advertising ID Consent Status Unavailable. Check "
            "Consent Service configuration AppsFlyer required Advertising Id consent for proper working.");
    return true;
}

// Without the consents it waits for a change and calls itself again, so a caller need not retry.
// The customer ID and the invite link are handed over ahead of StartSdk, so they are in place when
// the SDK starts.
void AppsFlyerService::StartAttributionProvider() {
    if (TheProcess().started) return;
    if (!HasRequiredConsents()) {
        // Testing _consentChanged keeps it to one subscription, however often a start is tried
        // while consent is open.
        if (const Ref<Privacy::IConsentService> consent = Core::GetService<Privacy::IConsentService>();
            consent && !_consentChanged)
            _consentChanged = consent->ConsentChanged.Subscribe([this](Privacy::ConsentType) {
                // A change that still leaves a consent open keeps the subscription, so the next
                // change is checked too.
                if (!HasRequiredConsents()) return;
                _consentChanged.Dispose();
                StartAttributionProvider();
            });
        return;
    }
    Log::Info("AppsFlyerService :: StartAttributionProvider");
    TheProcess().started = true;
    // The Firebase instance ID serves as customer ID only if no custom one was given and none is
    // demanded; without the flag it would overwrite an ID set earlier.
    if (!_hasCustomUserId && !_config->startRequiresCustomUserId)
        if (const Ref<Firebase::IFirebaseService> firebase = Core::GetService<Firebase::IFirebaseService>())
            if (const auto& id = firebase->AppInstanceId(); id && !id->empty()) Plugin().SetCustomerUserId(*id);
    _started = true;
    if (_config->userInviteAttribution && !_config->oneLinkId.empty()) {
        Log::Info(fmt::format("AppsFlyerService :: SetUserInviteAttribution :: {}", _config->oneLinkId));
        Plugin().SetAppInviteOneLinkId(_config->oneLinkId);
    }
    Plugin().StartSdk();
    // Uninstalls are told apart by the push token, which may come only later.
    if (const Ref<Firebase::IFirebaseMessagingService> messaging =
            Core::GetService<Firebase::IFirebaseMessagingService>()) {
        // A token already at hand is sent at once; otherwise each TokenReceived passes one on
        // until OnDeinitialize disposes the subscription.
        if (const std::optional<std::string>& token = messaging->PushToken(); token && !token->empty())
            Plugin().UpdateServerUninstallToken(*token);
        else
            _uninstallToken = messaging->TokenReceived.Subscribe(
                [](const std::string& received) { Plugin().UpdateServerUninstallToken(received); });
    }
    // Raised last, so listeners find IsAttributionProviderStarted true and StartSdk already
    // called.
    AttributionProviderStarted();
}

// The null check on _config allows a call before OnInitialize: the ID still reaches the plug-in,
// and the flag is remembered for the later start.
void AppsFlyerService::SetCustomUserId(const std::string& customUserId) {
    _hasCustomUserId = true;
    Plugin().SetCustomerUserId(customUserId);
    if (_config && _config->startAutomatically && _config->startRequiresCustomUserId) StartAttributionProvider();
}

std::string AppsFlyerService::UniqueDeviceId() const { return Plugin().GetAppsFlyerId(); }

// The reference is to the process-wide map, which is empty until a first parse succeeds and is
// overwritten by later ones.
const ConversionData& AppsFlyerService::GetConversionData() const { return TheProcess().conversionData; }

void AppsFlyerService::SendEvent(const std::string& eventName, const EventParameters& parameters) {
    // The plug-in takes calls from any thread; the journal records them on the main one.
    Plugin().SendEvent(eventName, parameters);
}

// With the connector on, ios, google_play, steam and invalid return without an event, while
// amazon, samsung, huawei and xiaomi send af_purchase. With it off, each store variant sends. The
// quantity is fixed at 1.
void AppsFlyerService::TrackPurchase(double revenue, const std::string& currency, const std::string& contentId) {
    // Where the purchase connector reports purchases itself, nothing is sent by hand.
    const bool connectorReports = _config->usePurchaseConnector &&
                                  (_config->storeVariant == Store::ios ||
                                   (_config->storeVariant != Store::amazon && _config->storeVariant != Store::samsung &&
                                    _config->storeVariant != Store::huawei && _config->storeVariant != Store::xiaomi));
    if (connectorReports) return;
    SendEvent("af_purchase", {{"af_currency", currency},
                              {"af_revenue", NumberFormat::Format(revenue)},
                              {"af_quantity", "1"},
                              {"af_content_id", contentId}});
}

// LevelPlay goes out under the IronSource name. Other, or a value outside the enum, ends in the
// default branch and is dropped with a warning.
void AppsFlyerService::LogAdRevenue(const std::string& monetizationNetwork, AdRevenueMediation mediation,
                                    double revenue, const std::string& revenueCurrency,
                                    const EventParameters& revenueParameters) {
    AppsFlyerPlugin::MediationNetwork network{};
    switch (mediation) {
        case AdRevenueMediation::LevelPlay: network = AppsFlyerPlugin::MediationNetwork::IronSource; break;
        case AdRevenueMediation::AppLovinMax: network = AppsFlyerPlugin::MediationNetwork::ApplovinMax; break;
        case AdRevenueMediation::Custom: network = AppsFlyerPlugin::MediationNetwork::Custom; break;
        case AdRevenueMediation::Direct: network = AppsFlyerPlugin::MediationNetwork::DirectMonetization; break;
        default:
            Log::Warning(
                "AppsFlyerService :: LogAdRevenue :: AppsFlyer will not log ad revenue for mediation type other.");
            return;
    }
    // The plug-in takes the currency before the amount, the reverse of this method's parameters.
    Plugin().LogAdRevenue(monetizationNetwork, network, revenueCurrency, revenue, revenueParameters);
}

void AppsFlyerService::SetAdditionalData(const EventParameters& additionalData) {
    // An empty map never reaches the plug-in, so passing one does not clear what was set before.
    if (additionalData.empty())
        return Log::Warning("AppsFlyerService :: SetAdditionalData :: Additional data is empty.");
    Plugin().SetAdditionalData(additionalData);
}

void AppsFlyerService::OnConversionDataSuccess(const std::string& text) {
    Log::Info(fmt::format("AppsFlyerService :: OnConversionDataSuccess :: conversionData={}", text));
    try {
        // If the parser throws, the assignment does not happen and the earlier data stays as it
        // was; the flag is set only after it.
        TheProcess().conversionData = AppsFlyerPlugin::CallbackStringToDictionary(text);
        TheProcess().hasConversionData = true;
    } catch (const std::exception& error) {
        Log::Warning(
            fmt::format("AppsFlyerService :: OnConversionDataSuccess :: Exception while parsing conversion "
                        "data={}",
                        error.what()));
        // Bad text fails the conversion only if nothing was parsed before. When a good first
        // result is followed by a malformed second, control runs on, the status becomes Received
        // and listeners get the first result again.
        if (!TheProcess().hasConversionData) {
            _status = ConversionStatus::Failed;
            ConversionDataFailed(std::string(error.what()));
            return;
        }
    }
    _status = ConversionStatus::Received;
    ConversionDataReceived(TheProcess().conversionData);
}

void AppsFlyerService::OnConversionDataFail(const std::string& error) {
    Log::Info(fmt::format("AppsFlyerService :: OnConversionDataFail :: error={}", error));
    // Only the status changes: data parsed earlier is still returned by GetConversionData.
    _status = ConversionStatus::Failed;
    ConversionDataFailed(error);
}

}  // namespace Helvanta::Attribution::AppsFlyer
