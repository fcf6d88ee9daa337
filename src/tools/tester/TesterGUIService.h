#pragma once

#include <memory>
#include <vector>

#include "sdk/tester/TesterGUIContracts.h"

namespace Helvanta::TesterGUI {

class ElementFactory;
class OutputPanel;
class StatusDisplayer;
struct TesterGUIConfigNode;

// The panel's state: whether it shows, its tools (one instance per registered class, made on the first showing), the
// log console and the status line.
class TesterGUIService final : public CoreService, public ITesterGUIService {
    REFLECTED(TesterGUIService);

    TesterGUIService();
    ~TesterGUIService() override;

    // The panel can wipe the save and asks for no password, so a shipped game opens it only when the argument
    // --tester or the debug setting enableTesterGUI says so.
    static bool IsSwitchedOn();

    void AttachToDocument(SceneObject& document) override;
    void Show() override;
    void Hide() override { Hide(true); }
    // Without saving, the stored state stays as it was: so the core's shutdown leaves it.
    void Hide(bool savePreference);
    bool IsVisible() const override { return _isVisible; }

    void ShowFPSCounter() override;
    void HideFPSCounter() override;
    void PlaceFPSMarker(const std::string& description) override;
    void SetFPSPosition(Rect normalizedRect) override;
    void DisplayStatus(const std::string& message) override;

    // Empty until the panel was first shown.
    const std::vector<std::unique_ptr<ITesterGUIFoldout>>& ToolFoldouts() const { return _toolFoldouts; }
    OutputPanel* Console() const { return _console.get(); }
    const TesterGUIConfigNode& ConfigNode();

private:
    void OnInitialize() override;
    void OnDeinitialize() override;
    void OnCoreInitialized();
    void CreateToolInstances();

    std::unique_ptr<ElementFactory> _factory;
    std::unique_ptr<OutputPanel> _console;
    std::vector<std::unique_ptr<ITesterGUIFoldout>> _toolFoldouts;
    bool _toolsCreated = false;
    std::shared_ptr<TesterGUIConfigNode> _configNode;
    std::unique_ptr<StatusDisplayer> _statusDisplayHandler;
    bool _isVisible = false;
    bool _coreUp = false;
    DisposableGroup _hooks;
};

}  // namespace Helvanta::TesterGUI
