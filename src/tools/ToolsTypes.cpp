/*
 * Registers what the tools consist of, in one call to RegisterToolsTypes. Scripts and settings go
 * into the type registry that the caller passes in. The tester GUI also needs services and
 * foldouts, which go into two shared registries reached through Current, so its part is kept in a
 * function of its own that runs last.
 */
#include "tools/ToolsTypes.h"

#include "engine/core/reflection/TypeRegistry.h"
#include "sdk/core/services/ServiceCatalog.h"
#include "sdk/core/services/UpdateHostService.h"
#include "sdk/tester/FoldoutRegistry.h"
#include "tools/DebugConsoleSettings.h"
#include "tools/adtester/AdvertisementsFoldout.h"
#include "tools/cheats/CommonCheatsScript.h"
#include "tools/cheats/MarrokCheatsScript.h"
#include "tools/console/DeveloperConsole.h"
#include "tools/diagnostics/CrashlyticsCallstack.h"
#include "tools/diagnostics/DebugVersionLoader.h"
#include "tools/tester/TesterGUIDocumentHandler.h"
#include "tools/tester/TesterGUILauncherService.h"
#include "tools/tester/TesterGUIService.h"
#include "tools/tester/elements/Foldout.h"
#include "tools/tester/foldouts/BuiltInFoldouts.h"
#include "tools/tester/fps/FpsCounterFoldout.h"
#include "tools/tester/fps/FpsCounterService.h"
#include "tools/tester/output/ConsoleFoldout.h"
#include "tools/tester/output/ConsoleListView.h"
#include "tools/tester/output/ConsoleLogReplayFoldout.h"
#include "tools/testscenes/Screenshot.h"
#include "tools/testscenes/ScreenshotRecorder.h"
#include "tools/testscenes/TestGrantRewardBox.h"
#include "tools/testscenes/TestNotifications.h"
#include "tools/testscenes/TestSceneHelpers.h"
#include "tools/testscenes/TestScore.h"

using namespace Helvanta;
using namespace Helvanta::TesterGUI;

namespace {

void RegisterTesterGUI(TypeRegistry& types) {
    types.Add<Foldout>();
    types.Add<Dropdown>();
    types.Add<ConsoleListView>();
    types.Add<TesterPanelSettings>();
    types.Add<TesterGUIDocumentHandler>();
    types.Add<OpenTesterGUIButton>();

    // The catalog is shared and not passed in, so calling this function again would add to the
    // same catalog, whichever type registry is given.
    ServiceCatalog& services = ServiceCatalog::Current();
    services.AddContract<ITesterGUIService>();
    // Dependencies are named by interface, as in ITesterGUIService for the FPS counter, so a
    // service does not depend on the class that implements another.
    services.AddService<TesterGUIService>({.required = ServicesOf<IUpdateHostService>()});
    services.AddService<FpsCounterService>({.required = ServicesOf<ITesterGUIService, IUpdateHostService>()});
    // The launcher requires nothing. The two services stand under after, which concerns order
    // alone, so a new dependency that it cannot do without belongs under required instead.
    services.AddService<TesterGUILauncherService>(
        {.required = ServicesOf<>(), .after = ServicesOf<IUpdateHostService, ITesterGUIService>()});

    FoldoutRegistry& foldouts = FoldoutRegistry::Current();
    foldouts.Add<ConsoleFoldout>();
    // Foldouts added with DefaultVisibility::Hidden are still registered; only their initial
    // visibility differs from that of the others.
    foldouts.Add<ConsoleLogReplayFoldout>(DefaultVisibility::Hidden);
    foldouts.Add<FpsCounterFoldout>();
    foldouts.Add<ModuleInfo::TesterGUI::ModuleInfoFoldout>();
    foldouts.Add<BasicAppInfoFoldout>();
    foldouts.Add<BasicInspectorFoldout>(DefaultVisibility::Hidden);
    foldouts.Add<CleanupFoldout>();
    foldouts.Add<CustomParameters>(DefaultVisibility::Hidden);
    foldouts.Add<TimeFoldout>();
    // The ad tester adds its own types, so a new ad foldout belongs in that function and not in
    // this list.
    Advertisements::RegisterAdTesterTypes();
}

}  // namespace

void RegisterToolsTypes(TypeRegistry& types) {
    types.Add<DebugConsoleSettings>();
    types.Add<CommonCheatsScript>();
    types.Add<MarrokCheatsScript>();
    types.Add<DeveloperConsole>();
    types.Add<CrashlyticsCallstack>();
    types.Add<DebugVersionLoader>();
    types.Add<Screenshot>();
    types.Add<ScreenshotRecorder>();
    types.Add<TestGrantRewardBox>();
    types.Add<TestScore>();
    types.Add<TestNotifications>();
    types.Add<ScrollTester>();
    types.Add<DebugBehaviour>();
    types.Add<TriggerRandomButton>();
    types.Add<RecordingTools>();
    types.Add<InitializePluginManager>();
    types.Add<TestVideoAd>();
    RegisterTesterGUI(types);
}
