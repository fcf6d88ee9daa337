/*
 * Builds the ad units from a catalog that static calls fill beforehand, and picks each unit's
 * selector from the configuration. AddController and AddSelector store factories; OnInitialize
 * turns the controller factories into objects and gives each a new selector from GetSelector.
 * Lookups by result type then use the map, while initialization, shutdown and event relay follow
 * the ordered list.
 */
#include "sdk/ads/AdvertisementsService.h"

#include <fmt/format.h>

#include "engine/core/Engine.h"
#include "engine/core/reflection/Describe.h"
#include "sdk/ads/AdUnitControllers.h"
#include "sdk/ads/selectors/FirstReadySelector.h"
#include "sdk/core/Core.h"
#include "sdk/core/config/Config.h"
#include "sdk/core/log/Log.h"

namespace Helvanta::Advertisements {

namespace {

struct Catalog {
    std::vector<std::pair<std::string, AdvertisementsService::ControllerFactory>> controllers;
    std::map<std::string, AdvertisementsService::SelectorFactory, std::less<>> selectors;
};

Catalog& Known() { return Engine::Get<Catalog>(); }

}  // namespace

DESCRIBE(AdvertisementsService) { type.Base<CoreService>(); }

Ref<BannerController> IAdvertisementsService::GetBannerController() const {
    return GetAdUnitController(AdResultTypes::Banner).As<BannerController>();
}

void AdvertisementsService::AddController(std::string resultType, ControllerFactory factory) {
    auto& controllers = Known().controllers;
    // The first registration of a result type wins and a later one is ignored, as emplace does for
    // selectors below.
    if (std::ranges::any_of(controllers, [&](const auto& known) { return known.first == resultType; })) return;
    controllers.emplace_back(std::move(resultType), std::move(factory));
}

void AdvertisementsService::AddSelector(std::string className, SelectorFactory factory) {
    Known().selectors.emplace(std::move(className), std::move(factory));
}

void AdvertisementsService::OnInitialize() {
    for (const auto& [resultType, make] : Known().controllers) {
        const std::shared_ptr<AdUnitController> controller = make();
        _controllers[resultType] = controller;
        _ordered.push_back(controller);
    }
    // A second pass, so that all controllers are listed before the first one starts. RaiseEvent
    // fixes its handlers at the first raise; an event raised during a single mixed pass would
    // leave out the controllers still to be made.
    for (const auto& controller : _ordered) controller->Initialize(GetSelector(controller->ResultType()));
}

void AdvertisementsService::OnDeinitialize() {
    for (const auto& controller : _ordered) controller->Deinitialize();
    // The relays hold raw pointers to the controllers, so they go before the containers that own
    // them.
    _adEventDelegates.clear();
    _controllers.clear();
    _ordered.clear();
}

Ref<AdUnitController> AdvertisementsService::GetAdUnitController(std::string_view resultType) const {
    const auto found = _controllers.find(resultType);
    return found == _controllers.end() ? Ref<AdUnitController>() : Ref<AdUnitController>(found->second);
}

std::shared_ptr<ISelector> AdvertisementsService::GetSelector(const std::string& resultType) const {
    const auto node = Core::Config().GetConfigNode<AdvertisementsConfigNode>();
    const std::string configured = node->GetConfigForAdUnit(resultType).selectorType;
    if (configured.empty())
        Log::Error(fmt::format("[Advertisements:{}] NO SELECTOR TYPE FOUND for {}.", "GetSelector", resultType));
    const auto& selectors = Known().selectors;
    // The configuration may name a class with its namespace.
    const std::string shortName = configured.substr(configured.rfind('.') + 1);
    // A name with no dot is kept whole, as npos + 1 wraps to 0, while Some.Namespace.ZyvikSelector
    // becomes ZyvikSelector.
    const auto found = selectors.find(shortName);
    std::shared_ptr<ISelector> selector;
    if (found != selectors.end()) {
        // A factory that throws a std::exception is treated like one that returns null: the unit
        // gets the fallback and initialization goes on.
        try {
            selector = found->second(resultType);
        } catch (const std::exception&) {
            selector.reset();
        }
    }
    if (selector) return selector;
    Log::Info(fmt::format("[{}:{}] Failed creating selector instance of '{}', using '{}' as fallback.",
                          "AdvertisementsService", "GetSelector", configured, "FirstReadySelector"));
    // Made directly and not through the catalog, so the fallback does not depend on what was
    // registered.
    return std::make_shared<Selectors::FirstReadySelector>();
}

}  // namespace Helvanta::Advertisements
