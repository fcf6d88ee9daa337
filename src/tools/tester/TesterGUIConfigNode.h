#pragma once

#include <string>
#include <typeinfo>
#include <vector>

#include "engine/core/Math.h"
#include "sdk/core/config/ConfigNode.h"

namespace Helvanta::TesterGUI {

struct GeneralConfiguration {
    REFLECTED_RECORD(GeneralConfiguration);

    // Open the panel once the SDK core is up.
    bool showOnStartup = false;
    // No opening at start, no launcher gesture and no log capture; explicit Show() calls still open the panel.
    bool disableTesterGUI = false;
    // Reopen the panel at start when it was open at the end of the last run.
    bool rememberStateBetweenSessions = true;
};

enum class ScreenCorner { TopLeft = 0, BottomLeft = 1, TopRight = 2, BottomRight = 3, None = 4 };

struct LauncherConfiguration {
    REFLECTED_RECORD(LauncherConfiguration);

    // The corners to drag through, as numbers of ScreenCorner; fewer than three switch the launcher off.
    std::vector<int> sequence{2, 1, 0, 1, 2};
    // Of the screen's width across and of its height up.
    float cornerSize = 0.2f;
};

struct DisplayConfiguration {
    REFLECTED_RECORD(DisplayConfiguration);

    float sortingOrder = 100;
    std::string panelSettingsFileName = "TesterGUI_PanelSettings";
    std::string uxmlFileName = "TesterGUI_Layout";
    bool showAutoScrollOnMain = true;
};

struct ColorFilterConfiguration {
    REFLECTED_RECORD(ColorFilterConfiguration);

    std::string filterString = "ZyvikSelector";
    Color color{0, 1, 0, 1};
    // Set by the console's colour group while the game runs; never stored.
    bool enabled = true;
};

struct ConsoleConfiguration {
    REFLECTED_RECORD(ConsoleConfiguration);

    bool showConsole = true;
    int bufferLength = 3000;
    int bufferRemoveChunk = 100;
    // Longer messages are cut; a negative value shows them whole.
    int maxMessageLen = 300;
    std::vector<ColorFilterConfiguration> colorFilters = DefaultColorFilters();
    std::vector<std::string> predefinedFilters{"ZyvikSelector", "Advertisements", "CrossPromotion", "Engine", "error"};

    static std::vector<ColorFilterConfiguration> DefaultColorFilters();
};

// Colours in 0..255, as the graph's pixels take them.
struct Rgba8 {
    REFLECTED_RECORD(Rgba8);

    int r = 0, g = 0, b = 0, a = 255;
};

struct FPSCounterSettings {
    REFLECTED_RECORD(FPSCounterSettings);

    // The graph needs at least this many frames: its stripes are a sixteenth of them apart.
    static constexpr int MinimumSampleCount = 16;

    bool captureInTheBackground = true;
    int sampleCount = 240;
    int textureHeight = 40;
    Rgba8 plotColor{0, 255, 0, 255};
    Rgba8 guidesColor{51, 178, 178, 128};
    Rgba8 bgColor{31, 102, 76, 153};
    Rgba8 bgColorAlt{102, 128, 128, 153};
    Rgba8 markerColor{230, 51, 51, 255};
    // x, y, width, height as fractions of the screen, y from the top.
    Rect initialRectNormalized{0.01f, 0.01f, 0.98f, 0.2f};
    int fontSize = 20;
    float opacity = 0.6f;
    float textureRefreshInterval = 0.1f;

    // Below the minimum the stripes would divide by zero; a patch may still send such a count.
    int SampleCount() const { return std::max(sampleCount, MinimumSampleCount); }
    int TextureHeight() const { return std::max(textureHeight, 2); }
};

struct FoldoutVisibilityPreference {
    REFLECTED_RECORD(FoldoutVisibilityPreference);

    std::string foldoutType;
    // A tool's class name without namespace, not its title.
    std::string foldoutName;
    bool enabled = true;
    bool enabledByDefault = true;
};

struct FoldoutVisibility {
    REFLECTED_RECORD(FoldoutVisibility);

    // The first entry for the class decides; without one, the class's own default does.
    bool ShouldDisplayFoldout(const std::string& className, bool enabledByDefault) const;

    std::vector<FoldoutVisibilityPreference> foldoutStatus;
};

// The build's settings for the tester panel, under "TesterGUIConfigNode" in the SDK configuration.
struct TesterGUIConfigNode : ConfigNode {
    REFLECTED(TesterGUIConfigNode);
    static constexpr std::string_view Key = "TesterGUIConfigNode";
    // The panel's last state, in the key-value store without the prefix of the tools' own values.
    static constexpr std::string_view VisibilityPrefsKey = "TesterGUIVisibilityKey";

    static std::shared_ptr<TesterGUIConfigNode> Get();

    // Off when switched off; else on when asked for; else when the panel was open at the end of the last run.
    bool ShouldShowOnStart() const;

    GeneralConfiguration generalConfiguration;
    LauncherConfiguration launcherConfiguration;
    DisplayConfiguration displayConfiguration;
    ConsoleConfiguration console;
    FPSCounterSettings fpsCounterSettings;
    FoldoutVisibility enabledStatusConfiguration;
};

}  // namespace Helvanta::TesterGUI
