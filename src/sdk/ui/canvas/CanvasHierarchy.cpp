/*
 * Spreads the visible windows over as many canvases as their configurations need while keeping
 * their order. SortWindow adds a window to a canvas of its own key, or gives it a new one from
 * that key's pool, splitting a canvas of another key if the window lands inside it. SortCanvases
 * then orders the canvases by first window, merges neighbours of one key and sets the sorting
 * orders. Assigning, hiding and removing go through Park, which hands the window to its key's
 * parking canvas. Positions are measured against the inherited VisibleWindows.
 */
#include "sdk/ui/canvas/CanvasHierarchy.h"

#include "engine/render/Camera.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Canvas.h"
#include "sdk/core/log/Log.h"
#include "sdk/ui/canvas/CanvasUtility.h"

namespace Helvanta::UI {

namespace {

constexpr int PrefilledCanvases = 3;
constexpr std::string_view ShrankMark = " (Shrank)";
// Where canvases that hold no window wait.
constexpr int IdleSortingOrder = CanvasUtility::SortingOrderBase - 1;

Ref<SceneObject> WindowsRootOf(const Canvas& canvas) { return canvas.Node().Find("SafeArea"); }

}  // namespace

// The canvas pool

CanvasObjectPool::CanvasObjectPool(CanvasConfiguration configuration, Ref<SceneObject> root, Ref<Camera> camera,
                                   const UIConfigNode& node)
    : _configuration(std::move(configuration)), _root(std::move(root)), _camera(std::move(camera)), _node(node) {
    Populate(PrefilledCanvases);
}

Ref<Canvas> CanvasObjectPool::CreateElement() {
    const CanvasUtility::CreatedCanvas created =
        CanvasUtility::CreateCanvasFromConfig(_root, _camera.Get(), _configuration, _node);
    created.canvas->SetSortingOrder(IdleSortingOrder);
    // The pool hands out only the canvas, so the shrink result travels in the node's name until
    // the hierarchy's constructor reads it.
    if (created.shrankToSafeArea)
        created.canvas->Node().SetName(created.canvas->Node().Name() + std::string(ShrankMark));
    return created.canvas;
}

void CanvasObjectPool::DestroyElement(const Ref<Canvas>& canvas) {
    if (canvas) canvas->Node().Destroy();
}

void CanvasObjectPool::OnObjectReturned(const Ref<Canvas>& canvas) {
    if (canvas) canvas->SetSortingOrder(IdleSortingOrder);
}

// The hierarchy

CanvasHierarchy::CanvasHierarchy(const Ref<SceneObject>& root, Camera* camera, const UIConfigNode& node)
    : _orderInLayerRelativeDistance(node.orderInLayerRelativeDistance) {
    std::vector<const CanvasConfiguration*> configurations{&node.mainCanvas};
    std::vector<std::string> keys{std::string(MainCanvasKey)};
    for (const CanvasConfiguration& alternative : node.alternativeCanvases) {
        // The list starts with the main key, so an alternative called "main" is a duplicate too.
        // The first definition of a name wins.
        if (std::ranges::count(keys, alternative.name) > 0) {
            Log::ErrorFormat("There is a duplicate Canvas under '{0}' name in the Config Node.", alternative.name);
            continue;
        }
        configurations.push_back(&alternative);
        keys.push_back(alternative.name);
    }
    for (std::size_t i = 0; i < keys.size(); ++i) {
        auto pool = std::make_unique<CanvasObjectPool>(*configurations[i], root, camera, node);
        const Ref<Canvas> parking = pool->Get();
        // Must be read before the rename below wipes the mark. Only the main canvas sets the
        // shared flag.
        const bool shrank = parking->Node().Name().ends_with(ShrankMark);
        if (keys[i] == MainCanvasKey && shrank) IsShrankToSafeArea = true;
        parking->Node().SetName("Canvas - " + keys[i] + "(inactive)");
        parking->SetCatchesPointer(false);
        if (node.disableInactiveCanvas) parking->Node().SetActive(false);
        _disabledCanvases[keys[i]] = parking;
        _canvasPool[keys[i]] = std::move(pool);
    }
}

// EndLife runs here while the maps and this class's overrides still exist; in the base destructor
// both would be gone.
CanvasHierarchy::~CanvasHierarchy() { EndLife(); }

// The key returned is one that both maps hold, as the main pool is always built; the lookups with
// at() rely on this.
std::string CanvasHierarchy::CanvasKeyOf(const Window& window) const {
    if (window.alternativeCanvas.empty()) return std::string(MainCanvasKey);
    if (_canvasPool.contains(window.alternativeCanvas)) return window.alternativeCanvas;
    Log::WarningFormat("The canvas {0} can't be found. Make sure it is defined in config.", window.alternativeCanvas);
    return std::string(MainCanvasKey);
}

int CanvasHierarchy::Min(const SortedCanvas& canvas) const {
    if (canvas.windows.empty()) return 0;
    const auto& visible = VisibleWindows();
    const auto first = std::ranges::find(visible, canvas.windows.front());
    return first == visible.end() ? 0 : static_cast<int>(first - visible.begin());
}

// Counts on the run being consecutive: a first window at 2 and three windows give 2 + 3 - 1 = 4.
int CanvasHierarchy::Max(const SortedCanvas& canvas) const {
    return canvas.windows.empty() ? Min(canvas) : Min(canvas) + static_cast<int>(canvas.windows.size()) - 1;
}

CanvasHierarchy::SortedCanvas* CanvasHierarchy::CanvasOf(const Window& window) const {
    for (const auto& canvas : _canvases) {
        if (std::ranges::find(canvas->windows, &window, &Ref<Window>::Get) != canvas->windows.end())
            return canvas.get();
    }
    return nullptr;
}

// The window leaves its old canvas node before TakeOff may release that canvas; pool copies and
// origins keep their parent here. Sorting again lets two canvases of one key merge when this
// window was all that stood between them.
void CanvasHierarchy::Park(Window& window) {
    const Ref<Canvas>& parking = _disabledCanvases.at(CanvasKeyOf(window));
    if (!window.IsInstance() && !window.IsPoolOrigin()) window.Node().SetParent(WindowsRootOf(*parking));
    if (SortedCanvas* canvas = CanvasOf(window)) {
        TakeOff(*canvas, window);
        SortCanvases();
    }
    window.SetCanvas(parking.Get());
}

void CanvasHierarchy::AssignWindow(Window& window) { Park(window); }

void CanvasHierarchy::WindowWasHidden(Window& window) {
    Hierarchy::WindowWasHidden(window);
    Park(window);
}

void CanvasHierarchy::RemoveWindowInternal(Window& window) { Park(window); }

CanvasHierarchy::SortedCanvas& CanvasHierarchy::TakeNewCanvas(const std::string& key) {
    auto sorted = std::make_unique<SortedCanvas>();
    sorted->canvas = _canvasPool.at(key)->Get();
    sorted->windowsRoot = WindowsRootOf(*sorted->canvas);
    sorted->key = key;
    return *_canvases.emplace_back(std::move(sorted));
}

// When the last window goes, the SortedCanvas is destroyed, so callers must not use the reference
// afterwards. The release comes first because it still reads the key and the canvas.
void CanvasHierarchy::TakeOff(SortedCanvas& canvas, const Window& window) {
    std::erase(canvas.windows, &window);
    if (!canvas.windows.empty()) return;
    _canvasPool.at(canvas.key)->Release(canvas.canvas);
    std::erase_if(_canvases, [&](const auto& sorted) { return sorted.get() == &canvas; });
}

void CanvasHierarchy::MoveOnto(SortedCanvas& target, Window& window, int index) {
    if (SortedCanvas* current = CanvasOf(window); current == &target) {
        // Erased directly, since TakeOff would destroy the target if this were its only window.
        std::erase(target.windows, &window);
    } else {
        window.Node().SetParent(target.windowsRoot);
        if (current) TakeOff(*current, window);
    }
    // Turns a position among the visible windows into one on this canvas: index 5 with Min 3 gives
    // place 2. An empty target has Min 0, so the place can be too large; the window is then
    // appended and its sibling index clamped.
    const int place = std::max(index - Min(target), 0);
    if (place < static_cast<int>(target.windows.size())) {
        target.windows.insert(target.windows.begin() + place, &window);
    } else {
        target.windows.emplace_back(&window);
    }
    window.Node().SetSiblingIndex(std::min(place, target.windowsRoot->ChildCount() - 1));
    window.SetCanvas(target.canvas.Get());
}

void CanvasHierarchy::SortWindow(Window& window, int index) {
    const std::string key = CanvasKeyOf(window);
    // The walk ends wherever it changes the list.
    for (std::size_t i = 0; i < _canvases.size(); ++i) {
        SortedCanvas* canvas = _canvases[i].get();
        const int min = Min(*canvas);
        const int max = Max(*canvas);
        // The + 1 lets a window join right behind the run: a canvas covering 2 to 4 accepts 2 to
        // 5.
        if (canvas->key == key && min <= index && index <= max + 1) {
            MoveOnto(*canvas, window, index);
            return SortCanvases();
        }
        if (canvas->key != key && min <= index && index <= max) {
            // With min 2, three windows and index 3, the cut starts at offset 1 and two windows
            // move to a new canvas. At index == min nothing needs cutting. Otherwise the first
            // window stays, so TakeOff cannot destroy this canvas during the loop.
            if (index != min) {
                const std::vector<Ref<Window>> cut(canvas->windows.begin() + (index - min), canvas->windows.end());
                SortedCanvas& rest = TakeNewCanvas(canvas->key);
                int position = index + 1;
                for (const Ref<Window>& moved : cut) {
                    if (moved) MoveOnto(rest, *moved, position++);
                }
            }
            break;
        }
    }
    MoveOnto(TakeNewCanvas(key), window, index);
    SortCanvases();
}

void CanvasHierarchy::SortCanvases() {
    std::ranges::stable_sort(_canvases, {}, [this](const auto& canvas) { return Min(*canvas); });
    for (std::size_t i = 0; i + 1 < _canvases.size();) {
        SortedCanvas& first = *_canvases[i];
        SortedCanvas* next = _canvases[i + 1].get();
        if (first.key != next->key) {
            ++i;
            continue;
        }
        // The emptied canvas goes back to its pool; the one after it is compared next.
        for (const Ref<Window>& moved : std::vector(next->windows)) {
            // The loop walks a copy because each move takes a window off next, and the last may
            // destroy it. Max(first) + 1 lies just past the end, so the order is kept.
            if (moved) MoveOnto(first, *moved, Max(first) + 1);
        }
        // Null references are not moved, so next can survive; stepping past it keeps the loop from
        // repeating forever.
        if (i + 1 < _canvases.size() && _canvases[i + 1].get() == next) ++i;
    }
    for (std::size_t i = 0; i < _canvases.size(); ++i) {
        _canvases[i]->canvas->SetSortingOrder(CanvasUtility::SortingOrderBase +
                                              static_cast<int>(i) * _orderInLayerRelativeDistance);
        _canvases[i]->canvas->Node().SetSiblingIndex(static_cast<int>(i) + 1);
    }
}

}  // namespace Helvanta::UI
