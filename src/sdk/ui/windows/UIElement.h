#pragma once

#include <memory>
#include <string>

#include "engine/core/rx/Event.h"
#include "engine/scene/Component.h"
#include "sdk/ui/windows/UICallArgs.h"

namespace Helvanta::Effects {
class EffectGroup;
}

namespace Helvanta::UI {

class Hierarchy;

// What the SDK's window framework shows and hides, as its users see it.
class IUIElement {
public:
    virtual ~IUIElement() = default;

    virtual bool IsEnabled() const = 0;
    virtual bool IsShowing() const = 0;
    virtual bool IsHiding() const = 0;
    virtual bool IsVisible() const = 0;
    virtual bool IsHidden() const = 0;
    virtual bool IsRegisteredInShowQueue() const = 0;
    virtual bool IsRegisteredInHideQueue() const = 0;
    bool IsDisabled() const { return !IsEnabled(); }
    bool IsInTransition() const { return IsShowing() || IsHiding(); }
    virtual int HierarchyPower() const = 0;

    virtual void Show() = 0;
    virtual void Show(std::function<void()> onSuccess, std::function<void()> onFail) = 0;
    virtual void ShowWithoutTransition() = 0;
    virtual void ShowWithoutTransition(std::function<void()> onSuccess, std::function<void()> onFail) = 0;
    virtual void Hide() = 0;
    virtual void Hide(std::function<void()> onSuccess, std::function<void()> onFail) = 0;
    virtual void HideWithoutTransition() = 0;
    virtual void HideWithoutTransition(std::function<void()> onSuccess, std::function<void()> onFail) = 0;
    virtual void Enable() = 0;
    virtual void Disable() = 0;

    Event<> Initialized;
    Event<> Deinitialized;
    Event<> Shown;
    Event<> Hidden;
    // Named apart from Component::Enabled.
    Event<> ElementEnabled;
    Event<> ElementDisabled;
    Event<> WillShow;
    Event<> WillHide;
};

// The base of everything the window framework shows: it owns the show, hide and enable state of its scene object,
// runs a call at once or through its hierarchy's queue, and plays the transition of the effects below it. Calls that
// cannot be carried out are refused through their arguments' failure handlers, never by throwing.
class UIElement : public Component, public IUIElement {
    REFLECTED(UIElement);

    UIElement();
    ~UIElement() override;

    static constexpr float MinimumTransitionTime = 0.05f;

    bool IsEnabled() const override { return _isEnabled; }
    bool IsShowing() const override { return _isShowing; }
    bool IsHiding() const override { return _isHiding; }
    bool IsVisible() const override { return _isVisible; }
    bool IsHidden() const override { return _isHidden; }
    bool IsRegisteredInShowQueue() const override { return _isRegisteredInShowQueue; }
    bool IsRegisteredInHideQueue() const override { return _isRegisteredInHideQueue; }
    bool IsInitialized() const { return _isInitialized; }
    int HierarchyPower() const override { return 0; }

    float ShowTransitionTime() const;
    float HideTransitionTime() const;
    Effects::EffectGroup* GetEffectGroup() const { return _effectGroup.get(); }
    Hierarchy* ParentHierarchy() const;

    void Show() override;
    void Show(std::function<void()> onSuccess, std::function<void()> onFail) override;
    void ShowWithoutTransition() override;
    void ShowWithoutTransition(std::function<void()> onSuccess, std::function<void()> onFail) override;
    void Hide() override;
    void Hide(std::function<void()> onSuccess, std::function<void()> onFail) override;
    void HideWithoutTransition() override;
    void HideWithoutTransition(std::function<void()> onSuccess, std::function<void()> onFail) override;
    void Enable() override;
    void Disable() override;

    // The argument-taking forms, which the public calls and the hierarchy go through.
    virtual void Show(Internal::ShowArgs args);
    virtual void Hide(Internal::HideArgs args);
    virtual void Enable(Internal::EnableArgs args);
    virtual void Disable(Internal::DisableArgs args);

    void TryInitialize();
    void TryDeinitialize();
    void BindToHierarchy(Hierarchy& hierarchy, int layer, bool resetWindowPosition);
    // The body of a show or hide, whether it runs at once or as a queued task.
    void InvokeShow(Internal::ShowArgs args);
    void InvokeHide(Internal::HideArgs args);

    bool visibleOnActivation = false;
    float showTransitionTime = 0.25f;
    float hideTransitionTime = 0.25f;
    bool equalTransitionTime = true;

protected:
    virtual void RunExecuteShow(Internal::ShowArgs args);
    virtual void LogElementEvent(std::string_view message) const;
    virtual void ExecuteShow(Internal::ShowArgs args);
    virtual void ShowFailed(Internal::ShowArgs args);
    virtual void ShowSuccessful(Internal::ShowArgs args);
    virtual void ExecuteHide(Internal::HideArgs args);
    virtual void HideFailed(Internal::HideArgs args);
    virtual void HideSuccessful(Internal::HideArgs args);

    virtual void OnWillShow() { WillShow(); }
    virtual void OnWillHide() { WillHide(); }
    virtual void OnElementEnabled() { ElementEnabled(); }
    virtual void OnElementDisabled() { ElementDisabled(); }
    virtual void OnShown() { Shown(); }
    virtual void OnHidden() { Hidden(); }

    virtual void InitializeInternal();
    virtual void DeinitializeInternal() {}
    virtual void Initialize() {}
    virtual void Deinitialize() {}
    virtual void BindToHierarchyInternal(Hierarchy& hierarchy, int layer, bool resetWindowPosition);

    // Windows keep the hierarchy they are bound to; a plain element has none.
    Ref<Hierarchy> _parentHierarchy;
    bool _isEnabled = false;

private:
    // Outside the queue, queued tasks wait until this call has ended.
    void HoldQueueUntilEnd(Internal::UICallArgs& args);

    std::unique_ptr<Effects::EffectGroup> _effectGroup;
    bool _isInitialized = false;
    bool _isShowing = false;
    bool _isHiding = false;
    bool _isVisible = false;
    bool _isHidden = false;
    bool _isRegisteredInShowQueue = false;
    bool _isRegisteredInHideQueue = false;
};

}  // namespace Helvanta::UI
