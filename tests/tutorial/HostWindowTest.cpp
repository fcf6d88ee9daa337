#include "engine/ui/ScreenInspector.h"
#include "playtest/GameReport.h"
#include "support/game/RewardsFixture.h"
#include "tutorial/guidance/TutorialWindows.h"
#include "tutorial/overlay/TutorialWindow.h"
#include "ui/window/WindowCommands.h"

namespace {

using HostWindowTest = RewardsFixture;

// The host's window goes on at a tap anywhere: on her name and her words as well as beside them.
TEST_F(HostWindowTest, ATapAnywhereOnTheHostsWindowGoesOn) {
    for (const char* spot : {"Vivi", "Welcome to Lurvan Nights", ""}) {
        SCOPED_TRACE(spot);
        int tapped = 0;
        TutorialWindowData data;
        data.TextLocKey = "tutorial_1_1";
        data.TapToCloseCallback = [&tapped] { ++tapped; };
        OpenWindowCommand<ITutorialWindow, TutorialWindowData>(std::move(data)).Execute();
        game->Wait(1.5);
        ASSERT_TRUE(GameReport::IsWindowOpen("TutorialWindow"));

        Vector2 point(40, 480);
        if (*spot) {
            const ScreenReport screen = InspectScreen();
            const auto label = std::ranges::find_if(
                screen.texts, [&](const ScreenReport::Label& label) { return label.text.starts_with(spot); });
            ASSERT_NE(label, screen.texts.end());
            point = label->rect.Center();
        }
        game->Tap(point);
        game->Wait(0.5);
        EXPECT_EQ(tapped, 1);
        if (const auto window = TutorialWindows::Find<ITutorialWindow>())
            CloseWindowCommand(dynamic_cast<UIWindow&>(*window).Node()).Execute();
        game->Wait(1);
    }
}

}  // namespace
