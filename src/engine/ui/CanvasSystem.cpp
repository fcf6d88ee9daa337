#include "engine/ui/CanvasSystem.h"

#include <algorithm>
#include <array>
#include <cstring>

#include "engine/core/Engine.h"
#include "engine/render/Camera.h"
#include "engine/render/Painter.h"
#include "engine/render/Renderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/pointer/EventSystem.h"

CanvasSystem::CanvasSystem() {
    const auto draw = [this](const RenderView& view) { Draw(view); };
    _hooks += Engine::Get<Renderer>().AddWorldPass(draw);
    _hooks += Engine::Get<Renderer>().AddOverlayPass(draw);
    _hooks += Engine::Get<Renderer>().AddPassPreparation([this](std::span<const RenderView> views) { Prepare(views); });
    _hooks += Engine::OnFrame(FramePhase::Input, [] { Engine::Get<EventSystem>().Dispatch(); });
    _hooks += Engine::OnFrame(FramePhase::Layout, [this] { Settle(); });
    // Marks left by another engine's objects are of none of these canvases.
    SceneObject::TakePictureMarks([](unsigned, std::uint32_t) {});
}

CanvasSystem::~CanvasSystem() = default;

unsigned CanvasSystem::NumberPicture(const Canvas& canvas) {
    if (_freePictures.empty()) {
        _pictures.push_back(&canvas);
        return static_cast<unsigned>(_pictures.size() - 1);
    }
    const unsigned number = _freePictures.back();
    _freePictures.pop_back();
    _pictures[number] = &canvas;
    return number;
}

// The objects that still carry the number mark another canvas's picture once it is given out again, which only paints
// that one afresh.
void CanvasSystem::ReleasePicture(unsigned number) {
    _pictures[number] = nullptr;
    _freePictures.push_back(number);
}

void CanvasSystem::ForgetMarkedPictures() {
    SceneObject::TakePictureMarks([this](unsigned number, std::uint32_t place) {
        if (number >= _pictures.size()) return;
        if (const Canvas* canvas = _pictures[number].Get()) canvas->Marked(place);
    });
}

void CanvasSystem::Add(Canvas& canvas) {
    _canvases.push_back(&canvas);
    Rearranged();
}

void CanvasSystem::Remove(Canvas& canvas) {
    std::erase(_canvases, &canvas);
    Rearranged();
}

void CanvasSystem::QueueLayout(RectTransform& rect) {
    // A running layout reaches everything that it resizes.
    if (_layingOut || rect._layoutQueued) return;
    rect._layoutQueued = true;
    _pending.emplace_back(&rect);
}

void CanvasSystem::LayOut(RectTransform& rect) {
    const bool nested = std::exchange(_layingOut, true);
    Guarded(rect, [&] {
        rect.LayOut(0);
        rect.LayOut(1);
    });
    _layingOut = nested;
}

void CanvasSystem::Settle() {
    const Camera* main = Camera::Main();
    for (Canvas* canvas : _canvases) canvas->Align(main);
    LayOutPending();
}

void CanvasSystem::LayOutPending() {
    for (const Ref<RectTransform>& rect : _pending) {
        if (!rect || !std::exchange(rect->_layoutQueued, false)) continue;
        if (rect->IsActiveAndEnabled()) LayOut(*rect);
    }
    _pending.clear();
}

const DrawList& CanvasSystem::HitList(const Camera* camera) {
    _list.Build(_canvases, camera, DrawList::Purpose::Hit);
    return _list;
}

std::vector<const Camera*> CanvasSystem::WorldCameras() const {
    std::vector<const Camera*> cameras;
    for (const Canvas* canvas : _canvases) {
        const Camera* camera = canvas->WorldCamera();
        if (!camera || !camera->IsActiveAndEnabled() || camera->TargetTexture()) continue;
        if (std::ranges::find(cameras, camera) == cameras.end()) cameras.push_back(camera);
    }
    std::ranges::sort(cameras, std::greater(), &Camera::Depth);
    return cameras;
}

// The last view of each of a few cameras is kept with all that it was worked out of, compared bit for bit: labels and
// canvases ask for the same camera's many times a frame, and drawing asks for one camera's between two others'. A
// view's number holds for as long as its camera stands still, so that what is worked out from it can be kept.
const ScreenView& CanvasSystem::ViewThrough(const Camera& camera) {
    return Engine::Get<CanvasSystem>().KeptViewThrough(camera);
}

const ScreenView& CanvasSystem::KeptViewThrough(const Camera& camera) {
    Lens lens;
    std::memset(&lens, 0, sizeof(Lens));
    lens.rotation = camera.Node().Rotation();
    lens.position = camera.Node().Position();
    lens.pixels = camera.PixelSize();
    lens.fieldOfView = camera.FieldOfView();
    lens.orthographicSize = camera.OrthographicSize();
    lens.nearPlane = camera.NearClipPlane();
    lens.farPlane = camera.FarClipPlane();
    lens.orthographic = camera.Orthographic();
    auto found = std::ranges::find(_views, &camera, &KeptView::camera);
    if (found != _views.end() && std::memcmp(&found->lens, &lens, sizeof(Lens)) == 0) return found->view;
    if (found == _views.end()) {
        found = _views.begin() + static_cast<std::ptrdiff_t>(_oldestView);
        _oldestView = (_oldestView + 1) % KeptCameras;
    }

    const Vector3 half(lens.pixels / 2.0f, 1);
    found->camera = &camera;
    found->view.toScreen = Math::Compose({half.x, half.y, 0}, Quaternion(), half) * camera.ProjectionMatrix() *
                           camera.WorldToCameraMatrix();
    found->view.number = ++_viewsMade;
    std::memcpy(&found->lens, &lens, sizeof(Lens));
    return found->view;
}

namespace {

bool SameView(const RenderView& a, const RenderView& b) {
    return a.camera == b.camera && a.viewProjection == b.viewProjection && a.x == b.x && a.y == b.y &&
           a.width == b.width && a.height == b.height;
}

}  // namespace

// Each view's lists are built and painted as the frame's drawing starts, on what its update has just touched; the
// passes then only hand the batches to GL.
void CanvasSystem::Prepare(std::span<const RenderView> views) {
    for (Prepared& prepared : _prepared) prepared.waiting = false;
    LayOutPending();
    if (!_painter) _painter = std::make_unique<Painter>();
    std::size_t used = 0;
    for (const RenderView& view : views) {
        // A second view through the same camera would paint over the first one's batches.
        const auto same = [&](const Prepared& each) { return each.view.camera == view.camera; };
        if (std::any_of(_prepared.begin(), _prepared.begin() + static_cast<std::ptrdiff_t>(used), same)) continue;
        if (used == _prepared.size()) _prepared.emplace_back();
        Prepared& prepared = _prepared[used++];
        prepared.view = view;
        prepared.arrangement = _arrangement;
        _list.Build(_canvases, view.camera, DrawList::Purpose::Draw, &view);
        // One that throws draws nothing, as a pass that throws.
        PaintHeld(view, prepared.passes);
        prepared.waiting = true;
    }
}

void CanvasSystem::PaintHeld(const RenderView& view, std::vector<QuadBatcher*>& passes) {
    passes.clear();
    _painter->HoldInto(&passes);
    const struct Release {
        Painter& painter;
        ~Release() { painter.HoldInto(nullptr); }
    } release{*_painter};
    _list.Paint(*_painter, view);
}

void CanvasSystem::Draw(const RenderView& view) {
    const auto prepared = std::ranges::find_if(
        _prepared, [&](const Prepared& each) { return each.waiting && each.view.camera == view.camera; });
    if (prepared != _prepared.end()) {
        prepared->waiting = false;
        // A camera that has moved, or canvases laid out or rearranged since, are painted afresh.
        if (_pending.empty() && prepared->arrangement == _arrangement && SameView(prepared->view, view))
            return Painter::DrawHeld(prepared->passes);
    }
    LayOutPending();
    if (!_painter) _painter = std::make_unique<Painter>();
    _list.Build(_canvases, view.camera, DrawList::Purpose::Draw, &view);
    if (std::ranges::none_of(_prepared, &Prepared::waiting)) return _list.Paint(*_painter, view);
    // Painted through a hold all the same, so that it takes no bank that a prepared view is still to draw from.
    PaintHeld(view, _unprepared);
    Painter::DrawHeld(_unprepared);
}
