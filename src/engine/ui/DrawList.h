#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <utility>
#include <vector>

#include "engine/core/Math.h"
#include "engine/render/flat/QuadBatcher.h"
#include "engine/ui/ScreenMapping.h"

class Camera;
class Canvas;
class CanvasGroup;
class Graphic;
class Painter;
class RectTransform;
class SceneObject;
class Selectable;
class ScreenMapping;
struct RenderView;

// The graphics that show on the screen or through one camera, back to front, each with what it inherits from above.
// Drawing, the pointer and inspection all read it, so they cannot disagree. It is good until the scene changes.
// The tree of rectangles below each canvas is kept flat between builds until it changes; all else is read anew.
// For drawing, a canvas that nothing below has changed in is not read at all: what it painted last is drawn again.
class DrawList {
public:
    struct Picture;

    struct Inherited {
        // What the masks above leave of the screen.
        Rect window;
        int clip = -1;
        int order = 0;
        float alpha = 1;
        bool grey = false;
        bool catches = true;
        bool occluded = false;
        // Whether a pressed control above has moved it off its place in the scene; then its own matrix to the
        // world is kept by the list, else it is its object's.
        bool sunk = false;
        int sunkMatrix = -1;
    };
    // A graphic, or when drawing, a canvas with all below it as it was painted before: the whole of that, or the
    // stretch of it from one of its holes to the next.
    struct Item : Inherited {
        Graphic* graphic;
        int sequence;
        std::uint16_t stretch = 0;
        // Below a hole (see Hole): painted afresh, and never kept in a picture.
        bool inHole = false;
        const Picture* picture = nullptr;
    };

    // Pressed controls sink only for the eye.
    enum class Purpose { Draw, Hit };

    // The rectangles below a root canvas in the order of the walk, each with all below it up to `end`, its graphics
    // the tree's `count` from `graphics`, and the few that are a canvas, a group or a control with those parts among
    // the tree's `parts`. Below an inactive one nothing is kept. The canvas keeps it until something below it changes,
    // its parts included. The walk reads every node every frame, so one is half a cache line.
    struct Node {
        RectTransform* rect;
        SceneObject* object;
        int graphics;
        int end;
        // -1 for none.
        int parts;
        std::uint16_t count;
        std::uint16_t depth : 14, active : 1, mask : 1;
    };
    struct Parts {
        const Canvas* canvas;
        const CanvasGroup* group;
        const Selectable* selectable;
    };
    // A place in the tree that is marked as changed frame after frame, a pulsing button or a counting amount: the
    // pictures around it leave it and all below it out, as a hole that is painted afresh each frame and drawn at its
    // place between the stretches that the pictures kept before and after it. A mark in a hole spoils no picture.
    // The object is only compared, to find the hole again when the tree is gathered anew.
    struct Hole {
        int node;
        int end;
        const SceneObject* object;
        // The frame it was last marked in; one that keeps still for a while is closed again.
        std::int64_t marked;
    };
    // A place marked as changed in `marks` frames from `since` up to `frame`.
    struct Unsteady {
        int node;
        int marks;
        std::int64_t since;
        std::int64_t frame;
    };
    struct Tree {
        std::vector<Node> nodes;
        std::vector<Graphic*> graphics;
        std::vector<Parts> parts;
        int depth = 0;
        bool kept = false;
        // In the order of the walk; none inside another.
        std::vector<Hole> holes;
        std::vector<Unsteady> unsteady;
        // Changes with the holes: a picture shows only with the holes that it was painted with.
        std::uint64_t holesVersion = 0;
    };

    // A mark at that place of the tree: true if it lies in a hole, which it keeps open. Else the pictures around it
    // are spoilt, and a place marked frame after frame becomes a hole.
    static bool MarkedInHole(Tree& tree, std::uint32_t place, std::int64_t frame);
    static void MarkedOutside(Tree& tree, std::uint32_t place, std::int64_t frame);

    // What a canvas painted with all below it, to be drawn again as it was while nothing there has been marked as
    // changed (see SceneObject::Repaint) and it is drawn under the same view, from the same place, inheriting the
    // same. Only a canvas that was once drawn unchanged is kept, so that one which changes every frame costs nothing
    // more; and none that is under a mask or a pressed control, or holds one sinking or a graphic that does not report
    // its changes.
    struct Picture {
        QuadBatcher::Recording quads;
        // Where each hole of the tree below it lies among the quads, in the order of the walk, as of that version of
        // the holes.
        std::vector<std::uint32_t> holes;
        std::uint64_t holesVersion = 0;
        // What it was last painted under.
        Inherited state;
        const Camera* camera = nullptr;
        Rect screen;
        Matrix viewProjection;
        Vector2 viewSize;
        unsigned placement = 0;
        bool kept = false;
        // Walked since it was last marked.
        bool settled = false;
        // Walks to wait before it is kept again, after it could not be.
        int barred = 0;

        void Forget() {
            kept = false;
            settled = false;
        }
        // The quads from the hole before the stretch, or the start, to the one after it, or the end.
        std::pair<std::size_t, std::size_t> Stretch(int stretch) const {
            const auto at = static_cast<std::size_t>(stretch);
            return {at == 0 ? 0 : holes[at - 1], at < holes.size() ? holes[at] : quads.placements.size()};
        }
    };

    // Without a camera, the overlay. Given the view that it is then painted for, canvases come as pictures wherever
    // they can.
    void Build(std::span<Canvas* const> canvases, const Camera* camera, Purpose purpose,
               const RenderView* painted = nullptr);

    std::span<const Item> Items() const { return _items; }
    const Matrix& ToWorld(const Item& item) const;
    Rect ScreenBounds(const Item& item) const;
    bool Catches(const Item& item, Vector2 screenPoint) const;
    void Paint(Painter& painter, const RenderView& view) const;

private:
    struct Clip {
        Matrix toWorld;
        Rect rect;
        int parent;
    };

    void ChooseRoots(std::span<Canvas* const> canvases, const Camera* camera);
    const Tree& TreeOf(Canvas& canvas, bool fresh);
    static void Gather(RectTransform& rect, int depth, bool active, unsigned picture, Tree& tree);
    // False if the tree is no longer the one that was kept.
    bool Walk(const Tree& tree, const Inherited& top);
    // Passing only on the way to a hole, what its rectangle hands down is worked out but its graphics are left to the
    // picture.
    enum class Way { Open, Passing, InHole };
    bool Enter(const Tree& tree, const Node& node, Inherited& state, Way way);
    bool NextStretch();
    bool EndHoled();
    void PushStretch();
    // Whether the canvas stands for all below it as a picture, or for all but its holes, which are walked; else it may
    // be kept this time.
    enum class Shown { No, Whole, Holed };
    Shown ShowPicture(const Tree& tree, const Canvas& canvas, const Node& node, const Inherited& state);
    static void CloseStillHoles(Tree& tree);
    static void FindHolesAgain(Tree& tree, std::vector<Hole> holes);
    void CloseCaptures(std::size_t node);
    void SpoilCaptures();
    void PlaceCaptures();
    bool Inherit(const Tree& tree, const Node& node, Rect& area, Inherited& state);
    const Matrix& ToWorld(const Inherited& state, const SceneObject& object) const;
    ScreenMapping MappingOf(const Matrix& toWorld) const;
    void SortItems();
    int PushClips(Painter& painter, int clip) const;
    void PaintRun(Painter& painter, std::span<const Item> items) const;
    void PaintItem(Painter& painter, const Item& item, int& clip, int& pushed) const;

    Purpose _purpose = Purpose::Draw;
    ScreenView _view;
    // The overlay maps its world to the screen as it is.
    bool _plainScreen = true;
    Rect _screen;
    struct Root {
        float distance;
        int index;
        Canvas* canvas;
    };
    std::vector<Root> _roots;
    // The root canvases among those last given, over the screen and in the world, as of that arrangement.
    struct Candidates {
        std::uint64_t arrangement = 0;
        const Canvas* const* from = nullptr;
        std::size_t count = 0;
        std::vector<Canvas*> overlay;
        std::vector<Canvas*> world;
        // The layers that the world's roots were on when a camera last looked over all of them, in that frame: a
        // camera later in the frame that sees none of those layers, as the interface's does, has nothing to look for.
        std::uint32_t worldLayers = 0;
        std::int64_t worldLayersFrame = -1;
    };
    Candidates _candidates;
    std::vector<Item> _items;
    std::vector<Item> _sorted;
    std::vector<int> _orders;
    std::vector<Clip> _clips;
    // Where pressed controls and all below them have sunk to.
    std::vector<Matrix> _sunk;
    std::vector<Inherited> _stack;

    // The view that the list is painted for, if it is.
    struct PaintedView {
        const Camera* camera;
        Matrix viewProjection;
        Vector2 size;
    };
    std::optional<PaintedView> _painted;
    // The canvases that are kept while this list is painted: the items from `first` to `last` in the order found, and
    // from `begin` on in the order drawn. Each ends below the node `end` of its tree.
    struct Capture {
        Picture* picture;
        int first;
        int last;
        int end;
        int begin = 0;
        bool spoilt = false;
        // Where each hole below it starts among the items in the order found.
        std::vector<int> holes;
        std::size_t holesPlaced = 0;
    };
    mutable std::vector<Capture> _captures;
    void PlaceHoles(Capture& capture, int at) const;
    // Those still being walked, innermost last; and while painting, those being gathered.
    std::vector<int> _open;
    mutable std::vector<int> _gathering;
    mutable std::size_t _nextCapture = 0;
    // Where the picture being shown with holes ends in the walk, which of its stretches comes next, and the state it
    // was found in.
    struct Holed {
        Picture* picture = nullptr;
        int end = 0;
        int stretch = 0;
        Inherited state;
    };
    Holed _holed;
    // What is painted while a capture leaves out a hole.
    mutable bool _leftOut = false;
    std::vector<int> _drawnAt;
};
