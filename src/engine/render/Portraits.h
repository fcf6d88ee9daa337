#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/render/Material.h"
#include "engine/render/mesh/MeshHandle.h"

class MeshDrawer;
class RenderTexture;

// Still pictures of models on a clear background, framed and posed by their <Portrait>, for the interface to show.
// A picture is drawn once, before the next frame that is drawn.
class Portraits {
public:
    static constexpr int Size = 256;

    struct Sitting {
        MeshHandle mesh;
        Material material;
        std::weak_ptr<RenderTexture> picture;

        // Begins the drawer's view and adds the mesh.
        void SetUp(MeshDrawer& drawer) const;
    };

    // The one picture of a model file. Throws DataError.
    static std::shared_ptr<RenderTexture> Of(const std::string& modelPath);
    // A new picture.
    static std::shared_ptr<RenderTexture> Of(const MeshHandle& mesh, const Material& material, int size = Size);

    // For the renderer.
    static bool AnyWaiting();
    static std::vector<Sitting> TakeWaiting();

private:
    std::map<std::string, std::shared_ptr<RenderTexture>> _byPath;
    std::vector<Sitting> _waiting;
};
