/*
 * Ties a canvas to its root, its camera and the screen, and drops what was kept of its drawing
 * once that no longer holds. Render mode, scale and cameras are answered by the root canvas, found
 * by climbing the parents, so a nested canvas follows its root whatever its own fields say.
 * Alignment stretches a screen root over the screen and turns a canvas that faces the camera.
 * Changes to the tree or to a single element travel upwards, and each canvas passed on the way
 * forgets its picture.
 */
#include "engine/ui/Canvas.h"

#include <cstring>

#include "engine/app/Screen.h"
#include "engine/core/Engine.h"
#include "engine/core/Time.h"
#include "engine/core/reflection/Describe.h"
#include "engine/render/Camera.h"
#include "engine/scene/PictureChanges.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/CanvasSystem.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScreenMapping.h"

namespace {

// All that a world canvas holds may reach this share of the screen's width beyond its rectangle: its tooltips, and
// the numbers that rise from it.
constexpr float WorldOverhang = 0.4f;

}  // namespace

DESCRIBE(Canvas) {
    type.Base<UiComponent>()
        .Field("renderMode", &Canvas::_renderMode)
        .Field("sortingOrder", &Canvas::_sortingOrder)
        .Field("overrideSorting", &Canvas::_overrideSorting)
        .Field("catchesPointer", &Canvas::_catchesPointer)
        .Field("faceCamera", &Canvas::_faceCamera)
        .Field("occluded", &Canvas::_occluded)
        .Field("referenceResolution", &Canvas::_referenceResolution)
        .Field("matchWidthOrHeight", &Canvas::_match)
        .Field("worldCamera", &Canvas::_worldCamera)
        .CopyOnly("coveredScreen", &Canvas::_coveredScreen);
}

// While the object is active, every change above it that could give it another parent canvas reaches the canvas
// system, or this canvas itself; canvases shown, hidden, enabled or disabled around it change nothing of it.
Canvas* Canvas::ParentCanvas() const {
    const CanvasSystem* system = Engine::Find<CanvasSystem>();
    if (!system || !Node().ActiveInHierarchy()) return FindParentCanvas();
    // The number tells whether the answer is known, not the pointer, so having no parent canvas is
    // remembered as well.
    if (_parentFoundIn != system->Lineage()) {
        _parentCanvas = FindParentCanvas();
        _parentFoundIn = system->Lineage();
    }
    return _parentCanvas;
}

Canvas* Canvas::FindParentCanvas() const {
    // Starts above the canvas's own object, or it would find itself and Root() would never end.
    for (SceneObject* object = Node().RawParent(); object; object = object->RawParent()) {
        if (auto* canvas = On(*object)) return canvas;
    }
    return nullptr;
}

const Canvas& Canvas::Root() const {
    const Canvas* parent = ParentCanvas();
    return parent ? parent->Root() : *this;
}

bool Canvas::IsRootCanvas() const { return !ParentCanvas(); }
RenderMode Canvas::GetRenderMode() const { return Root()._renderMode; }

// Only a root's mode counts for drawing; a nested canvas keeps the value but goes on reporting its
// root's.
void Canvas::SetRenderMode(RenderMode mode) {
    _renderMode = mode;
    // Drawing sorts the roots by their kind between arrangements.
    if (auto* system = Engine::Find<CanvasSystem>()) system->Rearranged();
    Align();
}

// On a 1600x900 screen with a reference of 800x600 the ratios are 2 and 1.5. Without a match the
// smaller one, 1.5, lets the whole reference fit; a match of 0 gives 2, a match of 1 gives 1.5,
// and 0.5 gives their geometric mean, about 1.73.
float Canvas::ScaleFactor() const {
    const Canvas& root = Root();
    if (root._renderMode == RenderMode::World) return 1;
    const Vector2 ratio = Screen::Size() / root._referenceResolution;
    if (!root._match) return std::min(ratio.x, ratio.y);
    return std::pow(ratio.x, 1 - *root._match) * std::pow(ratio.y, *root._match);
}

void Canvas::SetReferenceResolution(Vector2 resolution) {
    _referenceResolution = resolution;
    // Align() compares nothing but the screen's size, so a new scale on the same screen has to be
    // applied here. A zero size means that the canvas covers nothing.
    if (_coveredScreen != Vector2()) CoverScreen(true);
}

void Canvas::SetMatchWidthOrHeight(std::optional<float> match) {
    _match = match;
    if (_coveredScreen != Vector2()) CoverScreen(true);
}

Camera* Canvas::WorldCamera() const {
    const Canvas& root = Root();
    if (root._renderMode != RenderMode::World) return nullptr;
    return root._worldCamera ? root._worldCamera.Get() : Camera::Main();
}

const Camera* Canvas::WorldCamera(const Camera* main) const {
    const Canvas& root = Root();
    if (root._renderMode != RenderMode::World) return nullptr;
    return root._worldCamera ? root._worldCamera.Get() : main;
}

void Canvas::SetWorldCamera(Camera* camera) { _worldCamera = camera; }

// Unlike WorldCamera(), this does not fall back on the main camera: a root without a camera of its
// own yields null, which counts as seen.
const Camera* Canvas::ViewCamera() const {
    const Canvas& root = Root();
    return root._renderMode == RenderMode::ScreenCamera ? root._worldCamera.Get() : nullptr;
}

bool Canvas::IsSeenThroughItsCamera() const {
    const Camera* camera = ViewCamera();
    return !camera || (camera->DrawsToScreen() && camera->SeesLayer(Root().Node().Layer()));
}

Matrix Canvas::WorldToScreenMatrix() const {
    const Camera* camera = WorldCamera();
    // Without a camera the identity serves, as a covering canvas already has its place in screen
    // units.
    return camera ? CanvasSystem::WorldToScreen(*camera) : Matrix(1);
}

Vector2 Canvas::WorldToScreen(Vector3 point) const {
    const Camera* camera = WorldCamera();
    return camera ? camera->WorldToScreenPoint(point) : point;
}

// The last answer is kept until the view, the placement, the rectangle or the screen changes; view
// number 0 stands for no answer yet. On a screen 1000 wide the margin is 400 on every side, so
// bounds that end at x = -500 are far, and those that end at -300 are not.
bool Canvas::IsFarOutOfSight(const ScreenView& view, const Rect& screen) const {
    const unsigned placement = Node().PlacementVersion();
    const Rect rect = GetRectTransform().GetRect();
    SeenFrom& seen = _seen;
    // Bit for bit: a rectangle that only compares equal is worked out anew.
    const auto same = [](const auto& a, const auto& b) { return std::memcmp(&a, &b, sizeof(a)) == 0; };
    if (seen.view != 0 && seen.view == view.number && seen.placement == placement && same(seen.rect, rect) &&
        same(seen.screen, screen))
        return seen.far;
    const Rect bounds = ScreenMapping(view.toScreen * Node().WorldMatrix()).Bounds(rect);
    const float margin = WorldOverhang * screen.width;
    seen.far = !Rect::FromCorners(bounds.Min() - margin, bounds.Max() + margin).Overlaps(screen);
    seen.view = view.number;
    seen.screen = screen;
    seen.rect = rect;
    seen.placement = placement;
    // The view holds the camera's place, so the distance ahead is worked out anew along with it.
    seen.camera = nullptr;
    return seen.far;
}

Canvas::Sight Canvas::SightFrom(const Camera& camera, const ScreenView& view, const Rect& screen) const {
    // Has to come before the camera is compared: a changed view clears seen.camera, without which
    // an old distance would be returned.
    const bool far = IsFarOutOfSight(view, screen);
    SeenFrom& seen = _seen;
    if (seen.camera != &camera) {
        seen.distance = camera.WorldToViewportPoint(Node().Position()).z;
        seen.camera = &camera;
    }
    return {seen.distance, far};
}

bool Canvas::MayShow() const {
    if (!IsActiveAndEnabled() || !IsSeenThroughItsCamera()) return false;
    for (const Canvas* above = ParentCanvas(); above; above = above->ParentCanvas()) {
        if (!above->Enabled()) return false;
    }
    const Camera* camera = WorldCamera();
    if (!camera) return true;
    // The root's rectangle decides for nested canvases too, with the overhang as allowance for
    // what sticks out of it.
    return !Root().IsFarOutOfSight(CanvasSystem::ViewThrough(*camera), Rect::FromCorners({}, camera->PixelSize()));
}

void Canvas::Align() { Align(Camera::Main()); }

void Canvas::Align(const Camera* main) {
    // Most canvases stand in the world and turn nowhere: nothing to follow, and no need to ask of their parents.
    if (_renderMode == RenderMode::World && !_faceCamera && _coveredScreen == Vector2()) return;
    const bool covers = _renderMode != RenderMode::World && IsRootCanvas();
    // Differs when the screen was resized, but also when a root became nested or went into the
    // world, which undoes the covering.
    if (_coveredScreen != (covers ? Screen::Size() : Vector2())) CoverScreen(covers);

    const Camera* camera = _faceCamera ? WorldCamera(main) : nullptr;
    if (!camera) return;
    const Quaternion facing = camera->Node().Rotation();
    // A quaternion and its negative are the same turn, hence the absolute value. Differences below
    // about 0.16 degrees are left alone, so a resting camera causes no new placement.
    if (std::abs(glm::dot(facing, Node().Rotation())) < 0.999999f) Node().SetRotation(facing);
}

void Canvas::CoverScreen(bool covers) {
    _coveredScreen = covers ? Screen::Size() : Vector2();
    const float scale = covers ? ScaleFactor() : 1;
    Node().SetLocalScale(Vector3(scale));
    if (!covers) return GetRectTransform().ResetPlacement();
    // The size is divided by the scale that the node multiplies back: 1600x900 at 1.5 becomes
    // about 1067x600 local units, centred at (800, 450).
    GetRectTransform().SetPlacement(
        {.anchorMax = {0, 0}, .position = _coveredScreen / 2.0f, .sizeDelta = _coveredScreen / scale});
}

void Canvas::SetSortingOrder(int order) {
    if (std::exchange(_sortingOrder, order) != order) Repaint();
}

void Canvas::SetOverrideSorting(bool overrides) {
    if (std::exchange(_overrideSorting, overrides) != overrides) Repaint();
}

// Climbs the raw parents, the object itself included, and so does not depend on remembered parent
// canvases. Beyond what ForgetPicture() does, it also gives up the kept trees.
void Canvas::TreeChangedAt(const SceneObject& object) {
    for (const SceneObject* above = &object; above; above = above->RawParent()) {
        if (const Canvas* canvas = On(*above)) {
            canvas->_keptTree.kept = false;
            canvas->_picture.Forget();
            if (canvas->_pictureNumber != 0) PictureChanges::Note(canvas->_pictureNumber);
        }
    }
}

// Numbered on first request; without a canvas system it stays 0 and the next call tries again.
unsigned Canvas::PictureNumber() const {
    if (_pictureNumber == 0) {
        if (auto* system = Engine::Find<CanvasSystem>()) _pictureNumber = system->NumberPicture(*this);
    }
    return _pictureNumber;
}

void Canvas::Marked(std::uint32_t place) const {
    if (place == SceneObject::NoPlace) {
        ForgetPicture();
        return;
    }
    // Places are looked up in the root's tree, whichever canvas was marked. A mark inside a hole
    // leaves all pictures standing; any other drops them up to the root.
    DrawList::Tree& tree = Root().KeptTree();
    const std::int64_t frame = Time::FrameCount();
    if (DrawList::MarkedInHole(tree, place, frame)) return;
    ForgetPicture();
    DrawList::MarkedOutside(tree, place, frame);
}

void Canvas::ForgetPicture() const {
    for (const Canvas* canvas = this; canvas; canvas = canvas->ParentCanvas()) canvas->_picture.Forget();
}

void Canvas::Awake() {
    TreeChangedAt(Node());
    Engine::Get<CanvasSystem>().Rearranged();
    Engine::Get<CanvasSystem>().Relinked();
}

void Canvas::OnEnable() {
    GetRectTransform();
    Engine::Get<CanvasSystem>().Add(*this);
    ForgetPicture();
    // Catches up with a screen or camera that changed since the last alignment.
    Align();
}

void Canvas::OnDisable() {
    ForgetPicture();
    if (auto* system = Engine::Find<CanvasSystem>()) system->Remove(*this);
}

void Canvas::OnDestroy() {
    TreeChangedAt(Node());
    if (auto* system = Engine::Find<CanvasSystem>()) {
        system->Rearranged();
        system->Relinked();
        // Reset to 0 as it is handed back, so that the released number is not noted or released
        // again.
        if (_pictureNumber != 0) system->ReleasePicture(std::exchange(_pictureNumber, 0));
    }
}

void Canvas::OnParentChanged() {
    // Cleared before Align(), which asks for the parent: with the old one remembered, a canvas
    // moved under another could go on covering the screen as a root.
    _parentFoundIn = 0;
    Engine::Get<CanvasSystem>().Rearranged();
    Align();
}
