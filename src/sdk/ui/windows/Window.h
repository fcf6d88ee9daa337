#pragma once

#include <string>
#include <vector>

#include "sdk/ui/windows/UIElement.h"

class Canvas;
class CanvasGroup;

namespace Helvanta::UI {

class FocusableWindow;
class Window;

// A window as the UI service and other SDK services see it.
class IWindow {
public:
    virtual ~IWindow() = default;

    virtual const std::string& Key() const = 0;
    virtual const std::string& SourceScene() const = 0;
    virtual int RenderLayer() const = 0;
    virtual int RenderOffset() const = 0;
    virtual ::Canvas* GetCanvas() const = 0;
    virtual const std::string& Group() const = 0;
    virtual void Drop(std::function<void()> callback) = 0;

    // Old key, new key.
    Event<std::string, std::string> KeyChanged;
};

class IFocusable {
public:
    virtual ~IFocusable() = default;

    virtual bool IsFocused() const = 0;
    // Called by the hierarchy only.
    virtual void Focus() = 0;
    virtual void Unfocus() = 0;

    Event<> Focused;
    Event<> Unfocused;
};

// A window that takes part in the back history.
class IHistoryTrigger {
public:
    virtual ~IHistoryTrigger() = default;

    // This window is being covered by newTopWindow; it calls continueTransition when that may show.
    virtual void ReactOnShowCall(IHistoryTrigger& newTopWindow, std::function<void()> continueTransition,
                                 std::function<void()> failAction) = 0;
    // This window is the top again, because prevTopWindow hides.
    virtual void ReactOnHideCall(IHistoryTrigger& prevTopWindow) = 0;
    virtual bool SupportsSimultaneousTransition() const = 0;
    virtual bool HidesWhenNextWindowShows() const = 0;
};

// A focused window that takes the back key itself instead of being hidden by it.
class IBackRequestHandler {
public:
    virtual ~IBackRequestHandler() = default;
    virtual void ProcessBackRequest() = 0;
};

// A UI element with a key, a group and a canvas, that reports every change of its state to the hierarchy it is
// registered in. Users derive their window components from the kinds below it.
class Window : public UIElement, public IWindow {
    REFLECTED(Window);

    ~Window() override;

    const std::string& Key() const override { return key; }
    const std::string& SourceScene() const override { return _sourceScene; }
    void SetSourceScene(std::string scene) { _sourceScene = std::move(scene); }
    int RenderLayer() const override { return 0; }
    int RenderOffset() const override { return 0; }
    ::Canvas* GetCanvas() const override;
    void SetCanvas(::Canvas* canvas);
    const std::string& Group() const override { return groupIdentifier; }
    int HierarchyPower() const override { return 1; }
    Ref<::CanvasGroup> GetCanvasGroup() const { return _canvasGroup; }

    bool IsInstance() const { return _isInstance; }
    void MarkAsInstance() { _isInstance = true; }
    bool IsPoolOrigin() const { return useWindowPool && !_isInstance; }

    // Only when the hierarchy accepts the key.
    void SetKey(const std::string& newKey);
    // Without asking the hierarchy: for the UI service's override keys and the pools' copies.
    void SetKeyInternal(const std::string& newKey);
    void Drop(std::function<void()> callback) override;
    // For the hierarchy's drop: a hide past the queue that leaves the history alone.
    void DropInternal(std::function<void()> callback);

    // The window itself, or for a pool origin a new copy or the last copy in use.
    Window* GetNewWindowInstance();
    Window* GetLastWindowInstance();

    using UIElement::Disable;
    using UIElement::Enable;
    using UIElement::Hide;
    using UIElement::Show;
    void Show(Internal::ShowArgs args) override;
    void Hide(Internal::HideArgs args) override;
    void Enable(Internal::EnableArgs args) override;

    Event<> PostHiddenInHierarchyCompleted;

    std::string alternativeCanvas;
    std::string groupIdentifier;
    std::string key;
    bool useWindowPool = false;

protected:
    void LogElementEvent(std::string_view message) const override;
    void ShowFailed(Internal::ShowArgs args) override;
    void HideFailed(Internal::HideArgs args) override;
    void HideSuccessful(Internal::HideArgs args) override;
    void OnWillShow() override;
    void OnWillHide() override;
    void OnShown() override;
    void OnHidden() override;
    void OnElementEnabled() override;
    void OnElementDisabled() override;
    // The window's own buttons (not those of a window inside it) tell the UI service of each click, by the tracking id
    // "<window key>/<button name>".
    void InitializeInternal() override;
    void DeinitializeInternal() override;
    void BindToHierarchyInternal(Hierarchy& hierarchy, int layer, bool resetWindowPosition) override;

    // Ends a refused enable with the reason in the log.
    void Refuse(Internal::UICallArgs& args, std::string_view reason) const;

private:
    void SetInputEnabled(bool enabled) const;

    std::string _sourceScene;
    Ref<::Canvas> _canvas;
    Ref<::CanvasGroup> _canvasGroup;
    bool _isInstance = false;
    DisposableGroup _buttonClicks;
};

// The windows of a list that are a T, in its order, and the first of them.
template <class T>
std::vector<T*> WindowsOfType(const std::vector<IWindow*>& windows) {
    std::vector<T*> found;
    for (IWindow* window : windows) {
        if (T* typed = dynamic_cast<T*>(window)) found.push_back(typed);
    }
    return found;
}
template <class T>
T* FirstWindowOfType(const std::vector<IWindow*>& windows) {
    for (IWindow* window : windows) {
        if (T* typed = dynamic_cast<T*>(window)) return typed;
    }
    return nullptr;
}

}  // namespace Helvanta::UI
