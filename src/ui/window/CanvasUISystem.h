#pragma once

#include <map>
#include <optional>

#include "framework/systems/GameSystem.h"
#include "ui/window/Layer.h"

class AssemblyCompany;
enum class GeneralInfoWindowType;
template <class T>
class Task;

// Shows, queues and closes all windows, and pauses the world's input while a blocking one is open.
// It is normally reached through OpenWindowCommand and CloseWindowCommand.
class CanvasUISystem : public GameSystem {
    REFLECTED(CanvasUISystem);

    void AwakeSystem() override;
    void RemoveSystem() override;
    int RemoveOrder() const override { return 999; }

    // The window, if it was shown now; empty if the request waits, was dropped or closed its window.
    Ref<UIWindow> OpenDialog(const OpenDialogVO& request);
    void CloseDialog(const CloseDialogVO& request);
    // Forgets the requests of that window that wait for their layer.
    void DropWaiting(const std::string& windowName);
    void CloseAll(bool includeHud, bool includeLoadingSplash, bool includeNotifications);

    // Empty if the scene lacks its canvas.
    Ref<Layer> GetLayer(UILayerEnum name) const;
    // Layer by layer, each from the bottom up.
    std::vector<Ref<UIWindow>> GetAllWindows() const;
    int GetInputBlockingWindows() const;
    int GetTransformBlockingWindows() const;
    // The open window of that name, class or interface.
    Ref<UIWindow> GetWindowInstance(std::string_view name) const;
    template <class T>
    Ref<T> GetWindowInstance() const {
        for (const auto& layer : _layers) {
            if (Ref<T> window = layer->template GetUiWindow<T>()) return window;
        }
        return {};
    }

    // The windows that it opens itself. Each opener lies beside its window.
    void OpenSplash(const AssemblyCompany& companyTemplate);
    void OpenTopHud();
    void OpenBottomHud();
    // An overlay mode that is given is for this show alone.
    void OpenErrorDialog(std::function<void()> buttonAction, std::string message, GeneralInfoWindowType type,
                         std::optional<OverlayMode> overlayMode = {});
    // Ends when the dialog is closed.
    Task<void> OpenUpdateDialog(bool isForced);

    // The player's own insets from the top and the bottom of the screen, as fractions of MaxCustomNotch pixels.
    static int MaxCustomNotch();
    static float GetTopNotchSafeAreaSize();
    static float GetBottomNotchSafeAreaSize();
    static void SetTopNotchSafeAreaSize(float normalized);
    static void SetBottomNotchSafeAreaSize(float normalized);

private:
    void InitUI();
    void Enqueue(Layer& layer, const OpenDialogVO& request);
    Ref<UIWindow> ShowWindow(Layer& layer, const OpenDialogVO& request);
    void OnWindowHidden(UIWindow& window);
    void OpenNextWaiting(Layer& layer);

    std::vector<std::unique_ptr<Layer>> _layers;
    std::map<Template<UIWindow>, Ref<UIWindow>> _windowsInstances;
    // The windows that are hiding because they were closed, each with its wait for the end of that.
    std::map<Ref<UIWindow>, Subscription> _closing;
    DisposableGroup _disposables;
};
