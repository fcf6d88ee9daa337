/*
 * Enters the event twice by cheat: the first time the welcome window must come, hide the club's
 * top bar and go at a tap, the second time it must stay away.
 */
#include "playtest/GameReport.h"
#include "support/game/RewardsFixture.h"
#include "tutorial/TutorialSettings.h"

namespace {

using EventWelcomeTest = RewardsFixture;

TEST_F(EventWelcomeTest, TheFirstEventIsWelcomedAndNoLaterOne) {
    TutorialSettings::Get().SetForceDisableTutorials(false);
    game->Run("cheat CurrentEventCompany");
    game->Run("until window TutorialWindow");
    game->Wait(1.5);
    EXPECT_TRUE(Company().IsEvent());
    EXPECT_FALSE(GameReport::IsWindowOpen("TopHudView"));
    game->Run("tap Backdrop");
    game->Wait(1.5);
    EXPECT_FALSE(GameReport::IsWindowOpen("TutorialWindow"));
    // The club is the player's again.
    EXPECT_TRUE(GameReport::IsWindowOpen("TopHudView"));

    game->Run("cheat CurrentEventCompany");
    game->Run("until ready");
    // Gives a second welcome time to appear before its absence is checked.
    game->Wait(2);
    EXPECT_FALSE(GameReport::IsWindowOpen("TutorialWindow"));
}

}  // namespace
