/*
 * Tests the show that presents claimed rewards in a launched game, from the first tap through the
 * cards and the summary to the icons that fly to the HUD's counters. A reward and its display are
 * separate: the company's own balance is compared with the number that the counter shows. Tests
 * claim rewards, drive the show with taps or the back key, and wait until nothing plays. Others
 * disturb it with failing animations, a quit, a change of company or a piece of news, after which
 * rewards must be neither lost nor paid twice.
 */
#include <gmock/gmock.h>

#include "economy/company/AssemblyCompany.h"
#include "economy/company/AssemblyCompanyConfigs.h"
#include "economy/systems/AssemblySiteSystem.h"
#include "engine/app/Screen.h"
#include "engine/core/Log.h"
#include "engine/scene/Scene.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScreenInspector.h"
#include "engine/ui/Text.h"
#include "flow/GameFlowSystem.h"
#include "framework/events/EventsManager.h"
#include "framework/settings/GameSettings.h"
#include "playtest/Sight.h"
#include "rewards/RewardDisplayDataExtensions.h"
#include "rewards/cards/CardRewardVisuals.h"
#include "rewards/chests/BoxReward.h"
#include "rewards/kinds/CurrencyRewards.h"
#include "rewards/objectives/Objective.h"
#include "rewards/wheel/WheelOfFortuneSystem.h"
#include "support/SystemsFixture.h"
#include "support/game/LaunchFixture.h"
#include "tools/cheats/Cheats.h"
#include "tutorial/guidance/TutorialClub.h"
#include "ui/currency/AnimatedCurrencyContainer.h"
#include "ui/currency/PlayResourceContractCommand.h"
#include "ui/localization/Localize.h"
#include "ui/tooltips/TooltipChest.h"
#include "ui/tooltips/TooltipObject.h"
#include "ui/window/CanvasUISystem.h"
#include "windows/chest/ChestAnimation.h"
#include "windows/chest/ChestAnimationCommand.h"
#include "windows/toast/MessageToastWindow.h"

namespace {

using testing::ElementsAre;
using enum ChestPopupAnimationState;

// A reward whose card cannot be drawn.
struct BrokenReward : IRewardDisplayData {
    std::string Name() const override { return "Broken"; }
    std::string Quantity() const override { return "1"; }
    bool HasQuantity() const override { return true; }
    // Name and quantity still answer, so the failure comes only when the card's look is asked for.
    RewardLook Look() const override { throw std::runtime_error("no look"); }
};

class ChestDialogTest : public LaunchFixture {
protected:
    ChestDialogTest() {
        LaunchToReady();
        game->Wait(1);
    }

    static bool Playing() { return Systems::Get<AnimationSystem>()->IsPlayingChestAnimation(); }
    static int Research() { return Cheats::Company().ResearchPoints.Value(); }
    static double ShownResearch() {
        for (const auto& counter : Scene::FindAll<AnimatedCurrencyContainer>()) {
            if (counter->Currency() == AnimatedCurrencyContainer::CurrencyType::Research) return counter->ShownValue();
        }
        // Throws instead of returning zero, since a missing counter would otherwise pass for one
        // that has not moved yet.
        throw std::logic_error("The HUD has no research counter");
    }
    // Returns without waiting for the show. The company has the reward at once, while the counter
    // on the HUD follows only when the icons land.
    static void Claim(const std::shared_ptr<Reward>& reward, bool doubling = false) {
        reward->ClaimReward(ClaimRewardVisualsData(ChestAnimationData(), false, {}, doubling), GainType::Earned);
    }
    // Presses the back key, which does what a tap does.
    void Advance(double thenSeconds = 0) {
        game->Key(KeyCode::Escape);
        game->Wait(thenSeconds);
    }
};

TEST_F(ChestDialogTest, AChestWaitsForEachTapAndTheCountersWaitForItsIcons) {
    std::vector<ChestPopupAnimationState> states;
    // Declared after `states`, so it is destroyed first and cannot write to a vector that is
    // already gone.
    const Subscription watching =
        ChestAnimation::AnimationStateChanged().Subscribe([&](auto state) { states.push_back(state); });
    const auto chest = BoxReward::CreateReward("Gold", "");
    Claim(chest);
    const std::size_t cards = chest->Rewards().size();
    // The chest needs several cards and some research, or the checks on single taps and on the
    // counter would prove nothing.
    ASSERT_GT(cards, 1);
    ASSERT_GT(Research(), 0);

    // Five seconds without a tap: the chest must not open by itself.
    game->Wait(5);
    EXPECT_TRUE(states.empty());
    for (std::size_t shown = 1; shown <= cards; ++shown) {
        game->Tap("ChestTap");
        game->Wait(3);
        // After the second tap the list must be exactly two RewardIdle. So each tap turns up one
        // card, and the three seconds after it bring no further state.
        EXPECT_EQ(states, std::vector(shown, RewardIdle));
    }
    Advance(3);
    EXPECT_EQ(states.back(), Summary);

    Advance(1.5);
    // The balance already holds the research, but the icons are still on their way, so the counter
    // must show the old number.
    EXPECT_EQ(ShownResearch(), 0);
    game->Until("the counter", [] { return ShownResearch() > 0; }, 1);
    // The first icons land while the show still counts as playing; it ends only after them.
    EXPECT_TRUE(Playing());
    game->Until("the end", [] { return !Playing(); }, 1);
    // The counter still runs up to its final number for a moment after the show has ended.
    game->Wait(0.4);
    EXPECT_EQ(ShownResearch(), Research());
    EXPECT_FALSE(Sight::ShowsText("Tap to"));
    EXPECT_EQ(EngineLog::ErrorCount(), 0);
}

TEST_F(ChestDialogTest, RewardsClaimedTogetherPlayInTurn) {
    EventLog<ChestAnimationGameEvent> events;
    for (const int amount : {11, 22, 33}) Claim(ResearchReward::CreateReward(amount));
    // Started while all three shows are queued, so it must stay pending through each of them and
    // end only with the last.
    const Task<> waiting = AnimationSystem::WaitForAnimationsToEnd();

    for (const char* caption : {"11 Research", "22 Research", "33 Research"}) {
        game->Wait(1);
        EXPECT_TRUE(Sight::ShowsText(caption));
        EXPECT_TRUE(waiting.IsPending());
        Advance(2.2);
    }
    EXPECT_FALSE(waiting.IsPending());
    const auto starts = [](bool state) { return testing::Field(&ChestAnimationGameEvent::State, state); };
    // The log is viewed as the vector it derives from, so that ElementsAre can match it. Each show
    // reports its start, but the single end comes after the last: there is no false between two
    // shows.
    EXPECT_THAT(static_cast<std::vector<ChestAnimationGameEvent>&>(events),
                ElementsAre(starts(true), starts(true), starts(true), starts(false)));
    // The three amounts add up on the counter: 11 + 22 + 33 = 66.
    EXPECT_EQ(ShownResearch(), 66);
}

// A card's amount never stands alone: what it is comes with it, from the frame the card turns over, both for a single
// prize and for each card of a chest.
TEST_F(ChestDialogTest, ACardIsNamedFromTheMomentItTurnsOver) {
    for (const bool inAChest : {false, true}) {
        SCOPED_TRACE(inAChest ? "a chest" : "a single prize");
        if (inAChest) {
            Claim(BoxReward::CreateReward("Gold", ""));
            game->Wait(3);
            game->Tap("ChestTap");
        } else {
            Claim(HardCurrencyReward::CreateReward(5));
        }
        const Ref<ChestAnimation> show = Scene::FindAll<ChestAnimation>().front();
        const Ref<SceneObject> front = show->Node().FindDescendant("CardFront");
        const Ref<SceneObject> name = show->Node().FindDescendant("NameLine");
        int turnedOver = 0;
        for (int frame = 0; frame < 90 && turnedOver < 10; ++frame) {
            game->Wait(1.0 / 30);
            // Frames before the card turns over do not count. From the first one that shows its
            // front, ten frames in a row of checks must have the name beside it.
            if (!front->ActiveInHierarchy()) continue;
            ++turnedOver;
            ASSERT_TRUE(name->ActiveInHierarchy()) << "frame " << frame;
            if (!inAChest) EXPECT_EQ(name->GetComponent<Text>()->GetText(), "5 Gold");
        }
        EXPECT_EQ(turnedOver, 10);
        // Ends this show before the next round, which takes the first ChestAnimation it finds. The
        // limit of twelve keeps a show that hangs from looping for ever.
        for (int tap = 0; tap < 12 && Playing(); ++tap) Advance(2.5);
        ASSERT_FALSE(Playing());
    }
}

TEST_F(ChestDialogTest, AnAnimationThatFailsEndsAndLetsTheRestGoOn) {
    struct FailsToStart : IAnimation {
        // Throws without calling the callback it was given, so the end of this animation cannot
        // depend on that call.
        void Animate(std::function<void()>) override { throw std::runtime_error("no template"); }
        bool ShowInterstitialWhenFinished() const override { return false; }
        void Dispose() override {}
    };
    const auto animations = Systems::Get<AnimationSystem>();
    const RewardDisplayList broken{std::make_shared<BrokenReward>()};
    Claim(ResearchReward::CreateReward(5));
    animations->Animate(std::make_shared<FailsToStart>());
    // One fails as it starts, and the other only once its chest is open.
    animations->Animate(std::make_shared<ChestAnimationCommand>(broken[0], ChestAnimationData(), false));
    animations->Animate(std::make_shared<ChestAnimationCommand>(broken, ChestAnimationData(), false));

    // The comma makes each poll press the back key first and then ask whether anything still
    // plays.
    game->Until("the end of the run", [&] { return Advance(), !Playing(); }, 20);
    // One error for each of the three that fail; the healthy show ahead of them adds none.
    EXPECT_EQ(EngineLog::ErrorCount(), 3);
    // A show that broke off must not leave the counters held back.
    EXPECT_TRUE(AnimatedCurrencyContainer::AllowAnimation());
}

TEST_F(ChestDialogTest, AnEarlyClaimCountsOnce) {
    game->Run("cheat ClaimChest");
    const Ref<ChestAnimation> dialog = Scene::FindFirst<ChestAnimation>();
    int claims = 0;
    dialog->onPreDisposed.Subscribe([&] { ++claims; }).Detach();
    // Ends the show early, and twice. The handler must run once in all, and not again when the
    // show reaches its end.
    dialog->OnDispose();
    dialog->OnDispose();
    game->Until("the end", [] { return !Playing(); }, 4);
    EXPECT_EQ(claims, 1);
    EXPECT_EQ(EngineLog::ErrorCount(), 0);
}

TEST_F(ChestDialogTest, OnlyAWatchedVideoDoublesTheReward) {
    for (const bool watched : {false, true}) {
        LetVideos(watched);
        // Taken anew in each round, so the second is measured without the gain of the first.
        const int before = Research();
        Claim(ResearchReward::CreateReward(50), true);
        game->Wait(1);
        game->Tap("ClaimX2");
        game->Wait(2);
        if (!watched) {
            // The first press closes the message alone.
            Advance(3);
            EXPECT_TRUE(Playing());
            Advance();
        }
        game->Until("the end", [] { return !Playing(); }, 4);
        // A reward of 50 becomes 100 only after a watched video. Without one the show goes on, and
        // the plain 50 stay.
        EXPECT_EQ(Research() - before, watched ? 100 : 50);
    }
}

TEST_F(ChestDialogTest, QuittingAtAnyMomentKeepsTheRewardOnce) {
    // Quits before any press, after a few, and after up to fourteen. The loop stops sooner if the
    // show has ended.
    for (const int presses : {0, 3, 14}) {
        game->Run("cheat ClaimChest");
        // Read after the claim, so it already includes the chest's research. The same number after
        // the restart means that nothing was lost and nothing was paid again.
        const int research = Research();
        for (int i = 0; i < presses && Playing(); ++i) Advance(0.2);
        game->Quit();
        LaunchToReady();
        EXPECT_EQ(Research(), research) << presses;
        EXPECT_FALSE(Playing());
    }
}

TEST_F(ChestDialogTest, FlyingCurrencyPaysOnceAsItLandsOrAsTheGameQuits) {
    const auto fly = [] {
        // The contract holds the amount together with the function that pays it, so the balance
        // changes when the contract is fulfilled and not when the icons set off.
        const auto contract = std::make_shared<CurrencyContract<int>>(
            7, [](int amount) { Cheats::Company().GainResearchPoints(amount, GainType::Earned); });
        PlayResourceContractCommand<int>(contract, {200, 400, 50, 50}, ResourceType::ResearchPoints, 10).Execute();
    };
    fly();
    // At 0.9 seconds nothing has landed and nothing is paid; a second later both the balance and
    // the counter show 7.
    game->Wait(0.9);
    EXPECT_EQ(Research(), 0);
    game->Wait(1);
    EXPECT_EQ(Research(), 7);
    EXPECT_EQ(ShownResearch(), 7);

    fly();
    // Quits with the icons still in the air. The second 7 must be paid all the same, and once: 7 +
    // 7 = 14.
    game->Quit();
    LaunchToReady();
    EXPECT_EQ(Research(), 14);
}

// The icons fly home after the dialog has let the player go, who may leave for another company at once: while that
// one loads, none is being played, and the icons that land meanwhile must not ask it about their rewards.
TEST_F(ChestDialogTest, IconsThatLandWhileAnotherCompanyLoadsLandQuietly) {
    std::vector<ChestPopupAnimationState> states;
    const Subscription watching =
        ChestAnimation::AnimationStateChanged().Subscribe([&](auto state) { states.push_back(state); });
    // Gold, research and a stack of time warps, which are told apart by the store of the company being played.
    Claim(BoxReward::CreateReward("supreme_pass", "MainComp"));
    game->Wait(3);
    // Stops at the summary, as one more press there would already send the icons off. At most ten
    // taps are tried.
    for (int taps = 0; taps < 10 && (states.empty() || states.back() != Summary); ++taps) {
        game->Tap("ChestTap");
        game->Wait(3);
    }
    ASSERT_FALSE(states.empty());
    ASSERT_EQ(states.back(), Summary);
    bool released = false;
    const Subscription screen = EventsManager::AddListener<CanvasStateAnimationGameEvent>(
        [&](const CanvasStateAnimationGameEvent& event) { released |= !event.State; });
    Advance();
    game->Until("the player has the screen back", [&] { return released; }, 2);
    // As leaving the company does; the icons land before the next one is there.
    Systems::Remove<AssemblySiteSystem>();
    game->Until("the icons are home", [] { return !Playing(); }, 5);
    // Checked before the next company loads, so an error from the landing icons is told apart from
    // one of the loading.
    EXPECT_EQ(EngineLog::ErrorCount(), 0);
    const Ref<AssemblyCompany> main = GameSettings::GetSetting<AssemblyCompanyConfigs>()->MainCompanyTemplate();
    Systems::Get<GameFlowSystem>()->LoadGameplay(main, true);
    game->Until("the company is back", [this] { return State()["state"] == "READY"; }, 10);
    EXPECT_EQ(EngineLog::ErrorCount(), 0);
}

// News that comes while a chest shows its cards, such as another mission done at once, hides none of the cards nor
// their words, whether the club or a window lies under the show; its backdrop hides both.
TEST_F(ChestDialogTest, NewsDuringTheShowKeepsClearOfItsCardsAndWords) {
    for (const bool overWindow : {false, true}) {
        SCOPED_TRACE(overWindow ? "over the wheel" : "over the club");
        if (overWindow) {
            // Puts a window under the show for the second round.
            Systems::Get<WheelOfFortuneSystem>()->WheelOpenCloseWindow(true, true);
            game->Run("until window WheelOfFortuneWindow");
            game->Wait(1);
        }
        const auto chest = BoxReward::CreateReward("Gold", "");
        Claim(chest);
        game->Wait(3);
        game->Tap("ChestTap");
        game->Wait(3);
        // Makes sure that the show has words on the screen, or the overlap checks below could pass
        // with nothing to compare.
        ASSERT_TRUE(Sight::ShowsText("Tap to"));
        game->Run("cheat Toast");
        game->Wait(1);
        const Ref<MessageToastWindow> toast = Systems::Get<CanvasUISystem>()->GetWindowInstance<MessageToastWindow>();
        ASSERT_TRUE(toast);
        const Rect news = RectTransform::Of(*toast->Node().FindDescendant("Toast")).ScreenRect();
        const Ref<ChestAnimation> show = Scene::FindAll<ChestAnimation>().front();
        // Only the show's own texts are compared. Those of the club or the window lie behind the
        // backdrop, and the news may cover them.
        for (const ScreenReport::Label& line : InspectScreen().texts)
            if (line.object->IsChildOf(show->Node())) EXPECT_FALSE(line.rect.Overlaps(news)) << line.text;
        for (const Ref<RectTransform>& card : show->Node().GetComponentsInChildren<RectTransform>())
            if (card->Node().Name() == "CardFace") EXPECT_FALSE(card->ScreenRect().Overlaps(news)) << "a card";
        game->Wait(5);
        for (int tap = 0; tap < 12 && Playing(); ++tap) Advance(2.5);
        ASSERT_FALSE(Playing());
    }
}

// News that comes while a mission's chest shows, such as another mission done at once, never meets the mission's
// panel, the chest, its cards or their words. Where the show leaves it no room, it waits out of sight for the show's
// end, and is then seen for as long as any news is.
TEST_F(ChestDialogTest, NewsDuringAMissionsShowWaitsForRoomAndIsSeenWhole) {
    // Claiming with a mission's panel data makes the show carry the panel that the news must also
    // keep clear of.
    const auto mission = TutorialClub::GetObjective("prestige_1_produce_hatchback");
    BoxReward::CreateReward("Gold", "")
        ->ClaimReward(ClaimRewardVisualsData(
                          ChestAnimationData(ObjectivePanelData{mission, mission->DescriptionLabel()}, "", {})),
                      GainType::Earned);
    game->Wait(1);
    ASSERT_TRUE(Playing());
    const Ref<ChestAnimation> show = Scene::FindAll<ChestAnimation>().front();
    // A manager's card, named under the mission and over the chest, leaves the news no room.
    const Ref<SceneObject> named = show->Node().FindDescendant("Who");
    ASSERT_TRUE(named);
    for (int tap = 0; tap < 12 && !named->ActiveInHierarchy(); ++tap) {
        game->Tap("ChestTap");
        game->Wait(1.5);
    }
    ASSERT_TRUE(named->ActiveInHierarchy()) << "no manager's card in the chest";
    game->Run("cheat Toast");

    const auto toast = [] { return Systems::Get<CanvasUISystem>()->GetWindowInstance<MessageToastWindow>(); };
    // Where the news shows, if it does.
    const auto news = [&]() -> std::optional<Rect> {
        // The toast may be missing, closed or inactive while it has nothing to show, and each of
        // these counts as no news on the screen.
        if (!toast() || !toast()->IsOpen() || !toast()->Node().ActiveInHierarchy()) return std::nullopt;
        const Ref<SceneObject> line = toast()->Node().FindDescendant("Toast");
        const Ref<CanvasGroup> shade = line->GetComponent<CanvasGroup>();
        // News that waits for room is still open but fully transparent, so its place must not
        // count as taken.
        if (shade && shade->Alpha() <= 0) return std::nullopt;
        return RectTransform::Of(*line).ScreenRect();
    };
    int framesSeen = 0, framesWaited = 0;
    // Through the cards and the summary, a tap every second and a half, and on until the news has gone.
    for (int frame = 1; (Playing() || toast()) && frame < 40 * Playtest::FramesPerSecond; ++frame) {
        // Counted in frames, so the second and a half holds only at 30 frames a second: 45 / 30 =
        // 1.5.
        if (frame % 45 == 0 && Playing()) game->Tap("ChestTap");
        game->Step();
        const std::optional<Rect> line = news();
        if (!line) {
            // Adds one only when the toast exists but is out of sight while the show plays, which
            // is what waiting means here.
            framesWaited += toast() != nullptr && Playing();
            continue;
        }
        ++framesSeen;
        // With the show over there is nothing left to meet, but the frame has already been counted
        // as seen.
        if (!Playing()) continue;
        const auto meets = [&](const Rect& rect) { return rect.Overlaps(*line); };
        const Ref<SceneObject> panel = show->Node().FindDescendant("Mission");
        ASSERT_TRUE(panel);
        EXPECT_FALSE(panel->ActiveInHierarchy() && meets(RectTransform::Of(*panel).ScreenRect())) << "the mission";
        for (const Ref<RectTransform>& part : show->Node().GetComponentsInChildren<RectTransform>())
            if (part->Node().Name() == "CardFace" || part->Node().Name().starts_with("ChestPicture"))
                EXPECT_FALSE(meets(part->ScreenRect())) << part->Node().Name();
        for (const ScreenReport::Label& words : InspectScreen().texts)
            if (words.object->IsChildOf(show->Node())) EXPECT_FALSE(meets(words.rect)) << words.text;
        // An overlap would last for many frames, so the first failure ends the loop instead of
        // being reported on each of them.
        if (testing::Test::HasFailure()) break;
    }
    EXPECT_FALSE(Playing());
    EXPECT_FALSE(toast()) << "the news never went";
    EXPECT_GT(framesWaited, 0) << "the news never waited";
    // Counts all visible frames together: at 30 a second, 54 to 66 of them pass. News hidden
    // halfway would fall short.
    EXPECT_NEAR(static_cast<double>(framesSeen) / Playtest::FramesPerSecond, 2, 0.2)
        << "the news is seen for its whole time";
}

TEST_F(ChestDialogTest, AChestTooltipAddsUpItsRows) {
    using Chance = ManagerCardChanceRewardVisuals;
    TooltipChestData data;
    // Starts at 3 to show that parsing adds to what is there: 3 + 12 common cards make 15.
    data.allManagersNumber = "3";
    TooltipChestParser::Parse(
        {std::make_shared<TotalManagerCardsRewardVisuals>(12, ManagerRarity::Common),
         std::make_shared<Chance>(ManagerRarity::Epic, 1), std::make_shared<Chance>(ManagerRarity::Epic, 0.5f)},
        "gold chest", data);
    EXPECT_EQ(data.nameKey, "Gold Chest");
    EXPECT_EQ(data.allManagersNumber, "15");
    // The epic chance of 1 is certain and goes to the "at least" number, while the 0.5 goes to the
    // chance. With both set, RemoveDuplicateChance drops the chance.
    EXPECT_EQ(data.atLeastEpicNumber, "1");
    EXPECT_TRUE(data.chanceForEpicNumber);
    EXPECT_FALSE(data.atLeastRareNumber);
    TooltipChestParser::RemoveDuplicateChance(data);
    EXPECT_FALSE(data.chanceForEpicNumber);

    // Spanish writes a title in sentence case.
    const Ref<Localize> localize = GameSettings::GetSetting<Localize>();
    localize->UseLanguage(localize->GetLanguage("Spanish"));
    TooltipChestData spanish;
    TooltipChestParser::Parse(RewardDisplayList(), "cofre de madera", spanish);
    // Put back right after the parse, before the check, since the language is a shared setting
    // that later code reads too.
    localize->UseLanguage(Localize::DefaultLanguage());
    EXPECT_EQ(spanish.nameKey, "Cofre de madera");
}

// The bubble lists the rarities in the order that a chest's details list its cards, so the two read alike.
TEST_F(ChestDialogTest, AChestTooltipListsTheRaritiesAsTheChestsDetailsDo) {
    using Chance = ManagerCardChanceRewardVisuals;
    TooltipChestData data;
    // Fills all six numbers, so that each rarity has a row in both groups.
    data.atLeastRareNumber = data.atLeastEpicNumber = data.atLeastLegendaryNumber = "1";
    data.chanceForRareNumber = data.chanceForEpicNumber = data.chanceForLegendaryNumber = "2";
    TooltipChest tooltip(data, 10);
    tooltip.Show(Vector2(Screen::Size()) * 0.5f, UILayerEnum::Notifications);
    game->Wait(1);
    ASSERT_TRUE(tooltip.IsVisible());
    const auto bubbles = Scene::FindAll<TooltipObjectChest>();
    // The scene can hold several bubbles, so the one on the screen is picked.
    const auto bubble = std::ranges::find_if(bubbles, [](const auto& shown) { return shown->IsVisible(); });
    ASSERT_NE(bubble, bubbles.end());

    std::vector<std::pair<ManagerRarity, std::string>> rarities{
        {ManagerRarity::Legendary, "Legendary"}, {ManagerRarity::Epic, "Epic"}, {ManagerRarity::Rare, "Rare"}};
    // The expected order is worked out from RewardOrder instead of being written down, so the test
    // follows a change in the order of the details.
    std::ranges::stable_sort(rarities, {}, [](const auto& rarity) {
        const Chance cards(rarity.first, 0.5f);
        return RewardDisplayDataExtensions::RewardOrder(&cards);
    });
    for (const std::string group : {"AtLeast", "ChanceFor"}) {
        // Infinity lets the first row pass. After it, each top must lie strictly below the one
        // before, as y grows upwards. The bound starts afresh for each group.
        float above = std::numeric_limits<float>::infinity();
        for (const auto& [rarity, name] : rarities) {
            const Ref<SceneObject> row = (*bubble)->Node().Find(fmt::format("{}/{}", group, name));
            ASSERT_TRUE(row) << group << "/" << name;
            const float top = RectTransform::Of(*row).ScreenRect().Max().y;
            EXPECT_LT(top, above) << group << ": " << name << " stands out of the details' order";
            above = top;
        }
    }
}

}  // namespace
