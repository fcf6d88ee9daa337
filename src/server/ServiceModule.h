#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "server/ServiceClock.h"
#include "server/ServiceSettings.h"
#include "server/http/Routes.h"
#include "server/limits/Limits.h"
#include "server/storage/Salvage.h"
#include "server/storage/Storage.h"

// What a module of the service works with. It outlives every module.
struct ServiceContext {
    Storage::Database& database;
    ServiceClock& clock;
    const ServiceSettings& settings;
    // The address the service listens on.
    std::string host;
    // The UDP port that the time is answered on: asked for before the start (0: any free one; none: no time over
    // UDP), the bound one after.
    std::optional<int> timePort;
    // What one address or player may store, write and guess; the service sets it from its settings.
    std::shared_ptr<Limits::ServiceLimits> limits = std::make_shared<Limits::ServiceLimits>();
};

// One part of the service (the clock, the backend API, accounts, ...). Each registers itself from its own source:
//
//     const ServiceModules::Registration registration("clock", [](ServiceContext& context) { ... });
class ServiceModule {
public:
    virtual ~ServiceModule() = default;

    // Makes the module's tables if they are not there yet, in the transaction that every start runs.
    virtual void CreateTables(Storage::Transaction& transaction) { (void)transaction; }
    // After a damaged database was rebuilt from what could still be read of it, in the same transaction: restores what
    // the module's rules lean on from what came back, and says in the log what could not be.
    virtual void Salvaged(Storage::Transaction& transaction, const Storage::Salvage& salvage) {
        (void)transaction;
        (void)salvage;
    }
    virtual void AddRoutes(Routes& routes) = 0;
    // For a module with threads of its own; Stop undoes Start and is called before the module goes.
    virtual void Start() {}
    virtual void Stop() {}
};

namespace ServiceModules {

using Factory = std::function<std::unique_ptr<ServiceModule>(ServiceContext&)>;

struct Registration {
    Registration(std::string name, Factory factory);
};

// One of each registered module, in the order of their names.
std::vector<std::unique_ptr<ServiceModule>> MakeAll(ServiceContext& context);

}  // namespace ServiceModules
