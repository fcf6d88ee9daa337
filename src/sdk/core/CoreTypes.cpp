/*
 * Registers what the SDK core brings itself: its reflected types, the contracts its services are
 * found by, the services behind three of those contracts, and a foldout for the tester. The types
 * are added under their own names, and two contracts name their default service by text, so
 * renaming one of those classes means changing the string here as well.
 */
#include "sdk/core/CoreTypes.h"

#include "engine/core/reflection/TypeRegistry.h"
#include "sdk/core/config/PluginsRemoteConfigHandler.h"
#include "sdk/core/info/ApplicationMetadataFoldout.h"
#include "sdk/core/info/ApplicationMetadataService.h"
#include "sdk/core/log/LoggerConfigurator.h"
#include "sdk/core/services/IPluginsService.h"
#include "sdk/core/services/ServiceCatalog.h"
#include "sdk/core/services/UpdateHostService.h"
#include "sdk/tester/FoldoutRegistry.h"

using namespace Helvanta;
using namespace Helvanta::FilteredLoggerConfigurator;

void RegisterSdkCoreTypes(TypeRegistry& types) {
    types.Add<FilteredLogger::EngineConsoleOutput>();
    types.Add<FilteredLogger::ConsoleOutput>();
    types.Add<LoggerConfiguratorOutputLoader>();
    types.Add<Initialization::PluginsRemoteConfigHandler>();

    ServiceCatalog& services = ServiceCatalog::Current();
    services.AddContract<IUpdateHostService>(
        {.typeKey = "updateHostServiceType", .defaultType = "Helvanta.UpdateHostService", .failsCore = true});
    services.AddContract<IApplicationMetadataService>();
    // No default type is given here, unlike for the update host and the logger configurator.
    services.AddContract<IPluginsService>({.typeKey = "pluginsServiceType"});
    services.AddContract<ILoggerConfiguratorService>(
        {.typeKey = "loggerConfiguratorServiceType",
         .defaultType = "Helvanta.FilteredLoggerConfigurator.LoggerConfiguratorService",
         .failsCore = true});

    // Placed after the logger configurator without requiring it.
    services.AddService<UpdateHostService>(
        {.required = ServicesOf<>(), .after = ServicesOf<ILoggerConfiguratorService>()});
    services.AddService<ApplicationMetadataService>({.required = ServicesOf<>()});
    services.AddService<LoggerConfiguratorService>({.required = ServicesOf<>()});

    TesterGUI::FoldoutRegistry::Current().Add<ApplicationMetadataFoldout>();
}
