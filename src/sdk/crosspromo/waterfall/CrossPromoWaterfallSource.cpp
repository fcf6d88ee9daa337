/*
 * Asks the cross-promotion service which ads to show and hands the converted replies to the ad
 * controllers. Initialize waits for a usable advertising-identifier consent, then one query
 * fetches the queues of the ad units and a separate one fetches the list of more games. A queue
 * reply is parsed, split by ad unit, turned into waterfall entries and given to the controller of
 * each unit. Named queues can also be kept on disk, to fill from when no reply comes. Requests run
 * as forgotten tasks, so their failures are caught and logged inside them, and Deinitialize may
 * come before a reply does.
 */
#include "sdk/crosspromo/waterfall/CrossPromoWaterfallSource.h"

#include <fstream>
#include <sstream>

#include "engine/app/Screen.h"
#include "engine/core/Engine.h"
#include "engine/core/reflection/Describe.h"
#include "engine/net/ServiceAddress.h"
#include "platform/Device.h"
#include "sdk/core/Core.h"
#include "sdk/core/config/Config.h"
#include "sdk/core/info/ApplicationMetadataService.h"
#include "sdk/core/info/SystemLocaleProvider.h"
#include "sdk/core/log/Log.h"
#include "sdk/core/system/ApplicationPaths.h"
#include "sdk/crosspromo/CrossPromoService.h"
#include "sdk/crosspromo/NetworkHandler.h"
#include "sdk/privacy/AdvertisingIdService.h"

namespace Helvanta::CrossPromo::WaterfallSource {

namespace Utils = CrossPromoWaterfallSourceUtils;
using Privacy::ConsentStatus;

// The strings are the names by which the settings are known to the reflection code, so renaming a
// member need not change its string, while changing a string changes the setting's name.
DESCRIBE(CrossPromoWaterfallSourceConfigNode) {
    using N = CrossPromoWaterfallSourceConfigNode;
    type.Base<ConfigNode>()
        .Field("useProductionServer", &N::useProductionServer)
        .Field("customServerUrl", &N::customServerUrl)
        .Field("productionServerUrl", &N::productionServerUrl)
        .Field("queryForBanners", &N::queryForBanners)
        .Field("queryForEmbeddedSquare", &N::queryForEmbeddedSquare)
        .Field("queryForInterstitials", &N::queryForInterstitials)
        .Field("queryForRewarded", &N::queryForRewarded)
        .Field("queryForMoreGames", &N::queryForMoreGames)
        .Field("queryForInteractiveIcons", &N::queryForInteractiveIcons)
        .Field("useDifferentAppIdInEditor", &N::useDifferentAppIdInEditor)
        .Field("applicationIdentifier", &N::applicationIdentifier)
        .Field("editorIdfa", &N::editorIdfa)
        .Field("bannerHtmlContainer", &N::bannerHtmlContainer)
        .Field("emulateTargetStore", &N::emulateTargetStore)
        .Field("emulatedTargetStore", &N::emulatedTargetStore);
}

DESCRIBE(CrossPromoWaterfallSource) {}

namespace {

const std::string Prefix(CrossPromoWaterfallSource::LogPrefix);

// Settings may hold a placeholder for the service's base address, which is filled in here. Callers
// take an empty result to mean that the game runs without its service.
std::string Expand(const std::string& setting) { return Engine::Get<ServiceAddress>().Expand(setting); }

CrossPromoScreenResolution ScreenResolution() { return {Screen::Width(), Screen::Height()}; }

// Reads the readable system name from the release file; a line PRETTY_NAME="Some Linux 1" gives
// Some Linux 1. Without the file or the line the answer is plain "Linux".
std::string OperatingSystem() {
    std::ifstream release("/etc/os-release");
    for (std::string line; std::getline(release, line);)
        if (line.starts_with("PRETTY_NAME=")) {
            // 12 is the length of "PRETTY_NAME=".
            std::string name = line.substr(12);
            std::erase(name, '"');
            return name;
        }
    return "Linux";
}

Ref<CrossPromoService> Service() { return Core::GetService<CrossPromoService>(); }

// Written beside and moved over the old one, so that a kill never leaves half a reply on the disk.
void WriteAtomically(const std::filesystem::path& file, const std::string& text) {
    // The error is not looked at here: if the folder is missing, the stream below fails to open
    // and that is logged.
    std::error_code error;
    std::filesystem::create_directories(file.parent_path(), error);
    // It lies in the same folder as the target, because a rename can replace a file in one step
    // only within one file system.
    const std::filesystem::path fresh = file.string() + ".new";
    {
        std::ofstream stream(fresh, std::ios::binary | std::ios::trunc);
        stream << text;
        stream.flush();
        // Checked after the flush, so that errors from buffered writes count too. On failure the
        // old reply stays as it was.
        if (!stream) {
            Log::WarningFormat("{0} Could not keep the reply in {1}.", Prefix, file.string());
            return;
        }
    }
    // The stream went out of scope above, so the new file is closed before it is moved.
    std::filesystem::rename(fresh, file, error);
    if (error) Log::WarningFormat("{0} Could not keep the reply in {1}: {2}.", Prefix, file.string(), error.message());
}

}  // namespace

// The production flag wins over a custom address, and an empty custom address falls back to
// production with a warning. The result may still be empty, which the query code treats as being
// offline.
std::string CrossPromoWaterfallSourceConfigNode::ServiceUrl() const {
    if (useProductionServer) return Expand(productionServerUrl);
    if (!customServerUrl.empty()) return Expand(customServerUrl);
    Log::Warning("Custom server url is empty. Will use production server url instead.");
    return Expand(productionServerUrl);
}

// Gives the address of the page that wraps a banner creative. When the service's base address is
// unknown, the host that served the creative stands in for it.
std::string CrossPromoWaterfallSourceConfigNode::BannerHtmlContainer(const std::string& creativeUrl) const {
    std::string container = Expand(bannerHtmlContainer);
    const std::string_view placeholder = ServiceAddress::BaseUrlPlaceholder;
    // The fallback is for a setting that begins with the placeholder and expanded to nothing; any
    // other result, even an empty one, is returned as it is.
    if (!container.empty() || !bannerHtmlContainer.starts_with(placeholder)) return container;
    const std::size_t scheme = creativeUrl.find("://");
    // Skips the three characters of "://" to find the first slash after the host. With an https
    // address the scheme mark is at 5, so the search starts at 8.
    const std::size_t path = scheme == std::string::npos ? std::string::npos : creativeUrl.find('/', scheme + 3);
    // No scheme, or no slash after the host, means that no host can be cut out, and the result
    // stays empty.
    if (path == std::string::npos) return container;
    // Joins the creative's scheme and host to what follows the placeholder: a creative at host H
    // under /a/b.png and a setting of placeholder plus /c.html give /c.html on H.
    return creativeUrl.substr(0, path) + bannerHtmlContainer.substr(placeholder.size());
}

// These names go into the query as they stand. More games is absent because it has a query of its
// own, so a node with only that unit on gives an empty list.
std::vector<std::string> CrossPromoWaterfallSourceConfigNode::GetSupportedAdUnits() const {
    std::vector<std::string> units;
    if (queryForBanners) units.emplace_back("banner");
    if (queryForEmbeddedSquare) units.emplace_back("embedded");
    if (queryForRewarded) units.emplace_back("rewarded");
    if (queryForInterstitials) units.emplace_back("interstitial");
    if (queryForInteractiveIcons) units.emplace_back("interactiveIcons");
    return units;
}

// Shared by all sources in the process and keyed by queue name. An entry without a value means
// that the last attempt brought no reply.
std::map<std::string, std::optional<std::string>>& CrossPromoWaterfallSource::CachedResponses() {
    static std::map<std::string, std::optional<std::string>> responses;
    return responses;
}

// The queue name becomes part of the file name, as in cross-promo-default-cached-response.json, so
// it has to be usable there.
std::filesystem::path CrossPromoWaterfallSource::CacheFile(const std::string& queueName) {
    return Engine::Get<ApplicationPaths>().PersistentDataPath() /
           ("cross-promo-" + queueName + "-cached-response.json");
}

// Sets up the state first and then acts on the present consent, which may start a query before
// this returns. The lookup, the node and the app id must therefore be in place before the consent
// is processed.
void CrossPromoWaterfallSource::Initialize(ControllerLookup getAdController) {
    // A new object on every call: a more-games controller attached before this has to be attached
    // again.
    _moreGamesWaterfallSource = std::make_shared<MoreGamesWaterfallSource>();
    _getAdController = std::move(getAdController);
    _configNode = Core::Config().GetConfigNode<CrossPromoWaterfallSourceConfigNode>();
    const Ref<IApplicationMetadataService> metadata = Core::GetService<IApplicationMetadataService>();
    _appId = metadata ? metadata->StoreApplicationIdentifier() : std::string();
    // The store identifier comes first and the configured one is the fallback. If both are empty,
    // QueryServiceForAds gives up.
    if (_appId.empty()) _appId = _configNode ? _configNode->applicationIdentifier : std::string();
    _idfv.clear();
    // Makes the first status count even when it equals the one remembered from before, so a second
    // Initialize asks for ads again.
    _isFirstConsentCallback = true;

    const Ref<Privacy::IConsentService> consent = Core::GetService<Privacy::IConsentService>();
    const Ref<AdvertisingId::IAdvertisingIdService> advertisingId =
        Core::GetService<AdvertisingId::IAdvertisingIdService>();
    if (!consent || !advertisingId) {
        Log::WarningFormat(
            "{0} Consent Service implementation is not available in project. App might be liable for "
            "using IDFA w/o consent.",
            Prefix);
        GetIdfaAndRequestAds().Forget();
        return;
    }
    advertisingId->GetAdvertisingIdInfoAsync().Forget();
    // No consent record reads as Unknown, which makes the ads wait. The lambda holds the consent
    // service itself, as the subscription below goes on calling it after this method returns.
    const auto statusOf = [consent] {
        const std::vector<Privacy::Consent> consents =
            consent->GetConsents(Privacy::ConsentType::AdvertisingIdentifier);
        return consents.empty() ? ConsentStatus::Unknown : consents.front().Status;
    };
    // The present status is handled by hand, because the subscription reports only later changes.
    ProcessConsentStatus(statusOf());
    _consentChanged = consent->ConsentChanged.Subscribe([this, statusOf](Privacy::ConsentType type) {
        if (type == Privacy::ConsentType::AdvertisingIdentifier) ProcessConsentStatus(statusOf());
    });
}

// Dropping the node is what stops later work: the consent, query and reply steps each check for
// it. Replacing the subscription ends the consent callbacks.
void CrossPromoWaterfallSource::Deinitialize() {
    _getAdController = nullptr;
    _configNode.reset();
    _consentChanged = {};
}

// Decides whether ads may be asked for. Granted fetches the identifier first, Unknown waits for a
// later change, and the rest ask without an identifier.
void CrossPromoWaterfallSource::ProcessConsentStatus(ConsentStatus status) {
    // A repeated notice must not start a second query: Granted after Granted stops here, Granted
    // after Unknown goes on.
    if (status == _lastConsentStatus && !_isFirstConsentCallback) {
        Log::InfoFormat("{0} consent status not actually changed", Prefix);
        return;
    }
    // Comes before the status is remembered, so a status that arrives without a node does not
    // count as handled.
    if (!_configNode) return;
    _isFirstConsentCallback = false;
    _lastConsentStatus = status;
    Log::InfoFormat("{0} Processing consent status change, new status is {1}.", Prefix, Enum::Name(status));
    switch (status) {
        case ConsentStatus::Granted: GetIdfaAndRequestAds().Forget(); return;
        case ConsentStatus::Unknown:
            Log::InfoFormat(
                "{0} Ads will not be initialized yet. Waiting for advertising identifier consent "
                "resolution...",
                Prefix);
            return;
        case ConsentStatus::Unavailable:
            Log::WarningFormat(
                "{0} Advertising identifier consent is unavailable. Ads will be initialized without "
                "advertising identifier.",
                Prefix);
            [[fallthrough]];
        // Reached by Unavailable and by each status not named above. Ads are still requested, with
        // the zero identifier in place of a real one, and it also overwrites one fetched under an
        // earlier consent.
        default:
            _idfa = std::string(ZeroIdfa);
            // The id that tracking addresses carry goes too.
            if (const Ref<CrossPromoService> service = Service())
                service->SetCachedAdvertisingId(std::string(CrossPromoService::ZeroAdvertisingId));
            QueryServiceForAds();
    }
}

// The identifier has to be there before the query is built, since GetQuery copies it. Without the
// cross-promotion service the query goes out with the value already held.
Task<> CrossPromoWaterfallSource::GetIdfaAndRequestAds() {
    try {
        if (const Ref<CrossPromoService> service = Service()) _idfa = co_await service->GetAdvertisingId();
    } catch (const std::exception& error) {
        Log::ErrorFormat("{0} Error fetching Advertising Identifier. {1}.", Prefix, std::string(error.what()));
        // A failed fetch ends here without a query; the next attempt comes with another consent
        // change or Initialize.
        co_return;
    }
    QueryServiceForAds();
}

// Starts the default queue and the more-games list independently, so a failure of one does not
// hold up the other. The default queue is asked for without the disk copy.
void CrossPromoWaterfallSource::QueryServiceForAds() {
    Log::InfoFormat("{0} Querying service for ads ", Prefix);
    if (_appId.empty()) {
        Log::WarningFormat("{0} App Id is not set . Won't query service for ads.", Prefix);
        return;
    }
    if (!_configNode) return;
    if (_configNode->queryForEmbeddedSquare || _configNode->queryForInterstitials || _configNode->queryForRewarded ||
        _configNode->queryForInteractiveIcons)
        QueryForAdUnitsQueue(GetQuery("default"), false).Forget();
    if (_configNode->queryForMoreGames && _moreGamesWaterfallSource)
        _moreGamesWaterfallSource->QueryForMoreGames(_appId, _idfa, _idfv);
}

// Collects what the service needs to choose ads. An empty result means that there is nothing to
// ask for, and QueryForAdUnitsQueue accepts it and does nothing.
std::optional<CrossPromoWaterfallQuery> CrossPromoWaterfallSource::GetQuery(const std::string& queueName) const {
    const std::string region = SystemLocaleProvider::RegionCode();
    if (!_configNode || _configNode->GetSupportedAdUnits().empty()) {
        Log::InfoFormat("{0} No ad units were specified in the config node. Won't query service for ads.", Prefix);
        return std::nullopt;
    }
    CrossPromoWaterfallQuery query;
    query.productId = _appId;
    query.queueName = queueName;
    query.idfa = _idfa;
    // Left unset rather than sent as an empty string.
    if (!_idfv.empty()) query.idfv = _idfv;
    query.userRegion = region;
    query.userCountry = region;
    query.osType = Utils::GetPlatformID(_configNode.get());
    query.supportedClickTargets = Utils::GetSupportedClickTargets(_configNode.get());
    query.adUnits = _configNode->GetSupportedAdUnits();
    query.resolution = ScreenResolution();
    query.osVersion = OperatingSystem();
    query.deviceModel = Device::ModelName();
    return query;
}

// Returns at once; the controllers get their data when the reply has been read. With cache on, a
// good reply is written to disk and is used later if no reply comes.
void CrossPromoWaterfallSource::PrepareQueueByName(const std::string& queueName, bool cache) {
    QueryForAdUnitsQueue(GetQuery(queueName), cache).Forget();
}

// Takes the query by value because the task outlives its caller. There are three outcomes: a reply
// is processed, a missing reply is replaced by the kept file if cache is on, or nothing reaches
// the controllers.
Task<> CrossPromoWaterfallSource::QueryForAdUnitsQueue(std::optional<CrossPromoWaterfallQuery> query, bool cache) {
    if (!query || !_configNode) co_return;
    const std::string queueName = query->queueName.value_or("");
    try {
        Log::InfoFormat("{0} Querying for ad units, queueName: {1}.", Prefix, queueName);
        // Without the service there is nobody to ask; the offline queue still fills from its kept reply.
        const std::string serviceUrl = _configNode->ServiceUrl();
        // Stays empty when there is no service address, no app id or no answer; all three then go
        // on to the kept reply below.
        std::optional<std::string> text;
        if (serviceUrl.empty()) {
            // As far as the ads know, that is a player without a connection.
            NetworkHandler::SetOffline(true);
            Log::InfoFormat("{0} The game runs without its service; the {1} queue is not asked for.", Prefix,
                            queueName);
        } else if (query->productId.empty()) {
            Log::WarningFormat("{0} App Id is not set . Won't query service for the {1} queue.", Prefix, queueName);
        } else {
            auto handler = std::make_shared<NetworkHandler>();
            text = co_await handler->SendJsonPostAsync(serviceUrl, std::string(QueueApiRoute), WriteQuery(*query),
                                                       Prefix, cache);
        }
        // Written even without a reply, so that an older text does not pass for the latest result.
        CachedResponses()[queueName] = text;
        const std::filesystem::path file = CacheFile(queueName);
        if (text) {
            // The file is replaced only by a reply that reads, so a damaged one never takes a good one's place.
            if (ProcessQueueResponse(queueName, *text) && cache) WriteAtomically(file, *text);
            // Any reply ends the query here, even one that could not be read; the kept file serves
            // only when there was no reply at all.
            co_return;
        }
        if (cache && std::filesystem::exists(file)) {
            std::ifstream stream(file, std::ios::binary);
            std::ostringstream kept;
            kept << stream.rdbuf();
            // Puts the kept text where the empty result was noted, so the memory copy matches what
            // the controllers receive.
            CachedResponses()[queueName] = kept.str();
            Log::InfoFormat("{0} Filling the {1} queue from its kept reply.", Prefix, queueName);
            ProcessQueueResponse(queueName, kept.str());
        }
    } catch (const std::exception& error) {
        Log::ErrorFormat("{0} Exception occured while querying for ads. Exception: {1}.", Prefix,
                         std::string(error.what()));
    }
}

// True means that the text was read as a response, not that any ad was found. The caller uses this
// to decide whether the reply may replace the file on disk.
bool CrossPromoWaterfallSource::ProcessQueueResponse(const std::string& queueName, const std::string& text) {
    std::string error;
    const std::optional<CrossPromoWaterfallResponse> response = ReadQueueReply(text, &error);
    if (!error.empty()) {
        Log::ErrorFormat("{0} Exception occured while querying for ads. Exception: {1}.", Prefix, error);
        return false;
    }
    // Parsing can succeed and still give nothing, so this case is told apart from an error and
    // logged more mildly.
    if (!response) {
        Log::InfoFormat("{0} Queue response was successful, but the response body is null!", Prefix);
        return false;
    }
    _lastResponses[queueName] = *response;
    Process(queueName, *response);
    return true;
}

void CrossPromoWaterfallSource::Process(const std::string& queueName, const CrossPromoWaterfallResponse& response) {
    // A mismatch is only logged; the ads of the reply are used all the same.
    if (response.productId != _appId)
        Log::WarningFormat("{0} Queue response has a different app id than queried!. Queried: `{1}` Got: `{2}`", Prefix,
                           _appId, response.productId);
    // This can happen when Deinitialize runs while a request is under way. The reply still counts
    // as read, so it may be written to the cache file.
    if (!_configNode) {
        Log::WarningFormat(
            "{0} Service has been de-initialized before the response has arrived from the server, "
            "therefore it cannot be processed.",
            Prefix);
        return;
    }
    // Pairs each unit with its own switch, so a queue that the service sends for a unit that is
    // off is ignored.
    const std::pair<AdUnit, bool> units[] = {
        {AdUnit::Banner, _configNode->queryForBanners},
        {AdUnit::EmbeddedSquare, _configNode->queryForEmbeddedSquare},
        {AdUnit::InteractiveIcon, _configNode->queryForInteractiveIcons},
        {AdUnit::Interstitial, _configNode->queryForInterstitials},
        {AdUnit::Rewarded, _configNode->queryForRewarded},
    };
    for (const auto& [unit, asked] : units) {
        if (!asked) continue;
        const CrossPromoQueue* queue = Utils::GetQueueForAdUnit(response, unit);
        // ProcessResponse dereferences the inner list without a check and relies on this one. A
        // unit without fill keeps what its controller already had, as nothing is sent to it.
        if (queue && queue->queue && !queue->queue->empty())
            ProcessResponse(unit, *queue, response.waterfallId, queueName);
        else
            Log::WarningFormat("{0} No Fill. Response for {1} was successful, but the queue is empty.", Prefix,
                               Enum::Name(unit));
    }
    // Set after any processed reply, including one in which no unit had fill.
    _isInitialized = true;
}

// Converts the items of one unit in their given order and passes them on in a single call.
void CrossPromoWaterfallSource::ProcessResponse(AdUnit unit, const CrossPromoQueue& queue,
                                                const std::string& campaignId, const std::string& queueName) {
    const std::vector<std::optional<QueueItem>>& items = *queue.queue;
    Log::InfoFormat("{0} processing {1} response {2} count.", Prefix, Enum::Name(unit), items.size());
    // The lookup is empty after Deinitialize, and it may also know no controller for this unit;
    // both end in the error below.
    IAdUnitController* controller = _getAdController ? _getAdController(unit) : nullptr;
    if (!controller) {
        Log::ErrorFormat("{0} Could not communicate with Ad Controller to set waterfalls data", Prefix);
        return;
    }
    // Each item is converted in its own try block, so one malformed ad costs only itself: with
    // three items and a bad second one, the first and third still go through. An item may also
    // convert to nothing and is then left out.
    std::vector<WaterfallEntry> entries;
    for (const std::optional<QueueItem>& item : items) {
        try {
            if (std::optional<WaterfallEntry> entry =
                    Utils::ConvertToWaterfallEntry(item, unit, campaignId, queueName, _configNode.get()))
                entries.push_back(std::move(*entry));
        } catch (const std::exception& error) {
            Log::WarningFormat("{0} Malformed ad metadata. The ad will be skipped. Error: {1}", Prefix,
                               std::string(error.what()));
        }
    }
    Log::InfoFormat("{0} {1} processing queue of items {2} found {3} waterfall items.", Prefix, Enum::Name(unit),
                    items.size(), entries.size());
    // Sent even when no item could be converted, so the controller may receive an empty list here.
    controller->SetWaterfallsData(entries);
}

// Completes at once with a default-made signature; the arguments play no part.
Task<std::shared_ptr<IAdSignature>> CrossPromoWaterfallSource::GetSkAdNetworkSignatureAsync(std::string, AdUnit,
                                                                                            std::uint16_t) {
    return Task<std::shared_ptr<IAdSignature>>::FromResult(std::make_shared<SignResponse>());
}

// Has an effect only after Initialize, which creates the object that it forwards to.
void CrossPromoWaterfallSource::AttachMoreGamesController(IMoreGamesController* controller) {
    if (_moreGamesWaterfallSource) _moreGamesWaterfallSource->AttachController(controller);
}

// Kept for the whole process, one entry per service address. Asking for a new address creates an
// empty entry, which Fetch reads as not yet answered.
std::optional<std::string>& MoreGamesWaterfallSource::CachedResponse(const std::string& serviceUrl) {
    static std::map<std::string, std::optional<std::string>> responses;
    return responses[serviceUrl];
}

// Builds the query afresh and starts the fetch. The node is looked up here because this class is
// not given one, and without a node the address is empty and Fetch stops early.
void MoreGamesWaterfallSource::QueryForMoreGames(std::string appId, std::string idfa, std::string idfv) {
    const std::shared_ptr<CrossPromoWaterfallSourceConfigNode> node =
        Core::Config().GetConfigNode<CrossPromoWaterfallSourceConfigNode>();
    const std::string region = SystemLocaleProvider::RegionCode();
    // Clears the previous query, so that an idfv from an earlier call is not sent again when this
    // one has none.
    _lastQuery = {};
    _lastQuery.productId = std::move(appId);
    _lastQuery.idfa = std::move(idfa);
    if (!idfv.empty()) _lastQuery.idfv = std::move(idfv);
    _lastQuery.userRegion = region;
    _lastQuery.userCountry = region;
    _lastQuery.osType = Utils::GetPlatformID(node.get());
    _lastQuery.supportedClickTargets = Utils::GetSupportedClickTargets(node.get());
    _lastQuery.adUnits = std::vector<std::string>{"moreGames"};
    _lastQuery.resolution = ScreenResolution();
    _lastQuery.deviceModel = Device::ModelName();
    Fetch(node ? node->MoreGamesServiceUrl() : std::string()).Forget();
}

// Asks the service once per address: after a reply, later calls replay the stored text without a
// request.
Task<> MoreGamesWaterfallSource::Fetch(std::string serviceUrl) {
    const std::string prefix(LogPreamble);
    if (serviceUrl.empty()) {
        Log::InfoFormat("{0} The game runs without its service, so there are no more games to list.", prefix);
        co_return;
    }
    try {
        std::optional<std::string>& kept = CachedResponse(serviceUrl);
        if (kept) {
            OnContentFetched(*kept);
            co_return;
        }
        auto handler = std::make_shared<NetworkHandler>();
        const std::optional<std::string> text = co_await handler->SendJsonPostAsync(
            serviceUrl, std::string(MoreGamesApiRoute), WriteQuery(_lastQuery), prefix);
        // An absent reply is stored as empty, so the next call asks again instead of replaying a
        // failure.
        CachedResponse(serviceUrl) = text;
        if (text) OnContentFetched(*text);
    } catch (const std::exception& error) {
        Log::ErrorFormat("{0} Exception occured while querying for ads (More Games). Exception: {1}.", prefix,
                         std::string(error.what()));
    }
}

// Handles fresh and stored replies alike. A text that cannot be read leaves the earlier response
// and list untouched.
void MoreGamesWaterfallSource::OnContentFetched(const std::string& content) {
    const std::string prefix(LogPreamble);
    std::string error;
    std::optional<MoreGamesResponse> response = ReadMoreGamesReply(content, &error);
    if (!error.empty()) {
        Log::ErrorFormat("{0} Error deserializing response. Error message: {1}.", prefix, error);
        return;
    }
    if (!response) {
        Log::ErrorFormat("{0} Error on parsing response. Response is null.", prefix);
        return;
    }
    // Stored before the list is built, because a controller attached later is served from it.
    _response = std::move(response);
    const std::shared_ptr<CrossPromoWaterfallSourceConfigNode> node =
        Core::Config().GetConfigNode<CrossPromoWaterfallSourceConfigNode>();
    const std::string platform = Utils::GetPlatformID(node.get());
    for (const auto& [bundleId, target] :
         _response->clickTargets.value_or(std::map<std::string, CrossPromoClickTarget>{})) {
        auto info = std::make_shared<DisplayedAdInfo>();
        // Analytics are keyed by the same bundle id as the click targets. A game without an entry
        // is still listed, with no tracking addresses.
        if (_response->analytics)
            if (const auto analytics = _response->analytics->find(bundleId); analytics != _response->analytics->end()) {
                for (const TrackingUri& click : analytics->second.onClick.value_or(std::vector<TrackingUri>{}))
                    info->clickTrackingUrls.push_back(click.uri);
                for (const TrackingUri& impression :
                     analytics->second.onImpression.value_or(std::vector<TrackingUri>{}))
                    info->impressionTrackingUrls.push_back(impression.uri);
            }
        const std::optional<Utils::StoreTarget> store =
            Utils::GetAndroidStoreTarget(platform, bundleId, target, prefix);
        // A game without a usable store target is left out, and the others are still listed.
        if (!store) {
            Log::ErrorFormat("{0} There is missing a click target. The entry will be skipped!. ProductId: {1}", prefix,
                             bundleId);
            continue;
        }
        // A game already listed keeps its first record; a reply read twice adds nothing.
        if (_adInfos.contains(bundleId)) continue;
        info->bundleId = store->target.bundleId;
        info->vendorBundleId = store->vendor;
        info->useDefaultPage = store->target.useDefaultPage;
        info->storeUrl = store->target.url;
        info->utmSource = store->target.utmSource;
        // The list grows across replies: games from earlier ones stay in it, while the page
        // address below comes from the latest response.
        _adInfos.emplace(bundleId, std::move(info));
    }
    if (_controller) _controller->SetMoreGamesData(_response->htmlUrl, _adInfos);
}

// Works in either order with the fetch: a response that is already here is delivered at once, and
// a later one is delivered by OnContentFetched. Attaching null stops further deliveries.
void MoreGamesWaterfallSource::AttachController(IMoreGamesController* controller) {
    _controller = controller;
    if (_controller && _response) _controller->SetMoreGamesData(_response->htmlUrl, _adInfos);
}

}  // namespace Helvanta::CrossPromo::WaterfallSource
