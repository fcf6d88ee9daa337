/*
 * Prepares an ad's tracking addresses and calls the impression ones. TrackingEvents keeps the raw
 * lists and an ordered parameter list, and ProcessUrls works out the final addresses anew on each
 * call, so a parameter added later shows in the next result. DefaultImpressionTarget takes
 * addresses from the ad info, or has given ones processed on request, and awaits one GET before
 * starting the next.
 */
#include "sdk/crosspromo/TrackingEvents.h"

#include "platform/Device.h"
#include "sdk/core/Core.h"
#include "sdk/core/info/ApplicationMetadataService.h"
#include "sdk/core/info/SystemLocaleProvider.h"
#include "sdk/core/log/Log.h"
#include "sdk/crosspromo/NetworkHandler.h"

namespace Helvanta::CrossPromo {

namespace {

void ReplaceAll(std::string& text, const std::string& macro, const std::string& value) {
    // The search resumes behind the inserted text, so a value that itself holds the macro is not
    // expanded again and the loop ends. The macro must not be empty, since an empty one matches
    // everywhere.
    for (std::size_t at = text.find(macro); at != std::string::npos; at = text.find(macro, at + value.size()))
        text.replace(at, macro.size(), value);
}

}  // namespace

TrackingEvents::TrackingEvents(AdDataPtr adData) : _adData(std::move(adData)) {
    if (!_adData) return;
    _clickUrlsRaw = _adData->clickUrlsRaw;
    _impressionUrlsRaw = _adData->impressionUrlsRaw;
    const Content* content = _adData->CurrentContent();
    // Null both without current content and without a video asset, and then neither parameter is
    // added. A video without Info adds both with no value, which gives "&af_ad_id=&af_ad=".
    if (const Asset* video = content ? content->VideoAsset() : nullptr) {
        SetParameter(std::string(AssetIdParam), video->Info ? std::optional(video->Info->assetId) : std::nullopt);
        SetParameter(std::string(AssetUnitFormatParam),
                     video->Info ? std::optional(video->Info->originalName) : std::nullopt);
    }
}

TrackingEvents::TrackingEvents(std::optional<std::string> assetId, std::optional<std::string> assetOriginalName) {
    SetParameter(std::string(AssetIdParam), std::move(assetId));
    SetParameter(std::string(AssetUnitFormatParam), std::move(assetOriginalName));
}

void TrackingEvents::AddParameter(const std::string& key, const std::string& value) { SetParameter(key, value); }

void TrackingEvents::SetParameter(const std::string& key, std::optional<std::string> value) {
    for (auto& [name, held] : _additionalAssetParams)
        if (name == key) {
            held = std::move(value);
            return;
        }
    _additionalAssetParams.emplace_back(key, std::move(value));
}

std::string TrackingEvents::AdditionalAssetParams() const {
    std::string text;
    for (const auto& [name, value] : _additionalAssetParams) text += "&" + name + "=" + value.value_or("");
    return text;
}

TrackingEvents::ReplaceMap TrackingEvents::BuildReplaceMap() const {
    const Ref<IApplicationMetadataService> metadata = Core::GetService<IApplicationMetadataService>();
    // Without an ad the field has no value, so its macro is cut from the address instead of
    // staying in it.
    const auto of = [this](std::string AdData::* field) {
        return _adData ? std::optional((*_adData).*field) : std::nullopt;
    };
    // Order matters: the replacements run one after another over the same text, so a campaign id
    // holding "{REGION}" would have that part replaced by the later entry.
    return {
        {"{SOURCE_APP_ID}", metadata ? std::optional(metadata->StoreApplicationIdentifier()) : std::nullopt},
        {"{CAMPAIGN_ID}", of(&AdData::campaignId)},
        {"{CREATIVE_ID}", of(&AdData::creativeId)},
        {"{DEVICE_MODEL}", Device::ModelName()},
        {"{REGION}", SystemLocaleProvider::RegionCode()},
        {"{CREATIVE_NAME}", of(&AdData::creativeName)},
    };
}

std::vector<std::string> TrackingEvents::ProcessUrls(const std::vector<std::string>& urls) const {
    std::vector<std::string> processed;
    processed.reserve(urls.size());
    const std::string parameters = AdditionalAssetParams();
    std::optional<ReplaceMap> replacements;
    for (std::string url : urls) {
        // With the parameters "&af_ad_id=7", "host/i" becomes "host/i?&af_ad_id=7" with no macro
        // replaced, while "host/i?c=1" becomes "host/i?c=1&af_ad_id=7".
        if (url.find('?') == std::string::npos) {
            processed.push_back(url + "?" + parameters);
            continue;
        }
        // Built at the first address with a query and shared by the rest of the call; a list
        // without one never asks for the device or application values.
        if (!replacements) replacements = BuildReplaceMap();
        for (const auto& [macro, value] : *replacements) ReplaceAll(url, macro, value.value_or(""));
        processed.push_back(url + parameters);
    }
    return processed;
}

Task<bool> DefaultImpressionTarget::ExecuteImpression(AdUnit, AdInfoPtr adInfo) {
    bool anySucceeded = false;
    for (const std::string& url : adInfo->Impressions()) {
        Log::InfoFormat("[CP] impression {0}.", url);
        if (url.empty()) continue;
        auto handler = std::make_shared<NetworkHandler>();
        const bool succeeded = co_await handler->SendGetAsync(url, "[CP]");
        Log::InfoFormat("[CP] Impression tracking request was {0}.", succeeded ? "success" : "failure");
        // A failure does not stop the loop. An empty list, or one of empty addresses only, gives
        // false.
        anySucceeded |= succeeded;
    }
    co_return anySucceeded;
}

Task<bool> DefaultImpressionTarget::ExecuteImpression(AdInfoPtr adInfo, std::vector<std::string> impressionEndpoints) {
    return ExecuteImpression(std::move(adInfo), std::move(impressionEndpoints), true);
}

Task<bool> DefaultImpressionTarget::ExecuteImpression(AdInfoPtr adInfo, std::vector<std::string> trackingUrls,
                                                      bool processUrls) {
    const ITrackingEvents* events = adInfo->TrackingEvents();
    // The addresses stay as given when processing is off or the ad has no events object. The
    // events pointer is not used after the first wait.
    const std::vector<std::string> urls = processUrls && events ? events->ProcessUrls(trackingUrls) : trackingUrls;
    bool anySucceeded = false;
    for (const std::string& url : urls) {
        Log::InfoFormat("[CP] Sent impression at {0}.", url);
        auto handler = std::make_shared<NetworkHandler>();
        const bool succeeded = co_await handler->SendGetAsync(url, "[CP]");
        Log::InfoFormat("[CP] Impression tracking request was {0}.", succeeded ? "success" : "failure");
        anySucceeded |= succeeded;
    }
    co_return anySucceeded;
}

}  // namespace Helvanta::CrossPromo
