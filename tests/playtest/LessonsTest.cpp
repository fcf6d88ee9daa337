#include <gmock/gmock.h>

#include <map>
#include <nlohmann/json.hpp>

#include "economy/company/AssemblyCompany.h"
#include "economy/site/AssemblySite.h"
#include "economy/systems/AssemblySiteSystem.h"
#include "engine/core/Engine.h"
#include "framework/systems/Systems.h"
#include "playtest/Playtest.h"
#include "save/SaveSystem.h"

namespace {

// How many times what each carrier moves the stages earn, at its highest in each rank.
struct Outpacing {
    double bar = 0;
    double vault = 0;
};

// Follows the stages and the carriers of the club in play, every frame.
class OutpacingLog {
public:
    const std::map<int, Outpacing>& ByRank() const { return _byRank; }

private:
    void Look() {
        const Ref<AssemblySiteSystem> sites = Systems::Find<AssemblySiteSystem>();
        const Ref<AssemblyCompany> company = sites ? sites->CurrentAssemblyCompany() : nullptr;
        const Ref<AssemblySite> club = company ? sites->CurrentAssemblySite() : nullptr;
        if (!club || company->IsEvent()) return;
        const double income = club->GetTotalLinesIncomePerSecond().mainValue;
        Outpacing& rank = _byRank[company->PrestigeLevel()];
        rank.bar = std::max(rank.bar, income / club->GetTrainOutputPerSecond().mainValue);
        rank.vault = std::max(rank.vault, income / club->GetCraneOutputPerSecond().mainValue);
    }

    std::map<int, Outpacing> _byRank;
    Subscription _looking = Engine::OnFrame(FramePhase::Update, [this] { Look(); });
};

// A new player, from the first launch on: the bot follows every rank's lesson to its end, and the next one starts
// with the next rank. How far the stages outpace the waiters and the guards on the way (the badges come at twenty
// times) depends on what the bot buys, so it is recorded, not required.
TEST(Lessons, ANewPlayerIsLedThroughEveryLessonToTheSixthRank) {
    Playtest game({.now = 1799064000});
    game.Run("until ready");
    const OutpacingLog outpacing;
    const Playtest::Answer reached = game.Run("bot 6");
    ASSERT_GE(reached["rank"].get<int>(), 6) << reached.dump();

    const auto saved = [](PrefsKeysEnum key) { return Systems::Get<SaveSystem>()->GetInt(key); };
    for (const PrefsKeysEnum lesson : {PrefsKeysEnum::TutorialFirstPrestige, PrefsKeysEnum::TutorialSecondPrestige,
                                       PrefsKeysEnum::TutorialThirdPrestige, PrefsKeysEnum::TutorialFourthPrestige,
                                       PrefsKeysEnum::TutorialFifthPrestige})
        EXPECT_EQ(saved(lesson), 1) << "the lesson under key " << static_cast<int>(lesson) << " was not had to its end";

    for (const auto& [rank, most] : outpacing.ByRank()) {
        testing::Test::RecordProperty(fmt::format("rank{}_bar", rank), fmt::format("{:.2f}", most.bar));
        testing::Test::RecordProperty(fmt::format("rank{}_vault", rank), fmt::format("{:.2f}", most.vault));
    }
}

}  // namespace
