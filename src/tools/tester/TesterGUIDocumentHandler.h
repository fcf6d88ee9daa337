#pragma once

#include "engine/core/rx/Event.h"
#include "engine/scene/Component.h"
#include "engine/scene/Template.h"

namespace Helvanta::TesterGUI {

// How large the panel is drawn and where it sorts among the canvases.
class TesterPanelSettings : public Component {
    REFLECTED(TesterPanelSettings);

    float referenceDpi = 160;
    int sortingOrder = 100;
};

// Puts the tester panel on the screen: it loads the panel's layout once, shows and hides it, and while it is up keeps
// the game's own interface from the pointer and the keys and hides the developer console. Other parts of the panel
// hang a per-frame drawing pass and the end of the app on it.
class TesterGUIDocumentHandler : public Component {
    REFLECTED(TesterGUIDocumentHandler);

    static constexpr std::string_view ObjectName = "TesterGUI";

    // Made on first use, on an object of its own that lasts across scenes.
    static Ref<TesterGUIDocumentHandler> Instance();
    static Ref<TesterGUIDocumentHandler> FindOrCreateDocument();
    static void ShowStatic();
    static void HideStatic();

    bool ShowUIDocument();
    void HideUIDocument();
    bool IsShowing() const { return _isShowing; }
    // The shown layout; empty before the first show.
    SceneObject* Doc() const { return _doc.Get(); }
    // The panel settings that the layout is drawn with.
    struct PanelSettings {
        float referenceDpi = 160;
        int sortingOrder = 100;
    };
    PanelSettings* GetPanelSettings() { return _hasPanelSettings ? &_panelSettings : nullptr; }
    void SetReferenceDpi(float dpi);

    // Every frame, after the game's updates: where the frame-rate graph places itself.
    Event<> OnGUIEvent;
    Event<> OnApplicationQuitEvent;

    bool showOnStart = false;

private:
    void Start() override;
    void OnDestroy() override;
    void LateUpdate() override;
    void OnApplicationQuit() override;
    bool CheckDocument();
    void ReadKeys();

    Ref<SceneObject> _doc;
    PanelSettings _panelSettings;
    bool _hasPanelSettings = false;
    bool _wasChecked = false;
    bool _isShowing = false;
    bool _isDocumentValid = false;
    bool _consoleWasOpen = false;
    Subscription _keys;
};

}  // namespace Helvanta::TesterGUI
