#pragma once

#include "sdk/crosspromo/CrossPromoContracts.h"

namespace Helvanta::CrossPromo {

class TrackingEvents;

// One queued ad: a promoted game with its creatives, of which one is current. Shared by the queue, the downloads that
// fill in its files and the records of the ads shown from it.
struct AdData {
    static constexpr std::string_view AssetIdParam = "af_ad_id";
    static constexpr std::string_view AssetUnitFormatParam = "af_ad";

    static std::shared_ptr<AdData> FromWaterfallEntry(const WaterfallEntry& entry);

    // Null without contents.
    Content* CurrentContent();
    const Content* CurrentContent() const;
    void RotateContent();
    // An asset with no address has nothing to wait for.
    bool HostAssetReady() const;
    bool ContentAssetReady() const;
    bool IsSplit() const;
    // The raw tracking lists, with the creative's parameters appended when its video names its asset.
    std::vector<std::string> ClickUrls() const;
    std::vector<std::string> ImpressionUrls() const;
    // "&af_ad_id=...&af_ad=..." of the current video, or empty.
    std::string AdditionalAssetParams() const;

    std::string remoteHostAssetUrl() const;
    std::string remoteContentAssetUrl() const;
    std::string localHostAssetUrl() const;
    std::string localContentAssetUrl() const;

    std::string internalIdentifier;
    std::string name;
    std::vector<Content> contents;
    int ContentIndex = 0;
    std::string creationId;
    std::string mediaType;
    std::string appStoreProductPageId;
    std::string alternativeClickUrl;
    std::string bundleId;
    std::string vendorBundleId;
    std::string appStoreId;
    bool useDefaultPage = false;
    std::string storeUrl;
    std::string webUrl;
    std::string utmSource;
    AdUnit adUnit = AdUnit::EmbeddedSquare;
    std::string campaignId;
    std::string creativeId;
    std::string creativeName;
    bool ignoreWhitelist = false;
    std::vector<std::string> impressionUrlsRaw;
    std::vector<std::string> clickUrlsRaw;
};
using AdDataPtr = std::shared_ptr<AdData>;

// The record of one ad shown. It is a value: each ad keeps its own and hands out copies.
struct DisplayedAdInfo final : IAdInfo {
    static std::shared_ptr<DisplayedAdInfo> FromAdData(const AdDataPtr& adData, const std::string& placement);
    // This platform's tracking events for the ad, or null when it has none.
    static std::shared_ptr<CrossPromo::TrackingEvents> GetPlatformTrackingEventsInstance(const AdDataPtr& adData);

    AdInfoPtr Copy() const override { return std::make_shared<DisplayedAdInfo>(*this); }
    std::set<std::string>& AlreadyClickedSplit() override { return alreadyClickedSplit; }
    bool IsInstalled() const override { return isInstalled; }
    void SetIsInstalled(bool installed) override { isInstalled = installed; }
    std::string WebUrl() const override { return webUrl; }
    std::string StoreUrl() const override { return storeUrl; }
    std::vector<std::string> Clicks() const override;
    std::vector<std::string> Impressions() const override;
    bool AlreadyClicked() const override { return alreadyClicked; }
    void SetAlreadyClicked(bool clicked) override { alreadyClicked = clicked; }
    ITrackingEvents* TrackingEvents() const override;
    std::string PlacementIdentifier() const override { return placementIdentifier; }
    std::string AppStoreId() const override { return appStoreId; }
    std::string SchemaUri() const override { return schemaUri; }
    void SetSchemaUri(std::string uri) override { schemaUri = std::move(uri); }
    bool AlreadyImpressed() const override { return alreadyImpressed; }
    void SetAlreadyImpressed(bool impressed) override { alreadyImpressed = impressed; }
    std::string PromotedAppId() const override { return promotedAppId; }
    std::string BundleId() const override { return bundleId; }
    std::string VendorBundleId() const override { return vendorBundleId; }
    std::string UtmSource() const override { return utmSource; }
    std::string AppStoreProductPageId() const override { return appStoreProductPageId; }
    // Every field, "name: value, ".
    std::string ToString() const;

    std::string placementIdentifier;
    std::string creationId;
    std::string promotedAppId;
    std::string promotedAppName;
    std::vector<std::string> clickTrackingUrls;
    std::vector<std::string> impressionTrackingUrls;
    std::shared_ptr<CrossPromo::TrackingEvents> trackingEvents;
    std::string promotedMediaType;
    std::string appStoreProductPageId;
    std::string alternativeClickUrl;
    std::string bundleId;
    std::string vendorBundleId;
    std::string appStoreId;
    bool useDefaultPage = false;
    std::string storeUrl;
    std::string webUrl;
    std::string utmSource;
    bool alreadyClicked = false;
    bool alreadyImpressed = false;
    std::set<std::string> alreadyClickedSplit;
    std::optional<std::string> additionalAssetParams;
    std::string schemaUri;
    bool isInstalled = false;
    bool isSplitAd = false;
    AdDataPtr adData;
};

struct AdFilterArgs final : IAdFilterArgs {
    AdFilterArgs() = default;
    AdFilterArgs(std::string bundle, std::string numeric, std::string appName = {})
        : bundleId(std::move(bundle)), numericId(std::move(numeric)), name(std::move(appName)) {}

    std::string BundleId() const override { return bundleId; }
    std::string NumericId() const override { return numericId; }
    // Equal by bundle and numeric id alone.
    bool operator==(const AdFilterArgs& other) const {
        return bundleId == other.bundleId && numericId == other.numericId;
    }
    std::int32_t Hash() const;

    std::string bundleId;
    std::string numericId;
    std::string advertisingIdentifier;
    std::string idfv;
    std::string name;
};

// A filter of its own that asks the device which games are installed. The service takes its filter from the
// registered plug-ins instead.
class LocalAdFilter final : public IAdFilter {
public:
    // Tells whether a game is installed; on this platform nothing is.
    using InstalledQuery = std::function<bool(const std::string& bundleId)>;
    explicit LocalAdFilter(InstalledQuery installed = {}) : _installed(std::move(installed)) {}

    void Initialize() override {}
    void Deinitialize() override {}
    bool CanShowAd(const IAdFilterArgs& args) override { return IsTargetAppNotInstalled(args); }
    std::string GetIosSchema(const IAdFilterArgs& args) override { return "NewPluginManager" + args.NumericId(); }
    bool IsTargetAppNotInstalled(const IAdFilterArgs& args) override;
    // Throws std::logic_error: this filter learns nothing.
    void AddToFilter(const IAdFilterArgs& args) override;

private:
    InstalledQuery _installed;
};

}  // namespace Helvanta::CrossPromo
