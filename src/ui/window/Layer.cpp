/*
 * Keeps the windows of one layer, in _windows from the bottom up, under a node of its own on the
 * canvas, together with one shade that they share. Add and Remove keep the list and the order of
 * the nodes in step, and the shade is moved so that it lies right under the topmost window that
 * wants one. Deciding when to show or close is left to the caller.
 */
#include "ui/window/Layer.h"

#include <fmt/format.h>

#include "engine/core/Log.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "framework/log/BridgeLog.h"
#include "ui/binding/Mediator.h"
#include "ui/window/LayerOverlay.h"

namespace {

// Right under that window, so that a window opened over another of the same layer shades it too.
void PutUnder(SceneObject& overlay, UIWindow& window) {
    // Sibling indexes can only be compared under the same parent.
    if (window.Node().RawParent() != overlay.RawParent()) return;
    // With the shade at 0 and the window at 2, taking out the shade moves the window to 1, so the
    // shade goes to 1 and the window ends at 2. With the shade at 3 and the window at 1, the shade
    // goes to 1 and pushes the window up.
    const int windowIndex = window.Node().SiblingIndex();
    // Taking the shade out from below the window moves the window down by one.
    overlay.SetSiblingIndex(overlay.SiblingIndex() < windowIndex ? windowIndex - 1 : windowIndex);
}

}  // namespace

Layer::Layer(UILayerEnum name, bool exclusive, SceneObject& canvas)
    : _name(name), _exclusive(exclusive), _layerTransform(SceneObject::Create(Enum::Name(name), &canvas)) {
    RectTransform::Of(*_layerTransform).Stretch();
    _canvasGroup = _layerTransform->AddComponent<CanvasGroup>();
}

Layer::~Layer() {
    // The node may already have gone together with its canvas.
    if (_layerTransform) _layerTransform->DestroyImmediate();
}

Vector2 Layer::Center() const {
    const RectTransform& rect = RectTransform::Of(*_layerTransform);
    // A size of 800 by 600 with a pivot of 0.5, 0.5 gives 400, 300.
    return rect.Size() * rect.Pivot();
}

// Only an alpha of exactly 1 counts as enabled; at 0.5 the layer reports no visible windows.
bool Layer::Enable() const { return !_canvasGroup || _canvasGroup->Alpha() == 1; }
void Layer::SetEnable(bool enable) { _canvasGroup->SetAlpha(enable ? 1 : 0); }

// Returns a copy without the entries that have become null, so a caller can go through it while
// windows leave the layer.
std::vector<Ref<UIWindow>> Layer::AllUIwindows() const {
    std::vector<Ref<UIWindow>> windows = _windows;
    std::erase(windows, nullptr);
    return windows;
}

int Layer::WindowsCount() const {
    return static_cast<int>(
        std::ranges::count_if(_windows, [](const Ref<UIWindow>& window) { return window != nullptr; }));
}

int Layer::VisibleWindowsCount() const {
    if (!Enable()) return 0;
    return static_cast<int>(std::ranges::count_if(
        _windows, [](const Ref<UIWindow>& window) { return window && window->Node().ActiveSelf(); }));
}

int Layer::BlockingWindowsCount() const {
    return static_cast<int>(
        std::ranges::count_if(_windows, [](const Ref<UIWindow>& window) { return window && window->IsBlocking(); }));
}

Ref<UIWindow> Layer::WindowOnTop() const { return GetUiWindow<UIWindow>(); }

Ref<UIWindow> Layer::GetUiWindow(std::string_view name) const {
    const auto found =
        std::ranges::find_if(_windows, [&](const Ref<UIWindow>& window) { return window && window->Name() == name; });
    return found == _windows.end() ? nullptr : *found;
}

void Layer::Add(UIWindow& window) {
    // A window that is shown again is taken out first, so it moves to the top and is never listed
    // twice.
    Remove(window);
    if (const Ref<UIWindow> top = WindowOnTop(); top && _exclusive) {
        BridgeLog::LogError(fmt::format("layer should have been exclusive: {} - {}", Enum::Name(_name), window.Name()),
                            LogMessageType::UI_SYSTEM);
        Silence(*top);
    }
    window.Node().SetParent(_layerTransform);
    window.Node().SetAsLastSibling();
    window.Node().SetActive(true);
    _windows.emplace_back(&window);
}

void Layer::Remove(UIWindow& window) {
    if (std::erase(_windows, &window) == 0 || !_overlayInstance) return;
    // The shade goes down under the next window that asked for one.
    for (auto below = _windows.rbegin(); below != _windows.rend(); ++below) {
        if (!*below || (*below)->OverlaySetting.OverlayMode == OverlayMode::none) continue;
        _overlayInstance->SetSettings((*below)->OverlaySetting);
        PutUnder(_overlayInstance->Node(), **below);
        return;
    }
}

void Layer::RemoveAll() {
    // First, or a window that was closing already would make way for the next.
    _layerUiVoModel.Clear();
    // The list is emptied before any window is hidden: a window that is added in the course of
    // this is not swept away with the old ones.
    const std::vector<Ref<UIWindow>> windows = std::exchange(_windows, {});
    HideOverlay(false);
    for (auto window = windows.rbegin(); window != windows.rend(); ++window) {
        if (!*window) continue;
        Silence(**window);
        (*window)->Hide(false);
    }
}

void Layer::ShowOverlay(const OverlaySetting& setting) {
    // The shade is created when first needed and kept for later shows.
    if (!_overlayInstance) {
        _overlayInstance = Template<LayerOverlay>("widgets/ColorOverlay").Instantiate(_layerTransform);
        _overlayInstance->Node().SetAsFirstSibling();
    }
    // The window that asks is the one on top.
    if (const Ref<UIWindow> top = WindowOnTop()) PutUnder(_overlayInstance->Node(), *top);
    _overlayInstance->SetSettings(setting);
    _overlayInstance->Show();
}

void Layer::HideOverlay(bool animate) {
    if (_overlayInstance) _overlayInstance->Hide(animate);
}

bool Layer::HasOverlay() const {
    // False while the shade is still coming in or going out.
    return _overlayInstance && _overlayInstance->AnimationStatus() == UIAnimStatus::Shown;
}

void Layer::Silence(UIWindow& window) {
    // The call is guarded so that a mediator that fails to clear its data does not keep the window
    // marked as open.
    if (const Ref<MediatorBase> mediator = window.GetMediator()) Guarded(window, [&] { mediator->ClearData(); });
    window.SetOpen(false);
}
