/*
 * Opens the host's tutorial window and her message bubble directly, without a scenario, and checks
 * them by what is on the screen. The first test taps her window in three places and counts the
 * callbacks; the second switches the language under words already showing and back again. Each
 * round closes what it opened and waits, so that the next one starts on a clear screen.
 */
#include <functional>

#include "engine/ui/ScreenInspector.h"
#include "framework/settings/GameSettings.h"
#include "playtest/GameReport.h"
#include "playtest/Sight.h"
#include "support/game/RewardsFixture.h"
#include "tutorial/guidance/TutorialWindows.h"
#include "tutorial/overlay/TutorialWindow.h"
#include "tutorial/scenario/TutorialMessageDisposableWrapper.h"
#include "ui/localization/Localize.h"
#include "ui/window/WindowCommands.h"

namespace {

using HostWindowTest = RewardsFixture;

// The host's window goes on at a tap anywhere: on her name and her words as well as beside them.
TEST_F(HostWindowTest, ATapAnywhereOnTheHostsWindowGoesOn) {
    for (const char* spot : {"Vivi", "Welcome to Lurvan Nights", ""}) {
        SCOPED_TRACE(spot);
        // The callback holds a reference to this counter, so the window has to be closed before
        // the round ends.
        int tapped = 0;
        TutorialWindowData data;
        data.TextLocKey = "tutorial_1_1";
        data.TapToCloseCallback = [&tapped] { ++tapped; };
        OpenWindowCommand<ITutorialWindow, TutorialWindowData>(std::move(data)).Execute();
        game->Wait(1.5);
        ASSERT_TRUE(GameReport::IsWindowOpen("TutorialWindow"));

        // Beside her name and words, at the left edge halfway down; used as it is when the spot is
        // empty.
        Vector2 point(40, 480);
        if (*spot) {
            const ScreenReport screen = InspectScreen();
            // Matches the start of a label, so the spot need only give the opening words of a
            // longer text.
            const auto label = std::ranges::find_if(
                screen.texts, [&](const ScreenReport::Label& label) { return label.text.starts_with(spot); });
            ASSERT_NE(label, screen.texts.end());
            point = label->rect.Center();
        }
        game->Tap(point);
        game->Wait(0.5);
        EXPECT_EQ(tapped, 1);
        // The tap only calls back; the window stays open until it is closed here.
        if (const auto window = TutorialWindows::Find<ITutorialWindow>())
            CloseWindowCommand(dynamic_cast<UIWindow&>(*window).Node()).Execute();
        game->Wait(1);
    }
}

// Whatever the host is saying when the player picks another language, she goes on saying in that one: a text of the
// tables, one made up with numbers, and the words of her window alike, and back again.
TEST_F(HostWindowTest, TheHostsWordsFollowAChangeOfLanguage) {
    const Ref<Localize> localize = GameSettings::GetSetting<Localize>();
    const ILanguage* spanish = localize->GetLanguage("Spanish");
    ASSERT_TRUE(spanish);
    // The word on the graphics' quality after a launch goes first: nothing of a lesson shows under a toast.
    game->Wait(3);
    TutorialMessageDisposableWrapper message;
    // Handed over as a function, not as finished text, so that the words can be made again in the
    // new language with the same numbers.
    const auto progress = [] { return Localize::Text("tutorial_earn_progress", {{"EARNED", "5"}, {"TARGET", "10"}}); };
    struct Case {
        const char* what;
        std::function<void()> open, close;
        const char *english, *inSpanish;
    };
    const auto closeWindow = [] {
        if (const auto window = TutorialWindows::Find<ITutorialWindow>())
            CloseWindowCommand(dynamic_cast<UIWindow&>(*window).Node()).Execute();
    };
    const Case cases[] = {
        {"a key in the bubble",
         [&] { message.ShowInfoMessage("tut_research", TutorialMessagePlacementEnum::Default).Forget(); },
         [&] { message.CloseInfoMessage(); }, "Promotions cost", "Los ascensos cuestan"},
        {"made-up words in the bubble",
         [&] { message.ShowInfoMessage(progress, TutorialMessagePlacementEnum::Default).Forget(); },
         [&] { message.CloseInfoMessage(); }, "Earn 5/10", "Gana 5/10"},
        {"words changed while it is up",
         [&] {
             // Starts from a key and swaps in the function once the bubble is up, so the change of
             // language must follow the later words and not the key.
             message.ShowInfoMessage("tut_research", TutorialMessagePlacementEnum::Default).Forget();
             game->Wait(1);
             message.SetText(progress);
         },
         [&] { message.CloseInfoMessage(); }, "Earn 5/10", "Gana 5/10"},
        {"the host's window",
         [] {
             TutorialWindowData data;
             data.TextLocKey = "tutorial_1_1";
             // Does nothing: no tap comes in this case, and closeWindow takes the window away.
             data.TapToCloseCallback = [] {};
             OpenWindowCommand<ITutorialWindow, TutorialWindowData>(std::move(data)).Execute();
         },
         closeWindow, "Welcome to Lurvan Nights", "Bienvenido a Lurvan Nights"},
    };
    for (const Case& shown : cases) {
        SCOPED_TRACE(shown.what);
        shown.open();
        game->Wait(1.5);
        EXPECT_TRUE(Sight::ShowsText(shown.english));
        localize->UseLanguage(spanish);
        game->Wait(0.5);
        EXPECT_TRUE(Sight::ShowsText(shown.inSpanish));
        // The English must be gone as well, or both languages could be showing at once.
        EXPECT_FALSE(Sight::ShowsText(shown.english));
        // Going back tests the other direction and also leaves English on for the next case, which
        // first looks for its English words.
        localize->UseLanguage(Localize::DefaultLanguage());
        game->Wait(0.5);
        EXPECT_TRUE(Sight::ShowsText(shown.english));
        shown.close();
        game->Wait(1);
    }
}

}  // namespace
