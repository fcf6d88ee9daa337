/*
 * Enters the window components, their configuration nodes and the services into the type registry
 * and the service catalog. Contracts tie an interface to a settings key and a default
 * implementation given by name, while the service entries state which other services each one
 * depends on.
 */
#include "sdk/ui/UITypes.h"

#include "engine/core/reflection/TypeRegistry.h"
#include "sdk/core/activity/ActivityService.h"
#include "sdk/core/input/InputService.h"
#include "sdk/core/log/LoggerConfigurator.h"
#include "sdk/core/services/ServiceCatalog.h"
#include "sdk/core/services/UpdateHostService.h"
#include "sdk/core/system/ObjectWatcher.h"
#include "sdk/localization/ILocalizationService.h"
#include "sdk/states/IStateService.h"
#include "sdk/ui/UIService.h"
#include "sdk/ui/WindowGroup.h"
#include "sdk/ui/canvas/SafeAreaStretch.h"
#include "sdk/ui/predefined/ActivityWindow.h"
#include "sdk/ui/predefined/LoadingWindow.h"
#include "sdk/ui/predefined/MessageDialog.h"
#include "sdk/ui/windows/HudWindow.h"
#include "sdk/ui/windows/StandardWindow.h"

using namespace Helvanta;
using namespace Helvanta::UI;

void RegisterSdkUiTypes(TypeRegistry& types) {
    types.Add<StandardWindow>();
    types.Add<ModalWindow>();
    types.Add<FreeWindow>();
    types.Add<HudWindow>();
    // Two different classes share the short name ActivityWindow, so the namespace is needed to
    // tell them apart.
    types.Add<PredefinedWindows::ActivityWindow>();
    types.Add<DefinedWindows::ActivityWindow>();
    types.Add<PredefinedWindows::LoadingWindow>();
    types.Add<PredefinedWindows::MessageDialogWindow>();
    types.Add<SafeAreaStretch>();
    types.Add<WindowGroup>();
    types.Add<PurgeableUIHierarchy>();
    types.Add<ObjectWatcher>();
    types.Add<UIConfigNode>();
    types.Add<ActivityConfig>();
    types.Add<InputConfig>();

    ServiceCatalog& services = ServiceCatalog::Current();
    // The default type is a plain string, so the compiler won't notice when the class is renamed
    // or moved to another namespace.
    services.AddContract<IUIService>(
        {.typeKey = "uiModuleType", .defaultType = "Helvanta.UI.UIService", .failsCore = true});
    services.AddContract<IActivityService>(
        {.typeKey = "activityModuleType", .defaultType = "Helvanta.ActivityService", .failsCore = true});
    services.AddContract<States::IStateService>(
        {.typeKey = "stateServiceType", .defaultType = "Helvanta.States.StateService", .failsCore = true});
    services.AddContract<IInputService>(
        {.typeKey = "inputServiceType", .defaultType = "Helvanta.InputService", .failsCore = true});

    // The update host is required, not just ordered before, because UIService subscribes to its
    // Update for the back key and the camera stacking. The logger and localization entries under
    // "after" concern order.
    services.AddService<UIService>(
        {.required = ServicesOf<IUpdateHostService>(),
         .after = ServicesOf<FilteredLoggerConfigurator::ILoggerConfiguratorService, ILocalizationService>(),
         .failsCore = true});
    // Listing IUIService here puts the activity service behind the UI in the start order.
    services.AddService<ActivityService>(
        {.required = ServicesOf<>(),
         .after =
             ServicesOf<FilteredLoggerConfigurator::ILoggerConfiguratorService, States::IStateService, IUIService>()});
    services.AddService<InputService>(
        {.required = ServicesOf<>(), .after = ServicesOf<FilteredLoggerConfigurator::ILoggerConfiguratorService>()});
}
