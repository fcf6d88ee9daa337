#include <fmt/format.h>

#include <fstream>

#include "backend/game/NetworkSystem.h"
#include "backend/game/PlayFabLeaderboardSystem.h"
#include "economy/company/AssemblyCompany.h"
#include "economy/company/AssemblyCompanyConfigs.h"
#include "economy/company/AssemblyCompanySettings.h"
#include "economy/company/PartialCompanyJson.h"
#include "economy/inventory/PlayerInventory.h"
#include "engine/core/Engine.h"
#include "engine/core/reflection/JsonMapping.h"
#include "engine/net/ServiceAddress.h"
#include "engine/ui/Text.h"
#include "engine/ui/controls/Button.h"
#include "events/company/EventCompanySettings.h"
#include "events/company/TimedEventCompanySettings.h"
#include "events/company/TimedEventCompanySystem.h"
#include "flow/GameFlowSystem.h"
#include "framework/settings/GameSettings.h"
#include "framework/systems/Systems.h"
#include "platform/playfab/PlayFabClient.h"
#include "playtest/Sight.h"
#include "rewards/codes/RedeemCodeSystem.h"
#include "rewards/objectives/ObjectiveSystem.h"
#include "rewards/objectives/ObjectivesCollection.h"
#include "save/SaveSystem.h"
#include "server/Service.h"
#include "server/ServiceSettings.h"
#include "support/game/LaunchFixture.h"
#include "tools/cheats/Cheats.h"
#include "ui/animation/AnimationSystem.h"
#include "ui/localization/Localize.h"
#include "ui/scheme/UISchemesEditorSettings.h"
#include "ui/window/CanvasUISystem.h"
#include "ui/window/UIWindowContainer.h"
#include "windows/events/details/EventRewardRows.h"
#include "world/audio/AudioAssetContainer.h"
#include "world/audio/BrintAudioSystem.h"

namespace {

constexpr double Day = 24 * 3600;

using Standing = std::optional<PlayerHighscorePositionArgs>;

struct ScriptedLeaderboard : ILeaderboard {
    explicit ScriptedLeaderboard(Task<Standing> answer) : answer(std::move(answer)) {}
    Task<Standing> GetPercentageScoreAsync(std::string, CancellationToken) override { return answer; }
    Task<Standing> answer;
};

// Starts on a Thursday at noon, two hours into a Western event that ends on Monday at ten.
class EventCompany : public LaunchFixture {
protected:
    EventCompany() {
        options.now = DateTime(2027, 1, 7, 12).ToUnixSeconds();
        LaunchToReady();
    }
    ~EventCompany() override { EXPECT_EQ(State()["errors"], expectedErrors); }

    // Posts that fail while the service is away are logged as errors.
    int expectedErrors = 0;

    static TimedEventCompanySystem& Events() { return *Systems::Get<TimedEventCompanySystem>(); }
    static TimedEventCompanySettings& Schedule() { return *GameSettings::GetSetting<TimedEventCompanySettings>(); }
    static void Answer(Task<Standing> answer) {
        ILeaderboard::SetCurrent(std::make_shared<ScriptedLeaderboard>(answer));
    }
    static bool IsReady() { return Systems::Get<GameFlowSystem>()->CurrentGameState() == GameStateEnum::READY; }
    bool IsOpen(std::string_view window) {
        return static_cast<bool>(Systems::Get<CanvasUISystem>()->GetWindowInstance(window));
    }

    void Press(std::string_view name) {
        game->Wait(0.6);
        game->Tap(name);
        game->Wait(0.6);
    }
    void AwaitCompany(const std::string& name) {
        game->Until(name, [&] { return IsReady() && Cheats::Company().Name() == name; });
        game->Wait(1);
    }
    // Taps through chests and the rank's show, and through whatever else offers a way on.
    void TapUntil(std::string_view what, const std::function<bool()>& done) {
        for (int round = 0; round < 400 && !done(); ++round) {
            for (const char* name : {"ChestTap", "Continue", "Collect", "Close"}) {
                try {
                    game->Tap(name);
                    break;
                } catch (const PlaytestFailure&) {
                }
            }
            game->Wait(0.3);
        }
        ASSERT_TRUE(done()) << what << ": " << State();
    }
    void DismissWindows() {
        // The greetings of a launch, such as an offer that has come back, come out once it is ready.
        game->Wait(1);
        TapUntil("a clear screen", [&] { return State()["windows"].size() == 2; });
    }

    void AwaitAnnouncement() {
        TapUntil("the announcement", [&] { return IsOpen("EventAvailablePopup"); });
    }

    void UnlockEvents() {
        Cheats::Company().SetPrestigeLevelIndex(Schedule().RequiredRank() - 1);
        game->Run("cheat ReloadGameplay");
        AwaitCompany("MainComp");
        AwaitAnnouncement();
    }
    void Enter() {
        const std::string name = Events().CurrentInstance()->CompanyTemplate()->Name();
        Events().SetPopupDisplayed();
        Events().LaunchEventCompany();
        AwaitCompany(name);
    }
    // Claims missions until the game ranks the company up, and leaves its chest and show playing.
    static void ClaimUntilRankUp() {
        const int rank = Cheats::Company().PrestigeLevel();
        for (int claims = 0; claims < 10 && Cheats::Company().PrestigeLevel() == rank; ++claims) {
            const ObjectivePtr objective = Systems::Get<ObjectiveSystem>()->CurrentPrestigeObjectives[0];
            objective->SetCompleted(true);
            objective->RemoveFromCurrentWithRewardClaim(std::nullopt, true);
        }
        ASSERT_EQ(Cheats::Company().PrestigeLevel(), rank + 1);
    }
    void FinishRank() {
        bool reloaded = false;
        const Subscription listener = EventsManager::AddListener<GameplayLoadedGameEvent>([&] { reloaded = true; });
        ASSERT_NO_FATAL_FAILURE(ClaimUntilRankUp());
        TapUntil("the reload", [&] { return reloaded; });
    }
    // The event ends while the player is away: its notice is closed, and the player is back in the main club.
    void ComeBackAfterTheEventEnded() {
        game->Away(4 * Day);
        TapUntil("the notice", [&] { return IsOpen("GeneralInfoWindow"); });
        game->Wait(0.6);
        game->Key(KeyCode::Escape);
        AwaitCompany("MainComp");
        DismissWindows();
    }
    // The rank is played to its end while the service is out of reach, so its score never reaches the board.
    void FinishRankWithTheServiceAway() {
        ServiceAddress& address = Engine::Get<ServiceAddress>();
        const ServiceAddress online = address;
        address.baseUrl.clear();
        ASSERT_NO_FATAL_FAILURE(FinishRank());
        game->Wait(2);
        address = online;
    }
    static bool IsCelebrating() { return Systems::Get<AnimationSystem>()->IsPlayingChestAnimation(); }
    // As if last week's event had been played to that rank.
    static void PlayedLastWeek(int rank) {
        Events().SetLastLaunchedEventId(Events().CurrentInstance()->Id() - 7);
        Events().SetLastSavedEventPrestige(rank);
    }
    // The titles of the prizes are not observable, so this counts their popups.
    int ClaimAndCountPrizes() {
        int popups = 0;
        const Subscription listener = EventsManager::AddListener<ChestAnimationGameEvent>(
            [&](const ChestAnimationGameEvent& event) { popups += event.State; });
        Press("Event");
        Press("ClaimPrizes");
        TapUntil("the end of the claim", [] { return !Events().IsDuringClaim(); });
        return popups;
    }
};

TEST_F(EventCompany, IsAnnouncedPlayedLeftAndPaidOnceAndTheOtherFollows) {
    game->Run("cheat SetCash 12345");
    UnlockEvents();
    const auto mainGame = State();
    Press("Join");
    AwaitCompany("WesternComp");
    EXPECT_EQ(State()["rank"], 1);
    EXPECT_LT(State()["cash"], 100);
    for (int rank = 1; rank <= 3; ++rank) ASSERT_NO_FATAL_FAILURE(FinishRank());
    DismissWindows();

    Press("Event");
    Press("Leave");
    AwaitCompany("MainComp");
    for (const char* part : {"rank", "cash", "research", "levels"}) EXPECT_EQ(State()[part], mainGame[part]) << part;
    EXPECT_FALSE(IsOpen("EventAvailablePopup"));
    EXPECT_EQ(Events().GetEventCompanyRank(), 4);

    game->Quit();
    LaunchToReady(5 * Day);
    DismissWindows();
    const int gold = State()["gold"];
    // Three milestones, the last of them gold, and the bracket.
    EXPECT_EQ(ClaimAndCountPrizes(), 4);
    EXPECT_EQ(State()["gold"], gold + 50);

    game->Wait(1);
    LaunchToReady(2 * Day);
    EXPECT_EQ(State()["gold"], gold + 50);
    EXPECT_FALSE(Events().GetIsRewardAvailable());
    AwaitAnnouncement();
    Press("Join");
    AwaitCompany("JapanComp");
    EXPECT_EQ(State()["rank"], 1);
    EXPECT_EQ(Systems::Get<ObjectiveSystem>()->ClaimedCount(), 0);
}

TEST_F(EventCompany, TheEventsClubSoundsLikeItsOwnBiome) {
    const auto playing = [](std::string_view loop) {
        return static_cast<bool>(
            Systems::Get<BrintAudioSystem>()->GetPlayingInstance(AudioAssetContainer::GetAssetByName(loop)));
    };
    EXPECT_TRUE(playing("ambient_loop_car"));
    Enter();
    game->Wait(1.5);
    EXPECT_TRUE(playing("ambient_loop_construction"));
    EXPECT_FALSE(playing("ambient_loop_car"));
}

TEST_F(EventCompany, EndingUnderThePlayerSendsThemHomeToTheirPrizes) {
    Enter();
    ASSERT_NO_FATAL_FAILURE(FinishRank());
    ASSERT_NO_FATAL_FAILURE(ComeBackAfterTheEventEnded());
    EXPECT_EQ(ClaimAndCountPrizes(), 2);
    EXPECT_EQ(Events().LastLaunchedEventId(), 0);
}

// The service was away when the event's score went, and the event ended before a load of its club could send it again:
// the claim sends it first, so the player stands on the board and is paid.
TEST_F(EventCompany, AScoreTheServiceNeverTookGoesBeforeTheEndedEventsStandingIsRead) {
    Enter();
    ASSERT_NO_FATAL_FAILURE(FinishRankWithTheServiceAway());
    expectedErrors = State()["errors"];
    ASSERT_NO_FATAL_FAILURE(ComeBackAfterTheEventEnded());
    EXPECT_EQ(ClaimAndCountPrizes(), 2) << "the milestone of rank 2 and the bracket";
    EXPECT_FALSE(Events().GetIsRewardAvailable());
}

// Once the club's next run has begun, the service would count that score towards it: it is not sent, and the prizes
// keep waiting for a standing.
TEST_F(EventCompany, AScoreTheServiceNeverTookStaysOffTheBoardOfALaterRun) {
    Enter();
    ASSERT_NO_FATAL_FAILURE(FinishRankWithTheServiceAway());
    game->Quit();
    // The rotation has two clubs: this one runs again two weeks on.
    LaunchToReady(14 * Day);
    DismissWindows();
    ASSERT_EQ(Events().CurrentInstance()->CompanyTemplate()->Name(), "WesternComp");
    ASSERT_TRUE(Events().CurrentInstance()->IsActive());
    EXPECT_EQ(ClaimAndCountPrizes(), 0);
    EXPECT_TRUE(Events().GetIsRewardAvailable());
    const Task<int> own = Systems::Get<PlayFabLeaderboardSystem>()->Facade().GetLeaderboardStatistic(
        Engine::Get<PlayFab::PlayFabClient>().PlayerContext().PlayFabId, "WesternComp");
    game->Until("the own value", [&] { return own.IsCompleted(); }, 10);
    EXPECT_EQ(own.Result(), 0);
}

// A redeemed rank-up in an event whose rank has no chest is not followed by a reload, which would clear the lock.
TEST_F(EventCompany, ARedeemedRankUpWithoutAChestLeavesNoLockBehind) {
    Enter();
    Cheats::Company().Settings()->Objectives->RankObjectives()[0]->rankUpRewardCollectible = nullptr;
    RedeemCodeSystem::GrantRewardForCodeSuccess(R"({"reward_type": 98, "company": "WesternComp"})", 1);
    game->Until("the rank", [&] { return State()["rank"] == 2; }, 10);
    game->Wait(1);
    EXPECT_FALSE(IsOpen("LockView"));
    EXPECT_EQ(State()["company"], "WesternComp");
}

// Home's progress must not wait for the event's first write, nor be left out of it.
TEST_F(EventCompany, LeavingHomeForTheEventPutsHomeOnDiskAtOnce) {
    const auto saved = [] { return !Systems::Get<GameFlowSystem>()->IsSaving(); };
    Systems::Get<GameFlowSystem>()->SaveCurrentGameState();
    game->Until("an earlier save", saved);
    const ObjectivePtr objective = Systems::Get<ObjectiveSystem>()->CurrentPrestigeObjectives[0];
    const std::string id = objective->ObjectiveId;
    objective->SetCompleted(true);
    Cheats::Company().SoftCurrency.SetValue(987654);
    Events().SetPopupDisplayed();
    Events().LaunchEventCompany();
    game->Until("the save on leaving", saved);

    Launch();
    const auto home = PartialCompanyJson::Parse(Systems::Get<SaveSystem>()->GetString(PrefsKeysEnum::CompanyMain));
    ASSERT_TRUE(home);
    EXPECT_EQ(home->SoftCurrency.mainValue, 987654);
    game->Run("until ready");
    Systems::Get<GameFlowSystem>()->LoadGameplay(
        GameSettings::GetSetting<AssemblyCompanyConfigs>()->MainCompanyTemplate(), true);
    AwaitCompany("MainComp");
    const auto& kept = Systems::Get<ObjectiveSystem>()->AllPrestigeObjectives;
    const auto found = std::ranges::find(kept, id, &Objective::ObjectiveId);
    ASSERT_NE(found, kept.end());
    EXPECT_TRUE((*found)->IsCompleted());
}

// The rank's chest and show play out in the event; only then does the notice send the player home.
TEST_F(EventCompany, AnEventThatEndsDuringARanksShowSendsThePlayerHomeOnlyAfterIt) {
    Enter();
    ASSERT_NO_FATAL_FAILURE(ClaimUntilRankUp());
    ASSERT_TRUE(IsCelebrating());
    game->Away(4 * Day);
    game->Wait(1);
    EXPECT_FALSE(IsOpen("GeneralInfoWindow"));
    TapUntil("the notice", [&] { return IsOpen("GeneralInfoWindow"); });
    EXPECT_FALSE(IsCelebrating());
    game->Wait(0.6);
    game->Key(KeyCode::Escape);
    AwaitCompany("MainComp");
    EXPECT_FALSE(IsCelebrating());
    DismissWindows();
    EXPECT_EQ(ClaimAndCountPrizes(), 2);
}

// The exit window may lie under a rank's chest; the chest still opens in the event, and the way home opens after it.
TEST_F(EventCompany, ARanksChestOpensInTheEventEvenWithTheExitWindowOpen) {
    Enter();
    Press("Event");
    const Ref<Button> leave = Systems::Get<CanvasUISystem>()
                                  ->GetWindowInstance("EventExitWindow")
                                  ->Node()
                                  .FindDescendant("Leave")
                                  ->GetComponent<Button>();
    ASSERT_NO_FATAL_FAILURE(ClaimUntilRankUp());
    ASSERT_TRUE(IsCelebrating());
    // The chest covers the button, so the click comes straight to it.
    leave->Click();
    game->Wait(1);
    EXPECT_EQ(State()["company"], "WesternComp");
    EXPECT_TRUE(IsCelebrating());

    bool reloaded = false;
    const Subscription listener = EventsManager::AddListener<GameplayLoadedGameEvent>([&] { reloaded = true; });
    TapUntil("the reload", [&] { return reloaded; });
    AwaitCompany("WesternComp");
    EXPECT_EQ(State()["rank"], 2);
    DismissWindows();
    Press("Event");
    Press("Leave");
    AwaitCompany("MainComp");
    EXPECT_FALSE(IsCelebrating());
    EXPECT_EQ(Events().GetEventCompanyRank(), 2);
}

// The game always opens in the main company, so an event closed from inside is paid from there.
TEST_F(EventCompany, AGameClosedInsideAnEventThatEndsMeanwhileOpensAtHomeWithThePrizes) {
    Enter();
    ASSERT_NO_FATAL_FAILURE(FinishRank());
    game->Quit();
    LaunchToReady(5 * Day);
    EXPECT_EQ(State()["company"], "MainComp");
    EXPECT_TRUE(Events().GetIsRewardAvailable());
    DismissWindows();
    // The milestone of rank 2 and the bracket.
    EXPECT_EQ(ClaimAndCountPrizes(), 2);
    EXPECT_FALSE(Events().GetIsRewardAvailable());
    EXPECT_EQ(Events().LastLaunchedEventId(), 0);
}

TEST_F(EventCompany, EachCanBePlayedToItsEndAndHasAMilestoneThere) {
    for (int week = 0; week < 2; ++week) {
        Enter();
        while (Systems::Get<ObjectiveSystem>()->CurrentRankCollection()) ASSERT_NO_FATAL_FAILURE(FinishRank());
        const EventCompanySettings& settings = Events().CurrentInstance()->EventSettings();
        EXPECT_EQ(settings.MilestoneRewards().back().RequiredRank(), Cheats::Company().PrestigeLevel());
        // Once the HUD, which slides in after each reload, has come to rest.
        game->Wait(1);
        EXPECT_EQ(game->Run("see")["faults"].dump(), "[]");

        const UIWindowContainer& scheme = UIWindowContainer::Current();
        const auto slots = GameSettings::GetSetting<UISchemesEditorSettings>();
        for (const auto& slot : slots->ColorPalette) EXPECT_TRUE(scheme.GetColor(slot.Id)) << slot.Name;
        for (const auto& slot : slots->Sprites)
            EXPECT_FALSE(scheme.GetSprite(slot.Id).value().IsMissing()) << slot.Name;

        EXPECT_EQ(State()["errors"], 0);
        LaunchToReady(7 * Day);
        Events().ClearEventCompanyData(true);
    }
}

TEST_F(EventCompany, ARunningEventOutlastsTheBannerAndAnEarlyClaimButNotItsEndAtRankOne) {
    const int id = Events().CurrentInstance()->Id();
    Events().SetLastLaunchedEventId(id);
    Schedule().SetShowEventsComingSoonBanner(true);
    Events().SetCurrentInstance(nullptr);
    game->Step();
    EXPECT_EQ(Events().LastLaunchedEventId(), id);

    std::vector<bool> outcomes;
    const Subscription listener = EventsManager::AddListener<TimedEventCompanySystem::RewardClaimedGameEvent>(
        [&](const auto& event) { outcomes.push_back(event.IsClaimed); });
    Events().TryToClaimPreviouslyPlayedInstanceRewardsAsync().Forget();
    EXPECT_THAT(outcomes, testing::ElementsAre(false));
    EXPECT_EQ(Events().LastLaunchedEventId(), id);

    game->Away(4 * Day);
    game->Step();
    EXPECT_EQ(Events().LastLaunchedEventId(), 0);
}

// While its prizes wait, the window speaks of the ended event, and never of a start under its name.
TEST_F(EventCompany, TheWindowOfAnEndedEventOffersItsPrizes) {
    using testing::Contains, testing::HasSubstr, testing::Not;
    PlayedLastWeek(3);
    const auto windowTexts = [&] {
        DismissWindows();
        Press("Event");
        const Playtest::Answer sight = game->Run("see");
        EXPECT_EQ(sight["faults"].dump(), "[]");
        std::vector<std::string> texts;
        for (const auto& text : sight["texts"]) texts.push_back(text["text"]);
        Press("Close");
        return texts;
    };
    const std::string over = "The event is over: you reached rank 3.\nClaim your prizes!";

    const std::vector<std::string> whileTheNextRuns = windowTexts();
    EXPECT_THAT(whileTheNextRuns, Contains("Lantern Festival"));
    EXPECT_THAT(whileTheNextRuns, Contains(over));
    EXPECT_THAT(whileTheNextRuns, Contains("Gold Rush Nights is on!"));

    game->Away(5 * Day);
    const std::vector<std::string> betweenTwo = windowTexts();
    EXPECT_THAT(betweenTwo, Contains(over));
    EXPECT_THAT(betweenTwo, Contains("Ended"));
    EXPECT_THAT(betweenTwo, Not(Contains(HasSubstr("Starts in"))));
    EXPECT_THAT(betweenTwo, Contains("Claim prizes"));
}

TEST_F(EventCompany, WithoutAStandingNothingIsPaidAndThePrizesKeepWaiting) {
    PlayedLastWeek(7);
    const auto before = State();
    const TaskCompletionSource<Standing> silence;
    for (const Task<Standing>& answer :
         {silence.GetTask(), Task<Standing>::FromResult(std::nullopt),
          Task<Standing>::FromException(std::make_exception_ptr(std::runtime_error("down")))}) {
        Answer(answer);
        const Task<> claim = Events().TryToClaimPreviouslyPlayedInstanceRewardsAsync();
        game->Until("the claim to give up", [&] { return claim.IsCompleted(); }, 6);
        game->Wait(0.5);
        EXPECT_TRUE(IsOpen("GeneralInfoWindow"));
        EXPECT_FALSE(IsOpen("LockView"));
        EXPECT_TRUE(Events().GetIsRewardAvailable());
        EXPECT_EQ(State()["gold"], before["gold"]);
        game->Key(KeyCode::Escape);
        game->Wait(0.5);
    }
}

// Before the first rank-up the board of the service has no row of the player, which is no fault; from it on, a standing
// that does not come is.
// Offline, the warning says that the connection is missing, not that the clock could not be checked.
TEST_F(EventCompany, TheBoardWarnsOfAMissingStandingOnlyOnceThePlayerIsOnItAndOfflineOfTheConnection) {
    const auto warning = [&] {
        Press("Leaderboard");
        game->Wait(2);
        std::string shown = "none";
        if (IsOpen("GeneralInfoWindow")) {
            shown = Sight::ShowsText("Internet connection unavailable.") ? "offline"
                    : Sight::ShowsText(
                          "We couldn't check the time. Make sure that your date and time are right and "
                          "that you are online, then try again.")
                        ? "clock"
                        : "another";
            Press("Ok");
        }
        Press("Close");
        return shown;
    };
    UnlockEvents();
    Enter();
    EXPECT_EQ(warning(), "none");
    ASSERT_NO_FATAL_FAILURE(FinishRank());
    DismissWindows();
    Answer(Task<Standing>::FromResult(std::nullopt));
    EXPECT_EQ(warning(), "clock");

    ServiceAddress& address = Engine::Get<ServiceAddress>();
    const ServiceAddress online = address;
    address.baseUrl.clear();
    EXPECT_EQ(warning(), "offline");
    address = online;
}

// The standing's tab lists the board's best as the service ranks them, with the player's own line after them while
// it is not among them, and says why the list is empty when the board cannot be read.
TEST_F(EventCompany, TheRankingTabListsTheBoardsBestAndThePlayersOwnLine) {
    // A day on, most of the service's rivals have joined.
    game->Away(Day);
    DismissWindows();
    UnlockEvents();
    Enter();
    const std::string own = Engine::Get<PlayFab::PlayFabClient>().PlayerContext().PlayFabId;
    // Each line as "place name score", and the key of the note below them, if one shows.
    const auto tab = [&] {
        Press("Leaderboard");
        // The window opens again on the tab it was left on.
        if (!Sight::ShowsText(Localize::Text("event_board_leaders"))) Press("Ranking");
        game->Wait(1);
        std::vector<std::string> lines;
        const Ref<UIWindow> window = Systems::Get<CanvasUISystem>()->GetWindowInstance("EventDetailsWindow");
        for (const auto& row : window->Node().GetComponentsInChildren<LeaderboardPlayerViewElement>()) {
            const auto text = [&](const char* part) { return row->Node().Find(part)->GetComponent<Text>()->GetText(); };
            lines.push_back(fmt::format("{} {} {}", text("Place"), text("Name"), text("Points/Score")));
        }
        std::string note;
        for (const char* key : {"event_board_unavailable", "event_board_after_rank_up", "event_board_empty"})
            if (Sight::ShowsText(Localize::Text(key))) note = key;
        Press("Close");
        return std::pair{lines, note};
    };
    const auto serviceTop = [&] {
        const auto read = Systems::Get<PlayFabLeaderboardSystem>()->GetLeaderboard("WesternComp", 0, 10);
        game->Until("the top", [&] { return read.IsCompleted(); }, 10);
        const auto board = read.Result();
        std::vector<std::string> lines;
        for (const PlayFab::PlayerLeaderboardEntry& entry : board->Leaderboard) {
            const LeaderboardRow row{.id = entry.PlayFabId, .name = entry.DisplayName, .own = entry.PlayFabId == own};
            lines.push_back(fmt::format("{} {} {}", entry.Position + 1, LeaderboardPlayerViewElement::NameOf(row),
                                        entry.StatValue));
        }
        return lines;
    };

    // Before the club's first rank-up the player is not on the board yet, and is told when they will be.
    auto [lines, note] = tab();
    EXPECT_EQ(lines, serviceTop());
    EXPECT_EQ(note, "event_board_after_rank_up");

    game->Run("cheat SetScore 1 WesternComp");
    game->Wait(2);
    std::tie(lines, note) = tab();
    const std::vector<std::string> top = serviceTop();
    ASSERT_EQ(top.size(), 10u) << "the service keeps rivals on the board";
    ASSERT_EQ(lines.size(), 11u);
    EXPECT_EQ(std::vector(lines.begin(), lines.end() - 1), top);
    EXPECT_THAT(lines.back(), testing::MatchesRegex("[0-9]+ You 1")) << "the player's own line comes last";
    EXPECT_GT(std::stoi(lines.back()), 10);
    EXPECT_EQ(note, "");

    game->Run("cheat SetScore 100000 WesternComp");
    game->Wait(2);
    std::tie(lines, note) = tab();
    EXPECT_EQ(lines, serviceTop());
    ASSERT_FALSE(lines.empty());
    EXPECT_EQ(lines[0], "1 You 100000");

    // A service that has stopped answers nothing: a phone meets that every day, so a score that does not get through
    // and the board that cannot be read log no error.
    ServiceAddress& address = Engine::Get<ServiceAddress>();
    const ServiceAddress online = address;
    address.baseUrl = "https://127.0.0.1:9";
    game->Run("cheat SetScore 100001 WesternComp");
    game->Wait(2);
    std::tie(lines, note) = tab();
    address = online;
    EXPECT_TRUE(lines.empty());
    EXPECT_EQ(note, "event_board_unavailable");
}

// Between two runs the service's board under the next event's name is still that of a run before it, full of final
// standings that would fall to nothing as the event starts: the next event's ranking lists no one until then.
TEST_F(EventCompany, TheNextEventsRankingListsNoOneUntilItStarts) {
    // Monday noon: the Western event ended at ten, and the next one starts on Thursday.
    game->Away(4 * Day);
    DismissWindows();
    Cheats::Company().SetPrestigeLevelIndex(Schedule().RequiredRank() - 1);
    game->Run("cheat ReloadGameplay");
    AwaitCompany("MainComp");
    DismissWindows();
    const std::string next = Events().CurrentInstance()->CompanyTemplate()->Name();
    ASSERT_NE(next, "WesternComp");
    ASSERT_FALSE(Events().CurrentInstance()->IsActive());

    const auto read = Systems::Get<PlayFabLeaderboardSystem>()->GetLeaderboard(next, 0, 10);
    game->Until("the service's board", [&] { return read.IsCompleted(); }, 10);
    ASSERT_FALSE(read.Result()->Leaderboard.empty()) << "the service keeps an earlier run's rivals under the name";

    Press("Event");
    Press("Details");
    Press("Ranking");
    game->Wait(1);
    const Ref<UIWindow> window = Systems::Get<CanvasUISystem>()->GetWindowInstance("EventDetailsWindow");
    ASSERT_TRUE(window);
    EXPECT_TRUE(window->Node().GetComponentsInChildren<LeaderboardPlayerViewElement>().empty());
    EXPECT_TRUE(Sight::ShowsText(Localize::Text("event_board_after_rank_up")));
}

// Other players' names are theirs: each shows as it was typed, tags and all, inside its line beside the score. The
// longest that a player can choose shows whole, and a longer one that came by another way is cut.
TEST_F(EventCompany, EveryNameOnTheBoardShowsAsTypedInsideItsLine) {
    game->Quit();
    nlohmann::json boards = ServiceSettings(Service::ShippedContent(), options.profile).Object("eventBoards");
    const std::string longest(25, 'W');
    const std::vector<std::string> names = {longest, std::string(64, 'M'), "<size=400>BIG</size>",
                                            "<color=red>RED<sprite=1>", "Zo\u00eb <3"};
    boards["rivals"] = names.size();
    boards["names"] = names;
    std::ofstream(options.profile / "settings.json") << nlohmann::json{{"eventBoards", boards}}.dump();
    // Halfway through the run every rival has joined.
    LaunchToReady(2 * Day);
    DismissWindows();
    UnlockEvents();
    Enter();
    Press("Leaderboard");
    Press("Ranking");
    game->Wait(1);
    for (const std::string& shown : {longest, std::string(24, 'M') + "\u2026", names[2], names[3], names[4]})
        EXPECT_TRUE(Sight::ShowsText(shown)) << shown;
    EXPECT_FALSE(Sight::ShowsText(std::string(25, 'M')));
    EXPECT_EQ(Sight::See()["faults"], nlohmann::json::array());
}

TEST_F(EventCompany, TheBestBracketReachedCountsAndAClaimThatPaysNothingStillEnds) {
    PlayedLastWeek(2);
    const auto event = Events().GetLastInstance();
    const auto bracketOf = [&](int place, float percentage) {
        Answer(Task<Standing>::FromResult(PlayerHighscorePositionArgs{place, percentage}));
        return event->GetLeaderboardBrackets().Result();
    };
    const std::string prize = R"("rewardData": {"reward": {"$type": "ResearchReward", "num": 1}})";
    const auto place = [&](int last) { return fmt::format(R"({{"exactPlace": {}, {}}})", last, prize); };
    const auto share = [&](int top) {
        return fmt::format(R"({{"usedBracketsType": "Percentage", "percentage": {}, {}}})", top, prize);
    };
    FromJson(Json::parse(fmt::format(R"({{"milestoneRewards": [], "leaderboardRewards": [{}, {}, {}, {}]}})", place(10),
                                     place(3), share(50), share(10))),
             *event->CompanyTemplate()->Settings()->TimedEventSettings);

    EXPECT_EQ(bracketOf(2, 60), 1);
    EXPECT_EQ(bracketOf(10, 60), 0);
    EXPECT_EQ(bracketOf(2, 50), 2);
    EXPECT_EQ(bracketOf(7, 0.35f), 3);
    EXPECT_EQ(bracketOf(11, 60), -1);

    EXPECT_TRUE(Events().TryToClaimPreviouslyPlayedInstanceRewardsAsync().IsSucceeded());
    EXPECT_FALSE(Events().GetIsRewardAvailable());
    EXPECT_TRUE(Systems::Get<GameFlowSystem>()->IsSavingEnabled());
}

// A standing is the place as a share of the board: the first of two stands at 50 %, and a full board of a hundred holds
// in each bracket exactly its share.
TEST_F(EventCompany, ABracketHoldsThePlacesWhoseShareOfTheBoardIsWithinIt) {
    PlayedLastWeek(2);
    const auto event = Events().GetLastInstance();
    const auto brackets = event->EventSettings().LeaderboardRewards();
    ASSERT_EQ(brackets.size(), 5u) << "the shipped brackets: 1, 5, 20, 50 and 100 percent";
    struct Case {
        int place, players;
        std::string title;
    };
    for (const Case& expected : std::initializer_list<Case>{{1, 1, "Top 100%"},
                                                            {1, 2, "Top 50%"},
                                                            {2, 2, "Top 100%"},
                                                            {1, 12, "Top 20%"},
                                                            {3, 12, "Top 50%"},
                                                            {12, 12, "Top 100%"},
                                                            {1, 100, "Top 1%"},
                                                            {2, 100, "Top 5%"},
                                                            {5, 100, "Top 5%"},
                                                            {6, 100, "Top 20%"},
                                                            {20, 100, "Top 20%"},
                                                            {21, 100, "Top 50%"},
                                                            {100, 100, "Top 100%"},
                                                            {1000, 100000, "Top 1%"},
                                                            {1001, 100000, "Top 5%"}}) {
        SCOPED_TRACE(fmt::format("{} of {}", expected.place, expected.players));
        Answer(Task<Standing>::FromResult(PlayerHighscorePositionArgs::OfPlace(expected.place, expected.players)));
        const int bracket = event->GetLeaderboardBrackets().Result();
        ASSERT_GE(bracket, 0);
        EXPECT_EQ(brackets[bracket].Title(), expected.title);
    }
}

// The same on the service: the leader of a board of twelve stands at a twelfth of it, in the top 20 %.
TEST_F(EventCompany, TheLeaderOfABoardOfTwelveOnTheServiceStandsInTheTopFifth) {
    game->Quit();
    nlohmann::json boards = ServiceSettings(Service::ShippedContent(), options.profile).Object("eventBoards");
    boards["rivals"] = 11;
    std::ofstream(options.profile / "settings.json") << nlohmann::json{{"eventBoards", boards}}.dump();
    // Halfway through the run every rival has joined.
    LaunchToReady(2 * Day);
    DismissWindows();
    UnlockEvents();
    Enter();
    Cheats::Company().GainTrophies(1'000'000);
    ASSERT_NO_FATAL_FAILURE(FinishRank());
    const auto event = Events().CurrentInstance();
    int bracket = -1;
    game->Until(
        "the leader's bracket",
        [&] {
            const Task<int> asked = event->GetLeaderboardBrackets();
            game->Until("the standing", [&] { return asked.IsCompleted(); }, 10);
            bracket = asked.IsSucceeded() ? asked.Result() : -1;
            return bracket >= 0;
        },
        20);
    EXPECT_EQ(event->EventSettings().LeaderboardRewards()[bracket].Title(), "Top 20%");
}

// The scores of the event, on the service that the game runs inside itself.
TEST_F(EventCompany, ScoresReachTheBoardFromTheSecondRankAndOneSentWhileDownGoesAgainOnTheNextLoad) {
    const auto saved = [](PrefsKeysEnum key) {
        float value = -1;
        Systems::Get<SaveSystem>()->LoadFloat(key, value, 0);
        return value;
    };
    const auto standing = [&] {
        const NetworkSystem::TestScoreCategory board("WesternComp", PrefsKeysEnum::LastSentScoreEvent,
                                                     PrefsKeysEnum::LastConfirmedScoreEvent);
        const auto asked = Systems::Get<NetworkSystem>()->GetPercentageScoreAsync(board);
        game->Until("the standing", [&] { return asked.IsCompleted(); }, 10);
        return asked;
    };
    UnlockEvents();
    Enter();
    Cheats::Company().GainTrophies(40);
    const ObjectivePtr first = Systems::Get<ObjectiveSystem>()->CurrentPrestigeObjectives[0];
    first->SetCompleted(true);
    game->Wait(2);
    EXPECT_EQ(saved(PrefsKeysEnum::LastSentScoreEvent), 0) << "nothing at the first rank";
    EXPECT_TRUE(standing().IsCanceled()) << "no row on the board yet";

    ASSERT_NO_FATAL_FAILURE(FinishRank());
    // The rank's chest holds trophies of its own.
    const float ranked = State()["trophies"];
    EXPECT_GE(ranked, 40);
    game->Until(
        "the score's confirmation", [&] { return saved(PrefsKeysEnum::LastConfirmedScoreEvent) == ranked; }, 10);
    const auto onBoard = standing();
    ASSERT_TRUE(onBoard.IsSucceeded());
    EXPECT_GE(onBoard.Result().playerPosition, 1);
    EXPECT_GT(onBoard.Result().playerPercentage, 0);
    EXPECT_LE(onBoard.Result().playerPercentage, 100);

    // While the service is away the score stays unconfirmed; the next load of the event sends it.
    ServiceAddress& address = Engine::Get<ServiceAddress>();
    const ServiceAddress online = address;
    address.baseUrl.clear();
    Cheats::Company().GainTrophies(30);
    ASSERT_NO_FATAL_FAILURE(FinishRank());
    game->Wait(2);
    const float second = State()["trophies"];
    EXPECT_EQ(saved(PrefsKeysEnum::LastSentScoreEvent), second);
    EXPECT_EQ(saved(PrefsKeysEnum::LastConfirmedScoreEvent), ranked);
    address = online;
    expectedErrors = State()["errors"];
    game->Run("cheat ReloadGameplay");
    AwaitCompany("WesternComp");
    game->Until("the second confirmation", [&] { return saved(PrefsKeysEnum::LastConfirmedScoreEvent) == second; }, 10);

    // One of another run is dropped rather than posted to this one.
    address.baseUrl.clear();
    Cheats::Company().GainTrophies(5);
    ASSERT_NO_FATAL_FAILURE(FinishRank());
    game->Wait(2);
    address = online;
    expectedErrors = State()["errors"];
    BaseNetworkSystem::SetLastSentEventId(Events().CurrentInstance()->Id() - 7);
    game->Run("cheat ReloadGameplay");
    AwaitCompany("WesternComp");
    game->Wait(2);
    EXPECT_EQ(saved(PrefsKeysEnum::LastConfirmedScoreEvent), saved(PrefsKeysEnum::LastSentScoreEvent))
        << "marked as settled";
    EXPECT_GT(saved(PrefsKeysEnum::LastSentScoreEvent), second);
    const std::vector<std::string> top = [&] {
        const NetworkSystem::TestScoreCategory board("WesternComp", PrefsKeysEnum::LastSentScoreEvent,
                                                     PrefsKeysEnum::LastConfirmedScoreEvent);
        const auto read = Systems::Get<NetworkSystem>()->GetTopScores(board);
        game->Until("the top scores", [&] { return read.IsCompleted(); }, 10);
        return read.Result();
    }();
    ASSERT_FALSE(top.empty());
    EXPECT_LE(top.size(), 10u);
    EXPECT_THAT(top[0], testing::StartsWith("1. "));
    const Task<int> own = Systems::Get<PlayFabLeaderboardSystem>()->Facade().GetLeaderboardStatistic(
        Engine::Get<PlayFab::PlayFabClient>().PlayerContext().PlayFabId, "WesternComp");
    game->Until("the own value", [&] { return own.IsCompleted(); }, 10);
    EXPECT_EQ(own.Result(), static_cast<int>(second)) << "the dropped score never reached the board";
}

TEST_F(EventCompany, TwiceAWeekTheNextEventAndTheTimeLeftFollowTheCurrentOne) {
    Schedule().TwiceAWeek = true;
    const int thursday = Events().GetCurrentOrNextEventId();
    EXPECT_EQ(Events().GetNextEventId(), thursday + 4);

    game->Away(5 * Day);
    EXPECT_EQ(Events().GetCurrentOrNextEventId(), thursday + 4);
    EXPECT_EQ(Events().GetNextEventId(), thursday + 7);
    EXPECT_NEAR(Events().RemainingTimeToEnd().TotalHours(), 46, 0.1);
}

}  // namespace
