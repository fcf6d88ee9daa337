/*
 * Builds store links, opens store pages or the promoted game, keeps the list of games counted as
 * installed, and fills the tracking macros that depend on the device. A click runs through
 * ClickTargetAndroid: the tracking addresses are followed, one store address is picked, and
 * OpenAddress or AndroidStore passes it to the plug-in's store calls. Failures while opening are
 * logged and end as a false result. The filter is the one piece here that keeps state between
 * calls.
 */
#include "sdk/crosspromo/view/AndroidSide.h"

#include <sys/utsname.h>

#include <nlohmann/json.hpp>

#include "sdk/core/Core.h"
#include "sdk/core/info/ApplicationMetadataService.h"
#include "sdk/core/log/Log.h"
#include "sdk/crosspromo/CrossPromoService.h"
#include "sdk/crosspromo/view/WebViewPlugin.h"

namespace Helvanta::CrossPromo {

namespace {

constexpr std::string_view GooglePlayWeb = "https://play.google.com";

// Joins the kernel's name and release with a space, so "Linux" and "5.10" give "Linux 5.10". When
// uname fails the struct holds nothing useful, hence the fixed word.
std::string OperatingSystem() {
    utsname system{};
    if (uname(&system) != 0) return "unknown";
    return std::string(system.sysname) + " " + system.release;
}

// A store page goes to the store, as the phone hands it to its store app; any other web page to the URL opener. An
// address that is neither a web page nor a store page opens nothing.
bool OpenAddress(const std::string& url, const IAdInfo& adInfo) {
    if (!ClickTarget::IsWebAddress(url)) {
        Log::WarningFormat("[CP] Refused to open {0}: only web pages are opened.", url);
        return false;
    }
    // This test comes before the general opener because a store page also passes as a web address.
    // ".../store/apps/details?id=a.b" goes to the store call with the ad's vendor id, while
    // another page of the same site goes on to OpenWebAddress. The store call gives no result
    // here, so the page counts as opened and the caller tries no further address.
    if (url.find(std::string(GooglePlayWeb) + "/store") != std::string::npos) {
        Android::Store::Open(adInfo.VendorBundleId(), url);
        return true;
    }
    Log::InfoFormat("[CP] Opening the store page {0}", url);
    return ClickTarget::OpenWebAddress(url);
}

}  // namespace

std::string AndroidStore::GetStoreLink(const std::string& bundleId, const std::string& vendorBundleId,
                                       const std::string& utmSource) {
    // An empty source adds nothing to the link. With bundle "a.b" and source "news", the Google
    // Play link ends in "details?id=a.b&utm_source=news".
    const std::string utm = utmSource.empty() ? "" : "&utm_source=" + utmSource;
    if (vendorBundleId == "com.amazon.venezia") return "https://www.amazon.com/gp/mas/dl/android?p=" + bundleId + utm;
    if (vendorBundleId == "com.android.vending")
        return std::string(GooglePlayWeb) + "/store/apps/details?id=" + bundleId + utm;
    if (vendorBundleId == "com.sec.android.app.samsungapps") return "samsungapps://ProductDetail/" + bundleId + utm;
    // Both ExecuteClick overloads of ClickTargetAndroid reach this inside their try block, so
    // there an unknown store becomes a logged error and a false result. Anyone who calls OpenStore
    // or GetStoreLink directly has to catch it.
    throw std::invalid_argument("Store no supported! Vendor bundle id: " + vendorBundleId + ".");
}

void AndroidStore::OpenStore(const IAdInfo& adInfo) {
    OpenStore(adInfo.BundleId(), adInfo.VendorBundleId(), adInfo.UtmSource());
}

void AndroidStore::OpenStore(const std::string& bundleId, const std::string& vendorBundleId,
                             const std::string& utmSource) {
    Log::InfoFormat("[CP] Opening using store details {0}", bundleId);
    Android::Store::Open(vendorBundleId, GetStoreLink(bundleId, vendorBundleId, utmSource));
}

// The first argument here is the store, whereas the other three-argument overload starts with the
// game's bundle id. A string literal as third argument selects this overload, because a pointer
// converts to bool ahead of std::string; pass a std::string to reach the other one.
void AndroidStore::OpenStore(const std::string& vendorBundleId, const std::string& deeplink, bool overlayMode) {
    Log::InfoFormat("[CP] Opening using deeplink {0}", deeplink);
    const Ref<IApplicationMetadataService> metadata = Core::GetService<IApplicationMetadataService>();
    // Without a metadata service the store identifier is passed as an empty string and the
    // deeplink is still opened.
    Android::Store::OpenDeeplinkWithIntent(vendorBundleId, deeplink, overlayMode,
                                           metadata ? metadata->StoreApplicationIdentifier() : "");
}

void AndroidStore::OpenAppDirectly(const std::string& bundleId) { Android::Store::OpenAppDirectly(bundleId); }

namespace Android {

bool AdFilterAndroid::IsTargetAppNotInstalled(const IAdFilterArgs& args) {
    // The stand-in device has none of the maker's games; a launch intent would be looked up here.
    const bool hasLaunchIntent = false;
    const std::string described = nlohmann::json{{"BundleId", args.BundleId()}, {"NumericId", args.NumericId()}}.dump();
    Log::InfoFormat("AdFilter {0} isInstalled={1}", described, hasLaunchIntent ? "True" : "False");
    if (hasLaunchIntent) return false;
    // Both ids must match. After AddToFilter with "a.b" and "1", asking for that pair returns
    // false, but "a.b" with "2" still returns true.
    return !_additionalFilter.contains({args.BundleId(), args.NumericId()});
}

// Adding the same pair twice changes nothing, and the class has no way to take a pair out again.
void AdFilterAndroid::AddToFilter(const IAdFilterArgs& args) {
    _additionalFilter.insert({args.BundleId(), args.NumericId()});
}

}  // namespace Android

Task<bool> ClickTargetAndroid::ExecuteClick(AdUnit adUnit, AdInfoPtr adInfo) {
    try {
        co_await ClickTarget::ExecuteClick(adUnit, adInfo);
        std::string storeUrl;
        // An ad that was already clicked does not call its click addresses again. The store
        // address then stays empty, and the choice below starts from the ad's own StoreUrl.
        if (!adInfo->AlreadyClicked())
            for (const std::string& url : adInfo->Clicks()) {
                // Every tracking address is called; the first that ends at a store gives the page.
                const std::optional<std::string> final = co_await HandleRedirectClickEvent(url);
                if (storeUrl.empty() && final) storeUrl = *final;
            }
        // Addresses from the server are opened only when they are web pages.
        const bool opened = (!storeUrl.empty() && OpenAddress(storeUrl, *adInfo)) ||
                            (!adInfo->StoreUrl().empty() && OpenAddress(adInfo->StoreUrl(), *adInfo));
        // Reached with nothing opened when both addresses are empty or refused. Only then does
        // IsInstalled matter: an address that opened wins even for an installed game.
        if (!opened && !adInfo->IsInstalled())
            AndroidStore::OpenStore(*adInfo);
        else if (!opened)
            AndroidStore::OpenAppDirectly(adInfo->BundleId());
        co_return true;
    } catch (const std::exception& error) {
        Log::ErrorFormat("[CP] Could not execute target on Android due to exception: {0}", std::string(error.what()));
        co_return false;
    }
}

// The order is the reverse of the overload above: the game or its store page opens first, and the
// base class's click work is awaited after it. If opening throws, that work is not started. The
// base call stands outside the try block, so its exceptions reach whoever awaits this task.
Task<bool> ClickTargetAndroid::ExecuteClick(AdUnit adUnit, AdInfoPtr adInfo, std::string appId,
                                            std::vector<std::string> trackingEndpoints) {
    try {
        if (adInfo->IsInstalled())
            AndroidStore::OpenAppDirectly(appId);
        else
            AndroidStore::OpenStore(appId, adInfo->VendorBundleId(), adInfo->UtmSource());
    } catch (const std::exception& error) {
        Log::ErrorFormat("[CP] Could not execute target on Android due to exception: {0}", std::string(error.what()));
        co_return false;
    }
    co_return co_await ClickTarget::ExecuteClick(adUnit, adInfo, appId, trackingEndpoints);
}

// Uses the same test as OpenAddress, so change the two together; links to the other stores that
// GetStoreLink knows do not match.
bool ClickTargetAndroid::MatchStoreUrl(const std::string& url) const {
    return url.find(std::string(GooglePlayWeb) + "/store") != std::string::npos;
}

TrackingEvents::ReplaceMap TrackingEventsAndroid::BuildReplaceMap() const {
    ReplaceMap replacements = TrackingEvents::BuildReplaceMap();
    // The id is read again for each map, so a map built later picks up a changed value. With no
    // service registered, the zero id is used.
    const Ref<CrossPromoService> service = Core::GetService<CrossPromoService>();
    // The service keeps zeros while the player does not allow the id.
    replacements.emplace_back(
        GaidKey, service ? service->CachedAdvertisingId() : std::string(CrossPromoService::ZeroAdvertisingId));
    replacements.emplace_back(OsVersionKey, OperatingSystem());
    return replacements;
}

}  // namespace Helvanta::CrossPromo
