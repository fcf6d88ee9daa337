#include "economy/elements/AssemblyElementId.h"
#include "rewards/objectives/Objective.h"
#include "support/game/RewardsFixture.h"
#include "windows/objectives/LurvanAvatar.h"

namespace {

struct About final : IObjectiveWithAssemblyData {
    About(AssemblyElementId id, std::string type) : id(std::move(id)), type(std::move(type)) {}
    AssemblyElementId TargetId() const override { return id; }
    std::string ProductionTypeString() const override { return type; }
    AssemblyElementId id;
    std::string type;
};

// The face of an objective comes from the club's own pictures of its stages, bar and vault; an objective about
// neither one element nor one kind of stage keeps its task icon.
TEST_F(RewardsFixture, AnObjectiveShowsTheFaceOfWhatItIsAbout) {
    const std::string company = Company().Name();
    const struct {
        About objective;
        std::optional<std::string> face;
    } cases[] = {
        {{AssemblyElementId::EmptyId(), ""}, std::nullopt},
        {{AssemblyElementId::OfCompany(company), ""}, std::nullopt},
        {{AssemblyElementId::OfCrane(company, 0), ""}, "model:models/cast/f0_vault_capacity"},
        {{AssemblyElementId::OfCrane(company, 1), ""}, "model:models/cast/f1_vault_capacity"},
        {{AssemblyElementId::OfTrain(company, 0), ""}, "model:models/cast/f0_bar_capacity"},
        {{AssemblyElementId::OfLine(company, 0, 1), ""}, "model:models/cast/f0_line1"},
        {{AssemblyElementId::EmptyId(), "Category0Id2"}, "model:models/cast/f0_line2"},
        // The target wins over the kind of stage.
        {{AssemblyElementId::OfLine(company, 0, 0), "Category0Id2"}, "model:models/cast/f0_line0"},
    };
    for (const auto& [objective, face] : cases) {
        const std::optional<Sprite> found = LurvanAvatar::GetManager(objective);
        ASSERT_EQ(found.has_value(), face.has_value()) << objective.id.ToString() << " " << objective.type;
        if (face) EXPECT_EQ(found->Name(), *face) << objective.id.ToString() << " " << objective.type;
    }
}

}  // namespace
