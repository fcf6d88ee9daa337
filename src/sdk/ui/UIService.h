#pragma once

#include <memory>

#include "sdk/ui/IButtonWasClickedMethodHandler.h"
#include "sdk/ui/IUIService.h"
#include "sdk/ui/UIConfigNode.h"

namespace Helvanta::UI {

namespace Internal {
class PredefinedWindows;
}
class WindowsPools;

// Owns the window framework: builds the UI root with its canvases, loads the predefined windows, adopts the windows
// placed in scenes, and turns the back key into the core's back request.
class UIService final : public AsyncCoreService, public IUIService, public IButtonWasClickedMethodHandler {
    REFLECTED(UIService);

    UIService();
    ~UIService() override;

    Camera* GetCamera() const override;
    int Layer() const override { return _layer; }
    bool IsShrankToSafeArea() const override { return _isShrankToSafeArea; }
    bool IsHistoryInTransition() const override;
    bool IsFocusInTransition() const override;
    IDefinedWindows* DefinedWindows() const override;
    IPredefinedWindows* PredefinedWindows() const override;
    IWindowsPools* WindowsPools() const override;
    Hierarchy& GetHierarchy() const override { return *_hierarchy; }
    const UIConfigNode& ConfigNode() const { return *_configNode; }
    // Whether the back key of this frame went to one of its windows.
    bool TookBackKeyThisFrame() const;

    void RegisterWindow(IWindow* window) override;
    void UnregisterWindow(IWindow* window) override;
    IWindow* LoadAndRegisterWindow(const std::string& resourcesPath, const std::string& overrideKey = {}) override;
    void UnloadAndUnregisterWindow(IWindow* window) override;
    void UnloadAndUnregisterWindow(const std::string& key) override;
    IFocusable* GetCurrentFocusedWindow() const override;
    IHistoryTrigger* GetTopHistoryWindow() const override;
    std::vector<IHistoryTrigger*> GetWindowsHistory() const override;
    IFocusable* HideCurrentFocusedWindow() override;
    void DropWindowsFromGroup(const std::string& groupKey) override;
    void PushWindowToHistory(const std::string& windowKey) override;
    void RemoveWindowFromHistory(IWindow* window) override;
    IWindow* GetWindow(const std::string& key) const override;
    IWindow* GetWindow(const ClassType& windowType) const override;
    std::vector<IWindow*> GetWindows() const override;
    using IUIService::GetWindow;
    using IUIService::GetWindows;
    IWindow* ShowWindow(const std::string& key) override;
    IWindow* HideWindow(const std::string& key) override;
    void CleanUpCanvases() override;
    void LookForNewWindows() override;
    // Raises ButtonClicked.
    void ButtonWasClicked(const std::string& trackingId) override { ButtonClicked(trackingId); }

    // Whether a content path stays inside the built-in content; a remote patch may name any path.
    static bool IsBuiltInPath(std::string_view path);

private:
    void OnInitialize(std::function<void(bool)> callback) override;
    void OnDeinitialize(std::function<void()> callback) override;
    void CreateUi();
    void RegisterWindowInternal(IWindow& window);
    void InitializeEvents();
    bool BackKeyEnabled() const;
    void CheckBackKey();
    void KeepCameraStacked();
    void DeinitializeEvents();

    std::shared_ptr<UIConfigNode> _configNode;
    int _layer = 0;
    Ref<SceneObject> _root;
    // The UI's own camera, when the main canvas is drawn through one.
    Ref<Camera> _camera;
    Subscription _cameraStacking;
    bool _isShrankToSafeArea = false;
    std::unique_ptr<Hierarchy> _hierarchy;
    std::unique_ptr<UI::WindowsPools> _windowsPools;
    std::unique_ptr<Internal::PredefinedWindows> _predefinedWindows;
    DisposableGroup _adoption;
    Subscription _backKey;
    std::int64_t _backKeyFrame = -1;
};

// The service's former name.
using UIModule [[deprecated("UIModule is obsolete. Use UIService instead.")]] = UIService;

}  // namespace Helvanta::UI
