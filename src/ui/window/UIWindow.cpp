/*
 * Takes a window through its show and hide. Show and Hide call a start handler, let PanelAnimator
 * move the panel and call an end handler from its callback; these handlers advance
 * _animationStatus, raise the events and begin or end the listening to widgets. The canvas is
 * separate: SetOpen alone switches it, so the caller has to open it for a show and close it after
 * a hide.
 */
#include "ui/window/UIWindow.h"

#include "engine/app/Screen.h"
#include "engine/core/reflection/Describe.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/controls/Button.h"
#include "framework/events/EventsManager.h"

DESCRIBE(UIWindow) {
    type.Base<View>()
        .Field("WindowLayer", &UIWindow::_windowLayer)
        .Field("UIGroup", &UIWindow::_uiGroup)
        .Field("isBlocking", &UIWindow::_isBlocking)
        .Field("_hudVisibilityFlag", &UIWindow::_hudVisibilityFlag)
        .Field("_backButton", &UIWindow::_backButton)
        .Field("_safeArea", &UIWindow::_safeArea)
        .Field("DefaultPosition", &UIWindow::_defaultPosition)
        .Field("_animation", &UIWindow::_animation)
        .Field("OverlaySetting", &UIWindow::OverlaySetting);
}

RectTransform& UIWindow::SafeArea() const { return _safeArea ? *_safeArea : RectTransform::Of(Node()); }
Canvas& UIWindow::GetCanvas() const { return *Node().GetOrAddComponent<Canvas>(); }

bool UIWindow::IsOpen() const { return GetCanvas().Enabled(); }

void UIWindow::SetOpen(bool open) {
    Canvas& canvas = GetCanvas();
    if (canvas.Enabled() == open) return;
    canvas.SetEnabled(open);
    RestWhatOnlyShows(!open);
}

void UIWindow::Show(bool animate) {
    if (_animationStatus == UIAnimStatus::Shown) return;
    // Set before the start handler, so that a Hide or SetRawHide called from a listener leaves
    // another status and the check below skips the animation.
    _animationStatus = UIAnimStatus::Showing;
    OnShowAnimationStartHandler();
    // A handler may have closed it again.
    if (_animationStatus == UIAnimStatus::Showing)
        _animation.Show(AnimatedPanel(), animate, [this] { OnShowAnimationEndHandler(); });
}

// Returns without calling hideEndAction when the window is Hidden already.
void UIWindow::Hide(bool animate, std::function<void()> hideEndAction) {
    if (_animationStatus == UIAnimStatus::Hidden) return;
    _animation.Stop();
    OnHideAnimationStartHandler();
    _animation.Hide(AnimatedPanel(), animate, [this, hideEndAction = std::move(hideEndAction)] {
        OnHideAnimationEndHandler();
        if (hideEndAction) hideEndAction();
    });
}

void UIWindow::SetRawHide() {
    // A window that is shown again without having closed would otherwise listen twice.
    if (_animationStatus == UIAnimStatus::Shown) StopListening();
    // Status and pose are set directly: no hide event is raised and no HUD event is sent.
    _animationStatus = UIAnimStatus::Hidden;
    _animation.SetRawHide(AnimatedPanel());
}

// The subscription lasts until StopListening clears _disposables, so AddListeners has to subscribe
// anew for each show.
void UIWindow::OnClick(const Ref<Button>& button, std::function<void()> handler) {
    if (button) _disposables += button->OnClick().Subscribe(std::move(handler));
}

void UIWindow::CloseOnClick(const Ref<Button>& button) {
    OnClick(button, [this] { TriggerClose(); });
}

void UIWindow::OnShowAnimationStartHandler() {
    RestWhatOnlyShows(false);
    // Raised before the count goes up, so a listener that reads WindowsShown here gets the number
    // without this window.
    ShowStartedAction();
    if (_windowLayer == UILayerEnum::Dialogs || _windowLayer == UILayerEnum::Popups ||
        _windowLayer == UILayerEnum::DataConflict)
        ++_windowsShown;
    // Its counterpart with the same flag is sent in OnHideAnimationEndHandler.
    if (_windowLayer == UILayerEnum::Dialogs) EventsManager::SendEvent(HideHudPartGameEvent{_hudVisibilityFlag});
}

void UIWindow::OnShowAnimationEndHandler() {
    _animationStatus = UIAnimStatus::Shown;
    AddListeners();
    ShowFinishedAction();
}

void UIWindow::OnHideAnimationStartHandler() {
    // Raised before the status changes, so listeners don't see Hiding yet.
    HideStartedAction();
    _animationStatus = UIAnimStatus::Hiding;
    StopListening();
}

void UIWindow::OnHideAnimationEndHandler() {
    _animationStatus = UIAnimStatus::Hidden;
    if (const auto group = GetComponent<CanvasGroup>(); group && _animation.Changes(UIWindowAnimType::Fade))
        group->SetEnabled(false);
    if (_windowLayer == UILayerEnum::Dialogs) EventsManager::SendEvent(ShowHudPartGameEvent{_hudVisibilityFlag});
    // Before those told of the end, who may show it again at once.
    RestWhatOnlyShows(true);
    HideFinishedAction();
}

// Dividing by the scale factor turns pixels into canvas units: a 1920 by 1080 screen at factor 2
// gives {1920, 540}, and Left hides at {-1920, 0}. That is a position in itself, with
// _defaultPosition not added.
PanelAnimator::Panel UIWindow::AnimatedPanel() const {
    // A whole screen up or down, and two to the side.
    const Vector2 away = Vector2(2 * Screen::Width(), Screen::Height()) / GetCanvas().RootCanvas().ScaleFactor();
    const bool fades = _animation.Changes(UIWindowAnimType::Fade);
    return {&SafeArea(), fades ? Node().GetOrAddComponent<CanvasGroup>() : nullptr, _defaultPosition,
            [away](UIWindowAnimMoveDirection direction) { return away * StepOf(direction); }};
}

void UIWindow::RestWhatOnlyShows(bool resting) {
    for (const Ref<Component>& component : Node().GetComponentsInChildren<Component>(true)) {
        if (component->OnlyShows()) component->SetResting(resting);
    }
}

// Also runs when AddListeners has not, as when Hide interrupts a show, so an override of
// RemoveListeners must cope with that.
void UIWindow::StopListening() {
    RemoveListeners();
    _disposables.Clear();
}
