#pragma once

#include <array>
#include <memory>
#include <span>
#include <vector>

#include "engine/core/Math.h"
#include "engine/render/Shape.h"
#include "engine/render/Sprite.h"
#include "engine/render/flat/QuadBatcher.h"

class Camera;
class Texture;
struct AtlasRegion;
struct RenderView;

// One corner of a quad. A sprite's uv runs from (0, 0) at its bottom left to
// (1, 1) at its top right.
struct QuadCorner {
    Vector2 position;
    Vector2 uv;
    Color color{1, 1, 1, 1};
};
// Bottom left, top left, top right, bottom right. Any convex shape will do;
// repeat a corner for a triangle.
using Quad = std::array<QuadCorner, 4>;

// Letters of a distance field that share their texture, their size in the field and their colours: the part of a
// text that DrawGlyphs paints at once.
struct GlyphRun {
    Texture* field = nullptr;
    // As DrawGlyph takes them.
    float range = 0;
    float grow = 0;
    // The top corners' and the bottom corners'.
    Color top{1, 1, 1, 1};
    Color bottom{1, 1, 1, 1};
};
// One letter of a run: bottom left, top left, top right, bottom right, in local units and in the field's uv.
struct GlyphCorners {
    std::array<Vector2, 4> positions;
    std::array<Vector2, 4> uvs;
};

// What was painted under one state of the painter, to be painted again as it was while that state holds.
class PaintRecord {
public:
    // Lets go of the quads, as something that is not drawn for a while should.
    void Forget() {
        _kept = false;
        _recording = {};
    }

private:
    friend class Painter;
    struct State {
        Matrix toClip;
        Vector2 viewSize;
        Rect clip;
        Color tint;
        float grey;
        bool additive;

        // Bit for bit, which reads the whole state in a few wide steps. It tells apart only what also compares
        // equal as numbers (a zero and its negative), which at worst paints something again that could have been
        // repeated.
        bool SameAs(const State& other) const;
    };

    State _state;
    QuadBatcher::Recording _recording;
    bool _kept = false;
};

// Draws flat things, on the screen or in the world, later ones over earlier
// ones, in few draw calls. Coordinates are local units with y up; colours are
// not premultiplied. Only End needs a GL context.
class Painter {
public:
    Painter();
    ~Painter();

    // A pass starts with no transform, clip or effect. With the depth test, the
    // world hides what lies behind it. Each pass of a frame through the same view
    // has a number of its own, so that it finds what it drew last frame where it
    // left it, and copies only what changed.
    void Begin(const RenderView& view, bool depthTest = false, int pass = 0);
    void End();
    // While `held` is given, End adds each pass to it instead of drawing it, and DrawHeld draws them later, as End
    // would have: a frame's painting can so be done before the GL work that must come ahead of its drawing. What is
    // held must be drawn before the same view's pass begins again.
    void HoldInto(std::vector<QuadBatcher*>* held) { _held = held; }
    static void DrawHeld(std::span<QuadBatcher* const> held);

    // From local units to what the view projects: screen pixels for the overlay,
    // the world for a camera.
    void SetTransform(const Matrix& localToWorld);
    // How many pixels a local unit covers under the current transform.
    float PixelsPerUnit() const { return _pixelsPerUnit; }

    // Confines drawing to the screen bounds of a local rectangle, within the
    // clips before it.
    void PushClip(const Rect& rect);
    void PopClip();

    // Effects on all that follows: a multiplied colour, loss of saturation (0 to
    // 1), and adding light instead of covering.
    void SetTint(Color tint) { _tint = tint; }
    void SetGrey(float amount) { _grey = amount; }
    void SetAdditive(bool additive) { _additive = additive; }
    Color Tint() const { return _tint; }
    float Grey() const { return _grey; }
    bool Additive() const { return _additive; }

    // Hard-edged and cheapest: for backdrops and dimmers.
    void DrawRect(const Rect& rect, Color color);
    void DrawQuad(const Quad& quad);
    // Anti-aliased. The colour multiplies the fill; its alpha also fades the
    // outline and the shadow.
    void DrawShape(const Rect& rect, const Shape& shape, Color color = {1, 1, 1, 1});

    // Sprites are stretched to the rectangle. No sprite, or a missing one, draws
    // nothing.
    void DrawSprite(const Sprite& sprite, const Rect& rect, Color color = {1, 1, 1, 1}, const Rect& uv = {0, 0, 1, 1});
    void DrawQuad(const Sprite& sprite, const Quad& quad);
    // Keeps a border (left, bottom, right, top, in units of Sprite::Size) from
    // stretching.
    void DrawSliced(const Sprite& sprite, const Rect& rect, Vector4 border, Color color = {1, 1, 1, 1});
    // Repeats the sprite from the bottom left, shifted by an offset counted in
    // tiles.
    void DrawTiled(const Sprite& sprite, const Rect& rect, Vector2 tileSize, Vector2 offset,
                   Color color = {1, 1, 1, 1});

    // A glyph from a distance field, with uv in the texture's own terms. The
    // field's values 0 to 1 span `range` local units; `grow` moves the edge
    // outwards, which is how text gets its outline.
    void DrawGlyph(Texture& field, const Quad& quad, float range, float grow);
    // Paints the letters in order as DrawGlyph would one by one, but inks the colours and works out what the letters
    // share once for them all.
    void DrawGlyphs(const GlyphRun& run, std::span<const GlyphCorners> letters);

    // Runs `paint` and keeps what it draws in the record; if it throws, the record keeps nothing. Without `keep`, the
    // record notes only the state it was painted under, for SameState to compare.
    template <class Paint>
    void Record(PaintRecord& record, const Paint& paint, bool keep = true) {
        record._kept = false;
        record._state = CurrentState();
        if (!keep) return paint();
        _batcher->Record(&record._recording);
        const struct Stop {
            QuadBatcher& batcher;
            ~Stop() { batcher.Record(nullptr); }
        } stop{*_batcher};
        paint();
        record._kept = true;
    }
    // Draws what the record holds, if it was made under the painter's current state.
    bool Repeat(const PaintRecord& record);
    // Whether the record was made under the painter's current state, whether it kept what was drawn or not.
    bool SameState(const PaintRecord& record) const { return record._state.SameAs(CurrentState()); }
    // Keeps a copy of all that is drawn until EndGather in `into`, which Replay draws again as it was, whatever the
    // painter's state by then. Gathers nest.
    void Gather(QuadBatcher::Recording& into) {
        into.Clear();
        _batcher->Gather(&into);
    }
    void EndGather() { _batcher->EndGather(); }
    void Replay(const QuadBatcher::Recording& gathered) { _batcher->Replay(gathered); }
    void Replay(const QuadBatcher::Recording& gathered, std::size_t from, std::size_t to) {
        _batcher->Replay(gathered, from, to);
    }
    // What is drawn meanwhile is not gathered.
    void LeaveOutOfGathers(bool leave) { _batcher->LeaveOutOfGathers(leave); }

    // What has been drawn since Begin.
    const QuadBatcher& Batcher() const { return *_batcher; }

private:
    struct ShapeGeometry;

    PaintRecord::State CurrentState() const;
    Vector4 ToClip(Vector2 point) const;
    Vector4 Ink(Color color) const;
    void Add(const FlatMaterial& material, const Quad& quad, const Vector4& parameters);
    void AddPicture(const AtlasRegion& region, Quad quad);

    ShapeGeometry Measure(const Rect& rect, const Shape& shape, Color color) const;
    void AddInterior(const ShapeGeometry& shape);
    void AddEdge(const ShapeGeometry& shape);
    void AddShapePart(const ShapeGeometry& shape, const FlatMaterial& material, const std::array<Vector2, 4>& corners);

    struct Bank {
        const Camera* camera;
        int pass;
        std::unique_ptr<QuadBatcher> batcher;
    };
    // One batcher for each pass that the painter draws, the one in use first.
    std::vector<Bank> _banks;
    QuadBatcher* _batcher;
    std::vector<QuadBatcher*>* _held = nullptr;
    Matrix _viewProjection;
    Matrix _toClip;
    Vector2 _viewSize;
    // In normalised device coordinates; the first is the whole view.
    std::vector<Rect> _clips;
    float _pixelsPerUnit = 1;
    Color _tint{1, 1, 1, 1};
    float _grey = 0;
    bool _additive = false;
};
