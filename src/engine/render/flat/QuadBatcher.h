#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <vector>

#include "engine/core/Math.h"

class Texture;

// What decides whether two quads can share a draw call. There is a shader for each kind rather than one for all,
// because a software renderer pays for every branch at every pixel.
struct FlatMaterial {
    enum class Kind : std::uint8_t { Opaque, Translucent, Glow, Shape, Glyph, Picture };

    Kind kind = Kind::Translucent;
    Texture* texture = nullptr;

    bool operator==(const FlatMaterial&) const = default;
};

// Positions are in clip space and colours premultiplied. The fields after the colour are the same all over a quad;
// FlatPipeline.cpp says what they mean to each shader.
struct FlatVertex {
    Vector4 position;
    Vector2 uv;
    Vector4 color;
    Vector4 outlineColor;
    Vector4 parameters;
    Vector2 core;
};
using FlatQuad = std::array<FlatVertex, 4>;

// Sorts quads into few batches without changing the picture: a quad joins the earliest batch of its material that
// comes no sooner than anything it covers. Keeps its memory from pass to pass.
class QuadBatcher {
public:
    struct Batch {
        FlatMaterial material;

        std::span<const FlatQuad> Quads() const { return {_quads.data(), _count}; }

    private:
        friend class QuadBatcher;
        // Grows only when the batch is larger than it ever was, since a new vertex is zeroed before it is copied over.
        std::vector<FlatQuad> _quads;
        // For each quad, which recorded quad it holds a copy of (see SourceOf), or 0 if none: a steady screen finds
        // most of its quads already in place and copies only those that moved or changed.
        std::vector<std::uint64_t> _sources;
        std::size_t _count = 0;
        // The batch of the same material before this one, if any.
        std::size_t _previous = 0;
        bool _hasPrevious = false;
    };
    // The cells of the batching grid that a quad's bounds touch, from the bottom left one to the top right one.
    struct Cells {
        std::uint8_t left, right, bottom, top;

        bool operator==(const Cells&) const = default;
    };
    // A quad as it went into a batch: clipped, and with its bounds on the screen. What finding its batch reads is kept
    // apart from its vertices, so that a quad that is already in place costs a few bytes to place again.
    // From the texture to the cells, laid out as a claim is (see Claimed), so that the two compare in two loads.
    struct Placement {
        Rect bounds;
        Texture* texture;
        FlatMaterial::Kind kind;
        // Whether the quad is opaque and covers all of its bounds, and those are large enough to hide others behind.
        bool fills;
        // Worked out once, in what would otherwise be padding.
        Cells cells;

        FlatMaterial Material() const { return {kind, texture}; }
    };
    // What is the same at all four corners is kept once, so that copying it again reads a third less.
    struct Vertices {
        struct Corner {
            Vector4 position;
            Vector2 uv;
            Vector4 color;
        };
        std::array<Corner, 4> corners;
        Vector4 outlineColor;
        Vector4 parameters;
        Vector2 core;
    };
    // The quads placed while recording, in order, under a number that no other recording shares. A gathered one
    // keeps instead the name of each quad where it was first recorded, so that replaying it finds in place what the
    // recordings it was gathered from left there.
    struct Recording {
        std::vector<Placement> placements;
        std::vector<Vertices> vertices;
        std::uint64_t serial = 0;
        std::vector<std::uint64_t> sources;

        void Clear() {
            placements.clear();
            vertices.clear();
            sources.clear();
        }
    };

    // With a depth test a later quad may itself be hidden, so it cannot be relied on to hide earlier ones.
    void Clear(bool depthTested = false);
    // Adds what lies within `clip`, a rectangle in normalised device coordinates.
    void Add(const FlatMaterial& material, const FlatQuad& quad, const Rect& clip);
    // The same for a quad given as a recording keeps it, which a run of quads that share all but their corners fills
    // in once and then changes only in those: it is written where it goes without first being spread out.
    void Add(const FlatMaterial& material, const Vertices& quad, const Rect& clip);
    // While there is a recording, whatever is placed is kept in it, over what it held and under a new number, so that
    // Replay can place it again as it was. Writing over spares zeroing each new entry before it is copied.
    void Record(Recording* recording);
    void Replay(const Recording& recording) { Replay(recording, 0, recording.placements.size()); }
    // Only the quads from `from` up to `to`.
    void Replay(const Recording& recording, std::size_t from, std::size_t to);
    // Until the matching EndGather, every quad placed or replayed is also added to the end of `into`, with its name,
    // whatever else records it. Gathers nest.
    void Gather(Recording* into) { _gathers.push_back(into); }
    void EndGather() { _gathers.pop_back(); }
    // While left out, nothing placed or replayed is added to the gathers; none begins or ends meanwhile.
    void LeaveOutOfGathers(bool leave) {
        if (leave ? _leftOut.empty() : _gathers.empty()) _gathers.swap(_leftOut);
    }

    // In drawing order. A batch whose quads were all hidden by later ones is empty.
    std::span<const Batch> Batches() const { return {_batches.data(), _batchCount}; }
    bool DepthTested() const { return _depthTested; }

private:
    static constexpr int Columns = 64;
    static constexpr int Rows = 128;

    void AddClipped(const FlatMaterial& material, const FlatQuad& quad, const Rect& clip);
    void Place(const FlatMaterial& material, const FlatQuad& quad, const Rect& bounds);
    void Place(const FlatMaterial& material, const Vertices& quad, const Rect& bounds);
    // Keeps the placement in the recording, if there is one, and tells where its vertices go there and its name.
    Vertices* Keep(const Placement& placement, std::uint64_t& source);
    void AddToGathers(const Placement& placement, const Vertices& quad, std::uint64_t source);
    struct Slot {
        FlatVertex* vertices;
        std::uint64_t* source;
    };
    // Where the quad goes; one that fills its bounds hides what they enclose.
    Slot Claim(const Placement& placement);
    // The earliest batch of the material that comes no sooner than what was drawn in the quad's cells, or a new one;
    // marks the cells as drawn by it and keeps the claim.
    std::size_t Decide(const Placement& placement);
    static void Grow(Batch& batch);
    std::size_t BatchOver(const FlatMaterial& material, Cells cells);
    // Whether no batch after this one has drawn in any of the cells.
    bool NothingLaterIn(Cells cells, std::size_t batch) const;
    void Mark(Cells cells, std::size_t batch);
    // Writes into the grid the claims of this pass that were decided from the previous pass's.
    void MarkFollowed();
    // After a claim was decided afresh: finds where the previous pass goes on, or gives up following it.
    void Resynchronise(const Placement& placement, std::size_t batch, bool madeBatch);
    bool TouchesDiffering(Cells cells) const;
    void SetDiffering(Cells cells, bool differs);
    std::size_t NewBatch(const FlatMaterial& material);
    void DropHiddenBy(const Rect& cover);
    // Where the latest batch of the material is kept, if it has one.
    std::size_t* LatestOf(const FlatMaterial& material);
    void Renumber();

    std::vector<Batch> _batches;
    std::size_t _batchCount = 0;
    bool _depthTested = false;
    Recording* _record = nullptr;
    std::size_t _recorded = 0;
    std::vector<Recording*> _gathers;
    std::vector<Recording*> _leftOut;
    // The latest batch of each material in this pass; the one asked for last is the likeliest to be asked again.
    std::vector<std::pair<FlatMaterial, std::size_t>> _latest;
    std::size_t _lastAsked = 0;
    // For each cell of the screen, the last batch that draws there, counted from _firstNumber. A cell below that
    // number was drawn in an earlier pass, and counts as nothing drawn; so a pass starts without clearing the grid.
    // The numbers stay below 2^15, of which a pass, with its few dozen draw calls, uses a sliver.
    // Cells are read and written eight at a time, the last ones of a row masked; the padding lets that run past the
    // last row.
    std::array<std::uint16_t, Columns * Rows + 8> _lastBatch{};
    std::uint16_t _firstNumber = 0;

    // A quad's claim as the batch it joined was decided: by the material and the cells alone, so a pass that claims
    // the same as the previous one, in the same order, joins the same batches.
    // Whether the quad filled its bounds is kept too, though it decides nothing here, so that the claim reads as a
    // placement does from its texture on.
    struct Claimed {
        Texture* texture;
        FlatMaterial::Kind kind;
        bool fills;
        Cells cells;
        std::uint16_t batch;

        bool Matches(const Placement& placement) const;
    };
    // This pass's claims so far, and the previous pass's. While a pass follows the previous one, its quads take their
    // batches from there and the grid is left as it was; at a claim that differs, the grid is brought to where this
    // pass has got, as a new batcher would have it, and from then on it is kept.
    // A claim that differs need not end the following: a moved sprite or a longer amount changes a few claims, and
    // the rest of the pass is what it was. So long as neither pass made a batch the other did not, the two grids
    // differ only in the cells of the claims that differed, which are marked; a claim the previous pass made too, in
    // none of those cells, reads what it read then and joins the batch it joined then.
    std::vector<Claimed> _claims;
    std::size_t _claimCount = 0;
    std::vector<Claimed> _previous;
    std::size_t _previousCount = 0;
    // The previous pass's claim that this pass's next one is expected to match.
    std::size_t _next = 0;
    // Claims of this pass before this are in the grid.
    std::size_t _marked = 0;
    bool _following = true;
    // Claims in a row that matched none of the previous pass's; past a few the passes are not alike.
    int _misses = 0;
    // For each row of the grid, a bit for each cell in which the two passes' grids may differ.
    static_assert(Columns == 64);
    std::array<std::uint64_t, Rows> _differing{};
    bool _anyDiffering = false;
};
