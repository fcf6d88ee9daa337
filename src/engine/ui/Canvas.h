#pragma once

#include <cstdint>
#include <optional>

#include "engine/core/Math.h"
#include "engine/core/reflection/Enum.h"
#include "engine/ui/DrawList.h"
#include "engine/ui/ScreenMapping.h"
#include "engine/ui/UiComponent.h"

class Camera;

// ScreenCamera is over the screen as an overlay is, and among the overlays in sorting order, but through a camera:
// it shows and catches the pointer only while that camera draws to the screen and sees its layer.
enum class RenderMode { Overlay, World, ScreenCamera };
DESCRIBE_ENUM(RenderMode, Overlay, World, ScreenCamera);

// Draws the graphics below it and lets them catch the pointer; while disabled
// it does neither, at no cost. The outermost canvas decides where: over the
// screen, scaled so that its reference size fits, or in the world.
class Canvas final : public UiComponent {
    REFLECTED(Canvas);

    static Canvas* On(const SceneObject& object) { return ExactComponent<Canvas>(object); }

    bool IsRootCanvas() const;
    Canvas& RootCanvas() { return const_cast<Canvas&>(Root()); }
    RenderMode GetRenderMode() const;
    void SetRenderMode(RenderMode mode);

    // Higher orders are drawn later. A nested canvas keeps its place in the tree
    // unless it overrides the sorting.
    int SortingOrder() const { return _sortingOrder; }
    void SetSortingOrder(int order);
    bool OverrideSorting() const { return _overrideSorting; }
    void SetOverrideSorting(bool overrides);

    bool CatchesPointer() const { return _catchesPointer; }
    void SetCatchesPointer(bool catches) { _catchesPointer = catches; }

    // Over the screen: pixels per unit. The canvas covers the screen and is never
    // smaller than its reference size.
    float ScaleFactor() const;
    Vector2 ReferenceResolution() const { return _referenceResolution; }
    void SetReferenceResolution(Vector2 resolution);
    // Scales by a blend of the width's ratio (0) and the height's (1) instead.
    void SetMatchWidthOrHeight(std::optional<float> match);

    // In the world: the camera that it is tapped through and may turn to. The
    // main one unless set; none for an overlay.
    Camera* WorldCamera() const;
    // The same, given the main camera.
    const Camera* WorldCamera(const Camera* main) const;
    void SetWorldCamera(Camera* camera);
    void SetFaceCamera(bool faces) { _faceCamera = faces; }
    // Over the screen through a camera: that camera (the one set as the world camera), else none.
    const Camera* ViewCamera() const;
    // False only for a canvas through a camera that does not draw it now. One without its camera is an overlay.
    bool IsSeenThroughItsCamera() const;

    Vector2 WorldToScreen(Vector3 point) const;
    // From the world to screen pixels, before the division by w.
    Matrix WorldToScreenMatrix() const;
    // Whether what stands in front of a world canvas hides it.
    bool Occluded() const { return _occluded; }
    // Whether a root world canvas, with all that it holds, lies far off the screen of that view.
    bool IsFarOutOfSight(const ScreenView& view, const Rect& screen) const;
    // How far ahead of the camera a root world canvas stands, and whether it lies far off the camera's screen, which
    // `view` and `screen` are of.
    struct Sight {
        float distance;
        bool far;
    };
    Sight SightFrom(const Camera& camera, const ScreenView& view, const Rect& screen) const;
    // Whether its graphics may show now: it and the canvases above it are enabled, and the world canvas at the top
    // is not far out of its camera's sight.
    bool MayShow() const;

    // Follows the screen's size or turns to the camera. Runs every frame, where `main` is the main camera.
    void Align();
    void Align(const Camera* main);

    // What drawing keeps of the rectangles below it while it is a root.
    DrawList::Tree& KeptTree() const { return _keptTree; }
    // What it last painted with all below it, and the number that the objects below it carry for it (see
    // SceneObject::ShowInPicture).
    DrawList::Picture& KeptPicture() const { return _picture; }
    unsigned PictureNumber() const;
    // The same, but 0 until the canvas has been given one.
    unsigned GivenPictureNumber() const { return _pictureNumber; }
    // Something below it was marked as changed: it and the canvases above paint afresh.
    void ForgetPicture() const;
    // The same, unless the place marked (in the walk of the root canvas's tree, see SceneObject::ShowInPicture) lies
    // in one of the holes that the pictures leave for what moves.
    void Marked(std::uint32_t place) const;
    // The rectangles at or below the object were added, removed, shown, hidden or rearranged: the canvases at and
    // above it forget what they kept.
    static void TreeChangedAt(const SceneObject& object);

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    void OnParentChanged() override;

private:
    Canvas* ParentCanvas() const;
    Canvas* FindParentCanvas() const;
    const Canvas& Root() const;
    void CoverScreen(bool covers);

    RenderMode _renderMode = RenderMode::Overlay;
    int _sortingOrder = 0;
    bool _overrideSorting = false;
    bool _catchesPointer = true;
    bool _faceCamera = false;
    bool _occluded = false;
    Vector2 _referenceResolution{1080, 1920};
    std::optional<float> _match;
    Ref<Camera> _worldCamera;
    // The screen's size while it covers the screen, else zero.
    Vector2 _coveredScreen;
    // The nearest canvas above, as of that lineage of the canvases; asked for many times a frame.
    mutable Canvas* _parentCanvas = nullptr;
    mutable std::uint64_t _parentFoundIn = 0;
    mutable DrawList::Tree _keptTree;
    mutable DrawList::Picture _picture;
    mutable unsigned _pictureNumber = 0;
    // What was last worked out of where it stands on a screen, until it, its rectangle or the view changes. Drawing
    // asks of every world canvas every frame, most of which stand still.
    struct SeenFrom {
        std::uint64_t view = 0;
        Rect screen;
        Rect rect;
        unsigned placement = 0;
        bool far = false;
        // The camera that the distance is of, through that view.
        const Camera* camera = nullptr;
        float distance = 0;
    };
    mutable SeenFrom _seen;
};
