#include "sdk/crosspromo/AdRecords.h"

#include <stdexcept>

#include "sdk/crosspromo/CrossPromoPlugins.h"
#include "sdk/crosspromo/TrackingEvents.h"

namespace Helvanta::CrossPromo {

namespace {

const Asset* Html(const Content* content) { return content ? content->HtmlAsset() : nullptr; }
const Asset* Video(const Content* content) { return content ? content->VideoAsset() : nullptr; }

bool Ready(const Asset* asset) { return !asset || asset->RemoteUri.empty() || !asset->LocalUri.empty(); }

std::vector<std::string> WithSuffix(const std::vector<std::string>& urls, const std::string& suffix) {
    std::vector<std::string> result = urls;
    for (std::string& url : result) url += suffix;
    return result;
}

}  // namespace

Content::Content(std::optional<Asset> html, std::optional<Asset> video) {
    if (html) Assets.emplace(HtmlAssetKey, std::move(*html));
    if (video) Assets.emplace(VideoAssetKey, std::move(*video));
}

Asset* Content::HtmlAsset() {
    const auto found = Assets.find(std::string(HtmlAssetKey));
    return found == Assets.end() ? nullptr : &found->second;
}
const Asset* Content::HtmlAsset() const { return const_cast<Content*>(this)->HtmlAsset(); }
Asset* Content::VideoAsset() {
    const auto found = Assets.find(std::string(VideoAssetKey));
    return found == Assets.end() ? nullptr : &found->second;
}
const Asset* Content::VideoAsset() const { return const_cast<Content*>(this)->VideoAsset(); }

bool Content::IsSplitAd() const {
    const Asset* html = HtmlAsset();
    return html && html->Info && html->Info->isSplitScreen;
}

bool Content::IsValid() const {
    if (Assets.empty()) return false;
    const Asset* html = HtmlAsset();
    if (html && html->HasRemote() && IsSplitAd()) return true;
    const Asset* video = VideoAsset();
    if (!video || !video->HasRemote()) return false;
    return !html || html->HasRemote();
}

std::map<std::string, std::string> Content::RemoteAssets() const {
    std::map<std::string, std::string> remote;
    for (const auto& [role, asset] : Assets) remote[role] = asset.RemoteUri;
    return remote;
}

std::shared_ptr<AdData> AdData::FromWaterfallEntry(const WaterfallEntry& entry) {
    auto ad = std::make_shared<AdData>();
    ad->internalIdentifier = entry.internalId;
    ad->name = entry.displayName;
    ad->impressionUrlsRaw = entry.impressionUrls.value_or(std::vector<std::string>{});
    ad->clickUrlsRaw = entry.clickUrls.value_or(std::vector<std::string>{});
    ad->contents = entry.contents;
    ad->creationId = entry.creationId;
    ad->mediaType = entry.mediaType;
    ad->appStoreProductPageId = entry.appStoreProductPageId;
    ad->alternativeClickUrl = entry.alternativeClickUrl;
    ad->bundleId = entry.bundleId;
    ad->appStoreId = entry.appStoreId;
    ad->useDefaultPage = entry.useDefaultPage;
    ad->storeUrl = entry.storeUrl;
    ad->webUrl = entry.webUrl;
    ad->utmSource = entry.utmSource;
    ad->vendorBundleId = entry.vendorBundleId;
    ad->creativeId = entry.creativeId;
    ad->campaignId = entry.campaignId;
    ad->creativeName = entry.creativeName;
    ad->ignoreWhitelist = entry.ignoreWhitelist;
    if (!ad->CurrentContent() && !entry.contentAssetsUrl.empty()) {
        const auto video = entry.contentAssetsUrl.find("video");
        Asset host;
        host.RemoteUri = entry.hostAssetUrl;
        Asset content;
        if (video != entry.contentAssetsUrl.end()) content.RemoteUri = video->second;
        ad->contents = {Content(std::move(host), std::move(content))};
    }
    if (ad->vendorBundleId.empty()) ad->vendorBundleId = "com.android.vending";
    return ad;
}

Content* AdData::CurrentContent() {
    if (contents.empty() || ContentIndex < 0 || ContentIndex >= static_cast<int>(contents.size())) return nullptr;
    return &contents[ContentIndex];
}
const Content* AdData::CurrentContent() const { return const_cast<AdData*>(this)->CurrentContent(); }

void AdData::RotateContent() {
    ContentIndex = contents.empty() ? ContentIndex + 1 : (ContentIndex + 1) % static_cast<int>(contents.size());
}

bool AdData::HostAssetReady() const { return Ready(Html(CurrentContent())); }
bool AdData::ContentAssetReady() const { return Ready(Video(CurrentContent())); }
bool AdData::IsSplit() const { return CurrentContent() && CurrentContent()->IsSplitAd(); }

std::string AdData::AdditionalAssetParams() const {
    const Asset* video = Video(CurrentContent());
    if (!video || !video->Info) return {};
    return "&af_ad_id=" + video->Info->assetId + "&af_ad=" + video->Info->originalName;
}

std::vector<std::string> AdData::ClickUrls() const { return WithSuffix(clickUrlsRaw, AdditionalAssetParams()); }
std::vector<std::string> AdData::ImpressionUrls() const {
    return WithSuffix(impressionUrlsRaw, AdditionalAssetParams());
}

std::string AdData::remoteHostAssetUrl() const {
    const Asset* asset = Html(CurrentContent());
    return asset ? asset->RemoteUri : std::string();
}
std::string AdData::remoteContentAssetUrl() const {
    const Asset* asset = Video(CurrentContent());
    return asset ? asset->RemoteUri : std::string();
}
std::string AdData::localHostAssetUrl() const {
    const Asset* asset = Html(CurrentContent());
    return asset ? asset->LocalUri : std::string();
}
std::string AdData::localContentAssetUrl() const {
    const Asset* asset = Video(CurrentContent());
    return asset ? asset->LocalUri : std::string();
}

std::shared_ptr<DisplayedAdInfo> DisplayedAdInfo::FromAdData(const AdDataPtr& adData, const std::string& placement) {
    auto info = std::make_shared<DisplayedAdInfo>();
    info->placementIdentifier = placement;
    info->creationId = adData->creationId;
    info->promotedAppId = adData->internalIdentifier;
    info->promotedAppName = adData->name;
    info->clickTrackingUrls = adData->ClickUrls();
    info->impressionTrackingUrls = adData->ImpressionUrls();
    info->trackingEvents = GetPlatformTrackingEventsInstance(adData);
    info->promotedMediaType = adData->mediaType;
    info->appStoreProductPageId = adData->appStoreProductPageId;
    info->alternativeClickUrl = adData->alternativeClickUrl;
    info->bundleId = adData->bundleId;
    info->vendorBundleId = adData->vendorBundleId;
    info->appStoreId = adData->appStoreId;
    info->useDefaultPage = adData->useDefaultPage;
    info->storeUrl = adData->storeUrl;
    info->webUrl = adData->webUrl;
    info->utmSource = adData->utmSource;
    if (Video(adData->CurrentContent())) info->additionalAssetParams = adData->AdditionalAssetParams();
    info->isSplitAd = adData->IsSplit();
    info->adData = adData;
    return info;
}

std::shared_ptr<TrackingEvents> DisplayedAdInfo::GetPlatformTrackingEventsInstance(const AdDataPtr& adData) {
    return CrossPromoPlugins::Current().MakeTrackingEvents(adData);
}

ITrackingEvents* DisplayedAdInfo::TrackingEvents() const { return trackingEvents.get(); }

std::vector<std::string> DisplayedAdInfo::Clicks() const {
    return trackingEvents ? trackingEvents->Clicks() : clickTrackingUrls;
}

std::vector<std::string> DisplayedAdInfo::Impressions() const {
    return trackingEvents ? trackingEvents->Impressions() : impressionTrackingUrls;
}

std::string DisplayedAdInfo::ToString() const {
    std::string text;
    const auto field = [&](std::string_view name, const std::optional<std::string>& value) {
        text += std::string(name) + ": " + value.value_or("(null)") + ", ";
    };
    const auto list = [&](std::string_view name, const auto& items) {
        text += std::string(name) + " [ ";
        bool first = true;
        for (const std::string& item : items) {
            if (!first) text += ", ";
            text += item;
            first = false;
        }
        text += "], ";
    };
    const auto flag = [](bool value) { return std::optional<std::string>(value ? "True" : "False"); };
    field("placementIdentifier", placementIdentifier);
    field("creationId", creationId);
    field("promotedAppId", promotedAppId);
    field("promotedAppName", promotedAppName);
    list("clickTrackingUrls", clickTrackingUrls);
    list("impressionTrackingUrls", impressionTrackingUrls);
    field("trackingEvents", trackingEvents ? std::optional<std::string>("TrackingEvents") : std::nullopt);
    field("promotedMediaType", promotedMediaType);
    field("appStoreProductPageId", appStoreProductPageId);
    field("alternativeClickUrl", alternativeClickUrl);
    field("bundleId", bundleId);
    field("vendorBundleId", vendorBundleId);
    field("appStoreId", appStoreId);
    field("useDefaultPage", flag(useDefaultPage));
    field("storeUrl", storeUrl);
    field("webUrl", webUrl);
    field("utmSource", utmSource);
    field("alreadyClicked", flag(alreadyClicked));
    field("alreadyImpressed", flag(alreadyImpressed));
    list("alreadyClickedSplit", alreadyClickedSplit);
    field("additionalAssetParams", additionalAssetParams);
    field("schemaUri", schemaUri);
    field("isInstalled", flag(isInstalled));
    field("isSplitAd", flag(isSplitAd));
    field("adData", adData ? std::optional<std::string>(adData->internalIdentifier) : std::nullopt);
    return text;
}

std::int32_t AdFilterArgs::Hash() const {
    const auto hash = [](const std::string& text) {
        return static_cast<std::uint32_t>(std::hash<std::string>{}(text));
    };
    return static_cast<std::int32_t>(hash(bundleId) * hash(numericId) * 19343u);
}

bool LocalAdFilter::IsTargetAppNotInstalled(const IAdFilterArgs& args) {
    try {
        return !_installed || !_installed(args.BundleId());
    } catch (const std::exception&) {
        return true;
    }
}

void LocalAdFilter::AddToFilter(const IAdFilterArgs&) {
    throw std::logic_error("The local ad filter cannot add games to itself.");
}

}  // namespace Helvanta::CrossPromo
