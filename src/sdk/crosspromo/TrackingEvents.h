#pragma once

#include <utility>

#include "sdk/crosspromo/AdRecords.h"

namespace Helvanta::CrossPromo {

// Turns an ad's raw tracking addresses into the ones called: macros get this device's and this ad's values, and the
// creative's parameters are appended. A platform may derive its own to add macros (see BuildReplaceMap).
class TrackingEvents : public ITrackingEvents {
public:
    static constexpr std::string_view AssetIdParam = "af_ad_id";
    static constexpr std::string_view AssetUnitFormatParam = "af_ad";
    static constexpr std::string_view OsVersionKey = "{OS_VERSION}";

    explicit TrackingEvents(AdDataPtr adData);
    TrackingEvents(std::optional<std::string> assetId, std::optional<std::string> assetOriginalName);

    std::vector<std::string> ProcessUrls(const std::vector<std::string>& urls) const override;
    // A new key goes to the end; a known one keeps its place and takes the value.
    void AddParameter(const std::string& key, const std::string& value) override;
    std::vector<std::string> Clicks() const override { return ProcessUrls(_clickUrlsRaw); }
    std::vector<std::string> Impressions() const override { return ProcessUrls(_impressionUrlsRaw); }
    // "&name=value" for each parameter in order, unencoded.
    std::string AdditionalAssetParams() const;

    // Macro -> value (none removes the macro), in the order they are replaced.
    using ReplaceMap = std::vector<std::pair<std::string, std::optional<std::string>>>;
    virtual ReplaceMap BuildReplaceMap() const;

protected:
    const AdDataPtr& Ad() const { return _adData; }

private:
    void SetParameter(const std::string& key, std::optional<std::string> value);

    AdDataPtr _adData;
    std::vector<std::string> _clickUrlsRaw;
    std::vector<std::string> _impressionUrlsRaw;
    std::vector<std::pair<std::string, std::optional<std::string>>> _additionalAssetParams;
};

// Calls an ad's impression addresses one after another; true when any of them reached the server.
class DefaultImpressionTarget final : public IImpressionTarget {
public:
    ~DefaultImpressionTarget() override { EndLife(); }

    int Priority() const override { return 0; }
    void Initialize() override {}
    void Deinitialize() override {}
    Task<bool> ExecuteImpression(AdUnit adUnit, AdInfoPtr adInfo) override;
    Task<bool> ExecuteImpression(AdInfoPtr adInfo, std::vector<std::string> impressionEndpoints) override;
    Task<bool> ExecuteImpression(AdInfoPtr adInfo, std::vector<std::string> impressionEndpoints,
                                 bool processUrls) override;
};

}  // namespace Helvanta::CrossPromo
