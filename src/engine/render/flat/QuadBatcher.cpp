#include "engine/render/flat/QuadBatcher.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace {

// A tenth of the screen, which spans 2 by 2. Behind anything smaller too little hides to pay for the search.
constexpr float LeastCoverArea = 0.4f;

Vector2 OnScreen(const FlatVertex& vertex) { return Vector2(vertex.position) / vertex.position.w; }

Rect BoundsOf(const FlatQuad& quad) {
    const Vector2 a = OnScreen(quad[0]), b = OnScreen(quad[1]), c = OnScreen(quad[2]), d = OnScreen(quad[3]);
    return Rect::FromCorners(glm::min(glm::min(a, b), glm::min(c, d)), glm::max(glm::max(a, b), glm::max(c, d)));
}

bool Encloses(const Rect& outer, const Rect& inner) {
    constexpr float slack = 1e-5f;
    return inner.x >= outer.x - slack && inner.y >= outer.y - slack && inner.Max().x <= outer.Max().x + slack &&
           inner.Max().y <= outer.Max().y + slack;
}

bool FillsBounds(const FlatQuad& quad, const Rect& bounds) {
    const Vector2 first = OnScreen(quad[2]) - OnScreen(quad[0]), second = OnScreen(quad[3]) - OnScreen(quad[1]);
    return std::abs(first.x * second.y - first.y * second.x) / 2 >= bounds.width * bounds.height * 0.9999f;
}

FlatVertex Between(const FlatVertex& from, const FlatVertex& to, float t) {
    FlatVertex result = from;
    result.position = glm::mix(from.position, to.position, t);
    result.uv = glm::mix(from.uv, to.uv, t);
    result.color = glm::mix(from.color, to.color, t);
    return result;
}

// Each of the four sides of a clip can add one corner to a convex quad.
struct Polygon {
    std::array<FlatVertex, 8> corners;
    std::size_t count = 0;

    void Add(const FlatVertex& corner) {
        if (count < corners.size()) corners[count++] = corner;
    }
};

Polygon KeepInFront(const Polygon& polygon, const Vector4& plane) {
    Polygon kept;
    for (std::size_t i = 0; i < polygon.count; ++i) {
        const FlatVertex& from = polygon.corners[i];
        const FlatVertex& to = polygon.corners[(i + 1) % polygon.count];
        const float fromSide = glm::dot(plane, from.position), toSide = glm::dot(plane, to.position);
        if (fromSide >= 0) kept.Add(from);
        if ((fromSide >= 0) != (toSide >= 0)) kept.Add(Between(from, to, fromSide / (fromSide - toSide)));
    }
    return kept;
}

int CellOf(float coordinate, int cells) {
    return static_cast<int>(std::clamp((coordinate + 1) * 0.5f * cells, 0.0f, cells - 1.0f));
}

}  // namespace

void QuadBatcher::Clear(bool depthTested) {
    _depthTested = depthTested;
    _batchCount = 0;
    _lastBatch.fill(0);
}

void QuadBatcher::Add(const FlatMaterial& material, const FlatQuad& quad, const Rect& clip) {
    for (const FlatVertex& vertex : quad) {
        const bool inFrontOfCamera = vertex.position.w > 1e-6f;
        if (!inFrontOfCamera || !std::isfinite(vertex.position.x + vertex.position.y)) return;
    }
    const Rect bounds = BoundsOf(quad);
    if (bounds.Empty()) return;

    if (Encloses(clip, bounds))
        Place(material, quad, bounds);
    else if (clip.Overlaps(bounds))
        AddClipped(material, quad, clip);
}

// Cutting the geometry, unlike a scissor, leaves the batch unbroken.
void QuadBatcher::AddClipped(const FlatMaterial& material, const FlatQuad& quad, const Rect& clip) {
    Polygon polygon;
    for (const FlatVertex& vertex : quad) polygon.Add(vertex);
    for (const Vector4& plane : {Vector4(1, 0, 0, -clip.x), Vector4(-1, 0, 0, clip.Max().x), Vector4(0, 1, 0, -clip.y),
                                 Vector4(0, -1, 0, clip.Max().y)})
        polygon = KeepInFront(polygon, plane);

    const auto& corners = polygon.corners;
    for (std::size_t i = 1; i + 1 < polygon.count; i += 2) {
        const FlatQuad piece{corners[0], corners[i], corners[i + 1], corners[std::min(i + 2, polygon.count - 1)]};
        Place(material, piece, BoundsOf(piece));
    }
}

void QuadBatcher::Record(std::vector<Placed>* record) {
    if (_record) _record->resize(_recorded);
    _record = record;
    _recorded = 0;
}

void QuadBatcher::Replay(std::span<const Placed> placed) {
    for (const Placed& each : placed) Place(each.material, each.quad, each.bounds);
}

void QuadBatcher::Place(const FlatMaterial& material, const FlatQuad& quad, const Rect& bounds) {
    // Plain copies: the quad's vertices are only numbers.
    if (_record) {
        if (_recorded == _record->size()) _record->emplace_back();
        Placed& placed = (*_record)[_recorded++];
        placed.material = material;
        std::memcpy(&placed.quad, &quad, sizeof quad);
        placed.bounds = bounds;
    }
    if (material.kind == FlatMaterial::Kind::Opaque && !_depthTested &&
        bounds.width * bounds.height >= LeastCoverArea && FillsBounds(quad, bounds))
        DropHiddenBy(bounds);

    const int left = CellOf(bounds.x, Columns), right = CellOf(bounds.Max().x, Columns);
    const int bottom = CellOf(bounds.y, Rows), top = CellOf(bounds.Max().y, Rows);
    const std::size_t index = BatchOver(material, left, right, bottom, top);
    Batch& batch = _batches[index];
    if (batch._count == batch._quads.size()) batch._quads.emplace_back();
    std::memcpy(&batch._quads[batch._count++], &quad, sizeof quad);
    std::uint16_t* const cells = _lastBatch.data();
    for (int row = bottom; row <= top; ++row)
        std::fill_n(cells + row * Columns + left, right - left + 1, static_cast<std::uint16_t>(index));
}

std::size_t QuadBatcher::BatchOver(const FlatMaterial& material, int left, int right, int bottom, int top) {
    // Past the latest batch of the material only a new batch will do, so the cells need be read no further.
    std::size_t latest = _batchCount;
    while (latest > 0 && !(_batches[latest - 1].material == material)) --latest;
    if (latest == 0) return NewBatch(material);

    const std::uint16_t* const cells = _lastBatch.data();
    std::size_t covered = 0;
    for (int row = bottom; row <= top && covered < latest; ++row)
        for (int column = left; column <= right; ++column)
            covered = std::max<std::size_t>(covered, cells[row * Columns + column]);
    if (covered >= latest) return NewBatch(material);

    while (!(_batches[covered].material == material)) ++covered;
    return covered;
}

std::size_t QuadBatcher::NewBatch(const FlatMaterial& material) {
    if (_batchCount == _batches.size()) _batches.emplace_back();
    _batches[_batchCount].material = material;
    _batches[_batchCount]._count = 0;
    return _batchCount++;
}

void QuadBatcher::DropHiddenBy(const Rect& cover) {
    for (Batch& batch : std::span(_batches).first(_batchCount)) {
        const auto quads = std::span(batch._quads).first(batch._count);
        const auto hidden =
            std::ranges::remove_if(quads, [&](const FlatQuad& quad) { return Encloses(cover, BoundsOf(quad)); });
        batch._count -= hidden.size();
    }
}
