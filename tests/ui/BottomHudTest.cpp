#include "backend/time/TimeSystem.h"
#include "economy/boosters/Booster.h"
#include "economy/company/AssemblyCompany.h"
#include "economy/line/AssemblyLine.h"
#include "economy/site/AssemblySite.h"
#include "economy/systems/AssemblySiteSystem.h"
#include "engine/app/Screen.h"
#include "engine/core/Log.h"
#include "engine/render/Camera.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScreenInspector.h"
#include "events/company/TimedEventCompanySystem.h"
#include "framework/events/EventsManager.h"
#include "framework/systems/Systems.h"
#include "playtest/GameReport.h"
#include "playtest/Sight.h"
#include "save/SaveSystem.h"
#include "support/game/LaunchFixture.h"
#include "tutorial/guidance/TutorialWindows.h"
#include "tutorial/overlay/IdleLurvanTutorialMessagePosition.h"
#include "tutorial/overlay/TutorialMessage.h"
#include "tutorial/scenario/TutorialMessageDisposableWrapper.h"
#include "ui/hud/LockedHint.h"
#include "ui/hud/bottom/BoosterButtonTooltip.h"
#include "ui/hud/bottom/BottomHud.h"
#include "ui/localization/Localize.h"
#include "ui/registered/RegisteredElementsSystem.h"
#include "ui/screen/SafeAreaPortrait.h"
#include "ui/screen/ScreenAreaSystem.h"
#include "ui/window/CanvasUISystem.h"
#include "ui/window/HudVisibility.h"
#include "ui/window/WindowCommands.h"
#include "windows/save/SaveConflictWindow.h"
#include "windows/toast/MessageToastWindow.h"
#include "windows/toast/OpenToastCommand.h"
#include "world/input/CameraSystem.h"
#include "world/input/GameplayCamera.h"
#include "world/vault/VaultView.h"

namespace {

class BottomHudTest : public LaunchFixture {
protected:
    BottomHudTest() {
        LaunchToReady();
        game->Wait(1);
    }
    ~BottomHudTest() override { EXPECT_EQ(EngineLog::ErrorCount(), 0); }

    static BottomHud& Hud() { return *Systems::Get<CanvasUISystem>()->GetWindowInstance<BottomHud>(); }
    // From rank 5 on, a launch greets the player with an offer over the club.
    void RelaunchPastTheGreeting() {
        game->Quit();
        LaunchToReady();
        game->Wait(1);
        game->Run("cheat CloseAllDialogs false");
        game->Wait(1);
    }
    static AssemblyCompany& Company() { return *Systems::Get<AssemblySiteSystem>()->CurrentAssemblyCompany(); }
    // Shows or hides the boost as a lesson does: the rank-up's hides it.
    void SetBoost(RegisteredElementState state) {
        Systems::Get<RegisteredElementsSystem>()->AddToWhitelistAllInstances(
            RegisteredElementType::BottomHudBoostAdButton, state);
        game->Wait(0.2);
    }
    // Brings the boost's reminder up after two seconds, and waits until it has shown.
    BoosterButtonTooltip& ShowReminder() {
        BoosterButtonTooltip& reminder = *Hud().BoosterTooltip();
        reminder.SetEnabled(false);
        reminder.SetBoosterPopupReminder(2);
        reminder.SetEnabled(true);
        game->Wait(3.5);
        return reminder;
    }
    static bool CanTap(std::string_view part) {
        return std::ranges::any_of(Sight::Tappable(), [&](const Sight::Target& target) {
            return target.path.find(part) != std::string::npos;
        });
    }
};

TEST_F(BottomHudTest, ANewClubIsGreetedUntilItsFirstVisit) {
    EXPECT_FALSE(CanTap("SiteTab1"));
    Company().SetPrestigeLevelIndex(4);
    RelaunchPastTheGreeting();
    EXPECT_TRUE(Sight::ShowsText("NEW!"));
    EXPECT_FALSE(CanTap("SiteTab2"));
    // The greeting stands out above the bar, where a stage's sign may stand: the signs keep clear of it.
    const Rect greeting = RectTransform::Of(*Scene::Find("SiteTab1")->FindDescendant("Greeting")).ScreenRect();
    EXPECT_THAT(Systems::Get<ScreenAreaSystem>()->Covers(), testing::Contains(greeting));

    game->Tap("SiteTab1/Tab");
    game->Wait(2);
    EXPECT_EQ(Systems::Get<AssemblySiteSystem>()->CurrentAssemblySiteIndex(), 1);
    EXPECT_FALSE(Sight::ShowsText("NEW!"));

    game->Tap("SiteTab0/Tab");
    RelaunchPastTheGreeting();
    EXPECT_TRUE(CanTap("SiteTab1"));
    EXPECT_FALSE(Sight::ShowsText("NEW!"));
}

// A locked club's tab answers a tap with what opens it, but a window over the tab keeps the tap for itself.
TEST_F(BottomHudTest, ALockedClubSaysWhatOpensItUnlessAWindowCoversIt) {
    constexpr std::string_view Hint = "Rank up to open this club";
    const Vector2 locked = RectTransform::Of(*Scene::Find("SiteTab1")->FindDescendant("Tab")).ScreenRect().Center();
    // Tapped while other news shows, the hint comes once that has had its moment.
    game->Run("cheat Toast");
    game->Until("the news", [] { return Sight::ShowsText("test message"); }, 5);
    game->Tap(locked);
    game->Wait(0.3);
    EXPECT_TRUE(Sight::ShowsText("test message")) << "the news keeps its moment";
    EXPECT_FALSE(Sight::ShowsText(Hint));
    game->Until("the hint", [&] { return Sight::ShowsText(Hint); }, 5);
    EXPECT_FALSE(Sight::ShowsText("test message")) << "one after the other, never over each other";
    game->Wait(LockedHint::QuietSeconds + 3);
    ASSERT_FALSE(Sight::ShowsText(Hint));

    game->Tap(locked);
    game->Wait(0.5);
    EXPECT_TRUE(Sight::ShowsText(Hint));
    game->Wait(LockedHint::QuietSeconds + 3);
    ASSERT_FALSE(Sight::ShowsText(Hint));

    game->Tap("Boost");
    game->Wait(1.5);
    game->Tap(locked);
    game->Wait(1);
    EXPECT_FALSE(Sight::ShowsText(Hint));
}

TEST_F(BottomHudTest, ADialogHidesThePartsItNames) {
    const auto shownAfter = [&](auto event) {
        EventsManager::SendEvent(event);
        game->Wait(0.5);
        return std::pair(CanTap("SiteTab0"), CanTap("Managers"));
    };
    using enum HUDVisibilityFlag;
    EXPECT_EQ(shownAfter(HideHudPartGameEvent{TopFullHidden}), std::pair(true, true));
    EXPECT_EQ(shownAfter(HideHudPartGameEvent{BottomExtraHidden}), std::pair(false, true));
    EXPECT_EQ(shownAfter(HideHudPartGameEvent{BottomFullHidden}), std::pair(false, false));
    EXPECT_EQ(shownAfter(HideHudPartGameEvent{BottomExtraHidden}), std::pair(false, false));
    EXPECT_EQ(shownAfter(ShowHudPartGameEvent{}), std::pair(true, true));
}

TEST_F(BottomHudTest, TheEventTimerReturnsAndFollowsTheEvent) {
    Hud().SetTimedEventData({});
    const DateTime start = Systems::Get<TimeSystem>()->GetCurrentTime() + TimeSpan::FromSeconds(10);
    Hud().SetTimedEventData(TimedEventDisplay{start, start + TimeSpan::FromHours(54.5)});
    game->Step();
    EXPECT_TRUE(Sight::ShowsText("0m 10s"));
    game->Wait(11);
    EXPECT_TRUE(Sight::ShowsText("2d 6h"));

    Hud().SetTimedEventData(TimedEventDisplay{start, start});
    Hud().SetTimedEventRewardAvailable(true);
    game->Step();
    EXPECT_TRUE(Sight::ShowsText("CLAIM"));
}

// A claim of an event's prizes is followed a second later, once the claimed run has been forgotten.
TEST_F(BottomHudTest, TheEventButtonLooksAgainASecondAfterAClaim) {
    const DateTime start = Systems::Get<TimeSystem>()->GetCurrentTime() + TimeSpan::FromSeconds(10);
    Hud().SetTimedEventData(TimedEventDisplay{start, start + TimeSpan::FromHours(1)});
    game->Step();
    ASSERT_TRUE(Sight::ShowsText("0m 10s"));

    EventsManager::SendEvent(TimedEventCompanySystem::RewardClaimedGameEvent{});
    game->Wait(0.5);
    EXPECT_TRUE(Sight::ShowsText("0m 9s")) << "not yet";
    game->Wait(1);
    EXPECT_FALSE(Sight::ShowsText("0m 8s")) << "the button shows what the events hold now";
}

TEST_F(BottomHudTest, TheBoosterButtonFollowsTheBoosterUntilItRunsOut) {
    Company().RenewBooster();
    Company().GetBooster().RemainingSeconds.SetValue(25.5f * 3600);
    game->Step(2);
    EXPECT_TRUE(Sight::ShowsText("25h 29m"));

    Company().GetBooster().RemainingSeconds.SetValue(1);
    game->Wait(2);
    EXPECT_FALSE(Sight::ShowsText("0h 0m"));
    EXPECT_TRUE(Sight::ShowsText("Boost"));
}

TEST_F(BottomHudTest, TheReminderWaitsItsWholeIntervalAndForTheTutorial) {
    BoosterButtonTooltip& reminder = *Hud().BoosterTooltip();
    // Started anew some time after the launch, none of which may count.
    game->Wait(5);
    reminder.SetEnabled(false);
    reminder.SetBoosterPopupReminder(6);
    reminder.SetEnabled(true);
    game->Wait(5.5);
    EXPECT_FALSE(reminder.IsVisible());

    reminder.Block(true);
    game->Wait(3);
    EXPECT_FALSE(reminder.IsVisible());
    reminder.Block(false);
    game->Wait(1.1);
    EXPECT_TRUE(reminder.IsVisible());
}

// The reminder's bubble hangs from the button's slot and points at the button; hidden as the rank-up's lesson hides
// it, the button takes the bubble with it, and nothing is left pointing at the empty slot.
TEST_F(BottomHudTest, TheReminderGoesWithTheBoostThatALessonHides) {
    BoosterButtonTooltip& reminder = ShowReminder();
    ASSERT_TRUE(reminder.IsVisible());
    EXPECT_EQ(game->Run("overlaps")["overlaps"], Playtest::Answer::array()) << "it points at the button, shown";

    SetBoost(RegisteredElementState::NonVisible);
    game->Wait(1);
    EXPECT_FALSE(reminder.IsVisible());
    EXPECT_EQ(game->Run("overlaps")["overlaps"], Playtest::Answer::array());
}

// A window that slides the bar away, the store say, takes the reminder with it: due meanwhile, it waits for the bar,
// rather than point below the screen at a boost that is not there.
TEST_F(BottomHudTest, TheReminderWaitsWhileAWindowHasSlidTheBarAway) {
    BoosterButtonTooltip& reminder = ShowReminder();
    ASSERT_TRUE(reminder.IsVisible());

    game->Run("tap Store");
    game->Run("until window StoreWindow");
    game->Wait(5);
    EXPECT_FALSE(reminder.IsVisible());
    EXPECT_EQ(game->Run("overlaps")["overlaps"], Playtest::Answer::array());

    game->Key(KeyCode::Escape);
    game->Wait(4);
    EXPECT_TRUE(reminder.IsVisible()) << "back with the bar";
    EXPECT_EQ(game->Run("overlaps")["overlaps"], Playtest::Answer::array());
}

// With the widest margins the bar stands high, and a panel that slides it away by its own height leaves it in part on
// the screen's foot, faded out: there its boost must not answer a tap, nor keep the reminder up as if it were shown.
TEST_F(BottomHudTest, ABarSlidAwayUnderTheWidestMarginsCatchesNoTapAndTakesTheReminder) {
    CanvasUISystem::SetTopNotchSafeAreaSize(1);
    CanvasUISystem::SetBottomNotchSafeAreaSize(1);
    game->Wait(2);
    BoosterButtonTooltip& reminder = ShowReminder();
    ASSERT_TRUE(reminder.IsVisible());

    game->Run("tap BarTransport/LevelCanvas/LevelButton");
    game->Run("until window LurvanAssemblyTrainWindow");
    game->Wait(2);
    const Vector2 boost = RectTransform::Of(reminder.Node()).ScreenRect().Center();
    ASSERT_TRUE(Rect::FromCorners({}, Screen::Size()).Contains(boost))
        << "the slid bar's boost still lies on the screen";
    EXPECT_FALSE(reminder.IsVisible());
    EXPECT_EQ(game->Run("overlaps")["overlaps"], Playtest::Answer::array());

    game->Tap(boost);
    game->Wait(1);
    EXPECT_FALSE(GameReport::IsWindowOpen("MarrokAdBoostPopup")) << "the hidden boost answered a tap";
    EXPECT_TRUE(GameReport::IsWindowOpen("LurvanAssemblyTrainWindow"));

    game->Key(KeyCode::Escape);
    game->Wait(2);
    game->Tap(RectTransform::Of(reminder.Node()).ScreenRect().Center());
    game->Wait(1);
    EXPECT_TRUE(GameReport::IsWindowOpen("MarrokAdBoostPopup")) << "back with the bar, the boost answers again";
}

// A dialog that opens over the club, the drone's gift say, lays its shade over the boost: the reminder goes as the
// dialog comes, not a second later, pointing meanwhile at a button that a tap cannot reach.
TEST_F(BottomHudTest, TheReminderGoesAsADialogShadesTheBoost) {
    BoosterButtonTooltip& reminder = ShowReminder();
    ASSERT_TRUE(reminder.IsVisible());
    game->Run("tap Settings");
    game->Wait(0.2);
    ASSERT_TRUE(GameReport::IsWindowOpen("SettingsWindow"));
    EXPECT_EQ(game->Run("overlaps")["overlaps"], Playtest::Answer::array()) << "on its way out";
    game->Wait(1);
    EXPECT_FALSE(reminder.IsVisible());
}

// A lesson's shade over the bar, as the season's lesson puts up while it points at the pass, leaves the boost out of
// reach: the reminder goes, and waits for the shade to lift, rather than point at a button that a tap cannot reach.
TEST_F(BottomHudTest, TheReminderWaitsUnderALessonsShade) {
    BoosterButtonTooltip& reminder = ShowReminder();
    ASSERT_TRUE(reminder.IsVisible());
    Subscription shade = TutorialWindows::Dim(true, "");
    game->Wait(1.5);
    EXPECT_FALSE(reminder.IsVisible());
    game->Wait(4);
    EXPECT_FALSE(reminder.IsVisible()) << "due meanwhile";
    EXPECT_EQ(game->Run("overlaps")["overlaps"], Playtest::Answer::array());

    shade.Dispose();
    game->Wait(3);
    EXPECT_TRUE(reminder.IsVisible());
    EXPECT_EQ(game->Run("overlaps")["overlaps"], Playtest::Answer::array());
}

// The club's tabs stand over the boost: the reminder's bubble stands on them, where it hides neither a tab nor its
// income, and with the tabs away it comes down to the boost.
TEST_F(BottomHudTest, TheRemindersBubbleStandsOnTheClubsTabsAndComesDownWithoutThem) {
    BoosterButtonTooltip& reminder = *Hud().BoosterTooltip();
    const auto remind = [&] {
        reminder.SetEnabled(false);
        reminder.SetBoosterPopupReminder(2);
        reminder.SetEnabled(true);
        // Due in two seconds, and then not again for as long as this bubble shows.
        reminder.SetBoosterPopupReminder(600);
        game->Wait(3.5);
        EXPECT_TRUE(reminder.IsVisible());
    };
    const auto rectOf = [](std::string_view part) {
        const std::vector<Sight::Target> shown = Sight::Tappable();
        const auto target = std::ranges::find_if(
            shown, [&](const Sight::Target& target) { return target.path.find(part) != std::string::npos; });
        return target == shown.end() ? Rect{} : target->rect;
    };
    remind();
    const Rect bubble = rectOf("ReminderAnchor");
    const Rect tab = rectOf("SiteTab0/Tab");
    const Rect boost = rectOf("BoostSlot/Boost");
    ASSERT_FALSE(tab.Empty());
    EXPECT_GE(bubble.y, tab.Max().y);
    EXPECT_LT(bubble.x, boost.Center().x) << "it stands over the boost's side of the bar";
    EXPECT_EQ(game->Run("overlaps")["overlaps"], Playtest::Answer::array());

    reminder.Block(true);
    EventsManager::SendEvent(HideHudPartGameEvent{HUDVisibilityFlag::BottomExtraHidden});
    game->Wait(1);
    reminder.Block(false);
    remind();
    const Rect low = rectOf("ReminderAnchor");
    EXPECT_TRUE(rectOf("SiteTab0/Tab").Empty());
    EXPECT_LT(low.y, tab.Max().y);
    EXPECT_GE(low.y, boost.Max().y);
    EXPECT_EQ(game->Run("overlaps")["overlaps"], Playtest::Answer::array());

    // The tabs slide back while it shows, as when a window that put them away closes: it climbs back onto them rather
    // than hide their income.
    EventsManager::SendEvent(ShowHudPartGameEvent{});
    game->Wait(2.5);
    ASSERT_TRUE(reminder.IsVisible());
    EXPECT_FALSE(rectOf("SiteTab0/Tab").Empty());
    EXPECT_GE(rectOf("ReminderAnchor").y, rectOf("SiteTab0/Tab").Max().y);
    EXPECT_EQ(game->Run("overlaps")["overlaps"], Playtest::Answer::array());
}

// Stands a lesson's words with their middle at one place of the screen, whatever lies there.
class WordsAt : public ITutorialMessagePlacementPicker {
public:
    explicit WordsAt(Vector2 middle) : _middle(middle) {}
    TutorialMessagePlacementData GetPositionAndPivot(TutorialMessagePlacementEnum) override {
        return {{_middle, 0}, {0.5f, 0.5f}, IdleLurvanTutorialMessagePosition::Avatar2PivotDown};
    }

private:
    Vector2 _middle;
};

// A lesson's message stands over the club for as long as its step lasts: put up over the first stage's level button, it
// is in the way of the button, as a bubble would be. Standing on the bar, it rises above the club's buttons instead.
TEST_F(BottomHudTest, ALessonsMessageOverALevelButtonIsInTheWay) {
    game->Run("tap UnlockButton");
    game->Wait(2);
    ASSERT_EQ(game->Run("overlaps")["overlaps"], Playtest::Answer::array());
    TutorialMessageDisposableWrapper message;
    message.ShowInfoMessage("tut_research", TutorialMessagePlacementEnum::Default).Forget();
    game->Wait(1);
    EXPECT_EQ(game->Run("overlaps")["overlaps"], Playtest::Answer::array()) << "on the bar, above the stage";

    const ScreenReport screen = InspectScreen();
    const auto button = std::ranges::find_if(
        screen.controls, [](const ScreenReport::Control& control) { return control.path.ends_with("LevelButton"); });
    ASSERT_NE(button, screen.controls.end());
    TutorialWindows::Find<TutorialMessage>()->SetMessagePositionInterface(
        std::make_shared<WordsAt>(button->rect.Center()));
    game->Wait(1);
    const Playtest::Answer found = game->Run("overlaps")["overlaps"];
    EXPECT_TRUE(std::ranges::any_of(found, [](const Playtest::Answer& overlap) {
        return overlap["what"] == "bubble" && overlap["one"].get<std::string>().find("TutorialMessage") == 0 &&
               overlap["other"].get<std::string>().ends_with("LevelButton");
    })) << found;
    // Gone from the screen, it is in nobody's way, though its window stays for the next lesson.
    message.CloseInfoMessage();
    game->Wait(1);
    EXPECT_EQ(game->Run("overlaps")["overlaps"], Playtest::Answer::array());
}

TEST_F(BottomHudTest, TheBoostIsCalledOutUntilTappedAndAgainAfterALongAbsence) {
    const auto calledOut = [] { return Scene::Find("BoostCallout")->GetComponent<Image>()->Enabled(); };
    EXPECT_TRUE(calledOut());
    // The light lies around the button: hidden, as the rank-up's lesson hides it, the button must not leave it behind.
    SetBoost(RegisteredElementState::NonVisible);
    EXPECT_FALSE(calledOut());
    SetBoost(RegisteredElementState::Interactive);
    EXPECT_TRUE(calledOut());

    game->Tap("BoostSlot/Boost");
    game->Wait(1);
    game->Run("cheat CloseAllDialogs false");
    EXPECT_FALSE(calledOut());

    game->Run("away 1140");
    game->Wait(1);
    EXPECT_FALSE(calledOut());
    game->Run("away 1260");
    game->Wait(1);
    EXPECT_TRUE(calledOut());
}

// The save conflict window lies over every other window, shading the club. A line of news stands over it, clear of its
// title and words; the boost's reminder stays under the shade, where it can be neither read nor tapped.
TEST_F(BottomHudTest, OverTheSaveConflictWindowNewsStandsClearOfItsWordsAndTheReminderStaysUnderItsShade) {
    game->Run("cheat SaveCurrentCompany");
    game->Wait(1);
    SaveConflictWindowData sides;
    sides.LocalSave = sides.RemoteSave = Systems::Get<SaveSystem>()->GetString(PrefsKeysEnum::CompanyMain);
    OpenWindowCommand<SaveConflictWindow, SaveConflictWindowData>(sides, {.forceShow = true}).Execute();
    BoosterButtonTooltip& reminder = *Hud().BoosterTooltip();
    reminder.SetEnabled(false);
    reminder.SetBoosterPopupReminder(2);
    reminder.SetEnabled(true);
    game->Wait(2.5);
    // What the game tells while the window waits for the player's other windows: it may be up still as it opens.
    const std::string waiting = Localize::Text("cloud_save_waiting");
    OpenToastCommand(waiting).Execute();
    game->Wait(0.5);

    EXPECT_TRUE(Sight::ShowsText(waiting));
    const auto windows = Systems::Get<CanvasUISystem>();
    const Ref<MessageToastWindow> toast = windows->GetWindowInstance<MessageToastWindow>();
    const Ref<SaveConflictWindow> conflict = windows->GetWindowInstance<SaveConflictWindow>();
    ASSERT_TRUE(toast && conflict);
    const Rect news = RectTransform::Of(*toast->Node().FindDescendant("Toast")).ScreenRect();
    for (const Ref<Graphic>& graphic : conflict->Node().GetComponentsInChildren<Graphic>())
        if (graphic->Enabled() && !graphic->ReadableText().empty())
            EXPECT_FALSE(RectTransform::Of(graphic->Node()).ScreenRect().Overlaps(news)) << graphic->ReadableText();

    // Shown or waiting, it is out of the player's way.
    EXPECT_FALSE(CanTap("ReminderAnchor")) << (reminder.IsVisible() ? "shown" : "waiting");
}

}  // namespace

// With every button of the bar put away, as the first rank-up's lesson leaves the player only the rank-up, the bar goes
// with them rather than stay on as an empty strip; one button back brings it back.
TEST_F(BottomHudTest, ABarWithAllItsButtonsPutAwayGoesWithThem) {
    const auto barShows = [] { return Scene::Find("LurvanBottomHud")->FindDescendant("Bar")->ActiveInHierarchy(); };
    ASSERT_TRUE(barShows());
    using enum RegisteredElementType;
    for (const RegisteredElementType type : {BottomHudManagersButton, BottomHudEventButton, BottomHudStoreButton})
        Systems::Get<RegisteredElementsSystem>()->AddToWhitelistAllInstances(type, RegisteredElementState::NonVisible);
    game->Wait(0.2);
    EXPECT_TRUE(barShows()) << "the boost is still on it";
    SetBoost(RegisteredElementState::NonVisible);
    EXPECT_FALSE(barShows());
    SetBoost(RegisteredElementState::NonInteractive);
    EXPECT_TRUE(barShows()) << "a button shown but not to be tapped is still on the bar";
}

// With every club open and the last one chosen, its tab is at its widest: the round overview button beside the tabs
// keeps clear of it, outline and all.
TEST_F(BottomHudTest, TheOverviewButtonStandsClearOfTheLastClubsTab) {
    const int lastClub = static_cast<int>(Company().AssemblySites().size()) - 1;
    ReloadAtRank(Company().GetAssemblySite(lastClub)->SortedAssemblyLines().front()->UnlockPrestige);
    CloseOffers();
    ASSERT_TRUE(Systems::Get<AssemblySiteSystem>()->TrySwitchSite(lastClub));
    game->Wait(2);
    const auto shown = [](const std::string& node, std::string_view part) {
        return RectTransform::Of(*Scene::Find(node)->FindDescendant(part)).ScreenRect();
    };
    const Rect overview = shown("LurvanBottomHud", "Overview");
    const float outline = 6 * Screen::Width() / 1080;
    for (int tab = 0; tab <= lastClub; ++tab) {
        const Rect drawn = shown(fmt::format("SiteTab{}", tab), "Tab");
        EXPECT_GE(overview.x - drawn.Max().x, outline) << "tab " << tab;
    }
}

// The margins that the player sets for a phone's notch and rounded corners bring the bars in from the screen's edges.
// The club comes along: its near end shows below the top bar as it does without margins, and its far end comes up
// above the bottom bar, when the margins change and on the next launch.
TEST_F(BottomHudTest, TheClubIsFramedBetweenTheBarsWhereverTheMarginsPutThem) {
    // The vault's place on the screen, counted down from the top edge of the safe area.
    const auto vault = [] {
        const Vector3 at = Camera::Main()->WorldToScreenPoint(Scene::FindAll<VaultView>().front()->Node().Position());
        return SafeAreaPortrait::CustomSafeAreaRect().Max().y - at.y;
    };
    // At the far end, the place of the spot of the club that shows a fifth of the way up the screen without margins,
    // counted up from the bottom edge of the safe area.
    std::optional<Vector3> lowSpot;
    const auto atTheFarEnd = [&] {
        const auto camera = Systems::Get<CameraSystem>();
        camera->SetWorldCameraPositionY(Vector3(1e6f));
        camera->PositionSoftClamp();
        game->Wait(2);
        Camera& main = *Camera::Main();
        if (!lowSpot) lowSpot = ClickerMath::TouchLocationOnGroundPlane(main, Screen::Size() * Vector2(0.5f, 0.2f));
        const float fromTheBottom = main.WorldToScreenPoint(*lowSpot).y - SafeAreaPortrait::CustomSafeAreaRect().y;
        camera->SetWorldCameraPositionY(Vector3(-1e6f));
        camera->PositionSoftClamp();
        game->Wait(2);
        return fromTheBottom;
    };
    const float near = vault();
    const float far = atTheFarEnd();

    CanvasUISystem::SetTopNotchSafeAreaSize(1);
    CanvasUISystem::SetBottomNotchSafeAreaSize(1);
    game->Wait(2);
    const Rect area = SafeAreaPortrait::CustomSafeAreaRect();
    ASSERT_GT(Screen::Size().y - area.Max().y, 50);
    ASSERT_GT(area.y, 50);
    EXPECT_NEAR(vault(), near, 4);
    EXPECT_NEAR(atTheFarEnd(), far, 4);

    RelaunchPastTheGreeting();
    EXPECT_NEAR(vault(), near, 4);
    EXPECT_NEAR(atTheFarEnd(), far, 4);
}
