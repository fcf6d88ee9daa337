#pragma once

#include "engine/core/rx/Event.h"
#include "engine/scene/Template.h"
#include "ui/binding/View.h"
#include "ui/window/HudVisibility.h"
#include "ui/window/OverlaySetting.h"
#include "ui/window/PanelAnimator.h"
#include "ui/window/UILayerEnum.h"

class Button;
class Canvas;

// The base of every window's view; see docs/windows.md. The window system keeps one instance per template, binds it,
// and switches its canvas on and off: its object stays active between shows. What it holds that only shows something
// (Component::OnlyShows: pulses, spinning rays, drifting patterns) rests from the end of its hide to the start of its
// next show, since nobody sees it under a canvas that draws nothing; it takes up again where it stopped.
class UIWindow : public View {
    REFLECTED(UIWindow);

    const std::string& Name() const { return Node().Name(); }
    UILayerEnum WindowLayer() const { return _windowLayer; }
    const std::string& UIGroup() const { return _uiGroup; }
    bool IsBlocking() const { return _isBlocking && !IsNonBlocking(_windowLayer); }
    HUDVisibilityFlag HudVisibilityFlag() const { return _hudVisibilityFlag; }
    bool ManualContextHandling() const override { return true; }

    // What the back key presses; may be empty.
    virtual Ref<Button> BackButton() const { return _backButton; }
    // The panel that the animations move and scale.
    RectTransform& SafeArea() const;
    Canvas& GetCanvas() const;
    // Whether its canvas draws: the window system opens it as it shows it, and closes it once it has gone; what only
    // shows beneath it rests while it is closed.
    bool IsOpen() const;
    void SetOpen(bool open);
    Vector2 DefaultPosition() const { return _defaultPosition; }
    void SetDefaultPosition(Vector2 position) { _defaultPosition = position; }

    UIAnimStatus AnimationStatus() const { return _animationStatus; }
    UIWindowAnimType ShowAnimationType() const { return _animation.ShowAnimationType(); }
    UIWindowAnimType HideAnimationType() const { return _animation.HideAnimationType(); }
    void Show(bool animate);
    void Hide(bool animate, std::function<void()> hideEndAction = {});
    void SetRawHide();

    // Asks the mediator to close the window.
    void TriggerClose() { CloseAction(); }
    // How many times a dialog, a popup or the save conflict has begun to show: news asked for before one showed is
    // older than it.
    static unsigned WindowsShown() { return _windowsShown; }
    void RemoveListenersOnShutdown() { StopListening(); }

    Event<> CloseAction;
    Event<> ShowStartedAction;
    Event<> ShowFinishedAction;
    Event<> HideStartedAction;
    Event<> HideFinishedAction;

    ::OverlaySetting OverlaySetting;
    // Set by the window system from the request that showed it.
    Template<UIWindow> WindowPrefab;
    bool CloseIfDuplicated = false;
    std::vector<std::string> BoundVOs;

protected:
    // The window's own widgets are listened to from the end of its show to the start of its hide.
    virtual void AddListeners() {}
    virtual void RemoveListeners() {}
    // For AddListeners. An empty button is skipped.
    void OnClick(const Ref<Button>& button, std::function<void()> handler);
    void CloseOnClick(const Ref<Button>& button);

    // An override calls these too.
    virtual void OnShowAnimationStartHandler();
    virtual void OnShowAnimationEndHandler();
    virtual void OnHideAnimationStartHandler();
    virtual void OnHideAnimationEndHandler();

    // Cleared after every RemoveListeners.
    DisposableGroup _disposables;

private:
    static inline unsigned _windowsShown = 0;
    PanelAnimator::Panel AnimatedPanel() const;
    void StopListening();
    void RestWhatOnlyShows(bool resting);

    UILayerEnum _windowLayer = UILayerEnum::Dialogs;
    std::string _uiGroup;
    bool _isBlocking = true;
    HUDVisibilityFlag _hudVisibilityFlag = HUDVisibilityFlag::FullVisible;
    Ref<Button> _backButton;
    Ref<RectTransform> _safeArea;
    Vector2 _defaultPosition;
    PanelAnimator _animation;
    UIAnimStatus _animationStatus = UIAnimStatus::Unasigned;
};
