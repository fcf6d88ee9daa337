#pragma once

#include <array>
#include <memory>
#include <span>
#include <vector>

#include "engine/core/Math.h"
#include "engine/render/Material.h"

class Mesh;
struct RenderStats;

// One directional light, and the ambient light from above, from the sides and from below.
struct Illumination {
    // The way the light travels.
    Vector3 direction{-0.35f, -0.8f, 0.49f};
    Color light{0.55f, 0.52f, 0.47f};
    Color sky{0.62f, 0.6f, 0.68f};
    Color equator{0.64f, 0.6f, 0.7f};
    Color ground{0.54f, 0.44f, 0.58f};
};

// One of many copies of a mesh. Its colour multiplies the mesh's.
struct MeshInstance {
    Matrix matrix{1};
    Color color;
};

// Draws the meshes of one view: the solid triangles from near to far, then the blended ones from far to near.
// All shading happens per vertex, as pixels are what the software renderer pays most for. Solid figures of one model
// and material, each in a pose of its own, share a draw call: a crowd, whose poses the GPU reads from a texture.
class MeshDrawer {
public:
    struct View {
        Matrix viewProjection{1};
        // The camera's rotation.
        Quaternion rotation;
        Illumination illumination;
        double time = 0;
        // The projection turns the picture over, as it does for a texture.
        bool upsideDown = false;
        // The height of the picture in pixels; 0 for one that draws every mesh in full.
        float pixelHeight = 0;
        // Whether figures cast their shadows, as the quality asks: read once a view, not once a figure.
        bool shadows = false;
    };

    MeshDrawer();
    ~MeshDrawer();

    void Begin(const View& view);
    const View& GetView() const { return _view; }
    // How many pixels a length upright to the view covers at that place; without a picture height, infinitely many.
    float PixelsAcross(Vector3 place, float length) const;
    // `pose` holds a world matrix for each part. The mesh and the material must live until End.
    void Add(const Mesh& mesh, const Material& material, std::span<const Matrix> pose);
    // The same for a pose that the caller writes in place: the top three rows of each part's world matrix, those of
    // the first part set from `root`. Empty for a mesh of one part, which needs no more. Write it before the next Add.
    std::span<Vector4> AddPose(const Mesh& mesh, const Material& material, const Matrix& root);
    void AddInstances(const Mesh& mesh, const Material& material, std::span<const MeshInstance> instances);
    // A soft dark spot on the ground. All of them share one draw call.
    void AddShadow(Vector3 position, float radius, float strength);
    // Draws into the current framebuffer. Needs a GL context.
    void End(RenderStats& stats);

private:
    class Program;
    enum class Layer { Solid, Outline, Blended };
    // What the passes after the last Add read of a mesh and its material is noted here as it is added, while both
    // are at hand: by then the drawing of a whole view has pushed them out of the caches.
    struct Item {
        const Mesh* mesh;
        const Material* material;
        std::size_t firstRow;
        std::size_t firstInstance = 0;
        int instances = 0;
        int parts = 1;
        float distance = 0;
        // For one that may join a crowd: equal for equal materials, so that most that differ compare only this.
        std::uint64_t look = 0;
        // Where in `_crowds`, if it is drawn with others; -1 if it is drawn alone.
        int crowd = -1;
        bool mirrored = false;
        bool translucent = false;
        // Of many parts, without a fill or an outline.
        bool crowdable = false;
    };
    // Figures that differ only in their poses, drawn as copies of the first, which read their parts' rows in turn from
    // `_crowdRows`.
    struct Crowd {
        const Mesh* mesh;
        const Material* material;
        std::uint64_t look;
        bool mirrored;
        int parts;
        int members = 0;
        std::size_t firstRow = 0;
        // Members whose rows are in place.
        int placed = 0;
        bool planned = false;
    };

    // One draw call, as planned.
    struct Call {
        // Null for a crowd, whose poses start at `firstInstance` rows into the texture.
        const Vector4* pose;
        const void* start;
        std::size_t firstInstance;
        int poseRows;
        int count;
        int instances;
        // Where its material's uniforms are in `_uniforms`; -1 when the program has them from a call before.
        int uniforms;
        unsigned vertexArray;
        std::uint8_t program;
        bool reversed;
        // A translucent solid, which hides what is drawn after it.
        bool writesDepth;
    };
    // What a program is sent for a material.
    struct MaterialUniforms {
        std::array<Color, 6> paints;
        Vector4 effects;
    };

    // Copies of a still, opaque mesh, wherever they come from: they share one draw call.
    struct Flock {
        const Mesh* mesh = nullptr;
        Material material;
        bool mirrored = false;
        std::vector<MeshInstance> copies;
    };

    // False if they need a draw call of their own.
    bool JoinFlock(const Mesh& mesh, const Material& material, std::span<const MeshInstance> copies);
    void QueueInstances(const Mesh& mesh, const Material& material, std::span<const MeshInstance> instances);
    Item& AddItem(const Mesh& mesh, const Material& material, std::span<const Matrix> pose);
    // Room for the rows of that many parts.
    Item& AddItem(const Mesh& mesh, const Material& material, std::size_t parts);
    void QueueShadows();
    // Gathers the solid figures that can share a draw call and lays out their poses for the texture.
    void GatherCrowds();
    static bool CanJoinCrowd(const Item& item);
    void UploadCrowdPoses();
    // All that the draw calls need is worked out before the first, so that each call reads one record, and not the
    // item, its mesh and its material again after the call before has pushed them out of the caches.
    void Plan(RenderStats& stats);
    void Plan(const Item& item, Layer layer, bool writesDepth, RenderStats& stats, const Crowd* crowd = nullptr);
    void Replay();
    Program& ProgramFor(int index);
    void PointAtInstances(std::size_t firstInstance) const;

    View _view;
    Vector3 _forward;
    std::vector<Item> _items;
    // The top three rows of each part's matrix.
    std::vector<Vector4> _rows;
    // How many of them this view uses.
    std::size_t _rowCount = 0;
    std::vector<MeshInstance> _instances;
    // The first `_flockCount` are in use; the others keep their memory.
    std::vector<Flock> _flocks;
    std::size_t _flockCount = 0;
    std::vector<MeshInstance> _shadows;
    std::unique_ptr<Mesh> _shadowMesh;
    Material _shadowMaterial;
    // By index: copies, fill, and a crowd on its own.
    std::array<std::unique_ptr<Program>, 5> _programs;
    // The solid calls, then from `_firstBlended` on those that blend.
    std::vector<Call> _calls;
    std::size_t _firstBlended = 0;
    std::vector<MaterialUniforms> _uniforms;
    unsigned _instanceBuffer = 0;
    std::vector<Crowd> _crowds;
    // The rows of all crowds' poses, member after member, as the texture holds them.
    std::vector<Vector4> _crowdRows;
    unsigned _poseTexture = 0;
    int _poseTextureHeight = 0;
};
