/*
 * Turns rectangles, shapes, sprites and glyphs into clip-space quads with their final colours, and
 * collects them in a QuadBatcher that FlatPipeline draws. Begin picks the batcher for a camera and
 * pass and resets transform, clip and tint, so it must come before any drawing; End draws the
 * batch or puts it on the held list. Quads take the transform, clip and colour state of the moment
 * they are added, so later changes do not touch them. Shapes are first measured in local units,
 * then split into a plain interior and a costlier edge.
 */
#include "engine/render/Painter.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstring>

#include "engine/core/Engine.h"
#include "engine/render/Renderer.h"
#include "engine/render/flat/FlatPipeline.h"
#include "engine/render/flat/QuadBatcher.h"
#include "engine/render/flat/SpriteArt.h"

namespace {

using Kind = FlatMaterial::Kind;

constexpr Rect WholeView{-1, -1, 2, 2};
// In pixels, over which a sharp edge is smoothed.
constexpr float EdgeWidth = 1.4f;
// In pixels. A smaller interior costs less to shade with its edge than to cut out.
constexpr float LeastInteriorArea = 2000;
constexpr int MostTiles = 4096;

// Goes from the lower left up and around: corners 0 and 3 are at the low y, 1 and 2 at the high y.
// Code that colours or splits quads relies on this order.
std::array<Vector2, 4> CornersOf(const Rect& rect) {
    const Vector2 min = rect.Min(), max = rect.Max();
    return {min, Vector2(min.x, max.y), max, Vector2(max.x, min.y)};
}

Quad QuadOf(const Rect& rect, const Rect& uv, Color color) {
    const auto positions = CornersOf(rect), uvs = CornersOf(uv);
    Quad quad;
    for (int i = 0; i < 4; ++i) quad[i] = {positions[i], uvs[i], color};
    return quad;
}

Rect Inset(const Rect& rect, float by) { return {rect.x + by, rect.y + by, rect.width - 2 * by, rect.height - 2 * by}; }

// The colour channels count as well as alpha, because additive ink has an alpha of 0 and still
// shows.
bool IsInvisible(const Vector4& color) { return std::max({color.r, color.g, color.b, color.a}) < 0.002f; }
bool IsOpaque(const Vector4& color) { return color.a > 0.998f; }

// How many local units the whole sprite would span, were all of it shown as this quad shows a part.
Vector2 FullExtent(const Quad& quad) {
    // The two diagonals, in position and in uv, are enough to solve for how far one whole step of
    // u and of v reaches. A quad 50 wide that shows u from 0 to 0.5 gives 100.
    const Vector2 first = quad[2].position - quad[0].position, second = quad[3].position - quad[1].position;
    const Vector2 firstUv = quad[2].uv - quad[0].uv, secondUv = quad[3].uv - quad[1].uv;
    const float area = firstUv.x * secondUv.y - firstUv.y * secondUv.x;
    // A quad whose uvs enclose no area has no such scale, and dividing by it would give
    // infinities.
    if (std::abs(area) < 1e-9f) return {0, 0};
    return Vector2(glm::length(first * secondUv.y - second * firstUv.y),
                   glm::length(second * firstUv.x - first * secondUv.x)) /
           std::abs(area);
}

AtlasRegion RegionOf(const Sprite& sprite, Vector2 pixels) {
    SpriteArt* art = sprite.Art();
    return art ? art->RasterFor(pixels) : AtlasRegion{sprite.GetTexture(), sprite.TextureArea()};
}

}  // namespace

// A shape measured for the current transform.
struct Painter::ShapeGeometry {
    // Takes in the soft edge; the interior, if any, has nothing but the plain fill.
    Rect outer, interior;
    // In local units. Measure keeps it above zero, since uvs and pattern lengths are divided by
    // it.
    float edgeWidth;
    Vector4 from, to;
    bool horizontal;
    // What every vertex of the shape has in common; AddShapePart fills in position, uv and colour
    // for each corner.
    FlatVertex pattern;
    Kind kind;
};

Painter::Painter() {
    // This first bank gives `_batcher` something to point at even before Begin.
    _banks.push_back({nullptr, 0, std::make_unique<QuadBatcher>()});
    _batcher = _banks.front().batcher.get();
}
Painter::~Painter() = default;

void Painter::Begin(const RenderView& view, bool depthTest, int pass) {
    // Views come and go with cameras; past a few, a pass gets the room of the oldest.
    constexpr std::size_t MostBanks = 16;
    // The same camera and pass get their batcher back, and Clear below empties it for the new
    // content.
    const auto bank =
        std::ranges::find_if(_banks, [&](const Bank& each) { return each.camera == view.camera && each.pass == pass; });
    if (bank != _banks.end()) {
        _batcher = bank->batcher.get();
    } else if (_banks.size() < MostBanks || _held) {
        // A pass that is held keeps its bank until it is drawn.
        _banks.push_back({view.camera, pass, std::make_unique<QuadBatcher>()});
        _batcher = _banks.back().batcher.get();
    } else {
        // The front bank moves to the back and takes the new key, so banks are given up in the
        // order they were last assigned, not last used. Batchers live on the heap, so moving banks
        // leaves pointers to them valid.
        std::ranges::rotate(_banks, _banks.begin() + 1);
        _banks.back().camera = view.camera;
        _banks.back().pass = pass;
        _batcher = _banks.back().batcher.get();
    }
    _batcher->Clear(depthTest);
    _viewProjection = view.viewProjection;
    _viewSize = Vector2(view.width, view.height);
    _clips.assign(1, WholeView);
    _tint = Color::White();
    _grey = 0;
    _additive = false;
    // This comes after the view's matrix and size are stored, because SetTransform computes from
    // both.
    SetTransform(Matrix(1));
}

void Painter::End() {
    // Even an empty batcher goes on the list; DrawHeld skips it later.
    if (_held) return _held->push_back(_batcher);
    if (!_batcher->Batches().empty()) Engine::Get<FlatPipeline>().Draw(*_batcher);
}

// The batchers still belong to the banks, so this has to run before a Begin with the same camera
// and pass clears them.
void Painter::DrawHeld(std::span<QuadBatcher* const> held) {
    for (QuadBatcher* batcher : held) {
        if (!batcher->Batches().empty()) Engine::Get<FlatPipeline>().Draw(*batcher);
    }
}

void Painter::SetTransform(const Matrix& localToWorld) {
    _toClip = _viewProjection * localToWorld;
    const Vector4& origin = _toClip[3];
    // Keeps the divisions below finite when the origin lies on or behind the camera's plane.
    const float w = std::max(origin.w, 1e-6f);
    const auto pixelsAlong = [&](const Vector4& axis) {
        // The rate at which a step along the axis moves the projected origin, perspective
        // included. Clip space is 2 wide, hence the half: with w at 1, an axis of 0.01 in an 800
        // pixel view gives 4 pixels per unit.
        return glm::length((Vector2(axis) - Vector2(origin) * (axis.w / w)) / w * _viewSize * 0.5f);
    };
    // The mean of both axes, with a floor because Measure divides by it.
    _pixelsPerUnit = std::max((pixelsAlong(_toClip[0]) + pixelsAlong(_toClip[1])) / 2, 1e-4f);
}

void Painter::PushClip(const Rect& rect) {
    // Starting from the opposite edges keeps a rectangle outside the view from opening it up: one
    // from 2 to 3 becomes 1 to 3, which shares no width with the view. A turned rectangle clips to
    // its upright bounding box.
    Vector2 min(1), max(-1);
    for (const Vector2& corner : CornersOf(rect)) {
        const Vector4 position = ToClip(corner);
        const Vector2 onScreen = Vector2(position) / std::max(position.w, 1e-6f);
        min = glm::min(min, onScreen);
        max = glm::max(max, onScreen);
    }
    _clips.push_back(_clips.back().Intersection(Rect::FromCorners(min, max)));
}

void Painter::PopClip() {
    // The whole view at the bottom stays, so `_clips.back()` is valid even after one pop too many.
    if (_clips.size() > 1) _clips.pop_back();
}

void Painter::DrawRect(const Rect& rect, Color color) { DrawQuad(QuadOf(rect, {}, color)); }

void Painter::DrawQuad(const Quad& quad) {
    // Judged after tint and additive mode, so a solid colour under a faded tint, or one drawn
    // additively, counts as translucent.
    const bool opaque =
        std::ranges::all_of(quad, [&](const QuadCorner& corner) { return IsOpaque(Ink(corner.color)); });
    Add({opaque ? Kind::Opaque : Kind::Translucent}, quad, {});
}

void Painter::DrawShape(const Rect& rect, const Shape& shape, Color color) {
    if (rect.Empty() || color.a * _tint.a <= 0) return;

    const ShapeGeometry body = Measure(rect, shape, color);
    const bool opaque = IsOpaque(body.from) && IsOpaque(body.to);
    if (shape.shadowColor.a > 0) {
        const Rect moved{rect.x + shape.shadowOffset.x, rect.y + shape.shadowOffset.y, rect.width, rect.height};
        const Shape blurred{.radius = shape.radius + shape.shadowBlur / 2,
                            .top = shape.shadowColor,
                            .bottom = shape.shadowColor,
                            .softness = shape.shadowBlur};
        // Measure insets by half the softness, which undoes this growth: with a blur of 8 the
        // rectangle grows by 4, the body lands back on `moved`, and the blur runs 4 inwards and 4
        // outwards. The radius gains half the blur for the same reason.
        ShapeGeometry shadow = Measure(Inset(moved, -shape.shadowBlur / 2), blurred, {1, 1, 1, color.a});
        // Taking over the body's interior makes AddEdge leave a hole there. Should the two not
        // overlap, the interior is empty and AddEdge draws the shadow whole.
        if (opaque && !body.interior.Empty())
            shadow.interior = body.interior.Intersection(shadow.outer);  // Hidden, so left out.
        else
            AddInterior(shadow);
        AddEdge(shadow);
    }
    AddInterior(body);
    AddEdge(body);
}

void Painter::DrawSprite(const Sprite& sprite, const Rect& rect, Color color, const Rect& uv) {
    DrawQuad(sprite, QuadOf(rect, uv, color));
}

void Painter::DrawQuad(const Sprite& sprite, const Quad& quad) {
    AddPicture(RegionOf(sprite, FullExtent(quad) * _pixelsPerUnit), quad);
}

void Painter::DrawSliced(const Sprite& sprite, const Rect& rect, Vector4 border, Color color) {
    const Vector2 size = sprite.Size();
    if (size.x <= 0 || size.y <= 0 || rect.Empty()) return;

    const Vector2 low(border.x, border.y), high(border.z, border.w);
    // Borders that do not fit shrink together: 30 and 30 in a width of 40 become 20 and 20, with
    // nothing left for the middle. The uvs below keep the full borders, so a squeezed corner still
    // shows all of its picture.
    const Vector2 squeeze = glm::min(rect.Size() / glm::max(low + high, 1e-3f), 1.0f);
    const std::array positions{rect.Min(), rect.Min() + low * squeeze, rect.Max() - high * squeeze, rect.Max()};
    const std::array uvs{Vector2(0), low / size, 1.0f - high / size, Vector2(1)};
    const auto cell = [](const std::array<Vector2, 4>& lines, int column, int row) {
        return Rect::FromCorners({lines[column].x, lines[row].y}, {lines[column + 1].x, lines[row + 1].y});
    };

    // One raster for all nine cells, chosen for the corners, or their edges would not meet.
    const AtlasRegion region = RegionOf(sprite, size * _pixelsPerUnit);
    for (int row = 0; row < 3; ++row)
        for (int column = 0; column < 3; ++column)
            AddPicture(region, QuadOf(cell(positions, column, row), cell(uvs, column, row), color));
}

void Painter::DrawTiled(const Sprite& sprite, const Rect& rect, Vector2 tileSize, Vector2 offset, Color color) {
    if (tileSize.x <= 0 || tileSize.y <= 0 || rect.Empty()) return;
    // The offset counts in tiles and only its fraction matters: 0.25 with tiles of 40 starts 10
    // before the rectangle, so the first column is cut rather than missing.
    const Vector2 start = rect.Min() - glm::fract(offset) * tileSize;
    const Vector2 count = glm::ceil((rect.Max() - start) / tileSize);
    // Written as a negation so that a count that is not a number is turned away too. Above the
    // limit nothing is drawn at all.
    if (!(count.x * count.y <= MostTiles)) return;

    for (int row = 0; row < count.y; ++row) {
        for (int column = 0; column < count.x; ++column) {
            const Vector2 corner = start + Vector2(column, row) * tileSize;
            const Rect shown = rect.Intersection(Rect::FromCorners(corner, corner + tileSize));
            // A cut tile shows just the matching part of the sprite: with 10 of 40 cut off on the
            // left, u runs from 0.25 to 1.
            const Rect uv = Rect::FromCorners((shown.Min() - corner) / tileSize, (shown.Max() - corner) / tileSize);
            if (!shown.Empty()) DrawSprite(sprite, shown, color, uv);
        }
    }
}

void Painter::DrawGlyph(Texture& field, const Quad& quad, float range, float grow) {
    // As slope and offset of a line, the two parameters take a field value of 0.5 to 0.5 plus the
    // growth in pixels. A range of 4 at 2 pixels per unit gives a slope of 8 and, without growth,
    // an offset of -3.5.
    const float slope = range * _pixelsPerUnit;
    Add({Kind::Glyph, &field}, quad, {slope, grow * _pixelsPerUnit + 0.5f - slope / 2, 0, 0});
}

void Painter::DrawGlyphs(const GlyphRun& run, std::span<const GlyphCorners> letters) {
    if (letters.empty()) return;
    const Vector4 bottom = Ink(run.bottom);
    const Vector4 top = std::memcmp(&run.top, &run.bottom, sizeof(Color)) == 0 ? bottom : Ink(run.top);
    if (IsInvisible(bottom) && IsInvisible(top)) return;

    const float slope = run.range * _pixelsPerUnit;
    // Colours and parameters are set once for the whole run; the loop rewrites only positions and
    // uvs.
    QuadBatcher::Vertices quad{};
    quad.parameters = {slope, run.grow * _pixelsPerUnit + 0.5f - slope / 2, 0, 0};
    quad.corners[0].color = quad.corners[3].color = bottom;
    quad.corners[1].color = quad.corners[2].color = top;
    const FlatMaterial material{Kind::Glyph, run.field};
    const Rect clip = _clips.back();
    for (const GlyphCorners& letter : letters) {
        for (int i = 0; i < 4; ++i) {
            quad.corners[i].position = ToClip(letter.positions[i]);
            quad.corners[i].uv = letter.uvs[i];
        }
        _batcher->Add(material, quad, clip);
    }
}

bool PaintRecord::State::SameAs(const State& other) const {
    // What follows the last field is padding, which no copy need keep. Sixteen bytes at a time, the last sixteen
    // taking in some of the ones before, which spares a call.
    constexpr std::size_t Compared = offsetof(State, additive) + sizeof additive, Step = 16;
    static_assert(Compared >= Step);
    using Chunk = std::uint8_t __attribute__((vector_size(Step)));
    const auto chunk = [](const State& state, std::size_t at) {
        Chunk bytes;
        std::memcpy(&bytes, reinterpret_cast<const std::byte*>(&state) + at, Step);
        return bytes;
    };
    // A differing bit survives every OR below. Comparing bits can tell 0 from -0, which merely
    // costs a repaint.
    Chunk differs = chunk(*this, Compared - Step) ^ chunk(other, Compared - Step);
    for (std::size_t at = 0; at + Step <= Compared; at += Step) differs |= chunk(*this, at) ^ chunk(other, at);
    std::array<std::uint64_t, 2> halves;
    std::memcpy(halves.data(), &differs, sizeof differs);
    return (halves[0] | halves[1]) == 0;
}

bool Painter::Repeat(const PaintRecord& record) {
    // Recorded quads already contain transform, ink and clip, so they fit only the exact same
    // state. On false nothing has been added, and the caller has to paint anew.
    if (!record._kept || !record._state.SameAs(CurrentState())) return false;
    _batcher->Replay(record._recording);
    return true;
}

PaintRecord::State Painter::CurrentState() const {
    // `_pixelsPerUnit` is left out because it follows from `_toClip` and `_viewSize`.
    return {_toClip, _viewSize, _clips.back(), _tint, _grey, _additive};
}

// Points lie in the local plane where z is 0, so the matrix's third column drops out.
Vector4 Painter::ToClip(Vector2 point) const { return _toClip[0] * point.x + _toClip[1] * point.y + _toClip[3]; }

// With premultiplied alpha, a colour that covers nothing adds its light, so additive drawing needs no batch of its own.
Vector4 Painter::Ink(Color color) const {
    color = color * _tint;
    Vector3 rgb(color.r, color.g, color.b);
    // A touch of violet keeps what is greyed out within the palette.
    constexpr Vector3 GreyCast(0.84f, 0.81f, 0.98f);
    if (_grey > 0) rgb = glm::mix(rgb, GreyCast * glm::dot(rgb, Vector3(0.3f, 0.59f, 0.11f)), _grey);
    const float alpha = Math::Clamp01(color.a);
    // White at an alpha of 0.5, untinted, becomes 0.5 in all four channels, or the same light with
    // an alpha of 0 when additive.
    return {rgb * alpha, _additive ? 0 : alpha};
}

// Corners often share a colour, as a flat fill's all do and a letter's top two and bottom two: each is inked once.
void Painter::Add(const FlatMaterial& material, const Quad& quad, const Vector4& parameters) {
    const auto sameColor = [&](int a, int b) {
        return std::memcmp(&quad[a].color, &quad[b].color, sizeof(Color)) == 0;
    };
    std::array<Vector4, 4> inks;
    bool visible = false;
    for (int i = 0; i < 4; ++i) {
        // For a letter, corner 2 copies 1 and corner 3 copies 0, so two inks do for four corners.
        // A copy need not be tested for visibility, as its source has been.
        const int earlier = i > 0 && sameColor(i, i - 1) ? i - 1 : i == 3 && sameColor(3, 0) ? 0 : -1;
        if (earlier >= 0) {
            inks[i] = inks[earlier];
            continue;
        }
        inks[i] = Ink(quad[i].color);
        visible = visible || !IsInvisible(inks[i]);
    }
    if (!visible) return;
    const auto vertex = [&](int i) -> FlatVertex {
        return {ToClip(quad[i].position), quad[i].uv, inks[i], {}, parameters, {}};
    };
    _batcher->Add(material, {vertex(0), vertex(1), vertex(2), vertex(3)}, _clips.back());
}

void Painter::AddPicture(const AtlasRegion& region, Quad quad) {
    if (!region.texture) return;
    for (QuadCorner& corner : quad) corner.uv = region.At(corner.uv);
    // Ink greys only the corner colours, so the amount also travels as a parameter for the picture
    // itself.
    Add({Kind::Picture, region.texture}, quad, {_grey, 0, 0, 0});
}

Painter::ShapeGeometry Painter::Measure(const Rect& rect, const Shape& shape, Color color) const {
    // Capped at half the shorter side, the softness takes at most a quarter of it from each end,
    // so the body never shrinks away.
    const float softness = std::min(shape.softness, std::min(rect.width, rect.height) / 2);
    const float edge = std::max(softness, EdgeWidth / _pixelsPerUnit);
    const Rect body = Inset(rect, softness / 2);
    const Vector2 half = body.Size() / 2.0f;
    // The shader knows no depth beyond the radius, so that must reach past the outline.
    const float rim = shape.outline + edge / 2;
    // Half the body's size is the limit, which turns a too large radius into a pill: 20 on a body
    // of 100 by 30 becomes 15.
    const float radius = std::min({std::max(shape.radius - softness / 2, rim), half.x, half.y});

    // The largest box that stays clear of the rounded corners, the lip and the highlight.
    Rect interior = Inset(body, rim + (radius - rim) * (1 - std::sqrt(0.5f)));
    interior.y += shape.lip;
    interior.height -= shape.lip + shape.highlight;
    // At 40 by 40 pixels the interior is dropped and the edge quad covers everything; at 50 by 50
    // it is cut out.
    const float interiorPixels = interior.width * interior.height * _pixelsPerUnit * _pixelsPerUnit;

    const bool bare = shape.outline <= 0 && shape.lip <= 0 && shape.highlight <= 0;
    // Pattern lengths are in edge widths, the unit AddShapePart uses for uv, so the two can be
    // compared directly.
    return {
        .outer = Inset(body, -edge / 2),
        .interior = !interior.Empty() && interiorPixels >= LeastInteriorArea ? interior : Rect{},
        .edgeWidth = edge,
        .from = Ink(shape.top * color),
        .to = Ink(shape.bottom * color),
        .horizontal = shape.horizontal,
        .pattern = {.outlineColor = Ink(shape.outlineColor * Color{1, 1, 1, color.a}),
                    .parameters = Vector4(radius, shape.outline, shape.lip, shape.highlight) / edge,
                    .core = (half - radius) / edge},
        .kind = bare ? Kind::Glow : Kind::Shape,
    };
}

void Painter::AddInterior(const ShapeGeometry& shape) {
    if (shape.interior.Empty() || (IsInvisible(shape.from) && IsInvisible(shape.to))) return;
    const Kind kind = IsOpaque(shape.from) && IsOpaque(shape.to) ? Kind::Opaque : Kind::Translucent;
    AddShapePart(shape, {kind}, CornersOf(shape.interior));
}

// Four trapezoids share their corners with the interior, so no crack opens under any transform.
void Painter::AddEdge(const ShapeGeometry& shape) {
    const auto outer = CornersOf(shape.outer), inner = CornersOf(shape.interior);
    // Without an interior there is no hole to go around, and the outer box goes in as one quad.
    if (shape.interior.Empty()) return AddShapePart(shape, {shape.kind}, outer);
    for (int side = 0; side < 4; ++side) {
        const int next = (side + 1) % 4;
        AddShapePart(shape, {shape.kind}, {outer[side], outer[next], inner[next], inner[side]});
    }
}

void Painter::AddShapePart(const ShapeGeometry& shape, const FlatMaterial& material,
                           const std::array<Vector2, 4>& corners) {
    FlatQuad vertices;
    for (int i = 0; i < 4; ++i) {
        // Measured against the outer box for interior and edge alike, so the gradient runs on
        // across their seams. Vertically `from` is at the top, where `along.y` is 1; horizontally
        // it is at the left.
        const Vector2 along = (corners[i] - shape.outer.Min()) / shape.outer.Size();
        vertices[i] = shape.pattern;
        vertices[i].position = ToClip(corners[i]);
        vertices[i].uv = (corners[i] - shape.outer.Center()) / shape.edgeWidth;
        vertices[i].color = glm::mix(shape.from, shape.to, shape.horizontal ? along.x : 1 - along.y);
    }
    _batcher->Add(material, vertices, _clips.back());
}
