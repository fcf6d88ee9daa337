#include "engine/core/Log.h"
#include "framework/settings/GameSettings.h"
#include "framework/systems/Systems.h"
#include "playtest/Sight.h"
#include "rewards/objectives/Objective.h"
#include "rewards/objectives/ObjectiveSystem.h"
#include "support/game/LaunchFixture.h"
#include "ui/localization/Localize.h"
#include "windows/toast/OpenToastCommand.h"

namespace {

class LanguageChangeTest : public LaunchFixture {
protected:
    LanguageChangeTest() {
        LaunchToReady();
        // The word on the graphics' quality after a launch goes first.
        game->Wait(3);
    }
    ~LanguageChangeTest() override {
        UseLanguage("English");
        EXPECT_EQ(EngineLog::ErrorCount(), 0);
    }

    static void UseLanguage(std::string_view name) {
        const Ref<Localize> localize = GameSettings::GetSetting<Localize>();
        localize->UseLanguage(localize->GetLanguage(name));
    }
};

// News that is up, or waits its turn, when the player picks another language comes in that one: the completion of an
// objective too, though the objective is done with and its words were made before the change.
TEST_F(LanguageChangeTest, NewsUpOrWaitingComesInTheNewLanguage) {
    const ObjectivePtr objective = Systems::Get<ObjectiveSystem>()->CurrentPrestigeObjectives[0];
    const std::string english = objective->ShortDescriptionLabel();
    OpenToastCommand::ForCompleted(objective).Execute();
    OpenToastCommand::OfKey("store_restored").Execute();
    game->Wait(0.5);
    ASSERT_TRUE(Sight::ShowsText(english + " - Done!"));

    UseLanguage("Spanish");
    game->Wait(0.2);
    const std::string spanish = objective->ShortDescriptionLabel();
    EXPECT_NE(spanish, english);
    EXPECT_TRUE(Sight::ShowsText(spanish + " - ¡Hecho!"));
    EXPECT_FALSE(Sight::ShowsText(english));
    game->Wait(2.5);
    EXPECT_TRUE(Sight::ShowsText("Tus compras se han restaurado."));
}

}  // namespace
