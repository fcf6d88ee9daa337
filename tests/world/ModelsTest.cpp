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
        const Ref<SceneObject> model = Template<SceneObject>(path).Instantiate();
        for (const auto& renderer : model->GetComponentsInChildren<MeshRenderer>(true))
            corners += renderer->GetMesh()->Data().solid.size() + renderer->GetMesh()->Data().blended.size();
        return corners / 3;
    }

    // Loads every template in the folder, so a mistake in any of them fails the test.
    static std::size_t Heaviest(const std::string& folder, std::string_view name = {}) {
        std::size_t most = 0;
        for (const std::string& file : Content::List(folder, ".xml")) {
            if (file.find("/fittings/") == file.npos && file.find(name, folder.size()) != file.npos)
                most = std::max(most, TrianglesOf(file.substr(0, file.rfind('.'))));
        }
        EXPECT_GT(most, 0u) << folder << ' ' << name;
        return most;
    }
};

// Up to seven rows are on screen at once, few of them at their heaviest; see the budget in docs/biomes.md.
TEST_F(ModelsTest, EveryModelLoadsAndTheGrandestRowFitsTheBudget) {
    const std::size_t dancer = Heaviest("models/managers");
    for (const std::string biome : {"Basic", "Gentleman", "Western", "Japan", "CyberPunk"}) {
        const std::string folder = "models/" + biome;
        EXPECT_LE(Heaviest(folder), 2200u) << biome;
        const std::size_t row = Heaviest(folder, "Row") + Heaviest(folder, "Stage") + Heaviest(folder, "Table") +
                                3 * Heaviest(folder, "Guest") + dancer;
        EXPECT_LE(row, 3200u) << biome;
    }
}

}  // namespace
