/*
 * Runs the window framework from start to stop. Initialization makes the pools, then the root with
 * its camera and hierarchy, then loads the preloaded windows, and only then listens for core
 * start, scene loads and the back key. Windows come in as clones of prefabs through
 * LoadAndRegisterWindow or out of scenes through LookForNewWindows, and both ways end in
 * RegisterWindowInternal. They leave through UnregisterWindow, which also informs the pools. Many
 * look-ups just forward to _hierarchy, which exists from CreateUi until OnDeinitialize resets it,
 * so calls that don't test it belong between those two.
 */
#include "sdk/ui/UIService.h"

#include <stdexcept>

#include "engine/app/Screen.h"
#include "engine/core/Engine.h"
#include "engine/core/Time.h"
#include "engine/core/reflection/Describe.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Template.h"
#include "engine/ui/pointer/EventSystem.h"
#include "sdk/core/Core.h"
#include "sdk/core/config/Config.h"
#include "sdk/core/log/Log.h"
#include "sdk/core/services/UpdateHostService.h"
#include "sdk/core/system/Exceptions.h"
#include "sdk/ui/WindowGroup.h"
#include "sdk/ui/WindowsPools.h"
#include "sdk/ui/canvas/CanvasHierarchy.h"
#include "sdk/ui/canvas/CanvasUtility.h"
#include "sdk/ui/canvas/TransformHierarchy.h"
#include "sdk/ui/predefined/PredefinedWindows.h"

namespace Helvanta::UI {

namespace {

// The classic numbers of the keys that can serve as a back key.
KeyCode KeyOf(int code) {
    // The default setting 27 gives Escape. A number that is not listed, such as 32, gives None.
    switch (code) {
        case 27: return KeyCode::Escape;
        case 8: return KeyCode::Backspace;
        case 13: return KeyCode::Return;
        default: return KeyCode::None;
    }
}

#if defined(__ANDROID__)
constexpr bool IsPhoneWithBackButton = true;
#else
constexpr bool IsPhoneWithBackButton = false;
#endif

}  // namespace

DESCRIBE(UIService) { type.FormerName("Helvanta.UI.UIModule"); }

// Defined here and not in the header because the unique_ptr members need the complete types of
// WindowsPools and PredefinedWindows, which the header only declares.
UIService::UIService() = default;
UIService::~UIService() { EndLife(); }

// The UI has a camera of its own only when the main canvas uses render mode 1. Otherwise the main
// camera stands in, and that can be null between scenes.
Camera* UIService::GetCamera() const { return _camera ? _camera.Get() : Camera::Main(); }
bool UIService::IsHistoryInTransition() const { return _hierarchy && _hierarchy->IsHistoryInTransition(); }
bool UIService::IsFocusInTransition() const { return _hierarchy && _hierarchy->IsFocusInTransition(); }
IDefinedWindows* UIService::DefinedWindows() const { return _predefinedWindows.get(); }
IPredefinedWindows* UIService::PredefinedWindows() const { return _predefinedWindows.get(); }
IWindowsPools* UIService::WindowsPools() const { return _windowsPools.get(); }
// The stored frame needs no reset, since it stops matching as soon as the next frame begins.
bool UIService::TookBackKeyThisFrame() const { return _backKeyFrame == Time::FrameCount(); }

// Accepts names joined by single slashes, as in "UI/PredefinedWindows/LoadingWindow".
// "UI/../Other" fails at its second part, "UI//Other" at the empty one, and a backslash or colon
// fails the character test.
bool UIService::IsBuiltInPath(std::string_view path) {
    if (path.empty() || path.front() == '/' || path.back() == '/') return false;
    for (std::size_t start = 0; start <= path.size();) {
        // Without a further slash, find returns npos and min cuts it to the length of the path, so
        // the last part is checked too. After that, start is one past the length and the loop
        // ends.
        const std::size_t end = std::min(path.find('/', start), path.size());
        const std::string_view part = path.substr(start, end - start);
        if (part.empty() || part == "." || part == "..") return false;
        for (const char c : part) {
            // The cast is needed because isalnum is undefined for negative values, which a plain
            // char can hold for bytes above 127.
            const bool plain =
                std::isalnum(static_cast<unsigned char>(c)) || c == '_' || c == '-' || c == ' ' || c == '.';
            if (!plain) return false;
        }
        start = end + 1;
    }
    return true;
}

// Start and stop

void UIService::OnInitialize(std::function<void(bool)> callback) {
    Log::Info("[ui] Starting Initialization of UI service...");
    _windowsPools = std::make_unique<UI::WindowsPools>();
    _windowsPools->Initialize();
    // Fetched before CreateUi, which takes the layer, position, render mode and kind of hierarchy
    // from it.
    _configNode = Core::Config().GetConfigNode<UIConfigNode>();
    CreateUi();
    _predefinedWindows = std::make_unique<Internal::PredefinedWindows>();
    try {
        for (const std::string& path : _configNode->predefinedWindowsConfiguration.preloadedWindowsPrefabsPaths)
            LoadAndRegisterWindow(path);
    } catch (const std::invalid_argument& error) {
        // An invalid_argument that gets here, for a prefab without a Window component or a key the
        // hierarchy refuses, fails the whole service, and neither events nor back key are
        // subscribed. A path that merely returns null is skipped, and the loop goes on.
        Log::ErrorFormat("[ui] {0}", error.what());
        return callback(false);
    }
    InitializeEvents();
    // The setting is read once, here, so changing it later neither adds nor drops the
    // subscription.
    if (BackKeyEnabled()) _backKey = Core::UpdateHost()->Update.Subscribe([this] { CheckBackKey(); });
    callback(true);
}

void UIService::OnDeinitialize(std::function<void()> callback) {
    // Goes first, so that a scene loaded during the teardown no longer brings in new windows.
    DeinitializeEvents();
    // During a shutdown of the core the windows are not unloaded one by one. Otherwise it must
    // happen here, while the hierarchy and the pools that UnregisterWindow uses still exist.
    if (!Core::IsShuttingDown() && _hierarchy) {
        for (IWindow* window : _hierarchy->GetWindows()) {
            auto* typed = dynamic_cast<Window*>(window);
            if (!typed->SourceScene().empty()) {
                Log::WarningFormat(
                    "Unloading window '{0}' while deinitializing '{1}' which has a source scene: '{2}'. Unload the "
                    "scene before deinitializing Core.",
                    typed->Key(), GetType().FullName(), typed->SourceScene());
                // UnloadAndUnregisterWindow refuses a window that has a source scene, so the scene
                // is cleared after the warning.
                typed->SetSourceScene({});
            }
            UnloadAndUnregisterWindow(typed);
        }
    }
    // Both update subscriptions end before the hierarchy and root go, since CheckBackKey reads the
    // hierarchy and KeepCameraStacked the camera on each update.
    _backKey.Dispose();
    _cameraStacking.Dispose();
    if (_windowsPools) _windowsPools->Deinitialize();
    _hierarchy.reset();
    if (_root) _root->Destroy();
    callback();
}

void UIService::CreateUi() {
    _root = SceneObject::Create("Core UI");
    _root->SetLayer(_configNode->uiLayer);
    _layer = _configNode->uiLayer;
    _root->SetPosition(_configNode->instantiateAtPosition);
    _root->SetLocalScale(Vector3(1));
    // In the other render modes _camera stays empty, and the hierarchy below is given a null
    // camera. The camera has to be made before the hierarchy for that reason.
    if (_configNode->mainCanvas.renderMode == 1) {
        _camera = CanvasUtility::CreateUiCamera(*_configNode, _root);
        // Without a main camera to ride on from the start, that is said once.
        CanvasUtility::AddCameraToUrpStack(Camera::Main(), *_camera);
        KeepCameraStacked();
        // Only under URP is the stacking checked again on each update, as the main camera can
        // change or vanish with a scene.
        if (CanvasUtility::IsUrp())
            _cameraStacking = Core::UpdateHost()->Update.Subscribe([this] { KeepCameraStacked(); });
    }
    _root->KeepAcrossScenes();
    if (_configNode->useCanvasHierarchy) {
        _hierarchy = std::make_unique<CanvasHierarchy>(_root, _camera.Get(), *_configNode);
    } else {
        _hierarchy = std::make_unique<TransformHierarchy>(_root, _camera.Get(), *_configNode);
    }
    // Copied out, so the getter can answer when there is no hierarchy.
    _isShrankToSafeArea = _hierarchy->IsShrankToSafeArea;
}

// Every scene brings a main camera of its own, and the UI's camera must ride on its stack to be drawn at all. Between
// scenes, and while a full-screen window switches the world's camera off (the wheel, the managers, a chest's show),
// there is none, and the UI's camera draws by itself: that is no fault, so nothing is logged.
void UIService::KeepCameraStacked() {
    // Looked for among the others, since alone the UI's camera is a base camera itself.
    _camera->SetRenderType(CameraRenderType::Overlay);
    Camera* main = Camera::Main();
    // Running on every update, this adds the camera only when the current main camera doesn't
    // carry it yet.
    if (main && !_camera->IsStackedOn(*main)) CanvasUtility::AddCameraToUrpStack(main, *_camera);
    if (!main) _camera->SetRenderType(CameraRenderType::Base);
}

void UIService::InitializeEvents() {
    // The core has no state service, so windows are looked for when the core is up and after every scene load.
    _adoption += Core::InitializationSucceeded().Subscribe([this] { LookForNewWindows(); });
    _adoption += Scene::Loaded().Subscribe([this](const std::string&) { LookForNewWindows(); });
}

void UIService::DeinitializeEvents() { _adoption.Clear(); }

bool UIService::BackKeyEnabled() const {
    return IsPhoneWithBackButton ? _configNode->enableBackWithSystemButton : _configNode->enableBack;
}

void UIService::CheckBackKey() {
    // The system's back button arrives as Escape.
    const int code = IsPhoneWithBackButton ? 27 : _configNode->standaloneBackKeyCode;
    if (!Input::KeyDown(KeyOf(code))) return;
    // Noted before the request goes out, so that code reacting to RequestBack can already ask
    // TookBackKeyThisFrame. With no focused window the frame is not marked, but the request is
    // still sent.
    if (_hierarchy->CurrentFocusedWindow()) _backKeyFrame = Time::FrameCount();
    Core::RequestBack();
}

// Registering and loading

void UIService::RegisterWindow(IWindow* window) {
    // A single window is initialized straight after it is registered. LookForNewWindows calls the
    // internal method instead, to put that step off until its whole batch is registered.
    if (!window) return;
    RegisterWindowInternal(*window);
    if (auto* typed = dynamic_cast<Window*>(window)) typed->TryInitialize();
}

void UIService::RegisterWindowInternal(IWindow& window) {
    // A key the hierarchy refuses ends the registration without a log entry, and the window is not
    // bound.
    if (!_hierarchy->IsValidWindowKey(window.Key())) return;
    _hierarchy->AddWindow(window);
    if (auto* typed = dynamic_cast<Window*>(&window)) {
        typed->BindToHierarchy(*_hierarchy, _layer, _configNode->resetWindowPositionAtInit);
        Log::InfoFormat("[ui] Registered a window with key \"{0}\"", window.Key());
    }
}

IWindow* UIService::LoadAndRegisterWindow(const std::string& resourcesPath, const std::string& overrideKey) {
    if (resourcesPath.empty()) return nullptr;
    // Comes before any loading, because the path can originate from configuration.
    if (!IsBuiltInPath(resourcesPath)) {
        Log::ErrorFormat("[ui] Prefab path \"{0}\" leaves the built-in resources.", resourcesPath);
        return nullptr;
    }
    SceneObject* prototype = nullptr;
    try {
        prototype = &LoadPrototype(resourcesPath);
    } catch (const std::exception&) {
        Log::WarningFormat("[ui] Prefab loaded from path \"{0}\" is null.", resourcesPath);
        return nullptr;
    }
    const Ref<Window> templateWindow = prototype->GetComponent<Window>();
    if (!templateWindow) {
        Exceptions::Throw(std::invalid_argument(
            Strings::Format("Prefab in the path \"{0}\" does not have Window component", resourcesPath)));
        return nullptr;
    }
    // The key is checked on the prototype, before cloning, so a refused window leaves no copy
    // behind in the scene. A non-empty overrideKey takes the place of the prefab's own key.
    const std::string key = overrideKey.empty() ? templateWindow->Key() : overrideKey;
    if (!_hierarchy->IsValidWindowKey(key)) {
        Exceptions::Throw(std::invalid_argument(
            Strings::Format("Window with key '{0}' is already registered in the hierarchy", key)));
        return nullptr;
    }

    const Ref<SceneObject> copy = Clone(*prototype, _root);
    if (!copy) {
        Log::Error("[ui] Instantiated object is null.");
        return nullptr;
    }
    const Ref<Window> window = copy->GetComponent<Window>();
    if (!window) {
        Log::Error("[ui] Instantiated object does not have Window component.");
        copy->Destroy();
        return nullptr;
    }
    copy->SetName(prototype->Name());
    // Must precede RegisterWindow, which hands the window to the hierarchy under the key it has at
    // that moment.
    if (!overrideKey.empty()) window->SetKeyInternal(overrideKey);
    RegisterWindow(window.Get());
    // An empty source scene marks the window as loaded by the service, which is what lets
    // UnloadAndUnregisterWindow destroy it later.
    window->SetSourceScene({});
    copy->SetLocalScale(Vector3(1));
    return window.Get();
}

// Takes the window out of the hierarchy but doesn't destroy it here. For a pooled window the pool
// then decides: a copy goes back to it, while an origin takes its whole pool down.
void UIService::UnregisterWindow(IWindow* window) {
    if (!window) return Log::Error("Window to unregister is null");
    auto* typed = dynamic_cast<Window*>(window);
    _hierarchy->RemoveWindow(window->Key());
    if (typed && typed->useWindowPool && _windowsPools) _windowsPools->ReleasePooledWindow(*typed);
}

void UIService::UnloadAndUnregisterWindow(IWindow* window) {
    if (!window) return Log::Error("Window to unregister is null");
    if (!window->SourceScene().empty()) {
        return Log::ErrorFormat(
            "Can't unload window '{0}' because it's bound to a scene. If you want to unregister window that manually "
            "register use 'UnregisterWindow'.",
            window->Key());
    }
    // Taken before unregistering, since an origin window sits under its pool's parent and can be
    // destroyed along with it. The Ref is tested again before Destroy for that case.
    const Ref<SceneObject> object = &dynamic_cast<Window&>(*window).Node();
    UnregisterWindow(window);
    if (object) object->Destroy();
}

// An unknown key arrives in the other overload as null and is logged there.
void UIService::UnloadAndUnregisterWindow(const std::string& key) { UnloadAndUnregisterWindow(GetWindow(key)); }

// Look-ups and calls by key

IFocusable* UIService::GetCurrentFocusedWindow() const { return _hierarchy->CurrentFocusedWindow(); }
IHistoryTrigger* UIService::GetTopHistoryWindow() const { return _hierarchy->TopHistoryWindow(); }
std::vector<IHistoryTrigger*> UIService::GetWindowsHistory() const { return _hierarchy->WindowsHistory(); }
IFocusable* UIService::HideCurrentFocusedWindow() { return _hierarchy->HideCurrentFocusedWindow(); }
void UIService::DropWindowsFromGroup(const std::string& groupKey) { _hierarchy->DropWindowsFromGroup(groupKey); }
void UIService::RemoveWindowFromHistory(IWindow* window) {
    // A window that is not a history trigger is ignored without a message, unlike in
    // PushWindowToHistory, which logs it.
    if (auto* trigger = dynamic_cast<IHistoryTrigger*>(window)) _hierarchy->RemoveWindowFromHistory(*trigger);
}

void UIService::PushWindowToHistory(const std::string& windowKey) {
    IWindow* window = GetWindow(windowKey);
    if (!window) {
        return Log::ErrorFormat("Can't push window '{0}' to the history, because it can't be found in Core!",
                                windowKey);
    }
    auto* trigger = dynamic_cast<IHistoryTrigger*>(window);
    if (!trigger) {
        return Log::ErrorFormat("Can't push window '{0}' to the history, because it's not valid history trigger",
                                windowKey);
    }
    _hierarchy->AddWindowToHistory(*trigger);
}

IWindow* UIService::GetWindow(const std::string& key) const {
    return _hierarchy ? _hierarchy->GetWindow(key) : nullptr;
}

IWindow* UIService::GetWindow(const ClassType& windowType) const {
    for (IWindow* window : GetWindows()) {
        // Derived types match as well, so asking for a base type gives the first window of that
        // family in the hierarchy's order.
        if (dynamic_cast<Window&>(*window).GetType().DerivesFrom(windowType)) return window;
    }
    return nullptr;
}

std::vector<IWindow*> UIService::GetWindows() const {
    return _hierarchy ? _hierarchy->GetWindows() : std::vector<IWindow*>();
}

IWindow* UIService::ShowWindow(const std::string& key) {
    auto* window = dynamic_cast<Window*>(GetWindow(key));
    if (window) window->Show();
    return window;
}

IWindow* UIService::HideWindow(const std::string& key) {
    auto* window = dynamic_cast<Window*>(GetWindow(key));
    if (window) window->Hide();
    return window;
}

void UIService::CleanUpCanvases() {
    // The hits are thrown away, as the raycast is made only for its side effects. On a 1920 by
    // 1080 screen it goes through (960, 540).
    [[maybe_unused]] const auto discarded = Engine::Get<EventSystem>().RaycastAll(Screen::Size() / 2.0f);
}

void UIService::LookForNewWindows() {
    std::vector<Ref<Window>> found;
    for (const Ref<WindowGroup>& group : Scene::FindAll<WindowGroup>(true)) {
        for (const Ref<Window>& window : group->GetWindows()) found.push_back(window);
        // Only the marker component goes, not its object, so a later scan doesn't gather the same
        // group again.
        group->DestroyComponent();
    }
    for (const Ref<Window>& window : found) {
        if (window) RegisterWindowInternal(*window);
    }
    // A second pass, so that a window being initialized can already find the others of its batch.
    // The Refs are tested again because earlier steps may have destroyed a window.
    for (const Ref<Window>& window : found) {
        if (window) window->TryInitialize();
    }
    // Comes last: a window still lying under a purged object would be destroyed with it before it
    // could be registered.
    for (const Ref<PurgeableUIHierarchy>& purgeable : Scene::FindAll<PurgeableUIHierarchy>(true)) purgeable->Purge();
}

}  // namespace Helvanta::UI

namespace Helvanta::UI::UICommands {

IWindow* ShowWindow(const std::string& windowKey) {
    // Without a UI service the command does nothing and returns null, the same answer as for an
    // unknown key.
    const Ref<IUIService> service = Core::GetService<IUIService>();
    return service ? service->ShowWindow(windowKey) : nullptr;
}

IWindow* HideWindow(const std::string& windowKey) {
    const Ref<IUIService> service = Core::GetService<IUIService>();
    return service ? service->HideWindow(windowKey) : nullptr;
}

}  // namespace Helvanta::UI::UICommands
