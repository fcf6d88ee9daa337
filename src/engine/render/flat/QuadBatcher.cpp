#include "engine/render/flat/QuadBatcher.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstring>
#include <limits>
#include <type_traits>

namespace {

// A tenth of the screen, which spans 2 by 2. Behind anything smaller too little hides to pay for the search.
constexpr float LeastCoverArea = 0.4f;
// Batches that a pass may make before the grid's numbers must start again from nothing.
constexpr int RoomForAPass = 1024;
// The grid's numbers stay below this, so that they compare and take maxima as signed lanes, in one step each.
constexpr int MostNumber = std::numeric_limits<std::int16_t>::max();

// For a quad's vertices, or the corners a recording keeps of it: both have their positions.
template <class Corner>
Vector2 OnScreen(const Corner& corner) {
    return Vector2(corner.position) / corner.position.w;
}

template <class Corner>
Rect BoundsOf(const std::array<Corner, 4>& quad) {
    const Vector2 a = OnScreen(quad[0]), b = OnScreen(quad[1]), c = OnScreen(quad[2]), d = OnScreen(quad[3]);
    return Rect::FromCorners(glm::min(glm::min(a, b), glm::min(c, d)), glm::max(glm::max(a, b), glm::max(c, d)));
}

bool Encloses(const Rect& outer, const Rect& inner) {
    constexpr float slack = 1e-5f;
    return inner.x >= outer.x - slack && inner.y >= outer.y - slack && inner.Max().x <= outer.Max().x + slack &&
           inner.Max().y <= outer.Max().y + slack;
}

template <class Corner>
bool FillsBounds(const std::array<Corner, 4>& quad, const Rect& bounds) {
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

// Names the quad at an index of a recording; 0 for none. A recording's number is never used again, so a quad in a
// batch that holds the same name holds the same vertices.
constexpr int IndexBits = 24;
std::uint64_t SourceOf(std::uint64_t serial, std::size_t index) {
    return index < (std::size_t{1} << IndexBits) ? serial << IndexBits | index : 0;
}
std::uint64_t lastSerial = 0;

// A kept corner is a vertex up to its colour, and what all corners share is the rest of a vertex, in its order: each
// is copied whole.
using Vertices = QuadBatcher::Vertices;
// glm's zeroing constructors leave its vectors not trivially copyable in the language's terms; copying them as bytes
// holds as long as they stay plain numbers in a row.
static_assert(std::is_standard_layout_v<Vertices> && std::is_trivially_destructible_v<Vertices>);
constexpr std::size_t CornerBytes = sizeof(Vertices::Corner);
constexpr std::size_t SharedBytes = sizeof(Vertices) - offsetof(Vertices, outlineColor);
static_assert(offsetof(Vertices::Corner, uv) == offsetof(FlatVertex, uv) &&
              offsetof(Vertices::Corner, color) == offsetof(FlatVertex, color) &&
              CornerBytes == offsetof(FlatVertex, outlineColor));
static_assert(offsetof(Vertices, parameters) - offsetof(Vertices, outlineColor) ==
                  offsetof(FlatVertex, parameters) - offsetof(FlatVertex, outlineColor) &&
              offsetof(Vertices, core) - offsetof(Vertices, outlineColor) ==
                  offsetof(FlatVertex, core) - offsetof(FlatVertex, outlineColor) &&
              SharedBytes == sizeof(FlatVertex) - offsetof(FlatVertex, outlineColor));

// Eight cells of a row at once, which any vector unit does in a step; most quads span a few cells of a few rows.
using Lanes = std::int16_t __attribute__((vector_size(16)));
constexpr Lanes LaneIndex{0, 1, 2, 3, 4, 5, 6, 7};

Lanes Load(const std::uint16_t* cells) {
    Lanes lanes;
    std::memcpy(&lanes, cells, sizeof lanes);
    return lanes;
}

void Store(std::uint16_t* cells, Lanes lanes) { std::memcpy(cells, &lanes, sizeof lanes); }

// All ones in the lanes of cells from `column` that are no further than `last`.
Lanes Within(int column, int last) {
    return LaneIndex + static_cast<std::int16_t>(column) <= static_cast<std::int16_t>(last);
}

// Where the eight cells of a row from `left` that take in `right` start.
int LastEightOf(int left, int right) { return left + (right - left) / 8 * 8; }

template <class Mask>
bool AnyOf(Mask mask) {
    std::array<std::uint64_t, 2> halves;
    static_assert(sizeof halves == sizeof mask);
    std::memcpy(halves.data(), &mask, sizeof mask);
    return (halves[0] | halves[1]) != 0;
}

std::uint8_t CellOf(float coordinate, int cells) {
    return static_cast<std::uint8_t>(std::clamp((coordinate + 1) * 0.5f * cells, 0.0f, cells - 1.0f));
}

template <class Corner>
QuadBatcher::Placement PlacementOf(const FlatMaterial& material, const std::array<Corner, 4>& quad, const Rect& bounds,
                                   int columns, int rows) {
    const bool fills = material.kind == FlatMaterial::Kind::Opaque && bounds.width * bounds.height >= LeastCoverArea &&
                       FillsBounds(quad, bounds);
    const QuadBatcher::Cells cells{CellOf(bounds.x, columns), CellOf(bounds.Max().x, columns), CellOf(bounds.y, rows),
                                   CellOf(bounds.Max().y, rows)};
    return {bounds, material.texture, material.kind, fills, cells};
}

template <class Corner>
bool CanBeShown(const std::array<Corner, 4>& quad) {
    for (const Corner& corner : quad) {
        const bool inFrontOfCamera = corner.position.w > 1e-6f;
        if (!inFrontOfCamera || !std::isfinite(corner.position.x + corner.position.y)) return false;
    }
    return true;
}

void SpreadOut(FlatVertex* into, const Vertices& quad) {
    for (int corner = 0; corner < 4; ++corner) {
        std::memcpy(&into[corner], &quad.corners[corner], CornerBytes);
        std::memcpy(&into[corner].outlineColor, &quad.outlineColor, SharedBytes);
    }
}

}  // namespace

void QuadBatcher::Clear(bool depthTested) {
    _depthTested = depthTested;
    // The numbers of the last pass all fall below the next pass's first.
    if (_batchCount > 0) {
        if (_firstNumber + _batchCount > MostNumber - RoomForAPass) {
            _lastBatch.fill(0);
            _firstNumber = 0;
        } else {
            _firstNumber = static_cast<std::uint16_t>(_firstNumber + _batchCount);
        }
    }
    _batchCount = 0;
    _latest.clear();
    _lastAsked = 0;
    _claims.swap(_previous);
    _previousCount = _claimCount;
    _claimCount = 0;
    _next = 0;
    _marked = 0;
    _following = true;
    _misses = 0;
    if (_anyDiffering) {
        _differing.fill(0);
        _anyDiffering = false;
    }
}

void QuadBatcher::Add(const FlatMaterial& material, const FlatQuad& quad, const Rect& clip) {
    if (!CanBeShown(quad)) return;
    const Rect bounds = BoundsOf(quad);
    if (bounds.Empty()) return;

    if (Encloses(clip, bounds))
        Place(material, quad, bounds);
    else if (clip.Overlaps(bounds))
        AddClipped(material, quad, clip);
}

void QuadBatcher::Add(const FlatMaterial& material, const Vertices& quad, const Rect& clip) {
    if (!CanBeShown(quad.corners)) return;
    const Rect bounds = BoundsOf(quad.corners);
    if (bounds.Empty()) return;

    if (Encloses(clip, bounds)) {
        Place(material, quad, bounds);
    } else if (clip.Overlaps(bounds)) {
        // Cut rarely, so spread out only then.
        FlatQuad whole;
        SpreadOut(whole.data(), quad);
        AddClipped(material, whole, clip);
    }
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

bool QuadBatcher::Claimed::Matches(const Placement& placement) const {
    constexpr std::size_t from = offsetof(Placement, texture);
    static_assert(offsetof(Placement, kind) - from == offsetof(Claimed, kind) &&
                  offsetof(Placement, fills) - from == offsetof(Claimed, fills) &&
                  offsetof(Placement, cells) - from == offsetof(Claimed, cells) &&
                  offsetof(Claimed, cells) + sizeof(Cells) == offsetof(Claimed, batch));
    return std::memcmp(&texture, &placement.texture, offsetof(Claimed, cells) + sizeof(Cells)) == 0;
}

// Most quads of a steady screen take only this; deciding anew and making room are kept out of the way.
[[gnu::always_inline]] inline QuadBatcher::Slot QuadBatcher::Claim(const Placement& placement) {
    if (placement.fills && !_depthTested) DropHiddenBy(placement.bounds);

    std::size_t index;
    if (_following && _next < _previousCount && _previous[_next].Matches(placement) &&
        !TouchesDiffering(placement.cells)) {
        const Claimed& before = _previous[_next++];
        index = before.batch;
        // The batch was new when this claim was made before, so it is new again.
        if (index == _batchCount) NewBatch(placement.Material());
        if (_claimCount == _claims.size()) _claims.emplace_back();
        _claims[_claimCount] = before;
    } else {
        index = Decide(placement);
    }
    ++_claimCount;

    Batch& batch = _batches[index];
    if (batch._count == batch._quads.size()) Grow(batch);
    const Slot slot{batch._quads[batch._count].data(), &batch._sources[batch._count]};
    ++batch._count;
    return slot;
}

[[gnu::noinline]] void QuadBatcher::Grow(Batch& batch) {
    batch._quads.emplace_back();
    batch._sources.push_back(0);
}

void QuadBatcher::Record(Recording* recording) {
    if (_record) {
        _record->placements.resize(_recorded);
        _record->vertices.resize(_recorded);
    }
    _record = recording;
    _recorded = 0;
    if (_record) _record->serial = ++lastSerial;
}

void QuadBatcher::Replay(const Recording& recording, std::size_t from, std::size_t to) {
    const std::span<const Placement> placements = recording.placements;
    const bool gathered = !recording.sources.empty();
    for (std::size_t i = from; i < to; ++i) {
        const Slot slot = Claim(placements[i]);
        const std::uint64_t source = gathered ? recording.sources[i] : SourceOf(recording.serial, i);
        if (!_gathers.empty()) [[unlikely]]
            AddToGathers(placements[i], recording.vertices[i], source);
        if (source != 0 && *slot.source == source) continue;
        SpreadOut(slot.vertices, recording.vertices[i]);
        *slot.source = source;
    }
}

[[gnu::always_inline]] inline QuadBatcher::Vertices* QuadBatcher::Keep(const Placement& placement,
                                                                       std::uint64_t& source) {
    if (!_record) {
        source = 0;
        return nullptr;
    }
    if (_recorded == _record->placements.size()) {
        _record->placements.emplace_back();
        _record->vertices.emplace_back();
    }
    source = SourceOf(_record->serial, _recorded);
    _record->placements[_recorded] = placement;
    return &_record->vertices[_recorded++];
}

void QuadBatcher::AddToGathers(const Placement& placement, const Vertices& quad, std::uint64_t source) {
    for (Recording* gather : _gathers) {
        gather->placements.push_back(placement);
        std::memcpy(&gather->vertices.emplace_back(), &quad, sizeof quad);
        // A quad without a name has none to share.
        gather->sources.push_back(source);
    }
}

void QuadBatcher::Place(const FlatMaterial& material, const FlatQuad& quad, const Rect& bounds) {
    const Placement placement = PlacementOf(material, quad, bounds, Columns, Rows);
    std::uint64_t source;
    Vertices* kept = Keep(placement, source);
    Vertices unkept;
    if (!kept && !_gathers.empty()) kept = &unkept;
    if (kept) {
        for (int i = 0; i < 4; ++i) std::memcpy(&kept->corners[i], &quad[i], CornerBytes);
        std::memcpy(&kept->outlineColor, &quad[0].outlineColor, SharedBytes);
    }
    if (!_gathers.empty()) [[unlikely]]
        AddToGathers(placement, *kept, source);
    // Plain copies: the quad's vertices are only numbers.
    const Slot slot = Claim(placement);
    std::memcpy(slot.vertices, &quad, sizeof quad);
    *slot.source = source;
}

void QuadBatcher::Place(const FlatMaterial& material, const Vertices& quad, const Rect& bounds) {
    const Placement placement = PlacementOf(material, quad.corners, bounds, Columns, Rows);
    std::uint64_t source;
    // As bytes: through the vectors' own copies, its fifty numbers would move one at a time.
    if (Vertices* const kept = Keep(placement, source)) std::memcpy(kept, &quad, sizeof quad);
    if (!_gathers.empty()) [[unlikely]]
        AddToGathers(placement, quad, source);
    const Slot slot = Claim(placement);
    SpreadOut(slot.vertices, quad);
    *slot.source = source;
}

[[gnu::always_inline]] inline bool QuadBatcher::NothingLaterIn(Cells cells, std::size_t batch) const {
    const Lanes limit = Lanes{} + static_cast<std::int16_t>(_firstNumber + batch);
    const int left = cells.left, right = cells.right;
    const int last = LastEightOf(left, right);
    const Lanes lastMask = Within(last, right);
    const std::uint16_t* line = _lastBatch.data() + cells.bottom * Columns;
    const int rows = cells.top - cells.bottom + 1;
    Lanes highest = Lanes{};
    for (int row = 0; row < rows; ++row, line += Columns) {
        for (int column = left; column < last; column += 8)
            highest = __builtin_elementwise_max(highest, Load(line + column));
        highest = __builtin_elementwise_max(highest, Load(line + last) & lastMask);
    }
    return !AnyOf(highest > limit);
}

std::size_t QuadBatcher::Decide(const Placement& placement) {
    MarkFollowed();
    const std::size_t batchesBefore = _batchCount;
    const Cells cells = placement.cells;
    std::size_t index;
    // The claim before is in the grid by now, and all its cells hold its batch. A quad of the same material within
    // them joins that batch, and marks nothing new. Nothing in the grid is newer than the newest batch: over any of
    // them, after a quad that joined the newest batch, it joins that too.
    const Claimed* const last = _claimCount > 0 ? &_claims[_claimCount - 1] : nullptr;
    const bool sameMaterial = last && last->texture == placement.texture && last->kind == placement.kind;
    if (sameMaterial && last->cells.left <= cells.left && cells.right <= last->cells.right &&
        last->cells.bottom <= cells.bottom && cells.top <= last->cells.top) {
        index = last->batch;
    } else {
        // Where it shares cells with the claim before, which hold that batch, nothing earlier will do; so when nothing
        // later has drawn in its other cells, it joins that batch, as the search over them would find. The next letter
        // of a word mostly does.
        if (sameMaterial && cells.left <= last->cells.right && last->cells.left <= cells.right &&
            cells.bottom <= last->cells.top && last->cells.bottom <= cells.top &&
            (last->batch + std::size_t{1} == _batchCount || NothingLaterIn(cells, last->batch)))
            index = last->batch;
        else
            index = BatchOver(placement.Material(), cells);
        Mark(cells, index);
    }
    if (_claimCount == _claims.size()) _claims.emplace_back();
    Claimed& claim = _claims[_claimCount];
    std::memcpy(&claim, &placement.texture, offsetof(Claimed, batch));
    claim.batch = static_cast<std::uint16_t>(index);
    _marked = _claimCount + 1;
    if (_following) Resynchronise(placement, index, _batchCount != batchesBefore);
    return index;
}

// Far enough to step over a word that was shortened, not so far that a pass unlike the last one pays much to look.
constexpr std::size_t LookAhead = 8;
constexpr int MostMisses = 256;

void QuadBatcher::Resynchronise(const Placement& placement, std::size_t batch, bool madeBatch) {
    // The batches made so far are those the previous pass had made by its next claim, so a claim of its that is at
    // least their count made one.
    const std::size_t batches = _batchCount - (madeBatch ? 1 : 0);
    std::size_t match = _next;
    const std::size_t end = std::min(_previousCount, _next + LookAhead);
    while (match < end && !_previous[match].Matches(placement)) ++match;
    if (match == end) {
        // A claim this pass has and the previous one had not.
        if (madeBatch || ++_misses > MostMisses) {
            _following = false;
            return;
        }
        SetDiffering(placement.cells, true);
        return;
    }
    _misses = 0;
    // Claims the previous pass had and this one has not.
    for (; _next < match; ++_next) {
        const Claimed& skipped = _previous[_next];
        if (skipped.batch >= batches) {
            _following = false;
            return;
        }
        SetDiffering(skipped.cells, true);
    }
    const Claimed& before = _previous[_next++];
    if (before.batch == batch) {
        // Both grids now hold the batch all over the claim's cells, whatever they held before.
        SetDiffering(placement.cells, false);
    } else if (madeBatch || before.batch >= batches) {
        _following = false;
    } else {
        SetDiffering(placement.cells, true);
    }
}

bool QuadBatcher::TouchesDiffering(Cells cells) const {
    if (!_anyDiffering) return false;
    const std::uint64_t columns = (~std::uint64_t{0} >> (63 - (cells.right - cells.left))) << cells.left;
    for (int row = cells.bottom; row <= cells.top; ++row)
        if (_differing[row] & columns) return true;
    return false;
}

void QuadBatcher::SetDiffering(Cells cells, bool differs) {
    if (!differs && !_anyDiffering) return;
    const std::uint64_t columns = (~std::uint64_t{0} >> (63 - (cells.right - cells.left))) << cells.left;
    for (int row = cells.bottom; row <= cells.top; ++row) {
        if (differs)
            _differing[row] |= columns;
        else
            _differing[row] &= ~columns;
    }
    if (differs) _anyDiffering = true;
}

[[gnu::always_inline]] inline void QuadBatcher::Mark(Cells cells, std::size_t batch) {
    const int left = cells.left, right = cells.right;
    const Lanes numbers = Lanes{} + static_cast<std::int16_t>(_firstNumber + batch);
    // Only the last eight of a row can reach past the quad; the others are written over whole.
    const int last = LastEightOf(left, right);
    const Lanes lastMask = Within(last, right);
    const Lanes kept = ~lastMask, put = numbers & lastMask;
    std::uint16_t* line = _lastBatch.data() + cells.bottom * Columns;
    const int rows = cells.top - cells.bottom + 1;
    if (last == left) {
        for (int row = 0; row < rows; ++row, line += Columns) Store(line + last, (Load(line + last) & kept) | put);
        return;
    }
    for (int row = 0; row < rows; ++row, line += Columns) {
        for (int column = left; column < last; column += 8) Store(line + column, numbers);
        Store(line + last, (Load(line + last) & kept) | put);
    }
}

void QuadBatcher::MarkFollowed() {
    for (; _marked < _claimCount; ++_marked) {
        const Claimed& claim = _claims[_marked];
        Mark(claim.cells, claim.batch);
    }
}

[[gnu::always_inline]] inline std::size_t QuadBatcher::BatchOver(const FlatMaterial& material, Cells cells) {
    const std::size_t* const latestOfMaterial = LatestOf(material);
    if (!latestOfMaterial) return NewBatch(material);
    const std::size_t latest = *latestOfMaterial;
    const Batch& latestBatch = _batches[latest];
    // Nothing was drawn after the newest batch, so when it is the material's only one, the quad joins it unread.
    const bool newest = latest + 1 == _batchCount;
    if (newest && !latestBatch._hasPrevious) return latest;

    // The cells need be read only until one decides: past the latest batch of the material only a new batch will do;
    // and when that is the newest, past the material's batch before it only the newest will.
    const std::size_t first = _firstNumber;
    const std::size_t limit = first + latest;
    const std::size_t decisive = newest ? first + latestBatch._previous : limit;
    const int left = cells.left, right = cells.right;
    const int last = LastEightOf(left, right);
    const Lanes lastMask = Within(last, right);
    const Lanes decisiveLanes = Lanes{} + static_cast<std::int16_t>(decisive);
    Lanes highestOfRows = Lanes{} + static_cast<std::int16_t>(first);
    const std::uint16_t* line = _lastBatch.data() + cells.bottom * Columns;
    const int rows = cells.top - cells.bottom + 1;
    if (last == left) {
        // Most quads lie within eight cells of a row, which take a load, a mask and a maximum.
        for (int row = 0; row < rows; ++row, line += Columns) {
            highestOfRows = __builtin_elementwise_max(highestOfRows, Load(line + last) & lastMask);
            if (AnyOf(highestOfRows > decisiveLanes)) break;
        }
    } else {
        for (int row = 0; row < rows; ++row, line += Columns) {
            for (int column = left; column < last; column += 8)
                highestOfRows = __builtin_elementwise_max(highestOfRows, Load(line + column));
            highestOfRows = __builtin_elementwise_max(highestOfRows, Load(line + last) & lastMask);
            if (AnyOf(highestOfRows > decisiveLanes)) break;
        }
    }
    const auto highest = static_cast<std::size_t>(__builtin_reduce_max(highestOfRows));
    if (highest > limit) return NewBatch(material);

    // The earliest batch of the material from the one that drew there last on.
    const std::size_t covered = highest - first;
    std::size_t batch = latest;
    while (_batches[batch]._hasPrevious && _batches[batch]._previous >= covered) batch = _batches[batch]._previous;
    return batch;
}

std::size_t* QuadBatcher::LatestOf(const FlatMaterial& material) {
    if (_lastAsked < _latest.size() && _latest[_lastAsked].first == material) return &_latest[_lastAsked].second;
    for (std::size_t each = 0; each < _latest.size(); ++each) {
        if (!(_latest[each].first == material)) continue;
        _lastAsked = each;
        return &_latest[each].second;
    }
    return nullptr;
}

std::size_t QuadBatcher::NewBatch(const FlatMaterial& material) {
    if (_firstNumber + _batchCount >= MostNumber) Renumber();
    if (_batchCount == _batches.size()) _batches.emplace_back();
    Batch& batch = _batches[_batchCount];
    batch.material = material;
    batch._count = 0;
    if (std::size_t* latest = LatestOf(material)) {
        batch._previous = *latest;
        batch._hasPrevious = true;
        *latest = _batchCount;
    } else {
        batch._hasPrevious = false;
        _lastAsked = _latest.size();
        _latest.emplace_back(material, _batchCount);
    }
    return _batchCount++;
}

// So that a pass with more batches than ever fits in what is left of the numbers.
void QuadBatcher::Renumber() {
    for (std::uint16_t& cell : _lastBatch)
        cell = cell >= _firstNumber ? static_cast<std::uint16_t>(cell - _firstNumber) : 0;
    _firstNumber = 0;
}

// A quad that stays takes its name along; the room past the last one keeps what it held, and so its names.
void QuadBatcher::DropHiddenBy(const Rect& cover) {
    for (Batch& batch : std::span(_batches).first(_batchCount)) {
        std::size_t kept = 0;
        for (std::size_t i = 0; i < batch._count; ++i) {
            if (Encloses(cover, BoundsOf(batch._quads[i]))) continue;
            if (kept != i) {
                batch._quads[kept] = batch._quads[i];
                batch._sources[kept] = batch._sources[i];
            }
            ++kept;
        }
        batch._count = kept;
    }
}
