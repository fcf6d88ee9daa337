#pragma once

#include <algorithm>
#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "engine/core/Math.h"

// One corner as the GPU reads it, in the space of its part.
struct MeshVertex {
    static constexpr float PulseRateStep = 1.0f / 16;

    Vector3 position;
    std::array<std::int8_t, 3> normal{};
    // 127 where light and shade apply, 0 where the colour shows as it is.
    std::int8_t lit = 0;
    // Premultiplied, so that an alpha of 0 adds light. The colour swings to `pulseColor` and back.
    std::array<std::uint8_t, 4> color{};
    std::array<std::uint8_t, 4> pulseColor{};
    // The way this corner moves to make the outline.
    std::array<std::int8_t, 3> swell{};
    // The fill, 0 to 127, from which this corner shows; -127 for always.
    std::int8_t fill = -127;
    std::uint8_t part = 0;
    std::uint8_t paint = 0;
    std::uint8_t pulsePhase = 0;
    std::uint8_t pulseRate = 0;
};

// A rigid piece of a mesh that moves as one: a limb, a door, a mirror ball.
struct MeshPart {
    std::string name;
    // Parents come before their children; part 0 is the mesh itself.
    int parent = 0;
    Vector3 position;
    Quaternion rotation;

    // Motion that needs no clip: degrees a second, and degrees and units to either side at `rate` cycles a second.
    Vector3 spin, swing, bob;
    float rate = 1;
    float phase = 0;

    bool MovesByItself() const { return spin != Vector3() || swing != Vector3() || bob != Vector3(); }
    Matrix MotionAt(double time) const;
};

// How a mesh sits for its portrait.
struct PortraitFraming {
    // The point in the middle of the picture and the height it covers; a size of 0 shows the whole mesh.
    Vector3 center;
    float size = 0;
    // The way the camera looks, in degrees.
    Vector3 turn{12, 200, 0};
    // Turns on top of the rest pose, by the name of the part.
    std::vector<std::pair<std::string, Quaternion>> pose;
};

struct MeshData {
    std::vector<MeshVertex> vertices;
    // Triangles that hide what is behind them, and triangles that are blended over it in this order.
    std::vector<std::uint32_t> solid, blended;
    std::vector<MeshPart> parts{MeshPart{}};
    PortraitFraming portrait;
};

// The coloured triangles of a model, in rigid parts. It never changes, and reaches the GPU when it is first drawn.
// However many parts move, its solid and its blended triangles take one draw call each.
// A model may come with a coarse version of itself, with the same parts, for when it looks small.
class Mesh {
public:
    static constexpr int MaxParts = 32;
    // Pixels of the picture per unit of the mesh, at and below which it may be drawn as its coarse version.
    static const float CoarseScale;
    // At that scale, how many pixels the outline of the coarse version may stray from the mesh's.
    static const float CoarseError;

    // Builds the <Model> in a content file; see docs/rendering.md.
    static std::shared_ptr<Mesh> LoadAsset(const std::string& path);

    explicit Mesh(MeshData data);
    Mesh(const Mesh&) = delete;
    Mesh& operator=(const Mesh&) = delete;
    ~Mesh();

    // What posing reads of a part for every figure, packed apart from the rest of it.
    struct Link {
        std::uint8_t parent = 0;
        bool movesByItself = false;
    };

    const MeshData& Data() const { return _data; }
    const std::vector<MeshPart>& Parts() const { return _data.parts; }
    std::span<const Link> Links() const { return std::span(_links).first(_data.parts.size()); }
    int TriangleCount() const { return static_cast<int>(_data.solid.size() + _data.blended.size()) / 3; }
    bool HasFill() const { return _hasFill; }
    // In the rest pose.
    const Bounds& GetBounds() const { return _bounds; }
    // The length of the diagonal of its bounds.
    float Span() const { return glm::length(_bounds.Size()); }
    // How much a placement lengthens a mesh at most, along one of its axes.
    static float LargestScale(const Matrix& placement) {
        return std::max({glm::length(Vector3(placement[0])), glm::length(Vector3(placement[1])),
                         glm::length(Vector3(placement[2]))});
    }

    // Null when it has none. One that waits to be built is built now.
    const Mesh* Coarse() const;
    // Whether it has a coarse version, or may have one once that is built.
    bool MayHaveCoarse() const { return _coarse || _makeCoarse; }
    // Throws std::invalid_argument unless it has the same parts.
    void SetCoarse(std::shared_ptr<const Mesh> coarse);
    // For a coarse version that is built the first time it is asked for: most models are never seen small enough to
    // need one. `make` answers null when there is none worth having, and must give one with the same parts.
    void SetCoarseMaker(std::function<std::shared_ptr<const Mesh>()> make) { _makeCoarse = std::move(make); }

    // Fills `pose` with each part's matrix under `root`: at rest, but for the parts' own motion at that time.
    void RestPose(const Matrix& root, double time, std::span<Matrix> pose) const;
    // MeshPart::MotionAt of a part that moves by itself, worked out once for all copies drawn at the same time.
    const Matrix& MotionAt(std::size_t part, double time) const;

    // The vertex array of its vertices and indices, solid before blended, made the first time. To draw copies, pass
    // `enableCopies`, which adds what they read to the array the first time. Needs a GL context.
    unsigned VertexArray(void (*enableCopies)() = nullptr) const;

private:
    void Upload() const;

    MeshData _data;
    mutable std::shared_ptr<const Mesh> _coarse;
    mutable std::function<std::shared_ptr<const Mesh>()> _makeCoarse;
    Bounds _bounds;
    bool _hasFill = false;
    std::array<Link, MaxParts> _links;
    struct Motion {
        double time;
        Matrix matrix;
    };
    // By part, for a mesh with parts that move by themselves: the last time each was asked for.
    mutable std::vector<Motion> _motions;
    mutable unsigned _vertexArray = 0;
    mutable bool _copiesEnabled = false;
    mutable std::array<unsigned, 2> _buffers{};
};

// Room for a world matrix per part that is not cleared first, as whoever poses a mesh sets only the parts it has:
// clearing room for all of them cost a small figure as much as working out its pose.
class PoseRoom {
public:
    PoseRoom() {}  // NOLINT(modernize-use-equals-default): a defaulted one would clear it
    Matrix& operator[](std::size_t part) { return _parts[part]; }
    const Matrix& operator[](std::size_t part) const { return _parts[part]; }
    // The parts that are set.
    std::span<Matrix> First(std::size_t count) { return std::span(_parts).first(count); }

private:
    union {
        Matrix _parts[Mesh::MaxParts];
    };
};
