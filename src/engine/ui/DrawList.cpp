#include "engine/ui/DrawList.h"

#include <algorithm>

#include "engine/app/Screen.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/render/Camera.h"
#include "engine/render/Painter.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/CanvasSystem.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/ScreenMapping.h"
#include "engine/ui/controls/Selectable.h"

namespace {

constexpr float SinkDepth = 5;
constexpr float SinkShrink = 0.04f;
// Badges and shadows reach out of their rectangle; a share of the screen's width.
constexpr float Overhang = 0.12f;

Matrix SinkMatrix(const Rect& rect, float sink) {
    const float scale = 1 - SinkShrink * sink;
    const Vector2 offset = rect.Center() * (1 - scale) - Vector2(0, SinkDepth * sink);
    return Math::Compose(Vector3(offset, 0), Quaternion(), Vector3(scale));
}

static_assert(sizeof(DrawList::Node) == 32, "two nodes to a cache line");

bool IsFarOutside(const Rect& bounds, const Rect& window, float margin) {
    return !Rect::FromCorners(bounds.Min() - margin, bounds.Max() + margin).Overlaps(window);
}

}  // namespace

void DrawList::Build(std::span<Canvas* const> canvases, const Camera* camera, Purpose purpose) {
    _purpose = purpose;
    _view = camera ? CanvasSystem::ViewThrough(*camera) : ScreenView{.toScreen = Matrix(1)};
    _plainScreen = !camera;
    _screen = Rect::FromCorners({}, camera ? camera->PixelSize() : Screen::Size());
    _items.clear();
    _clips.clear();
    _sunk.clear();

    ChooseRoots(canvases, camera);
    for (const auto& [distance, index, canvas] : _roots) {
        const Inherited top{
            .window = _screen, .order = canvas->SortingOrder(), .occluded = camera && canvas->Occluded()};
        const std::size_t items = _items.size();
        const std::size_t clips = _clips.size();
        const std::size_t sunk = _sunk.size();
        if (Walk(TreeOf(*canvas, false), top)) continue;
        // An object was shown that nobody told the canvases of: walk what is there now.
        _items.resize(items);
        _clips.resize(clips);
        _sunk.resize(sunk);
        Walk(TreeOf(*canvas, true), top);
    }

    SortItems();
}

// By order, and within one order as they were found. Few orders are in use at once, so the items are laid out one
// order after another.
void DrawList::SortItems() {
    constexpr std::size_t ManyOrders = 8;
    _orders.clear();
    bool sorted = true;
    for (std::size_t i = 0; i < _items.size(); ++i) {
        const int order = _items[i].order;
        if (i > 0 && order == _items[i - 1].order) continue;
        sorted = sorted && (i == 0 || order > _items[i - 1].order);
        if (std::ranges::find(_orders, order) == _orders.end()) _orders.push_back(order);
    }
    if (sorted) return;
    if (_orders.size() > ManyOrders) {
        std::ranges::sort(_items, {}, [](const Item& item) { return std::pair(item.order, item.sequence); });
        return;
    }
    std::ranges::sort(_orders);
    _sorted.clear();
    _sorted.reserve(_items.size());
    for (const int order : _orders) {
        for (const Item& item : _items) {
            if (item.order == order) _sorted.push_back(item);
        }
    }
    _items.swap(_sorted);
}

// World canvases go far to near; overlays keep the order in which they were enabled. Which canvases are roots, and
// of which kind, holds until the canvases are rearranged; only where the world's roots stand is read every time.
void DrawList::ChooseRoots(std::span<Canvas* const> canvases, const Camera* camera) {
    const std::uint64_t arrangement = Engine::Get<CanvasSystem>().Arrangement();
    Candidates& candidates = _candidates;
    if (candidates.arrangement != arrangement || candidates.from != canvases.data() ||
        candidates.count != canvases.size()) {
        candidates.arrangement = arrangement;
        candidates.from = canvases.data();
        candidates.count = canvases.size();
        candidates.overlay.clear();
        candidates.world.clear();
        for (Canvas* canvas : canvases) {
            if (!canvas->IsRootCanvas()) continue;
            (canvas->GetRenderMode() == RenderMode::World ? candidates.world : candidates.overlay).push_back(canvas);
        }
    }

    _roots.clear();
    for (Canvas* canvas : camera ? candidates.world : candidates.overlay) {
        float distance = 0;
        if (!camera && !canvas->IsSeenThroughItsCamera()) continue;
        if (camera) {
            if (!camera->SeesLayer(canvas->Node().Layer())) continue;
            if (_purpose == Purpose::Hit && canvas->WorldCamera() != camera) continue;
            const Canvas::Sight sight = canvas->SightFrom(*camera, _view, _screen);
            distance = sight.distance;
            if (!(distance > 0) || (_purpose == Purpose::Draw && sight.far)) continue;
        }
        _roots.push_back({distance, static_cast<int>(_roots.size()), canvas});
    }
    if (camera) {
        std::ranges::sort(_roots, [](const Root& a, const Root& b) {
            return a.distance != b.distance ? a.distance > b.distance : a.index < b.index;
        });
    }
}

const DrawList::Tree& DrawList::TreeOf(Canvas& canvas, bool fresh) {
    Tree& tree = canvas.KeptTree();
    if (fresh || !tree.kept) {
        tree.nodes.clear();
        tree.graphics.clear();
        tree.parts.clear();
        tree.depth = 0;
        Gather(canvas.GetRectTransform(), 0, true, tree);
        tree.kept = true;
    }
    if (_stack.size() <= static_cast<std::size_t>(tree.depth)) _stack.resize(tree.depth + 1);
    return tree;
}

void DrawList::Gather(RectTransform& rect, int depth, bool active, Tree& tree) {
    const auto index = tree.nodes.size();
    const auto graphics = static_cast<int>(tree.graphics.size());
    tree.graphics.insert(tree.graphics.end(), rect.parts.graphics.begin(), rect.parts.graphics.end());
    const Parts parts{
        .canvas = Canvas::On(rect.Node()), .group = rect.parts.group, .selectable = rect.parts.selectable};
    const bool some = parts.canvas || parts.group || parts.selectable;
    if (some) tree.parts.push_back(parts);
    tree.nodes.push_back({
        .rect = &rect,
        .object = &rect.Node(),
        .graphics = graphics,
        .end = 0,
        .parts = some ? static_cast<int>(tree.parts.size()) - 1 : -1,
        .count = static_cast<std::uint16_t>(rect.parts.graphics.size()),
        .depth = static_cast<std::uint16_t>(depth),
        .active = active,
        .mask = rect.parts.mask != nullptr,
    });
    tree.depth = std::max(tree.depth, depth);
    if (active)
        rect.ForEachChild([&](RectTransform& child) { Gather(child, depth + 1, child.Node().ActiveSelf(), tree); });
    tree.nodes[index].end = static_cast<int>(tree.nodes.size());
}

bool DrawList::Walk(const Tree& tree, const Inherited& top) {
    const std::span<const Node> nodes = tree.nodes;
    for (std::size_t i = 0; i < nodes.size();) {
        const Node& node = nodes[i];
        if (node.depth == 0) {
            _stack[0] = top;
        } else {
            if (node.object->ActiveSelf() != node.active) return false;
            _stack[node.depth] = _stack[node.depth - 1];
        }
        if (node.active && Enter(tree, node, _stack[node.depth]))
            ++i;
        else
            i = node.end;
    }
    return true;
}

// False if nothing at or below the rectangle shows; else `area` is its rectangle wherever it is asked for.
bool DrawList::Inherit(const Tree& tree, const Node& node, Rect& area, Inherited& state) {
    const Parts* parts = node.parts >= 0 ? &tree.parts[node.parts] : nullptr;
    if (const Canvas* canvas = parts ? parts->canvas : nullptr) {
        if (!canvas->Enabled()) return false;
        state.catches = state.catches && canvas->CatchesPointer();
        if (canvas->OverrideSorting()) {
            state.order = canvas->SortingOrder();
            state.clip = -1;
            state.window = _screen;
        }
    }
    if (const CanvasGroup* group = parts ? parts->group : nullptr) {
        state.alpha *= group->Alpha();
        state.grey = state.grey || group->Grey();
        state.catches = state.catches && group->BlocksRaycasts();
        if (state.alpha <= 0 && _purpose == Purpose::Draw) return false;
    }

    // A placed rectangle is read only where a row's test, a mask, a graphic or a control asks for it: plain groups of
    // rectangles outside a scrolled list cost no look at theirs.
    const Selectable* control = parts && _purpose == Purpose::Draw ? parts->selectable : nullptr;
    if (state.clip >= 0 || node.mask || node.count > 0 || control) area = node.rect->GetRect();
    // Until a pressed control sinks, the object's own world matrix is the one, and it is kept between frames.
    if (state.sunk) {
        const SceneObject& object = *node.object;
        const Matrix toWorld = _sunk[state.sunkMatrix] *
                               Math::Compose(object.LocalPosition(), object.LocalRotation(), object.LocalScale());
        state.sunkMatrix = static_cast<int>(_sunk.size());
        _sunk.push_back(toWorld);
    }
    if (control) {
        state.grey = state.grey || control->LooksGrey();
        if (const float sink = control->Sink(); sink > 0) {
            const Matrix toWorld = ToWorld(state, *node.object) * SinkMatrix(area, sink);
            state.sunkMatrix = static_cast<int>(_sunk.size());
            _sunk.push_back(toWorld);
            state.sunk = true;
        }
    }
    return true;
}

const Matrix& DrawList::ToWorld(const Inherited& state, const SceneObject& object) const {
    return state.sunk ? _sunk[state.sunkMatrix] : object.WorldMatrix();
}

const Matrix& DrawList::ToWorld(const Item& item) const { return ToWorld(item, item.graphic->Node()); }

ScreenMapping DrawList::MappingOf(const Matrix& toWorld) const {
    return _plainScreen ? ScreenMapping(toWorld) : ScreenMapping(_view.toScreen * toWorld);
}

// False if nothing below the rectangle shows.
bool DrawList::Enter(const Tree& tree, const Node& node, Inherited& state) {
    Rect area;
    if (!Inherit(tree, node, area, state)) return false;
    const auto bounds = [&] { return MappingOf(ToWorld(state, *node.object)).Bounds(area); };
    // Rows that have scrolled away cost one test each.
    if (state.clip >= 0 && !area.Empty() && IsFarOutside(bounds(), state.window, Overhang * _screen.width))
        return false;

    for (int i = node.graphics; i < node.graphics + node.count; ++i)
        _items.push_back({state, tree.graphics[i], static_cast<int>(_items.size())});

    if (node.mask) {
        state.window = state.window.Intersection(bounds());
        if (state.window.Empty()) return false;
        _clips.push_back({ToWorld(state, *node.object), area, state.clip});
        state.clip = static_cast<int>(_clips.size()) - 1;
    }
    return true;
}

Rect DrawList::ScreenBounds(const Item& item) const {
    return MappingOf(ToWorld(item)).Bounds(item.graphic->GetRectTransform().GetRect());
}

bool DrawList::Catches(const Item& item, Vector2 screenPoint) const {
    if (!item.catches || !item.graphic->RaycastTarget() || !item.window.Contains(screenPoint)) return false;
    const auto local = MappingOf(ToWorld(item)).ToLocal(screenPoint);
    return local && item.graphic->GetRectTransform().GetRect().Contains(*local);
}

void DrawList::Paint(Painter& painter, const RenderView& view) const {
    int pass = 0;
    for (auto first = _items.begin(); first != _items.end();) {
        const auto last =
            std::find_if(first, _items.end(), [&](const Item& item) { return item.occluded != first->occluded; });
        painter.Begin(view, first->occluded, pass++);
        PaintRun(painter, {first, last});
        painter.End();
        first = last;
    }
}

int DrawList::PushClips(Painter& painter, int clip) const {
    if (clip < 0) return 0;
    const int outer = PushClips(painter, _clips[clip].parent);
    painter.SetTransform(_clips[clip].toWorld);
    painter.PushClip(_clips[clip].rect);
    return outer + 1;
}

void DrawList::PaintRun(Painter& painter, std::span<const Item> items) const {
    int clip = -1;
    int pushed = 0;
    for (const Item& item : items) {
        if (item.graphic->Alpha() <= 0) continue;
        const Matrix& toWorld = ToWorld(item);
        if (IsFarOutside(MappingOf(toWorld).Bounds(item.graphic->GetRectTransform().GetRect()), item.window,
                         Overhang * _screen.width))
            continue;
        if (item.clip != clip) {
            for (; pushed > 0; --pushed) painter.PopClip();
            clip = item.clip;
            pushed = PushClips(painter, clip);
        }
        painter.SetTransform(toWorld);
        painter.SetTint(Color::White().WithAlpha(item.alpha));
        painter.SetGrey(item.grey ? 1 : 0);
        painter.SetAdditive(false);
        Guarded(*item.graphic, [&] { item.graphic->Draw(painter); });
    }
    for (; pushed > 0; --pushed) painter.PopClip();
}
