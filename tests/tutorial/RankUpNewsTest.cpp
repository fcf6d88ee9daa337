/*
 * Opens the popup once for each way of closing it, a tap on the backdrop and the Escape key, and
 * checks that either one runs the tap callback exactly once.
 */
#include "playtest/GameReport.h"
#include "support/game/RewardsFixture.h"
#include "tutorial/overlay/TutorialNewLurvanPopup.h"
#include "ui/window/WindowCommands.h"

namespace {

using RankUpNewsTest = RewardsFixture;

TEST_F(RankUpNewsTest, ATapOrTheBackKeyClosesTheNewsOfTheNextRank) {
    for (const char* answer : {"tap Backdrop", "key Escape"}) {
        SCOPED_TRACE(answer);
        int tapped = 0;
        NewLurvanPopupData data;
        data.TapToCloseCallback = [&tapped] { ++tapped; };
        OpenWindowCommand<TutorialNewLurvanPopup, NewLurvanPopupData>(std::move(data)).Execute();
        game->Wait(1.5);
        ASSERT_TRUE(GameReport::IsWindowOpen("TutorialNewLurvanPopup"));
        // The quotes are part of the search, so a 12 or a 20 in the dump does not count as 2.
        EXPECT_TRUE(game->Run("see").dump().find("\"2\"") != std::string::npos);
        game->Run(answer);
        game->Wait(1.5);
        EXPECT_FALSE(GameReport::IsWindowOpen("TutorialNewLurvanPopup"));
        EXPECT_EQ(tapped, 1);
    }
}

}  // namespace
