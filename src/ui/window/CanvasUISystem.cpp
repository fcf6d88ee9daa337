/*
 * Builds the layers from a fixed plan and takes windows through their life: a request is shown at
 * once or put in its layer's queue, and the end of a window's hiding opens the next request of
 * that layer. OpenDialog and CloseDialog are the way in, called directly or by event; ShowWindow
 * and OnWindowHidden do the work. _closing holds the windows between the call to close and the end
 * of the hide, and is what tells a leaving window from an open one. AwakeSystem has to run first,
 * since a request without its layer is dropped.
 */
#include "ui/window/CanvasUISystem.h"

#include <fmt/format.h>

#include "engine/core/Log.h"
#include "engine/core/reflection/Describe.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Canvas.h"
#include "framework/events/EventsManager.h"
#include "framework/log/BridgeLog.h"
#include "framework/systems/Systems.h"
#include "ui/binding/Mediator.h"
#include "world/input/CameraSystem.h"
#include "world/input/InputSystem.h"

namespace {

// An exclusive layer shows one window at a time and queues further requests; the others show
// whatever is asked for at once. The order of the plan is also the order in which _layers is
// searched.
struct LayerPlan {
    UILayerEnum name;
    std::string_view canvas;
    bool exclusive;
};

// Of the layers that share a canvas, the later lies on top.
constexpr LayerPlan LayerPlans[] = {
    {UILayerEnum::Loading, "LoadingCanvas", false},
    {UILayerEnum::LoadingOverlay, "LoadingOverlayCanvas", false},
    {UILayerEnum::DataConflict, "DataConflictCanvas", false},
    {UILayerEnum::Dialogs, "DialogCanvas", true},
    {UILayerEnum::Popups, "OverlayDialogCanvas", true},
    {UILayerEnum::Notifications, "NoticeCanvas", true},
    {UILayerEnum::Tutorial, "TutorialCanvas", false},
    {UILayerEnum::TutorialMessages, "TutorialCanvas", true},
    {UILayerEnum::Lock, "OverlayDialogCanvas", true},
    {UILayerEnum::HUD, "HUDCanvas", false},
    {UILayerEnum::HUD_Optional, "HUDCanvas", false},
};

void PauseInput(bool paused) { EventsManager::SendEvent(InputSystem::PauseInputGameEvent{.PauseStatus = paused}); }

}  // namespace

DESCRIBE(CanvasUISystem) { type.Base<GameSystem>(); }

void CanvasUISystem::AwakeSystem() {
    // The layers come before the listeners, or an early request would find no layer and be lost.
    InitUI();
    _disposables += EventsManager::AddListener<OpenDialogGameEvent>(
        [this](const OpenDialogGameEvent& event) { OpenDialog(event.OpenDialogVO); });
    _disposables += EventsManager::AddListener<CloseDialogGameEvent>(
        [this](const CloseDialogGameEvent& event) { CloseDialog(event.CloseDialogVO); });
}

void CanvasUISystem::RemoveSystem() {
    // Listeners and waits go first, so that no request and no end of a hide reaches the system
    // while its layers are taken down.
    _disposables.Clear();
    _closing.clear();
    for (const Ref<UIWindow>& window : GetAllWindows()) {
        window->RemoveListenersOnShutdown();
        // The model outlives the views, and still changes as it pays out what it owes.
        if (const auto mediator = window->GetMediator()) mediator->OnViewDisabled();
    }
    _windowsInstances.clear();
    // Taken out first: a window may still ask for a layer while it is destroyed with its own.
    std::exchange(_layers, {});
}

void CanvasUISystem::InitUI() {
    std::map<std::string, Ref<SceneObject>, std::less<>> canvases;
    for (const Ref<SceneObject>& root : Scene::Roots()) {
        // Of two root canvases with the same name, emplace keeps the first.
        if (root->GetComponent<Canvas>()) canvases.emplace(root->Name(), root);
    }
    // A scene without any canvas gets no layers and no warnings; the warning below is for a scene
    // that has some canvases but lacks this one.
    if (canvases.empty()) return;
    for (const auto& [name, canvasName, exclusive] : LayerPlans) {
        if (const auto canvas = canvases.find(canvasName); canvas != canvases.end()) {
            _layers.push_back(std::make_unique<Layer>(name, exclusive, *canvas->second));
        } else {
            BridgeLog::LogWarning(
                fmt::format(
                    "The layer '{}' request a canvas named '{}' that doesn't exist. The layer will be discarded.",
                    Enum::Name(name), canvasName),
                LogMessageType::UI_SYSTEM);
        }
    }
}

// Shows the window directly if its layer is open to several or has nothing on top; otherwise
// Enqueue decides between waiting, replacing and closing.
Ref<UIWindow> CanvasUISystem::OpenDialog(const OpenDialogVO& request) {
    if (!request.WindowPrefab) {
        BridgeLog::LogError("A window was asked for without a template", LogMessageType::UI_SYSTEM);
        return {};
    }
    const Ref<Layer> layer = GetLayer(request.WindowPrefab->WindowLayer());
    if (!layer) return {};
    if (!layer->Exclusive() || !layer->WindowOnTop()) return ShowWindow(*layer, request);
    Enqueue(*layer, request);
    return {};
}

void CanvasUISystem::Enqueue(Layer& layer, const OpenDialogVO& request) {
    const Ref<UIWindow> top = layer.WindowOnTop();
    // A window that is already on its way out is neither closed again by a repeated request nor
    // saved for a return. The request simply waits for the hide to end.
    const bool topIsLeaving = _closing.contains(top);
    const bool isDuplicate = top->UIGroup() == request.WindowPrefab->UIGroup() && top->Name() == request.WindowName();
    if (request.CloseIfDuplicated && isDuplicate && !topIsLeaving) return CloseDialog({top->Name()});

    UIVoModel& queue = layer.LayerUiVoModel();
    if (request.CloseIfDuplicated) queue.RemoveDialogVo(request.WindowName());
    const Ref<MediatorBase> mediator = top->GetMediator();
    // The window on top is saved as a request of its own before the new one, because the queue is
    // served from its end. With A open and B forced, the queue ends in A, B: A closes, B is taken
    // and shown, and when B closes A comes back with its old data.
    if (request.ForceShow && !request.CloseRemoveLast && mediator && !topIsLeaving) {
        queue.SaveDialogVo({.WindowPrefab = top->WindowPrefab,
                            .PropertiesVO = mediator->UntypedData(),
                            .CloseIfDuplicated = top->CloseIfDuplicated,
                            .BoundVOs = top->BoundVOs},
                           true);
    }
    queue.SaveDialogVo(request, true);
    // Closing the top is enough to bring up the request just saved: OnWindowHidden takes it from
    // the queue. Without ForceShow it stays there until the top is closed by other means.
    if (request.ForceShow) CloseDialog({top->Name()});
}

Ref<UIWindow> CanvasUISystem::ShowWindow(Layer& layer, const OpenDialogVO& request) {
    // OnWindowHidden lifts the pause again, once no blocking window is left in any layer.
    if (request.PauseInput && !IsNonBlocking(layer.Name())) PauseInput(true);

    // There is one instance for each template, created on the first show and reused afterwards, so
    // state left in a window is still there the next time.
    Ref<UIWindow>& instance = _windowsInstances[request.WindowPrefab];
    if (!instance) instance = request.WindowPrefab.Instantiate(layer.LayerTransform());
    const Ref<UIWindow> window = instance;
    // On an open layer a window can be asked for again while it hides.
    _closing.erase(window);
    window->SetOpen(true);
    window->WindowPrefab = request.WindowPrefab;
    window->CloseIfDuplicated = request.CloseIfDuplicated;
    window->BoundVOs = request.BoundVOs;

    // A mediator that fails must not leave the input paused behind a window that never appeared.
    Guarded(*window, [&] {
        window->TriggerBindAdd();
        window->TriggerBindEnable();
    });
    // The window joins the layer before it gets its data, because a mediator may close it from
    // SetData, and CloseDialog finds windows by name through their layers.
    layer.Add(*window);
    if (const Ref<MediatorBase> mediator = window->GetMediator(); mediator && request.PropertiesVO) {
        Guarded(*window, [&] { mediator->SetData(request.PropertiesVO); });
    }
    // It may have closed itself on seeing its data.
    if (_closing.contains(window) || !window || !layer.GetUiWindow(window->Name())) return window;

    if (request.Animate) window->SetRawHide();
    // This is a copy, so a mode given in the request lasts for this show and leaves the template
    // as it was.
    OverlaySetting overlay = request.WindowPrefab->OverlaySetting;
    if (request.Overlay) overlay.OverlayMode = *request.Overlay;
    // Kept on the window, for the shade to come back under it once a window over it has gone.
    window->OverlaySetting = overlay;
    if (overlay.OverlayMode != OverlayMode::none) layer.ShowOverlay(overlay);
    window->Show(request.Animate);
    return window;
}

void CanvasUISystem::CloseDialog(const CloseDialogVO& request) {
    const Ref<UIWindow> window = GetWindowInstance(request.DialogName);
    if (!window || _closing.contains(window)) return;
    // With the last visible window the shade starts to go at the same time as the window, not
    // after it.
    if (const Ref<Layer> layer = GetLayer(window->WindowLayer()); layer->VisibleWindowsCount() == 1)
        layer->HideOverlay(true);
    // A window that is hidden already has no hide to wait for, so the work that follows one is
    // done here.
    if (window->AnimationStatus() == UIAnimStatus::Hidden) return OnWindowHidden(*window);

    // The subscription precedes the call to Hide, so that a hide which finishes within the call is
    // still noticed.
    _closing[window] = window->HideFinishedAction.Subscribe([this, window] { OnWindowHidden(*window); });
    window->Hide(request.Animate);
}

void CanvasUISystem::DropWaiting(const std::string& windowName) {
    for (const auto& layer : _layers) {
        UIVoModel& queue = layer->LayerUiVoModel();
        // RemoveDialogVo takes out one request for the name, and those bound to it, at a time,
        // hence the loop.
        while (std::ranges::any_of(queue.Vos(), [&](const OpenDialogVO& vo) { return vo.WindowName() == windowName; }))
            queue.RemoveDialogVo(windowName);
    }
}

void CanvasUISystem::OnWindowHidden(UIWindow& window) {
    Layer::Silence(window);
    _closing.erase(&window);
    const Ref<Layer> layer = GetLayer(window.WindowLayer());
    // The window must leave the layer before the next request is opened; an exclusive layer would
    // otherwise still count it as on top and queue that request again.
    layer->Remove(window);
    // Windows that closed one over the other each saw the other still there: the last one takes the shade away.
    if (layer->VisibleWindowsCount() == 0) layer->HideOverlay(true);

    OpenNextWaiting(*layer);
    // Counted after the next window has opened: if that one blocks, the count is not 0 and the
    // input stays paused without a gap between the two.
    if (GetInputBlockingWindows() == 0) PauseInput(false);
    if (const Ref<CameraSystem> camera = Systems::Find<CameraSystem>(); camera && GetTransformBlockingWindows() == 0)
        camera->UnlockTransformPosition(true);
}

void CanvasUISystem::CloseAll(bool includeHud, bool includeLoadingSplash, bool includeNotifications) {
    const auto isSpared = [&](UILayerEnum name) {
        // A save conflict waits for the player's decision: raising the curtain on the club must not take it away.
        if (name == UILayerEnum::DataConflict) return true;
        // With both flags set, includeNotifications no longer matters: (true, true, false) clears
        // the notifications too, while (true, false, false) spares them and the loading layer.
        if (includeHud && includeLoadingSplash) return false;
        if (name == UILayerEnum::Notifications) return !includeNotifications;
        if (name == UILayerEnum::HUD) return !includeHud;
        return name == UILayerEnum::Loading && !includeLoadingSplash;
    };
    for (const auto& layer : _layers) {
        if (isSpared(layer->Name())) continue;
        // The wait is dropped before RemoveAll hides the window, so the end of that hide does not
        // run OnWindowHidden for a window that has left its layer.
        for (const Ref<UIWindow>& window : layer->AllUIwindows()) _closing.erase(window);
        layer->RemoveAll();
    }
    // This comes before the loop below, since a window opened there may pause the input again.
    PauseInput(false);
    // Letting the waiting requests go may have asked for a window, and that one is new.
    for (const auto& layer : _layers) {
        if (!isSpared(layer->Name())) OpenNextWaiting(*layer);
    }
}

void CanvasUISystem::OpenNextWaiting(Layer& layer) {
    // The request is out of the queue before it is opened. If the layer has been taken meanwhile,
    // OpenDialog hands it to Enqueue like a new one.
    if (UIVoModel& queue = layer.LayerUiVoModel(); queue.HasNextDialogVo()) OpenDialog(*queue.GetNextDialogVo(true));
}

Ref<Layer> CanvasUISystem::GetLayer(UILayerEnum name) const {
    const auto found = std::ranges::find(_layers, name, &Layer::Name);
    return found == _layers.end() ? nullptr : found->get();
}

std::vector<Ref<UIWindow>> CanvasUISystem::GetAllWindows() const {
    std::vector<Ref<UIWindow>> windows;
    for (const auto& layer : _layers) std::ranges::copy(layer->AllUIwindows(), std::back_inserter(windows));
    return windows;
}

int CanvasUISystem::GetInputBlockingWindows() const {
    int count = 0;
    for (const auto& layer : _layers) count += layer->BlockingWindowsCount();
    return count;
}

int CanvasUISystem::GetTransformBlockingWindows() const {
    int count = 0;
    // Unlike the count for input, this one takes all windows of a layer that is not non-blocking,
    // without asking the window itself.
    for (const auto& layer : _layers) count += IsNonBlocking(layer->Name()) ? 0 : layer->WindowsCount();
    return count;
}

Ref<UIWindow> CanvasUISystem::GetWindowInstance(std::string_view name) const {
    // If two layers hold a window of that name, the one earlier in the plan is returned, whichever
    // lies on top.
    for (const auto& layer : _layers) {
        if (Ref<UIWindow> window = layer->GetUiWindow(name)) return window;
    }
    return {};
}
