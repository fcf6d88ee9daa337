#pragma once

#include <memory>

#include "sdk/ads/ISelector.h"
#include "sdk/ads/selectors/ZyvikFirebaseConfigurationImporter.h"
#include "sdk/ads/selectors/ZyvikSelectorConfigNode.h"

namespace Helvanta::Advertisements::Selectors {

// The default selector of the interstitial, rewarded and banner units. It prefers the mediation or the maker's
// cross-promotion by the unit's pacing, waits for the preferred one with time limits and retries, falls back to the
// other, and tags cross-promotion with the reason it was chosen. Its counters last for the run.
class ZyvikSelector : public ISelector {
public:
    static constexpr const char* TrackingKey = "af_sub3";

    // The remote values come from the core's remote configuration, or from the service given.
    explicit ZyvikSelector(std::string resultType);
    ZyvikSelector(std::string resultType, Ref<Firebase::IFirebaseRemoteConfigService> remoteConfig);
    ~ZyvikSelector() override { EndLife(); }

    std::string ClassName() const override { return "ZyvikSelector"; }
    Task<ProviderPtr> SelectProvider(std::vector<ProviderPtr> providers, std::string placement, bool immediate,
                                     CancellationToken token) override;
    void OnFinished(const AdResultBase& result) override;

    // One preparation with a time limit; false for every trouble.
    Task<bool> PrepareOrTimeout(ProviderPtr provider, std::string placement, int ms, CancellationToken token);

    const ZyvikSelectorAdUnitConfig& AdUnitConfig() const { return *_adUnitConfig; }
    int NonCrossPromoAdCounter() const { return _nonCrossPromoAdCounter; }
    int CrossPromoAdCounter() const { return _crossPromoAdCounter; }
    const ZyvikFirebaseConfigurationImporter& Importer() const { return *_importer; }

    // "Time since startup 12.345s".
    static std::string TimeSinceStartup();

private:
    struct Selection {
        CancellationToken token;
        std::string placement;
        bool immediate = false;
        ProviderPtr selectedProvider;
        ProviderPtr fallbackProvider;
        bool crossPromoNoFillOnly = false;
    };

    Task<ProviderPtr> RetryMediationLoop(std::shared_ptr<Selection> selection);
    void AddCpTrackingParameters(const Selection& selection);
    static void Tag(const ProviderPtr& provider, const std::string& value);
    void Info(const std::string& message) const;

    std::string _resultType;
    std::string _logPreamble;
    int _nonCrossPromoAdCounter = 0;
    int _crossPromoAdCounter = 0;
    bool _firstNonCpFired = false;
    std::shared_ptr<ZyvikSelectorConfigNode> _configNode;
    ZyvikSelectorAdUnitConfig* _adUnitConfig = nullptr;
    // When the unit has no entry of its own; no remote values reach it.
    std::unique_ptr<ZyvikSelectorAdUnitConfig> _privateConfig;
    std::shared_ptr<ZyvikFirebaseConfigurationImporter> _importer;
};

}  // namespace Helvanta::Advertisements::Selectors
