#include "engine/ui/DrawList.h"

#include <algorithm>
#include <cstring>

#include "engine/app/Screen.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/render/Camera.h"
#include "engine/render/Painter.h"
#include "engine/render/Renderer.h"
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

// Bit for bit, as a painter's state is compared.
template <class T>
bool Same(const T& a, const T& b) {
    return std::memcmp(&a, &b, sizeof(T)) == 0;
}

// All that a canvas inherits that shows.
bool LooksTheSame(const DrawList::Inherited& a, const DrawList::Inherited& b) {
    return Same(a.window, b.window) && a.clip == b.clip && a.order == b.order && Same(a.alpha, b.alpha) &&
           a.grey == b.grey && a.occluded == b.occluded && a.sunk == b.sunk;
}

// After a canvas could not be kept, it is walked this many times before it is tried again: what spoilt it, a graphic
// that does not report its changes or a control still rising, may well be there a while.
constexpr int WalksBarred = 30;

// A place marked in this many frames within the next number of frames becomes a hole: what moves, and an amount that
// is counted up every few frames. A hole not marked for the last number of frames is closed again, so that a window
// that was moving while it opened is kept whole once it stands.
constexpr int MarksToOpen = 3;
constexpr std::int64_t OpenWithin = 30;
constexpr std::int64_t StillToClose = 45;
// Holes cost a walk to each and their painting every frame, and only few things move at once.
constexpr std::size_t MostHoles = 12;
constexpr std::size_t MostUnsteady = 24;

std::uint64_t lastHolesVersion = 0;

// The hole that holds the place, if one does.
DrawList::Hole* HoleAt(std::vector<DrawList::Hole>& holes, int place) {
    const auto after = std::ranges::upper_bound(holes, place, {}, &DrawList::Hole::node);
    if (after == holes.begin()) return nullptr;
    DrawList::Hole& hole = *std::prev(after);
    return place < hole.end ? &hole : nullptr;
}

}  // namespace

void DrawList::Build(std::span<Canvas* const> canvases, const Camera* camera, Purpose purpose,
                     const RenderView* painted) {
    Engine::Get<CanvasSystem>().ForgetMarkedPictures();
    _purpose = purpose;
    _painted.reset();
    if (painted && purpose == Purpose::Draw)
        _painted = PaintedView{painted->camera, painted->viewProjection, Vector2(painted->width, painted->height)};
    _captures.clear();
    _open.clear();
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
        const std::size_t captures = _captures.size();
        if (Walk(TreeOf(*canvas, false), top)) continue;
        // An object was shown that nobody told the canvases of: walk what is there now.
        _items.resize(items);
        _clips.resize(clips);
        _sunk.resize(sunk);
        for (std::size_t i = captures; i < _captures.size(); ++i) _captures[i].picture->Forget();
        _captures.resize(captures);
        _open.clear();
        Walk(TreeOf(*canvas, true), top);
    }

    SortItems();
    PlaceCaptures();
}

// Where each canvas that is kept this time starts among the items as drawn. Its items share one order, so they stay
// together; an outer one starts no later than those inside it, and is gathered first.
void DrawList::PlaceCaptures() {
    _nextCapture = 0;
    _gathering.clear();
    if (_captures.empty()) return;
    _drawnAt.resize(_items.size());
    for (std::size_t at = 0; at < _items.size(); ++at) _drawnAt[_items[at].sequence] = static_cast<int>(at);
    std::erase_if(_captures, [&](Capture& capture) {
        if (capture.spoilt) {
            capture.picture->barred = WalksBarred;
            return true;
        }
        if (capture.first == capture.last) {
            capture.picture->quads.Clear();
            capture.picture->holes.assign(capture.holes.size(), 0);
            capture.picture->kept = true;
            return true;
        }
        capture.begin = _drawnAt[capture.first];
        return false;
    });
    std::ranges::sort(_captures, [](const Capture& a, const Capture& b) {
        return a.begin != b.begin ? a.begin < b.begin : a.last - a.first > b.last - b.first;
    });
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
        candidates.worldLayersFrame = -1;
        for (Canvas* canvas : canvases) {
            if (!canvas->IsRootCanvas()) continue;
            (canvas->GetRenderMode() == RenderMode::World ? candidates.world : candidates.overlay).push_back(canvas);
        }
    }

    _roots.clear();
    // Drawing changes no layers, so what the frame's first camera drawn found of them holds for the others.
    const bool drawn = camera && _purpose == Purpose::Draw;
    const std::int64_t frame = Time::FrameCount();
    if (drawn && candidates.worldLayersFrame == frame &&
        (static_cast<std::uint32_t>(camera->CullingMask()) & candidates.worldLayers) == 0)
        return;
    std::uint32_t layers = 0;
    for (Canvas* canvas : camera ? candidates.world : candidates.overlay) {
        float distance = 0;
        if (!camera && !canvas->IsSeenThroughItsCamera()) continue;
        if (camera) {
            const int layer = canvas->Node().Layer();
            layers |= std::uint32_t{1} << layer;
            if (!camera->SeesLayer(layer)) continue;
            if (_purpose == Purpose::Hit && canvas->WorldCamera() != camera) continue;
            const Canvas::Sight sight = canvas->SightFrom(*camera, _view, _screen);
            distance = sight.distance;
            if (!(distance > 0) || (_purpose == Purpose::Draw && sight.far)) continue;
        }
        _roots.push_back({distance, static_cast<int>(_roots.size()), canvas});
    }
    if (drawn) {
        candidates.worldLayers = layers;
        candidates.worldLayersFrame = frame;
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
        Gather(canvas.GetRectTransform(), 0, true, canvas.PictureNumber(), tree);
        tree.kept = true;
        tree.unsteady.clear();
        FindHolesAgain(tree, std::move(tree.holes));
    }
    if (_painted) CloseStillHoles(tree);
    if (_stack.size() <= static_cast<std::size_t>(tree.depth)) _stack.resize(tree.depth + 1);
    return tree;
}

// The places of the tree have changed: each hole is found again by its object. Pictures painted with the same holes
// in the same order still hold.
void DrawList::FindHolesAgain(Tree& tree, std::vector<Hole> holes) {
    tree.holes.clear();
    std::size_t from = 0;
    bool same = true;
    for (const Hole& hole : holes) {
        const auto found =
            std::find_if(tree.nodes.begin() + static_cast<std::ptrdiff_t>(std::min(from, tree.nodes.size())),
                         tree.nodes.end(), [&](const Node& node) { return node.object == hole.object; });
        if (found == tree.nodes.end() || !found->active) {
            same = false;
            continue;
        }
        const int node = static_cast<int>(found - tree.nodes.begin());
        tree.holes.push_back({node, found->end, hole.object, hole.marked});
        from = static_cast<std::size_t>(found->end);
    }
    if (!same) tree.holesVersion = ++lastHolesVersion;
}

void DrawList::CloseStillHoles(Tree& tree) {
    const std::int64_t frame = Time::FrameCount();
    if (std::erase_if(tree.holes, [&](const Hole& hole) { return frame - hole.marked > StillToClose; }) > 0)
        tree.holesVersion = ++lastHolesVersion;
}

bool DrawList::MarkedInHole(Tree& tree, std::uint32_t place, std::int64_t frame) {
    if (!tree.kept || place >= tree.nodes.size()) return false;
    Hole* hole = HoleAt(tree.holes, static_cast<int>(place));
    if (!hole) return false;
    hole->marked = frame;
    return true;
}

// Only a place below the top that shows and holds no canvas of its own can be a hole: a canvas marked is painted
// afresh. The hole takes in those below it.
void DrawList::MarkedOutside(Tree& tree, std::uint32_t place, std::int64_t frame) {
    if (!tree.kept || place >= tree.nodes.size()) return;
    const int at = static_cast<int>(place);
    const Node& node = tree.nodes[place];
    if (node.depth == 0 || !node.active || (node.parts >= 0 && tree.parts[node.parts].canvas)) return;
    auto unsteady = std::ranges::find(tree.unsteady, at, &Unsteady::node);
    if (unsteady == tree.unsteady.end()) {
        if (tree.unsteady.size() == MostUnsteady)
            tree.unsteady.erase(std::ranges::min_element(tree.unsteady, {}, &Unsteady::frame));
        tree.unsteady.push_back({at, 0, frame, frame - 1});
        unsteady = tree.unsteady.end() - 1;
    }
    if (unsteady->frame == frame) return;
    if (frame - unsteady->since >= OpenWithin) {
        unsteady->marks = 0;
        unsteady->since = frame;
    }
    ++unsteady->marks;
    unsteady->frame = frame;
    if (unsteady->marks < MarksToOpen) return;

    std::erase_if(tree.holes, [&](const Hole& hole) { return hole.node >= at && hole.node < node.end; });
    std::erase_if(tree.unsteady, [&](const Unsteady& other) { return other.node >= at && other.node < node.end; });
    if (tree.holes.size() == MostHoles) return;
    const auto after = std::ranges::upper_bound(tree.holes, at, {}, &Hole::node);
    tree.holes.insert(after, {at, node.end, node.object, frame});
    tree.holesVersion = ++lastHolesVersion;
}

void DrawList::Gather(RectTransform& rect, int depth, bool active, unsigned picture, Tree& tree) {
    const auto index = tree.nodes.size();
    const auto graphics = static_cast<int>(tree.graphics.size());
    tree.graphics.insert(tree.graphics.end(), rect.parts.graphics.begin(), rect.parts.graphics.end());
    const Parts parts{
        .canvas = Canvas::On(rect.Node()), .group = rect.parts.group, .selectable = rect.parts.selectable};
    const bool some = parts.canvas || parts.group || parts.selectable;
    if (parts.canvas) picture = parts.canvas->PictureNumber();
    rect.Node().ShowInPicture(picture, static_cast<std::uint32_t>(index));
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
        rect.ForEachChild(
            [&](RectTransform& child) { Gather(child, depth + 1, child.Node().ActiveSelf(), picture, tree); });
    tree.nodes[index].end = static_cast<int>(tree.nodes.size());
}

// Below a picture shown with holes, only the way to each hole is walked, and the hole itself as usual.
bool DrawList::Walk(const Tree& tree, const Inherited& top) {
    const std::span<const Node> nodes = tree.nodes;
    const std::span<const Hole> holes = tree.holes;
    std::size_t hole = 0;
    // The end of the hole being walked, if one is.
    int holeEnd = -1;
    _holed = {};
    for (std::size_t i = 0; i < nodes.size();) {
        const int at = static_cast<int>(i);
        if (at >= holeEnd) holeEnd = -1;
        if (_holed.picture && at >= _holed.end && !EndHoled()) return false;
        if (!_open.empty()) CloseCaptures(i);
        const Node& node = nodes[i];
        if (node.depth == 0) {
            _stack[0] = top;
        } else {
            if (node.object->ActiveSelf() != node.active) return false;
            _stack[node.depth] = _stack[node.depth - 1];
        }
        while (hole < holes.size() && holes[hole].node < at) ++hole;
        if (holeEnd < 0 && hole < holes.size() && holes[hole].node == at) {
            holeEnd = node.end;
            // A capture around a picture shown with holes takes the stretch before the hole first.
            if (_holed.picture && !NextStretch()) return false;
            for (const int open : _open) _captures[open].holes.push_back(static_cast<int>(_items.size()));
        }
        bool enter;
        if (_holed.picture && holeEnd < 0) {
            const bool leads = hole < holes.size() && holes[hole].node < node.end;
            enter = leads && node.active && Enter(tree, node, _stack[node.depth], Way::Passing);
        } else {
            enter = node.active && Enter(tree, node, _stack[node.depth], holeEnd < 0 ? Way::Open : Way::InHole);
        }
        i = enter ? i + 1 : static_cast<std::size_t>(node.end);
    }
    if (_holed.picture && !EndHoled()) return false;
    CloseCaptures(nodes.size());
    return true;
}

// The stretch of the picture up to the hole that starts here. False if the picture has fewer holes than the tree
// has now: it is forgotten, and the walk starts again.
bool DrawList::NextStretch() {
    if (_holed.stretch >= static_cast<int>(_holed.picture->holes.size())) {
        _holed.picture->Forget();
        _holed.picture = nullptr;
        return false;
    }
    PushStretch();
    return true;
}

// The last stretch, after the last hole; false if the picture has more holes than were walked.
bool DrawList::EndHoled() {
    Picture& picture = *std::exchange(_holed.picture, nullptr);
    if (_holed.stretch != static_cast<int>(picture.holes.size())) {
        picture.Forget();
        return false;
    }
    _holed.picture = &picture;
    PushStretch();
    _holed.picture = nullptr;
    return true;
}

void DrawList::PushStretch() {
    const Picture& picture = *_holed.picture;
    const int stretch = _holed.stretch++;
    const auto [from, to] = picture.Stretch(stretch);
    if (from < to)
        _items.push_back({_holed.state, nullptr, static_cast<int>(_items.size()), static_cast<std::uint16_t>(stretch),
                          false, &picture});
}

// The canvases whose nodes end by this one have all their items. Those that do not share one order would come apart
// when sorted, and a graphic that does not report its changes cannot be kept.
void DrawList::CloseCaptures(std::size_t node) {
    while (!_open.empty() && static_cast<std::size_t>(_captures[_open.back()].end) <= node) {
        Capture& capture = _captures[_open.back()];
        _open.pop_back();
        capture.last = static_cast<int>(_items.size());
        for (int i = capture.first; i < capture.last && !capture.spoilt; ++i) {
            const Item& item = _items[i];
            capture.spoilt = item.order != _items[capture.first].order ||
                             (item.graphic && !item.inHole && !item.graphic->ReportsChanges());
        }
    }
}

void DrawList::SpoilCaptures() {
    for (const int open : _open) _captures[open].spoilt = true;
}

DrawList::Shown DrawList::ShowPicture(const Tree& tree, const Canvas& canvas, const Node& node,
                                      const Inherited& state) {
    Picture& picture = canvas.KeptPicture();
    if (state.clip >= 0 || state.sunk) {
        picture.Forget();
        return Shown::No;
    }
    const PaintedView& painted = *_painted;
    const unsigned placement = node.object->PlacementVersion();
    // The view's number would do for where the camera stands, but it changes whenever another camera is asked for.
    const bool same = picture.camera == painted.camera && Same(picture.screen, _screen) &&
                      Same(picture.viewProjection, painted.viewProjection) && Same(picture.viewSize, painted.size) &&
                      picture.placement == placement && LooksTheSame(picture.state, state) &&
                      picture.holesVersion == tree.holesVersion;
    if (picture.kept && same) {
        if (!picture.holes.empty()) {
            _holed = {&picture, node.end, 0, state};
            return Shown::Holed;
        }
        _items.push_back({state, nullptr, static_cast<int>(_items.size()), 0, false, &picture});
        return Shown::Whole;
    }

    const bool keep = same && picture.settled && picture.barred == 0;
    picture.kept = false;
    picture.settled = true;
    if (picture.barred > 0) --picture.barred;
    picture.state = state;
    picture.camera = painted.camera;
    picture.screen = _screen;
    picture.viewProjection = painted.viewProjection;
    picture.viewSize = painted.size;
    picture.placement = placement;
    picture.holesVersion = tree.holesVersion;
    if (keep) {
        _open.push_back(static_cast<int>(_captures.size()));
        const int first = static_cast<int>(_items.size());
        _captures.push_back({.picture = &picture, .first = first, .last = first, .end = node.end});
    }
    return Shown::No;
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
            SpoilCaptures();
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

// False if nothing below the rectangle shows. A canvas inside a hole is painted afresh with it, and one on the way to
// a hole is in the picture shown around it.
bool DrawList::Enter(const Tree& tree, const Node& node, Inherited& state, Way way) {
    Rect area;
    if (!Inherit(tree, node, area, state)) return false;
    if (_painted && way == Way::Open && node.parts >= 0) {
        if (const Canvas* canvas = tree.parts[node.parts].canvas) {
            const Shown shown = ShowPicture(tree, *canvas, node, state);
            if (shown == Shown::Whole) return false;
            if (shown == Shown::Holed) way = Way::Passing;
        }
    }
    const auto bounds = [&] { return MappingOf(ToWorld(state, *node.object)).Bounds(area); };
    // Rows that have scrolled away cost one test each.
    if (state.clip >= 0 && !area.Empty() && IsFarOutside(bounds(), state.window, Overhang * _screen.width))
        return false;

    if (way != Way::Passing) {
        for (int i = node.graphics; i < node.graphics + node.count; ++i)
            _items.push_back({state, tree.graphics[i], static_cast<int>(_items.size()), 0, way == Way::InHole});
    }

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

// Each canvas that is kept this time gathers what its items paint, but for what its holes paint, and notes where
// each hole lies among its quads.
void DrawList::PaintRun(Painter& painter, std::span<const Item> items) const {
    int clip = -1;
    int pushed = 0;
    const auto first = static_cast<int>(items.data() - _items.data());
    for (int at = first; at < first + static_cast<int>(items.size()); ++at) {
        for (; _nextCapture < _captures.size() && _captures[_nextCapture].begin == at; ++_nextCapture) {
            Capture& capture = _captures[_nextCapture];
            capture.picture->holes.clear();
            painter.Gather(capture.picture->quads);
            _gathering.push_back(static_cast<int>(_nextCapture));
        }
        const Item& item = _items[at];
        for (const int gathering : _gathering) PlaceHoles(_captures[gathering], at);
        const bool leftOut = item.inHole && !_gathering.empty();
        if (leftOut) painter.LeaveOutOfGathers(true);
        PaintItem(painter, item, clip, pushed);
        if (leftOut) painter.LeaveOutOfGathers(false);
        while (!_gathering.empty()) {
            Capture& capture = _captures[_gathering.back()];
            if (capture.begin + capture.last - capture.first != at + 1) break;
            PlaceHoles(capture, at + 1);
            painter.EndGather();
            capture.picture->kept = true;
            _gathering.pop_back();
        }
    }
    for (; pushed > 0; --pushed) painter.PopClip();
}

// The holes that start by that item, in the order drawn.
void DrawList::PlaceHoles(Capture& capture, int at) const {
    Picture& picture = *capture.picture;
    for (; capture.holesPlaced < capture.holes.size() &&
           capture.begin + capture.holes[capture.holesPlaced] - capture.first <= at;
         ++capture.holesPlaced)
        picture.holes.push_back(static_cast<std::uint32_t>(picture.quads.placements.size()));
}

void DrawList::PaintItem(Painter& painter, const Item& item, int& clip, int& pushed) const {
    const auto unclip = [&](int to) {
        if (to == clip) return;
        for (; pushed > 0; --pushed) painter.PopClip();
        clip = to;
        pushed = PushClips(painter, clip);
    };
    if (item.picture) {
        unclip(-1);
        const auto [from, to] = item.picture->Stretch(item.stretch);
        painter.Replay(item.picture->quads, from, to);
        return;
    }
    if (item.graphic->Alpha() <= 0) return;
    const Matrix& toWorld = ToWorld(item);
    if (IsFarOutside(MappingOf(toWorld).Bounds(item.graphic->GetRectTransform().GetRect()), item.window,
                     Overhang * _screen.width))
        return;
    unclip(item.clip);
    painter.SetTransform(toWorld);
    painter.SetTint(Color::White().WithAlpha(item.alpha));
    painter.SetGrey(item.grey ? 1 : 0);
    painter.SetAdditive(false);
    Guarded(*item.graphic, [&] { item.graphic->Draw(painter); });
}
