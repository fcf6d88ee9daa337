/*
 * Describes the UI configuration to the reflection layer and brings a loaded node into the shape
 * its readers expect. Loading, and an external content update through the override in the class,
 * both lead to AfterLoad, which runs Upgrade and then Validate. Upgrade folds the single-window
 * paths of version 1 into the preload list, which UIService walks at start-up. Validate keeps the
 * main canvas under its fixed name, and FindCanvas relies on that name when it chooses between the
 * main canvas and the alternatives.
 */
#include "sdk/ui/UIConfigNode.h"

#include <algorithm>

#include "engine/core/reflection/Describe.h"

namespace Helvanta::UI {

// The quoted names stand apart from the C++ identifiers, so renaming a member leaves its described
// name as it was unless the string is changed too.
DESCRIBE(CanvasConfiguration) {
    using C = CanvasConfiguration;
    type.Field("name", &C::name)
        .Field("referenceResolutionWidth", &C::referenceResolutionWidth)
        .Field("referenceResolutionHeight", &C::referenceResolutionHeight)
        .Field("renderMode", &C::renderMode)
        .Field("screenMatchMode", &C::screenMatchMode)
        .Field("matchWidthOrHeight", &C::matchWidthOrHeight)
        .Field("referencePixelsPerUnit", &C::referencePixelsPerUnit)
        .Field("graphicRaycaster", &C::graphicRaycaster)
        .Field("planeDistance", &C::planeDistance)
        .Field("ignoreSafeArea", &C::ignoreSafeArea);
}

DESCRIBE(PredefinedWindowConfiguration) {
    type.Field("windowType", &PredefinedWindowConfiguration::windowType)
        .Field("windowPrefabPath", &PredefinedWindowConfiguration::windowPrefabPath);
}

DESCRIBE(PredefinedWindowsConfiguration) {
    using P = PredefinedWindowsConfiguration;
    type.Field("preloadedWindowsPrefabsPaths", &P::preloadedWindowsPrefabsPaths)
        .Field("messageDialogPrefabPath", &P::messageDialogPrefabPath)
        .Field("messageDialogPoolSize", &P::messageDialogPoolSize)
        .Field("loadingWindow", &P::loadingWindow)
        .Field("activityWindow", &P::activityWindow);
}

DESCRIBE(UIConfigNode) {
    using N = UIConfigNode;
    type.Base<ConfigNode>()
        .Field("version", &N::version)
        .Field("mainCanvas", &N::mainCanvas)
        .Field("alternativeCanvases", &N::alternativeCanvases)
        .Field("useCanvasHierarchy", &N::useCanvasHierarchy)
        .Field("orderInLayerRelativeDistance", &N::orderInLayerRelativeDistance)
        .Field("disableInactiveCanvas", &N::disableInactiveCanvas)
        .Field("uiLayer", &N::uiLayer)
        .Field("cameraDepth", &N::cameraDepth)
        .Field("enableCameraMsaa", &N::enableCameraMsaa)
        .Field("instantiateAtPosition", &N::instantiateAtPosition)
        .Field("resetWindowPositionAtInit", &N::resetWindowPositionAtInit)
        .Field("lookForNewWindowsEvent", &N::lookForNewWindowsEvent)
        .Field("enableBack", &N::enableBack)
        .Field("enableBackWithSystemButton", &N::enableBackWithSystemButton)
        .Field("standaloneBackKeyCode", &N::standaloneBackKeyCode)
        .Field("inputSystemBackKeyCode", &N::inputSystemBackKeyCode)
        .Field("safeAreaMode", &N::safeAreaMode)
        .Field("safeAreaProportions", &N::safeAreaProportions)
        .Field("safeAreaTriggerThreshold", &N::safeAreaTriggerThreshold)
        .Field("maximumCanvasSafeAreaOffset", &N::maximumCanvasSafeAreaOffset)
        .Field("matchShorterDimensionForSafeArea", &N::matchShorterDimensionForSafeArea)
        .Field("safeAreaHorizontalBottomOffset", &N::safeAreaHorizontalBottomOffset)
        .Field("safeAreaHorizontalBottomOffsetDevices", &N::safeAreaHorizontalBottomOffsetDevices)
        .Field("forceHorizontalBottomOffsetInEditor", &N::forceHorizontalBottomOffsetInEditor)
        .Field("alwaysUseCanvasConfigurationModeInEditor", &N::alwaysUseCanvasConfigurationModeInEditor)
        .Field("predefinedWindowsConfiguration", &N::predefinedWindowsConfiguration)
        .AfterLoad(&N::AfterLoad);
}

// The name member is empty by default, so it is set here for nodes that are built in code and
// don't pass through AfterLoad.
UIConfigNode::UIConfigNode() { mainCanvas.name = CanvasConfiguration::MainName; }

// Can run more than once on the same node, so both steps must be repeatable: a second run finds
// the current version and the right name and changes nothing.
void UIConfigNode::AfterLoad() {
    Upgrade();
    Validate();
}

bool UIConfigNode::Upgrade() {
    // A newly built node carries version 1, below CurrentVersion 2, so it is upgraded as well.
    if (version >= CurrentVersion) return false;
    PredefinedWindowsConfiguration& windows = predefinedWindowsConfiguration;
    for (std::string* path : {&windows.activityWindow.windowPrefabPath, &windows.loadingWindow.windowPrefabPath,
                              &windows.messageDialogPrefabPath}) {
        // The default list already holds "UI/PredefinedWindows/LoadingWindow", so the same path in
        // loadingWindow adds nothing, while a path of its own becomes the fourth entry. A second
        // entry would load the same prefab again at start-up.
        if (!path->empty() && std::ranges::count(windows.preloadedWindowsPrefabsPaths, *path) == 0)
            windows.preloadedWindowsPrefabsPaths.push_back(*path);
        // Cleared whether or not it was appended, so the list is the one place left that names the
        // window.
        path->clear();
    }
    version = CurrentVersion;
    return true;
}

bool UIConfigNode::Validate() {
    if (mainCanvas.name == CanvasConfiguration::MainName) return false;
    mainCanvas.name = CanvasConfiguration::MainName;
    return true;
}

const CanvasConfiguration* UIConfigNode::FindCanvas(std::string_view name) const {
    // An empty name means the main canvas. The test comes before the search, so an alternative
    // canvas called "main" is not returned.
    if (name.empty() || name == CanvasConfiguration::MainName) return &mainCanvas;
    const auto found = std::ranges::find(alternativeCanvases, name, &CanvasConfiguration::name);
    // The pointer leads into alternativeCanvases, so it holds only until that vector is changed.
    // Of several canvases with one name the first wins, and an unknown name gives null.
    return found == alternativeCanvases.end() ? nullptr : &*found;
}

}  // namespace Helvanta::UI
