/*
 * Starts the game with deep links and checks whether the current assembly company becomes the
 * event's. A link comes in as a launch argument, from a later launch handed to the running game,
 * or through the developers' debug URL. Tests that expect the event call ReachEventRank first; it
 * plays one run up to the needed rank and quits, and the next launch carries on from there.
 */
#include <gmock/gmock.h>

#include "economy/company/AssemblyCompany.h"
#include "economy/systems/AssemblySiteSystem.h"
#include "events/company/TimedEventCompanySettings.h"
#include "flow/DeepLinksSystem.h"
#include "flow/GameFlowSystem.h"
#include "framework/settings/GameSettings.h"
#include "framework/systems/Systems.h"
#include "platform/AppLinks.h"
#include "support/game/LaunchFixture.h"
#include "tools/cheats/Cheats.h"

namespace {

constexpr const char* EventLink = "lurvan://open?deep_link_value=event";

// On a Thursday, while an event runs.
class DeepLinkLaunchTest : public LaunchFixture {
protected:
    DeepLinkLaunchTest() { options.now = DateTime(2027, 1, 7, 12).ToUnixSeconds(); }

    static std::string Company() { return Systems::Get<AssemblySiteSystem>()->CurrentAssemblyCompany()->Name(); }
    static bool InEvent() { return Systems::Get<AssemblySiteSystem>()->CurrentAssemblyCompany()->IsEvent(); }
    void AwaitEvent() {
        game->Until("the event's club", [] {
            // READY is tested first, so the company is not asked for while the game is still
            // loading.
            return Systems::Get<GameFlowSystem>()->CurrentGameState() == GameStateEnum::READY && InEvent();
        });
    }
    // Puts the player at the rank where events open, and ends the run.
    void ReachEventRank() {
        LaunchToReady();
        // The rank is read from the settings, so the tests follow a change of the requirement.
        ReloadAtRank(GameSettings::GetSetting<TimedEventCompanySettings>()->RequiredRank());
        game->Quit();
    }
};

TEST_F(DeepLinkLaunchTest, ALaunchLinkOpensTheEventOnceTheGameplayHasLoaded) {
    ReachEventRank();
    // Set after the preparing run, so that only the second launch carries the link.
    options.arguments = {EventLink};
    Launch();
    game->Run("until ready");
    AwaitEvent();
}

TEST_F(DeepLinkLaunchTest, ALinkOfALaterLaunchReachesTheRunningGameAndOthersDoNothing) {
    ReachEventRank();
    LaunchToReady();
    // A wrong capital, a missing parameter and a wrong key: each is handed over successfully but
    // has no effect, while the https link below is refused outright.
    for (const char* other : {"lurvan://open?deep_link_value=Event", "lurvan://open", "lurvan://open?x=event"}) {
        ASSERT_TRUE(AppLinks::HandToRunningGame(options.profile, other));
        game->Wait(2);
        EXPECT_FALSE(InEvent()) << other;
    }
    EXPECT_FALSE(AppLinks::HandToRunningGame(options.profile, "https://example.com/?deep_link_value=event"));
    ASSERT_TRUE(AppLinks::HandToRunningGame(options.profile, EventLink));
    AwaitEvent();
}

TEST_F(DeepLinkLaunchTest, TheDevelopersTestLinkActsAsALinkThatBroughtTheGameBack) {
    ReachEventRank();
    LaunchToReady();
    DeepLinksSystem& links = DeepLinksSystem::CurrentInstance();
    links.SetDebugUrl("lurvan://open?deep_link_value=Event");
    links.DebugBackFromBackground();
    game->Wait(2);
    EXPECT_FALSE(InEvent());
    // Setting the URL does nothing by itself here; the return from the background makes the game
    // act on it.
    links.SetDebugUrl(EventLink);
    links.DebugBackFromBackground();
    AwaitEvent();
}

TEST_F(DeepLinkLaunchTest, BelowTheEventRankTheLinkIsDropped) {
    // ReachEventRank is left out on purpose, so the player still has the starting rank.
    options.arguments = {EventLink};
    LaunchToReady();
    game->Wait(3);
    EXPECT_FALSE(InEvent());
    EXPECT_FALSE(DeepLinksSystem::CurrentInstance().OpenEventCompany());
}

}  // namespace
