#pragma once

#include "sdk/core/services/CoreService.h"
#include "sdk/core/services/IPluginsService.h"

class TypeRegistry;

namespace Helvanta::ZyvikPlugins {

// The native plug-ins of the ads' facade, on a platform that has no such layer: the remote parameters are the remote
// configuration's, tracking goes into the analytics journal, and mails open in the system's mail program. Nothing here
// blocks touches, so the system part only relays what the platform may ask.
class ZyvikPluginsService final : public CoreService, public IPluginsService {
    REFLECTED(ZyvikPluginsService);

public:
    ZyvikPluginsService();
    ~ZyvikPluginsService() override;

    Plugins::IConfig& Config() override;
    Plugins::ITracking& Tracking() override;
    Plugins::ISocial& Social() override;
    Plugins::ISystem* System() override;

    // The outlet of the journal that the tracking events go to.
    static constexpr std::string_view TrackingOutlet = "plugins";

private:
    void OnInitialize() override;
    void OnDeinitialize() override;

    struct Parts;
    std::unique_ptr<Parts> _parts;
};

void RegisterPluginsTypes(TypeRegistry& types);

}  // namespace Helvanta::ZyvikPlugins
