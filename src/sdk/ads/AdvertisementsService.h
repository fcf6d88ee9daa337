#pragma once

#include <functional>
#include <map>
#include <memory>
#include <typeindex>
#include <vector>

#include "sdk/ads/AdUnitController.h"
#include "sdk/ads/IAdvertisementsService.h"

namespace Helvanta::Advertisements {

// Makes and keeps the ad unit controllers, gives each unit its configured selector, and relays the module's ad events
// to the controllers that handle them.
class AdvertisementsService final : public CoreService, public IAdvertisementsService {
    REFLECTED(AdvertisementsService);

    using ControllerFactory = std::function<std::shared_ptr<AdUnitController>()>;
    using SelectorFactory = std::function<std::shared_ptr<ISelector>(const std::string& resultType)>;

    // The units of this build and the selectors the configuration may name; a module adds its own from its folder.
    static void AddController(std::string resultType, ControllerFactory factory);
    static void AddSelector(std::string className, SelectorFactory factory);

    Ref<AdUnitController> GetAdUnitController(std::string_view resultType) const override;
    const std::vector<std::shared_ptr<AdUnitController>>& Controllers() const { return _ordered; }
    // A new selector of the type configured for the unit; never null.
    std::shared_ptr<ISelector> GetSelector(const std::string& resultType) const;

    // Hands one event to every controller that handles its type. The handlers are fixed at the first raise.
    template <class TEvent>
    void RaiseEvent() {
        auto& relay = _adEventDelegates[typeid(TEvent)];
        if (!relay) {
            const auto event = std::make_shared<TEvent>();
            std::vector<IAdEventHandler<TEvent>*> handlers;
            for (const auto& controller : _ordered)
                if (auto* handler = dynamic_cast<IAdEventHandler<TEvent>*>(controller.get()))
                    handlers.push_back(handler);
            relay = [event, handlers] {
                for (IAdEventHandler<TEvent>* handler : handlers) handler->OnAdEvent(*event);
            };
        }
        relay();
        if constexpr (std::is_same_v<TEvent, FullscreenAdShownEvent>) FullscreenAdVisibilityChanged(true);
        if constexpr (std::is_same_v<TEvent, FullscreenAdHiddenEvent>) FullscreenAdVisibilityChanged(false);
    }

private:
    void OnInitialize() override;
    void OnDeinitialize() override;

    std::map<std::string, std::shared_ptr<AdUnitController>, std::less<>> _controllers;
    std::vector<std::shared_ptr<AdUnitController>> _ordered;
    std::map<std::type_index, std::function<void()>> _adEventDelegates;
};

}  // namespace Helvanta::Advertisements
