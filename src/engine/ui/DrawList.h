#pragma once

#include <cstdint>
#include <optional>
#include <span>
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
    // A graphic, or when drawing, a canvas with all below it as it was painted before.
    struct Item : Inherited {
        Graphic* graphic;
        int sequence;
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
    struct Tree {
        std::vector<Node> nodes;
        std::vector<Graphic*> graphics;
        std::vector<Parts> parts;
        int depth = 0;
        bool kept = false;
    };

    // What a canvas painted with all below it, to be drawn again as it was while nothing there has been marked as
    // changed (see SceneObject::Repaint) and it is drawn under the same view, from the same place, inheriting the
    // same. Only a canvas that was once drawn unchanged is kept, so that one which changes every frame costs nothing
    // more; and none that is under a mask or a pressed control, or holds one sinking or a graphic that does not report
    // its changes.
    struct Picture {
        QuadBatcher::Recording quads;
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
    bool Enter(const Tree& tree, const Node& node, Inherited& state);
    // True if the canvas stands for all below it as a picture; else it may be kept this time.
    bool ShowPicture(const Canvas& canvas, const Node& node, const Inherited& state);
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
    };
    mutable std::vector<Capture> _captures;
    // Those still being walked, innermost last; and while painting, those being gathered.
    std::vector<int> _open;
    mutable std::vector<int> _gathering;
    mutable std::size_t _nextCapture = 0;
    std::vector<int> _drawnAt;
};
