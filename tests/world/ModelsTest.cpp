#include "app/Game.h"
#include "engine/core/Content.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/mesh/Mesh.h"
#include "engine/scene/Template.h"
#include "support/SystemsFixture.h"

namespace {

class ModelsTest : public SystemsFixture {
protected:
    ModelsTest() : SystemsFixture(Game::RegisterTypes) {}

    static std::size_t TrianglesOf(const std::string& path) {
        std::size_t corners = 0;
        for (const auto& renderer : Template<SceneObject>(path)->GetComponentsInChildren<MeshRenderer>(true))
            corners += renderer->GetMesh()->Data().solid.size() + renderer->GetMesh()->Data().blended.size();
        return corners / 3;
    }

    // Loads every template in the folder, so a mistake in any of them fails the test.
    static std::size_t Heaviest(const std::string& folder, std::string_view name = {}) {
        std::size_t most = 0;
        for (const std::string& file : Content::List(folder, ".xml")) {
            if (file.find("/parts/") == file.npos && file.find(name, folder.size()) != file.npos)
                most = std::max(most, TrianglesOf(file.substr(0, file.rfind('.'))));
        }
        return most;
    }
};

// Five rows are on screen at once, and what is left of the 25,000 triangles goes to waiters, cash and the interface.
TEST_F(ModelsTest, EveryModelLoadsAndTheGrandestRowFitsTheBudget) {
    const std::size_t dancer = Heaviest("models/managers");
    for (const std::string biome : {"Basic", "Gentleman", "Western", "Japan"}) {
        const std::string folder = "models/" + biome;
        EXPECT_LE(Heaviest(folder), 2200u) << biome;
        const std::size_t row = Heaviest(folder, "Row") + Heaviest(folder, "Stage") + Heaviest(folder, "Table") +
                                5 * Heaviest(folder, "Guest") + dancer;
        EXPECT_LE(row, 4200u) << biome;
    }
}

}  // namespace
