#pragma once

#include "sdk/crosspromo/AdRecords.h"

namespace Helvanta::CrossPromo {

class TrackingEvents;
class CrossPromoService;

// What one controller hands to the maker of the ad object it builds.
struct AdBuild {
    // A new GUID text; empty for the embedded square.
    std::string identifier;
    // Local paths of the page and of the video or picture; empty when the ad has none.
    std::string localHostAssetUrl;
    std::string localContentAssetUrl;
    bool isVideo = false;
    std::shared_ptr<DisplayedAdInfo> record;
    // The controller that builds the ad.
    IAdUnitController* controller = nullptr;
};

// The pieces of this build that the cross-promotion service works through. Each folder adds its own from its
// Register function; the service makes one of each at its initialisation (the controllers at its construction).
// Impression targets run by descending priority, click targets highest priority first.
class CrossPromoPlugins {
public:
    using ControllerFactory = std::function<AdUnitControllerPtr()>;
    using AdMaker = std::function<AdPtr(AdBuild build)>;
    using TrackingEventsFactory = std::function<std::shared_ptr<TrackingEvents>(AdDataPtr adData)>;

    static CrossPromoPlugins& Current();

    // One controller per unit; a later one replaces an earlier one.
    void SetController(AdUnit unit, ControllerFactory factory) { _controllers[unit] = std::move(factory); }
    // The ad objects that the controllers build; a unit without one builds none.
    void SetAdMaker(AdUnit unit, AdMaker maker) { _adMakers[unit] = std::move(maker); }
    // The platform's filter of installed games; the last one set is used.
    template <class Filter>
    void SetAdFilter() {
        _adFilter = [] { return std::make_shared<Filter>(); };
    }
    template <class Target>
    void AddClickTarget() {
        _clickTargets.push_back([] { return std::make_shared<Target>(); });
    }
    template <class Target>
    void AddImpressionTarget() {
        _impressionTargets.push_back([] { return std::make_shared<Target>(); });
    }
    // Sources are made by the full type name that the configuration gives.
    void AddWaterfallSource(std::string typeName, std::function<std::shared_ptr<IWaterfallsSource>()> factory) {
        _sources[std::move(typeName)] = std::move(factory);
    }
    // The platform's tracking events, which every displayed ad's record carries; none: the ads carry none.
    void SetTrackingEvents(TrackingEventsFactory factory) { _trackingEvents = std::move(factory); }

    AdUnitControllerPtr MakeController(AdUnit unit) const;
    AdPtr MakeAd(AdUnit unit, AdBuild build) const;
    std::shared_ptr<IAdFilter> MakeAdFilter() const { return _adFilter ? _adFilter() : nullptr; }
    std::vector<std::shared_ptr<IClickTarget>> MakeClickTargets() const;
    std::vector<std::shared_ptr<IImpressionTarget>> MakeImpressionTargets() const;
    std::shared_ptr<IWaterfallsSource> MakeWaterfallSource(const std::string& typeName) const;
    std::shared_ptr<TrackingEvents> MakeTrackingEvents(const AdDataPtr& adData) const;

private:
    std::map<AdUnit, ControllerFactory> _controllers;
    std::map<AdUnit, AdMaker> _adMakers;
    std::function<std::shared_ptr<IAdFilter>()> _adFilter;
    std::vector<std::function<std::shared_ptr<IClickTarget>()>> _clickTargets;
    std::vector<std::function<std::shared_ptr<IImpressionTarget>()>> _impressionTargets;
    std::map<std::string, std::function<std::shared_ptr<IWaterfallsSource>()>, std::less<>> _sources;
    TrackingEventsFactory _trackingEvents;
};

}  // namespace Helvanta::CrossPromo
