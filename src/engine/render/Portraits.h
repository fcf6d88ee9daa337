#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/render/Material.h"
#include "engine/render/mesh/MeshHandle.h"

class MeshDrawer;
class RenderTexture;

// A picture and where it lies in its texture, whose top row is at v = 0.
struct PortraitPicture {
    std::shared_ptr<RenderTexture> texture;
    Rect uv{0, 0, 1, 1};
};

// Still pictures of models on a clear background, framed and posed by their <Portrait>, for the interface to show.
// A picture is drawn once, before the next frame that is drawn.
class Portraits {
public:
    static constexpr int Size = 256;
    // Model files' portraits share textures of this many a side, so that a row of managers takes one draw call.
    static constexpr int PerSide = 4;

    struct Sitting {
        MeshHandle mesh;
        Material material;
        std::weak_ptr<RenderTexture> picture;
        // The square of the texture that the portrait fills, in pixels from its top left.
        int x = 0, y = 0, size = Size;

        // Begins the drawer's view and adds the mesh.
        void SetUp(MeshDrawer& drawer) const;
    };

    // The one picture of a model file. Throws DataError.
    static PortraitPicture Of(const std::string& modelPath);
    // A new picture.
    static std::shared_ptr<RenderTexture> Of(const MeshHandle& mesh, const Material& material, int size = Size);

    // For the renderer.
    static bool AnyWaiting();
    static std::vector<Sitting> TakeWaiting();

private:
    static void Queue(Sitting sitting);

    std::map<std::string, PortraitPicture> _byPath;
    // Where the next model file's portrait goes.
    std::shared_ptr<RenderTexture> _page;
    int _cellsUsed = 0;
    std::vector<Sitting> _waiting;
};
