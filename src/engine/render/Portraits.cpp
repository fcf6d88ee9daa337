/*
 * Hands out textures for pictures of meshes at once and queues the drawing for later. Both forms
 * of Of add a Sitting to the waiting list; the renderer empties it with TakeWaiting and lets each
 * sitting's SetUp fill a drawer. Portraits asked for by path are remembered and share pages
 * divided into cells, while those with a material get a texture of their own.
 */
#include "engine/render/Portraits.h"

#include "engine/core/Engine.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/mesh/Mesh.h"
#include "engine/render/mesh/MeshDrawer.h"

namespace {

// In the camera's space: from the upper left, behind the photographer.
constexpr Vector3 KeyLight{0.42f, -0.5f, 0.76f};
constexpr Color KeyColor{0.42f, 0.42f, 0.38f};
constexpr Color FillColor{0.72f, 0.66f, 0.74f};
constexpr float Headroom = 1.08f;

// Relies on a parent standing before its children in Parts(), since its matrix is used as soon as
// the child is reached. If the pose names a part twice, the last entry counts; turns do not add
// up.
std::array<Matrix, Mesh::MaxParts> Posed(const Mesh& mesh) {
    std::array<Matrix, Mesh::MaxParts> pose;
    for (std::size_t i = 1; i < mesh.Parts().size(); ++i) {
        const MeshPart& part = mesh.Parts()[i];
        Quaternion rotation = part.rotation;
        for (const auto& [name, turn] : mesh.Data().portrait.pose) {
            if (name == part.name) rotation = part.rotation * turn;
        }
        pose[i] = pose[part.parent] * Math::Compose(part.position, rotation, Vector3(1));
    }
    return pose;
}

}  // namespace

void Portraits::Sitting::SetUp(MeshDrawer& drawer) const {
    const PortraitFraming& framing = mesh->Data().portrait;
    const Quaternion rotation = Math::Euler(framing.turn);
    // The inverse of the camera's rotation, which brings the mesh into the camera's space so that
    // its bounds can be measured as the camera sees them.
    const Matrix turn = glm::mat4_cast(glm::conjugate(rotation));
    const Bounds seen = mesh->GetBounds().Transformed(turn);
    const bool framed = framing.size > 0;
    // Without framing, the larger half extent decides: 1 by 2 gives 2 * 1.08 = 2.16, so the whole
    // mesh fits the square with a margin.
    const float half = framed ? framing.size / 2 : std::max(seen.extents.x, seen.extents.y) * Headroom;
    const float depth = 2 * glm::length(seen.Size());
    const Matrix view = glm::translate(turn, framed ? -framing.center : -mesh->GetBounds().center);

    // Bottom and top are swapped in the projection, which turns the picture over; `upsideDown` has
    // to go with it. The light is turned with the camera, so it falls from the same side in every
    // portrait.
    drawer.Begin({.viewProjection = glm::ortho(-half, half, half, -half, -depth, depth) * view,
                  .rotation = rotation,
                  .illumination =
                      {.direction = rotation * KeyLight, .light = KeyColor, .equator = FillColor, .ground = FillColor},
                  .upsideDown = true});
    drawer.Add(*mesh, material, Posed(*mesh));
}

PortraitPicture Portraits::Of(const std::string& modelPath) {
    auto& portraits = Engine::Get<Portraits>();
    if (const auto known = portraits._byPath.find(modelPath); known != portraits._byPath.end()) return known->second;

    const MeshHandle mesh(modelPath);
    // Checked before a cell is taken, so a failed request uses up no space.
    if (!mesh.Get()) throw DataError("A portrait needs a mesh");
    if (!portraits._page || portraits._cellsUsed == PerSide * PerSide) {
        portraits._page = std::make_shared<RenderTexture>(Size * PerSide, Size * PerSide, RenderTexture::Depth::Without,
                                                          TextureFilter::Mipmapped);
        portraits._cellsUsed = 0;
    }
    // Cells fill row by row: with 4 to a side, cell 6 is column 2 of row 1.
    const int column = portraits._cellsUsed % PerSide, row = portraits._cellsUsed / PerSide;
    ++portraits._cellsUsed;
    Queue({mesh, {}, portraits._page, column * Size, row * Size});
    constexpr float Share = 1.0f / PerSide;
    return portraits._byPath[modelPath] = {portraits._page, {column * Share, row * Share, Share, Share}};
}

// Not remembered: each call makes and queues a new picture.
std::shared_ptr<RenderTexture> Portraits::Of(const MeshHandle& mesh, const Material& material, int size) {
    if (!mesh.Get()) throw DataError("A portrait needs a mesh");
    auto picture = std::make_shared<RenderTexture>(size, size, RenderTexture::Depth::Without, TextureFilter::Mipmapped);
    Queue({mesh, material, picture, 0, 0, size});
    return picture;
}

void Portraits::Queue(Sitting sitting) {
    std::vector<Sitting>& waiting = Engine::Get<Portraits>()._waiting;
    // A sitting does not keep its texture alive, so those whose picture nobody holds any more are
    // dropped undrawn.
    std::erase_if(waiting, [](const Sitting& each) { return each.picture.expired(); });
    waiting.push_back(std::move(sitting));
}

bool Portraits::AnyWaiting() { return !Engine::Get<Portraits>()._waiting.empty(); }

std::vector<Portraits::Sitting> Portraits::TakeWaiting() {
    // Leaves an empty list behind, so each sitting is handed out once.
    return std::exchange(Engine::Get<Portraits>()._waiting, {});
}
