#pragma once

#include <string>
#include <vector>

#include "sdk/core/services/CoreService.h"
#include "sdk/ui/windows/Window.h"

class Camera;

namespace Helvanta::UI {

class Hierarchy;
class IPredefinedWindows;
class IDefinedWindows;
class IWindowsPools;

// The SDK's window framework as a core service: windows by key, their show and hide, focus and back history.
class IUIService : public virtual ICoreService {
public:
    virtual Camera* GetCamera() const = 0;
    virtual int Layer() const = 0;
    virtual bool IsShrankToSafeArea() const = 0;
    virtual bool IsHistoryInTransition() const = 0;
    virtual bool IsFocusInTransition() const = 0;
    virtual IDefinedWindows* DefinedWindows() const = 0;
    virtual IPredefinedWindows* PredefinedWindows() const = 0;
    virtual IWindowsPools* WindowsPools() const = 0;
    // Its events are the service's: WindowShown, WindowFocused, HistoryTransitionWillStart and the rest.
    virtual Hierarchy& GetHierarchy() const = 0;
    // The tracking id of a clicked button (see IButtonWasClickedMethodHandler).
    Event<std::string> ButtonClicked;

    virtual void RegisterWindow(IWindow* window) = 0;
    virtual void UnregisterWindow(IWindow* window) = 0;
    // The path lies in the built-in content; null when it cannot be loaded.
    virtual IWindow* LoadAndRegisterWindow(const std::string& resourcesPath, const std::string& overrideKey = {}) = 0;
    virtual void UnloadAndUnregisterWindow(IWindow* window) = 0;
    virtual void UnloadAndUnregisterWindow(const std::string& key) = 0;
    void UnloadRegisteredWindow(IWindow* window) { UnloadAndUnregisterWindow(window); }
    void UnloadRegisteredWindow(const std::string& key) { UnloadAndUnregisterWindow(key); }
    virtual IFocusable* GetCurrentFocusedWindow() const = 0;
    virtual IHistoryTrigger* GetTopHistoryWindow() const = 0;
    virtual std::vector<IHistoryTrigger*> GetWindowsHistory() const = 0;
    virtual IFocusable* HideCurrentFocusedWindow() = 0;
    virtual void DropWindowsFromGroup(const std::string& groupKey) = 0;
    virtual void PushWindowToHistory(const std::string& windowKey) = 0;
    virtual void RemoveWindowFromHistory(IWindow* window) = 0;
    virtual IWindow* GetWindow(const std::string& key) const = 0;
    virtual IWindow* GetWindow(const ClassType& windowType) const = 0;
    virtual std::vector<IWindow*> GetWindows() const = 0;
    template <class T>
    T* GetWindow() const {
        return FirstWindowOfType<T>(GetWindows());
    }
    template <class T>
    T* GetWindow(const std::string& key) const {
        return dynamic_cast<T*>(GetWindow(key));
    }
    template <class T>
    std::vector<T*> GetWindows() const {
        return WindowsOfType<T>(GetWindows());
    }
    virtual IWindow* ShowWindow(const std::string& key) = 0;
    virtual IWindow* HideWindow(const std::string& key) = 0;
    virtual void CleanUpCanvases() = 0;
    virtual void LookForNewWindows() = 0;
};

// The contract's former name.
using IUIModule [[deprecated("IUIModule is obsolete. Use IUIService instead.")]] = IUIService;

// Shortcuts to the running core's UI service.
namespace UICommands {
IWindow* ShowWindow(const std::string& windowKey);
IWindow* HideWindow(const std::string& windowKey);
}  // namespace UICommands

}  // namespace Helvanta::UI
