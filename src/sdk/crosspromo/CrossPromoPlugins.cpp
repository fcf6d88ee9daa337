/*
 * Turns the factories stored by registration code into objects. Each Make call runs its factory
 * afresh and the registry keeps no result, so the caller holds what it gets. A unit or source name
 * with no factory gives null, which callers must check for, while the target lists simply come
 * back empty.
 */
#include "sdk/crosspromo/CrossPromoPlugins.h"

#include "sdk/crosspromo/TrackingEvents.h"

namespace Helvanta::CrossPromo {

CrossPromoPlugins& CrossPromoPlugins::Current() {
    // Built on the first call, so registration may run during another file's static initialisation
    // without depending on its order.
    static CrossPromoPlugins plugins;
    return plugins;
}

AdUnitControllerPtr CrossPromoPlugins::MakeController(AdUnit unit) const {
    const auto found = _controllers.find(unit);
    return found == _controllers.end() || !found->second ? nullptr : found->second();
}

AdPtr CrossPromoPlugins::MakeAd(AdUnit unit, AdBuild build) const {
    const auto found = _adMakers.find(unit);
    return found == _adMakers.end() || !found->second ? nullptr : found->second(std::move(build));
}

std::vector<std::shared_ptr<IClickTarget>> CrossPromoPlugins::MakeClickTargets() const {
    std::vector<std::shared_ptr<IClickTarget>> targets;
    // Targets come out in registration order; sorting them by priority is left to the caller.
    for (const auto& make : _clickTargets) targets.push_back(make());
    return targets;
}

std::vector<std::shared_ptr<IImpressionTarget>> CrossPromoPlugins::MakeImpressionTargets() const {
    std::vector<std::shared_ptr<IImpressionTarget>> targets;
    for (const auto& make : _impressionTargets) targets.push_back(make());
    return targets;
}

std::shared_ptr<IWaterfallsSource> CrossPromoPlugins::MakeWaterfallSource(const std::string& typeName) const {
    const auto found = _sources.find(typeName);
    return found == _sources.end() ? nullptr : found->second();
}

std::shared_ptr<TrackingEvents> CrossPromoPlugins::MakeTrackingEvents(const AdDataPtr& adData) const {
    return _trackingEvents ? _trackingEvents(adData) : nullptr;
}

}  // namespace Helvanta::CrossPromo
