/*
 * Plays the widget kit's sample scenes as a player would, by taps and drags, and judges them by
 * the text in sight, the faults found on the screen and the error log.
 */
#include <gmock/gmock.h>

#include "engine/core/Content.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Template.h"
#include "engine/ui/ScreenInspector.h"
#include "engine/ui/controls/Button.h"
#include "playtest/Playtest.h"
#include "playtest/Sight.h"

using testing::IsEmpty;

TEST(Kit, EveryWidgetStandsWithItsDefaults) {
    Playtest game({.scene = "KitSheet"});
    for (const std::string& file : Content::List("kit", ".xml")) {
        // A template is named without its extension, so the four characters of ".xml" are cut off.
        EXPECT_NO_THROW(Template<>(file.substr(0, file.size() - 4)).Instantiate(Scene::Find("Kit"))) << file;
    }
    game.Step(2);
    EXPECT_EQ(EngineLog::ErrorCount(), 0);
}

TEST(Kit, ASheetAnswersTapsAndScrollsOnWideAndNarrowPhones) {
    for (const auto [width, height] : {std::pair(540, 960), std::pair(450, 1000)}) {
        Playtest game({.width = width, .height = height, .scene = "KitSheet"});
        int upgrades = 0;
        Scene::Find("Upgrade")->GetComponent<Button>()->OnClick().Subscribe([&] { ++upgrades; }).Detach();
        game.Tap("Upgrade");
        EXPECT_EQ(upgrades, 1);
        EXPECT_THAT(InspectScreen().faults, IsEmpty());

        EXPECT_FALSE(Sight::ShowsText("Bonus 8"));
        const Vector2 handle = game.Locate("Scrollbar");
        // A point on the list itself, 100 left of the scrollbar.
        const Vector2 row = handle - Vector2(100, 0);
        game.Drag(row, row + Vector2(0, 300));
        game.Wait(2);
        EXPECT_TRUE(Sight::ShowsText("Bonus 8"));
        EXPECT_FALSE(Sight::ShowsText("Income"));

        // The list follows the finger, so dragging it up brings later rows; dragging the handle up
        // goes back to the first ones.
        game.Drag(handle, handle + Vector2(0, 200));
        EXPECT_TRUE(Sight::ShowsText("Income"));
    }
}

TEST(Kit, ADialogCoversTheScreenBehindIt) {
    Playtest game({.scene = "KitScreen"});
    game.Tap("Card0");
    game.Tap("Sort");
    EXPECT_TRUE(Sight::ShowsText("kept the Boogie Corner dancing"));
    EXPECT_FALSE(Sight::ShowsText("7 of 12 hired"));
    // A tap on something covered throws, which shows that the dialog blocks the card as well as
    // hiding it.
    EXPECT_THROW(game.Tap("Card0"), PlaytestFailure);
    EXPECT_THAT(InspectScreen().faults, IsEmpty());
}
