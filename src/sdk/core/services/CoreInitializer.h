#pragma once

#include <cstdint>

#include "engine/core/async/Task.h"
#include "sdk/core/services/CoreService.h"
#include "sdk/core/services/ServicePlan.h"

namespace Helvanta::Initialization {

class IRemoteConfigHandler;

// Creates the SDK's services, starts them strictly one after another, and stops them in reverse. Core is its only user.
class CoreInitializer : public Object {
public:
    ~CoreInitializer() override;

    bool IsInitialized() const { return _phase == Phase::Initialized || _phase == Phase::Deinitializing; }
    bool IsInitializing() const { return _phase == Phase::Initializing; }

    // Whatever goes wrong is logged and yields false; the next call then starts afresh.
    Task<bool> Initialize();
    Task<> Deinitialize(bool clearServiceInstances);

    // In the order in which they start. Those that have not started yet are among them.
    const std::vector<std::shared_ptr<ICoreService>>& Services() const { return _services; }
    // Changes whenever the services do, and is never the same for two sets of services of any initializer.
    std::uint64_t Generation() const { return _generation; }

private:
    enum class Phase { Idle, Initializing, Initialized, Deinitializing };

    Task<bool> InitializeEverything();
    Task<> StartRemoteConfigHandler(std::shared_ptr<ServicesFacadeConfigNode> facade);
    void CreateServices(const std::vector<PlannedService>& plan);
    Task<bool> InitializeService(std::shared_ptr<ICoreService> service, std::string name);
    Task<> DeinitializeService(std::shared_ptr<ICoreService> service);
    Task<> StopEverything();
    void ReleaseServices();
    void ServicesChanged();

    Phase _phase = Phase::Idle;
    std::vector<std::shared_ptr<ICoreService>> _services;
    std::uint64_t _generation = 0;
    std::shared_ptr<IRemoteConfigHandler> _remoteConfigHandler;
};

}  // namespace Helvanta::Initialization
