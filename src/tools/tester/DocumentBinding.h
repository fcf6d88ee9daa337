#pragma once

class SceneObject;

namespace Helvanta::TesterGUI {

class TesterGUIService;

// Wires a freshly shown panel to its service: header, close button, the split and scale sliders, the log, and the
// column of tools, each rebuilt from scratch.
class DocumentBinding {
public:
    static constexpr const char* layoutScaleKey = "TESTERGUI_LAYOUT";
    static constexpr const char* dpiKey = "TESTERGUI_DPI";
    static constexpr const char* foldoutPrefKey = "FoldoutPref";
    static constexpr float DefaultLayout = 34;
    static constexpr float DefaultDPI = 160;
    static constexpr float LayoutScaleRange[2]{20, 80};
    static constexpr float DPIScaleRange[2]{90, 300};

    DocumentBinding(SceneObject& document, TesterGUIService& service);
};

}  // namespace Helvanta::TesterGUI
