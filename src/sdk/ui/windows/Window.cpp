/*
 * Extends the element's show, hide and enable steps with reports to the hierarchy the window is
 * bound to, and with window pooling. A pool origin is a template: its shows go to a fresh copy and
 * its hides to the last copy in use, and a copy goes back to its pool once hidden. The event
 * overrides raise the events themselves instead of calling the base, so the order of handlers and
 * hierarchy calls is fixed here. Binding sets the parent hierarchy; until then those reports are
 * skipped.
 */
#include "sdk/ui/windows/Window.h"

#include <stdexcept>

#include "engine/core/reflection/Describe.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/controls/Button.h"
#include "sdk/core/Core.h"
#include "sdk/core/log/Log.h"
#include "sdk/ui/Hierarchy.h"
#include "sdk/ui/IButtonWasClickedMethodHandler.h"
#include "sdk/ui/IUIService.h"
#include "sdk/ui/UiUtils.h"
#include "sdk/ui/WindowsPools.h"
#include "sdk/ui/canvas/SafeAreaStretch.h"

namespace Helvanta::UI {

using namespace Internal;

namespace {

// Null when the UI service is not available; every caller here tests for it.
IWindowsPools* Pools() {
    const Ref<IUIService> service = Core::GetService<IUIService>();
    return service ? service->WindowsPools() : nullptr;
}

}  // namespace

DESCRIBE(Window) {
    type.Base<UIElement>()
        .Field("alternativeCanvas", &Window::alternativeCanvas)
        .Field("groupIdentifier", &Window::groupIdentifier)
        .Field("key", &Window::key)
        .Field("useWindowPool", &Window::useWindowPool);
}

Window::~Window() { EndLife(); }

::Canvas* Window::GetCanvas() const { return _canvas.Get(); }
void Window::SetCanvas(::Canvas* canvas) { _canvas = canvas; }

void Window::LogElementEvent(std::string_view message) const {
    Log::InfoFormat("[ui] Window '{0}' -- '{1}'.", key, message);
}

void Window::SetKey(const std::string& newKey) {
    Hierarchy* hierarchy = ParentHierarchy();
    // A bound window leaves the decision to its hierarchy, an unbound one only needs a key that is
    // not empty. A rejected key is dropped without a log entry or event.
    if (hierarchy ? !hierarchy->IsValidWindowKey(newKey) : newKey.empty()) return;
    SetKeyInternal(newKey);
    LogElementEvent("New key set");
}

void Window::SetKeyInternal(const std::string& newKey) {
    const std::string oldKey = std::exchange(key, newKey);
    // Raised after the field has changed: going from "menu" to "shop", handlers receive both names
    // while Key() already returns "shop". Setting the same key again raises it too.
    KeyChanged(oldKey, key);
}

void Window::Drop(std::function<void()>) {
    LogElementEvent("Drop requested.");
    if (Hierarchy* hierarchy = ParentHierarchy()) hierarchy->DropWindow(this);
}

void Window::DropInternal(std::function<void()> callback) {
    auto args = std::make_shared<HideCallArgs>();
    args->SkipQueue = true;
    args->TriggerHierarchyEvents = false;
    // Added to both outcomes, so the drop continues either way. For a window that is already
    // hidden, InvokeHide terminates the arguments and the callback arrives as a failure. The
    // transition is still played, since only the queue is skipped.
    args->SuccessCallback.Add(callback);
    args->FailCallback.Add(callback);
    Hide(args);
}

Window* Window::GetNewWindowInstance() {
    if (!IsPoolOrigin()) return this;
    IWindowsPools* pools = Pools();
    Window* copy = pools ? dynamic_cast<Window*>(pools->GetPooledWindowInstance(*this)) : nullptr;
    // Reached when there are no pools, when they return no copy, or when the copy is not a Window.
    if (!copy) throw std::invalid_argument("Could not create instance of origin window with key: " + key + ".");
    return copy;
}

Window* Window::GetLastWindowInstance() {
    if (!IsPoolOrigin()) return this;
    IWindowsPools* pools = Pools();
    IWindowPool* pool = pools ? pools->GetWindowPool(*this) : nullptr;
    if (!pool || pool->InstancesInUse().empty()) return nullptr;
    return dynamic_cast<Window*>(pool->InstancesInUse().back().Get());
}

void Window::Show(ShowArgs args) {
    // Two shows of an origin ask for two copies. A copy has to be marked as an instance before it
    // gets here, or it would count as an origin and redirect again.
    if (IsPoolOrigin()) return GetNewWindowInstance()->Show(args);
    UIElement::Show(args);
}

void Window::Hide(HideArgs args) {
    if (!IsPoolOrigin()) return UIElement::Hide(args);
    Window* copy = GetLastWindowInstance();
    // Thrown before the arguments are touched, so the caller gets an exception and not a failure
    // callback.
    if (!copy)
        throw std::invalid_argument(
            "Methods of a window using pooling cannot be used while there are no active instances.");
    copy->Hide(args);
}

void Window::Refuse(UICallArgs& args, std::string_view reason) const {
    LogElementEvent(reason);
    args.Terminate();
}

void Window::Enable(EnableArgs args) {
    LogElementEvent("Internal Enable call");
    if (args->IsTerminated) return;
    const Hierarchy* hierarchy = ParentHierarchy();
    // The Enable at the end of a show also passes here. Under a modal lock, and without the
    // override, the window ends up visible but takes no input.
    if (!hierarchy || !hierarchy->IsLockedByModal() || args->OverrideHierarchyLock) return UIElement::Enable(args);
    Refuse(*args, "Enable could not be executed because of current hierarchy state.");
}

void Window::ShowFailed(ShowArgs args) {
    // The base goes first, so _isShowing is cleared and the caller's failure handlers have run
    // before the hierarchy learns that the show has ended.
    UIElement::ShowFailed(args);
    if (Hierarchy* hierarchy = ParentHierarchy()) hierarchy->ShowOrHideEnded(*this);
}

void Window::HideFailed(HideArgs args) {
    UIElement::HideFailed(args);
    if (Hierarchy* hierarchy = ParentHierarchy()) hierarchy->ShowOrHideEnded(*this);
}

void Window::HideSuccessful(HideArgs args) {
    // The base runs event handlers and callbacks that may destroy this window, so its survival is
    // checked before any member is used again.
    const Ref<Window> self = this;
    UIElement::HideSuccessful(args);
    Hierarchy* hierarchy = ParentHierarchy();
    if (!self || !hierarchy) return;
    hierarchy->WindowWasHidden(*this);
    LogElementEvent(
        "Hierarchy operations related to the hidden window completed. Will invoke the PostHiddenInHierarchyCompleted "
        "event.");
    PostHiddenInHierarchyCompleted();
    // Reported last, after the hierarchy's own work and the event, so what the hierarchy does next
    // finds this hide complete.
    hierarchy->ShowOrHideEnded(*this);
}

void Window::OnWillShow() {
    Hierarchy* hierarchy = ParentHierarchy();
    // The render queue is updated before WillShow, so handlers find the window's place already
    // settled.
    if (hierarchy) hierarchy->UpdateRenderQueue(*this);
    WillShow();
    if (hierarchy) hierarchy->NotifyWindowWillShow(*this);
    LogElementEvent("Will show");
}

void Window::OnWillHide() {
    WillHide();
    if (Hierarchy* hierarchy = ParentHierarchy()) hierarchy->NotifyWindowWillHide(*this);
    LogElementEvent("Will hide");
}

void Window::OnShown() {
    Shown();
    if (Hierarchy* hierarchy = ParentHierarchy()) {
        hierarchy->WindowShown(this);
        // The end of a successful show is reported here, that of a failed one in ShowFailed. This
        // comes before the caller's success handlers, which run after OnShown returns.
        hierarchy->ShowOrHideEnded(*this);
    }
    LogElementEvent("Shown");
}

void Window::OnHidden() {
    Hidden();
    // Only copies go back to a pool, and only after Hidden handlers have run. The caller's success
    // handlers and WindowWasHidden follow later, when the copy has already been released.
    if (_isInstance) {
        if (IWindowsPools* pools = Pools()) pools->ReleasePooledWindow(*this);
    }
    LogElementEvent("Hidden");
}

void Window::SetInputEnabled(bool enabled) const {
    // The canvas group is optional; without one, enabling changes only the state and the events.
    if (!_canvasGroup) return;
    _canvasGroup->SetInteractable(enabled);
    _canvasGroup->SetBlocksRaycasts(enabled);
}

void Window::OnElementEnabled() {
    // Input is switched before the hierarchy and the handlers are told, so they find the window in
    // its new state.
    SetInputEnabled(true);
    if (Hierarchy* hierarchy = ParentHierarchy()) hierarchy->WindowEnabled(this);
    ElementEnabled();
    LogElementEvent("Enabled");
}

void Window::OnElementDisabled() {
    SetInputEnabled(false);
    if (Hierarchy* hierarchy = ParentHierarchy()) hierarchy->WindowDisabled(this);
    ElementDisabled();
    LogElementEvent("Disabled");
}

void Window::InitializeInternal() {
    UIElement::InitializeInternal();
    _canvasGroup = GetComponent<::CanvasGroup>();
    // The base has just set _isEnabled to false directly, and Disable() would skip an element in
    // that state, so the canvas group is brought in line here.
    SetInputEnabled(false);
    for (const Ref<Button>& button : GetComponentsInChildren<Button>(true)) {
        if (Utils::GetComponentInParentExcludingSelf<Window>(*button).Get() != this) continue;
        // The button's name is fixed at initialization, the key is read at each click: "shop/Buy"
        // becomes "store/Buy" after a key change, while renaming the button has no effect. Buttons
        // added later are not subscribed.
        _buttonClicks += button->OnClick().Subscribe([this, name = button->Node().Name()] {
            const Ref<IUIService> service = Core::GetService<IUIService>();
            if (auto* handler = dynamic_cast<IButtonWasClickedMethodHandler*>(service.Get()))
                handler->ButtonWasClicked(Key() + "/" + name);
        });
    }
}

void Window::DeinitializeInternal() {
    // The handlers capture this window by raw pointer, and initializing again subscribes again;
    // without the clear, each click would then be reported twice.
    _buttonClicks.Clear();
    UIElement::DeinitializeInternal();
}

void Window::BindToHierarchyInternal(Hierarchy& hierarchy, int layer, bool resetWindowPosition) {
    _sourceScene = Scene::CurrentName();
    // Runs before the new parent is set, so a disable caused by binding is not reported to the
    // hierarchy that is only now taking the window.
    UIElement::BindToHierarchyInternal(hierarchy, layer, resetWindowPosition);
    _parentHierarchy = &hierarchy;
    hierarchy.AssignWindow(*this);
    if (resetWindowPosition) Node().SetLocalPosition({});
    for (const Ref<SafeAreaStretch>& stretch : GetComponentsInChildren<SafeAreaStretch>(true)) stretch->Apply(*this);
    // The origin's pool is requested at binding, ahead of its first show.
    if (IsPoolOrigin()) {
        if (IWindowsPools* pools = Pools()) pools->GetOrCreateWindowPool(*this);
    }
}

}  // namespace Helvanta::UI
