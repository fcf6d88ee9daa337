#pragma once

#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/reflection/Enum.h"
#include "sdk/core/config/ConfigNode.h"

namespace Helvanta::UI {

enum class SafeAreaMode { CanvasConfiguration, ScreenSafeArea, Disabled, Hybrid };
DESCRIBE_ENUM(SafeAreaMode, CanvasConfiguration, ScreenSafeArea, Disabled, Hybrid);

// When the service looks for windows placed in scenes.
enum class StateEvent { StateChange, SceneLoad, StateLoad };
DESCRIBE_ENUM(StateEvent, StateChange, SceneLoad, StateLoad);

// One canvas that windows can be placed on; the main one is named "main".
struct CanvasConfiguration {
    REFLECTED_RECORD(CanvasConfiguration);
    static constexpr std::string_view MainName = "main";

    std::string name;
    float referenceResolutionWidth = 1920;
    float referenceResolutionHeight = 1080;
    // 0 over the screen, 1 over the screen through the UI camera, 2 in the world.
    int renderMode = 1;
    // 0 match width or height, 1 expand, 2 shrink.
    int screenMatchMode = 0;
    float matchWidthOrHeight = 1;
    float referencePixelsPerUnit = 100;
    bool graphicRaycaster = true;
    int planeDistance = 0;
    bool ignoreSafeArea = false;
};

struct PredefinedWindowConfiguration {
    REFLECTED_RECORD(PredefinedWindowConfiguration);
    std::string windowType;
    std::string windowPrefabPath;
};

struct PredefinedWindowsConfiguration {
    REFLECTED_RECORD(PredefinedWindowsConfiguration);

    std::vector<std::string> preloadedWindowsPrefabsPaths = {"UI/PredefinedWindows/ActivityWindow",
                                                             "UI/PredefinedWindows/LoadingWindow",
                                                             "UI/PredefinedWindows/MessageDialog"};
    // Of the first version of the node; only the upgrade reads them.
    std::string messageDialogPrefabPath;
    int messageDialogPoolSize = 0;
    PredefinedWindowConfiguration loadingWindow;
    PredefinedWindowConfiguration activityWindow;
};

// How the window framework builds its canvases and which windows it loads at start-up.
struct UIConfigNode : ConfigNode {
    REFLECTED(UIConfigNode);
    static constexpr std::string_view Key = "UI";
    static constexpr int CurrentVersion = 2;

    UIConfigNode();

    // Moves the paths of the first version into the preload list; false when there was nothing to do.
    bool Upgrade();
    // True when it had to change something.
    bool Validate();
    const CanvasConfiguration* FindCanvas(std::string_view name) const;

    int version = 1;
    CanvasConfiguration mainCanvas;
    std::vector<CanvasConfiguration> alternativeCanvases;
    bool useCanvasHierarchy = false;
    int orderInLayerRelativeDistance = 10;
    bool disableInactiveCanvas = false;
    int uiLayer = 5;
    int cameraDepth = 10;
    bool enableCameraMsaa = false;
    Vector3 instantiateAtPosition{0};
    bool resetWindowPositionAtInit = true;
    StateEvent lookForNewWindowsEvent = StateEvent::StateChange;
    bool enableBack = true;
    bool enableBackWithSystemButton = true;
    int standaloneBackKeyCode = 27;
    int inputSystemBackKeyCode = 60;
    SafeAreaMode safeAreaMode = SafeAreaMode::CanvasConfiguration;
    float safeAreaProportions = 0.5f;
    float safeAreaTriggerThreshold = 0.001f;
    int maximumCanvasSafeAreaOffset = 0;
    bool matchShorterDimensionForSafeArea = false;
    float safeAreaHorizontalBottomOffset = 134;
    std::vector<std::string> safeAreaHorizontalBottomOffsetDevices = {"iPhone10,3", "iPhone10,6", "iPhone11,2",
                                                                      "iPhone11,4", "iPhone11,6", "iPhone11,8"};
    bool forceHorizontalBottomOffsetInEditor = false;
    bool alwaysUseCanvasConfigurationModeInEditor = false;
    PredefinedWindowsConfiguration predefinedWindowsConfiguration;

private:
    void AfterLoad();
    void OnContentExternallyUpdated() override { AfterLoad(); }
};

}  // namespace Helvanta::UI
