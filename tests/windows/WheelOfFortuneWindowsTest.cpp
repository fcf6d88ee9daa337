#include <cmath>

#include "economy/inventory/PlayerInventory.h"
#include "engine/app/Screen.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/Scene.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "flow/GameFlowSystem.h"
#include "framework/settings/GameSettings.h"
#include "framework/systems/Systems.h"
#include "rewards/recurring/RecurringFreeRewardSystem.h"
#include "rewards/recurring/RecurringReward.h"
#include "rewards/wheel/WheelOfFortunePlayerData.h"
#include "rewards/wheel/WheelOfFortuneSystem.h"
#include "support/game/LaunchFixture.h"
#include "ui/currency/AnimatedCurrencyContainer.h"
#include "ui/localization/Localize.h"
#include "ui/screen/SafeAreaPortrait.h"
#include "windows/wheel/NoTokensWindow.h"
#include "windows/wheel/PiggyBankWindow.h"
#include "windows/wheel/WheelOfFortune.h"
#include "windows/wheel/WheelOfFortunePrefabContainer.h"
#include "windows/wheel/WheelOfFortuneWindow.h"
#include "windows/wheel/WheelOfFortuneWindowMediator.h"
#include "world/input/CameraSystem.h"

namespace {

TEST(WheelLabelsTest, PrizeNamesAndBends) {
    const struct {
        WheelRewardType type;
        int amount;
        std::string expected;
    } names[] = {{WheelRewardType::TimeWarp_4h, 1, "4h Time warp"},
                 {WheelRewardType::GoldChest, 5, "Time warp"},
                 {WheelRewardType::VIPSPIN, 1, "Time warp"},
                 {WheelRewardType::HardCurrency, 50, "50 Time warp"}};
    for (const auto& name : names)
        EXPECT_EQ(
            WheelOfFortuneSpecialReward::NameText({.rewardType = name.type, .rewardAmount = name.amount}, "Time warp"),
            name.expected);

    WarpTextSetting bend{.minScale = 2, .maxScale = 10, .minCharacterAmount = 4, .maxCharacterAmount = 12};
    EXPECT_EQ(bend.Share("Gold"), 0);
    EXPECT_EQ(bend.Share("Research"), 0.5f);
    EXPECT_EQ(bend.Share("Legendary cards"), 1);
    // Letters count, not bytes.
    EXPECT_EQ(bend.Share("Investigación"), 1);
    EXPECT_EQ(bend.Share("Campeón"), bend.Share("Campeon"));
    bend.maxCharacterAmount = 4;
    EXPECT_EQ(bend.Share("Legendary cards"), 0);
}

TEST(WheelStageTest, CameraFitsTheScreensShape) {
    EXPECT_FLOAT_EQ(WheelOfFortunePrefabContainer::FitOrthographicSize(1080, 1920, 2.5f, 3.1f), 2.5f);
    EXPECT_NEAR(WheelOfFortunePrefabContainer::FitOrthographicSize(1080, 2340, 2.5f, 3.1f), 3.047f, 0.001f);
    EXPECT_FLOAT_EQ(WheelOfFortunePrefabContainer::FitOrthographicSize(1080, 4000, 2.5f, 3.1f), 3.1f);
    EXPECT_FLOAT_EQ(WheelOfFortunePrefabContainer::FitOrthographicSize(1920, 1080, 2.5f, 3.1f), 2.5f);
}

TEST(WheelStageTest, TheWheelKeepsItsPlaceWhereItFitsAndShrinksIntoTheRoomWhereItDoesNot) {
    using View = WheelOfFortunePrefabContainer::View;
    const View usual{3.1f, 0};
    // A 1920 pixels tall screen: a unit of the stage is 1920 / 6.2 pixels at the usual size, the wheel 1.5 units over
    // and 1.4 under the stage's middle.
    const struct {
        Rect room;
        View fitted;
    } cases[] = {
        {{0, 400, 1080, 1200}, usual},
        // Too low for the wheel's top: the same size, the wheel in the room's middle.
        {{0, 400, 1080, 950}, {3.1f, 0.05f + (960 - 875.0f) * 6.2f / 1920}},
        // Too short: far enough back for the wheel to fill the room.
        {{0, 500, 1080, 600}, {2.9f * 1920 / 1200, 0.05f + (960 - 800.0f) * 2 * (2.9f * 1920 / 1200) / 1920}},
    };
    for (const auto& [room, fitted] : cases) {
        const View view = WheelOfFortunePrefabContainer::FitWheel(usual, 1920, room, -1.4f, 1.5f);
        EXPECT_NEAR(view.size, fitted.size, 1e-4f) << room.y << " " << room.height;
        EXPECT_NEAR(view.height, fitted.height, 1e-4f) << room.y << " " << room.height;
        const float unit = 1920 / (2 * view.size);
        EXPECT_GE(960 + (-1.4f - view.height) * unit, room.y - 0.01f);
        EXPECT_LE(960 + (1.5f - view.height) * unit, room.Max().y + 0.01f);
    }
}

class WheelGameTest : public LaunchFixture {
protected:
    WheelGameTest() { LaunchToReady(); }

    static WheelOfFortunePlayerData& Player() { return *GameSettings::GetSetting<WheelOfFortunePlayerData>(); }
    static int Gold() { return GameSettings::GetSetting<PlayerInventory>()->HardCurrency.Value(); }
    static Ref<WheelOfFortune> RegularWheel() {
        for (const Ref<WheelOfFortune>& wheel : Scene::FindAll<WheelOfFortune>(true))
            if (wheel->Type() == WheelType::Regular) return wheel;
        return nullptr;
    }
    // The first field of the regular wheel that pays gold.
    static int GoldField(int& amount) {
        const auto& fields = RegularWheel()->RewardFields();
        for (int i = 0; i < static_cast<int>(fields.size()); ++i) {
            if (fields[i]->RewardData().rewardType == WheelRewardType::HardCurrency) {
                amount = fields[i]->RewardData().rewardAmount;
                return i;
            }
        }
        return -1;
    }
    void OpenWheel() {
        Systems::Get<WheelOfFortuneSystem>()->WheelOpenCloseWindow(true, true);
        game->Run("until window WheelOfFortuneWindow");
        game->Wait(1);
    }
    void ForceField(int index) {
        WheelOfFortuneSystem::State().ForceReward = true;
        WheelOfFortuneSystem::State().ForceRewardId = index;
    }
    // Opens the wheel and takes the free spin, bound for a gold field: that field, or -1 if there is none.
    int SpinForGold(int& amount) {
        OpenWheel();
        const int field = GoldField(amount);
        if (field < 0) return field;
        ForceField(field);
        goldBefore = Gold();
        game->Run("tap FreeSpin");
        return field;
    }
    int goldBefore = 0;
};

TEST_F(WheelGameTest, TheWheelStopsOnTheFieldThatItPays) {
    int amount = 0;
    const int field = SpinForGold(amount);
    ASSERT_GE(field, 0);
    game->Wait(8);
    const Ref<WheelOfFortune> wheel = RegularWheel();
    EXPECT_EQ(wheel->RandomField(), field);
    // The pivot rests with the field under the pointer, whole turns apart.
    const float rest =
        std::remainder(wheel->Node().Find("Pivot")->LocalEulerAngles().z - field * wheel->AngleBetweenFields(), 360.0f);
    EXPECT_NEAR(rest, 0, 0.5f);
    EXPECT_EQ(Gold(), goldBefore + amount);
    EXPECT_TRUE(Player().GetPendingRewards().empty());
}

// The prize is paid as the wheel stops, but the wheel's own bar counts it only once its coins have flown there.
TEST_F(WheelGameTest, TheBarOpensOnWhatThePlayerOwnsAndCountsAPrizeAsItsCoinsLand) {
    using Currency = AnimatedCurrencyContainer::CurrencyType;
    const auto shown = [](Currency currency) {
        const Ref<WheelOfFortuneWindow> window = Scene::FindFirst<WheelOfFortuneWindow>();
        for (const auto& counter : window->Node().GetComponentsInChildren<AnimatedCurrencyContainer>())
            if (counter->Currency() == currency) return counter->ShownValue();
        return -1.0;
    };
    Player().GainTokenCurrency(3, GainType::Earned);
    int amount = 0;
    ASSERT_GE(SpinForGold(amount), 0);
    EXPECT_EQ(shown(Currency::Tokens), Player().TokenCurrency.Value());
    EXPECT_EQ(shown(Currency::Hard), goldBefore);

    game->Run("until text Tap to continue");
    EXPECT_EQ(Gold(), goldBefore + amount);
    EXPECT_EQ(shown(Currency::Hard), goldBefore);

    game->Run("tap ChestTap");
    game->Wait(4);
    EXPECT_EQ(shown(Currency::Hard), goldBefore + amount);
}

TEST_F(WheelGameTest, QuittingDuringASpinPaysItOnceAtTheNextOpening) {
    int amount = 0;
    const int field = SpinForGold(amount);
    ASSERT_GE(field, 0);
    game->Wait(1);
    EXPECT_EQ(Gold(), goldBefore);
    game->Quit();

    LaunchToReady();
    ASSERT_EQ(Player().GetPendingRewards().size(), 1u);
    OpenWheel();
    game->Wait(3);
    EXPECT_EQ(Gold(), goldBefore + amount);
    EXPECT_TRUE(Player().GetPendingRewards().empty());

    game->Quit();
    LaunchToReady();
    OpenWheel();
    EXPECT_EQ(Gold(), goldBefore + amount);
}

TEST_F(WheelGameTest, CollectingThePiggyBankPaysOnceWhenTheGoldLands) {
    OpenWheel();
    Player().GainPiggyAmount(300);
    Player().SetPiggyBoughtState(true);
    const int piggy = Player().PiggyAmount.Value();
    ASSERT_GT(piggy, 0);
    const int before = Gold();
    PiggyBankWindowMediator::Collect();
    EXPECT_EQ(Gold(), before);
    EXPECT_FALSE(Player().PiggyBought.Value());
    game->Wait(4);
    EXPECT_EQ(Gold(), before + piggy);
    EXPECT_EQ(Player().PiggyAmount.Value(), 0);
    // A second collect finds nothing bought.
    PiggyBankWindowMediator::Collect();
    game->Wait(4);
    EXPECT_EQ(Gold(), before + piggy);
}

TEST_F(WheelGameTest, QuittingBeforeThePiggyGoldLandsStillPaysIt) {
    Player().GainPiggyAmount(300);
    Player().SetPiggyBoughtState(true);
    game->Run("wait 0.1");
    const int piggy = Player().PiggyAmount.Value();
    const int before = Gold();
    PiggyBankWindowMediator::Collect();
    game->Quit();

    LaunchToReady();
    EXPECT_EQ(Gold(), before + piggy);
    EXPECT_FALSE(Player().PiggyBought.Value());
    EXPECT_EQ(Player().PiggyAmount.Value(), 0);
}

// What the screen reads now.
std::vector<std::string> Texts(Playtest& game) {
    std::vector<std::string> texts;
    const Playtest::Answer seen = game.Run("see");
    for (const auto& text : seen["texts"]) texts.push_back(text["text"].get<std::string>());
    return texts;
}

bool Reads(Playtest& game, std::string_view wanted) {
    for (const std::string& text : Texts(game))
        if (text.find(wanted) != std::string::npos) return true;
    return false;
}

TEST_F(WheelGameTest, TheFreeSpinButtonFollowsItsTimers) {
    const auto timers = Systems::Get<RecurringFreeRewardSystem>();
    const Ref<RecurringReward> free = timers->GetRecurringReward(RecurringRewardType::FreeSpin);
    const Ref<RecurringReward> ad = timers->GetRecurringReward(RecurringRewardType::FreeSpinForAd);
    const auto setCounts = [&](int freeSpins, int adSpins) {
        while (free->NumberOfRewards().Value() > 0) free->Claim();
        while (ad->NumberOfRewards().Value() > 0) ad->Claim();
        free->AddSingleUsages(freeSpins);
        ad->AddSingleUsages(adSpins);
    };
    OpenWheel();
    setCounts(0, 2);
    game->Wait(1.2);
    EXPECT_TRUE(Reads(*game, "SPIN"));
    EXPECT_FALSE(Reads(*game, "FREE SPIN"));
    EXPECT_FALSE(Reads(*game, "Next free spin"));

    setCounts(0, 0);
    game->Wait(1.2);
    EXPECT_TRUE(Reads(*game, "Next free spin: "));

    // A ready free spin fills the spins for a video again.
    setCounts(1, 0);
    game->Wait(1.2);
    EXPECT_TRUE(Reads(*game, "FREE SPIN"));
    EXPECT_EQ(ad->NumberOfRewards().Value(), ad->MaxStackedAmount());
    EXPECT_FALSE(Reads(*game, "Next free spin"));
}

TEST_F(WheelGameTest, ASpecialRewardUnlocksAtItsSpinsAndPaysOnce) {
    std::vector<SpecialRewardData>& prizes = Player().specialRewardDatas;
    ASSERT_FALSE(prizes.empty());
    ASSERT_EQ(prizes[0].rewardData.rewardType, WheelRewardType::HardCurrency);
    const int amount = prizes[0].rewardData.rewardAmount;
    Player().GainSpinProgress(prizes[0].spinsRequired - 1);
    OpenWheel();
    EXPECT_EQ(prizes[0].rewardState, SpecialRewardState::Locked);
    EXPECT_TRUE(Reads(*game, std::to_string(prizes[0].spinsRequired) + "x spins"));

    Player().GainSpinProgress(1);
    EXPECT_EQ(prizes[0].rewardState, SpecialRewardState::Unlocked);
    const int before = Gold();
    game->Run("tap CLAIM");
    game->Wait(1);
    EXPECT_EQ(prizes[0].rewardState, SpecialRewardState::Claimed);
    EXPECT_EQ(Gold(), before + amount);
}

TEST_F(WheelGameTest, TheChosenChipsPackPushesItsNeighboursAside) {
    OpenWheel();
    WheelOfFortuneWindowMediator::OpenNoTokensWindow();
    game->Run("until window NoTokensWindow");
    game->Wait(1);
    EXPECT_TRUE(Reads(*game, "Out of chips!"));
    const Ref<NoTokensWindow> window = Scene::FindFirst<NoTokensWindow>();
    ASSERT_TRUE(window);
    const auto& packs = window->ChipsPacks();
    ASSERT_EQ(packs.size(), 3u);
    const auto x = [&](int i) { return packs[i]->Node().GetComponent<RectTransform>()->AnchoredPosition().x; };
    const float offset = packs[1]->Offset();
    // 250 wide, at a scale of 1.2.
    EXPECT_FLOAT_EQ(offset, 25);

    // The packs stand 280 apart. The middle one is chosen when the window opens, and the others make room for it.
    EXPECT_FLOAT_EQ(packs[1]->Node().LocalScale().x, 1.2f);
    EXPECT_FLOAT_EQ(x(0), -280 - offset);
    EXPECT_FLOAT_EQ(x(1), 0);
    EXPECT_FLOAT_EQ(x(2), 280 + offset);

    game->Run("tap Pack0");
    game->Wait(1);
    EXPECT_FLOAT_EQ(packs[0]->Node().LocalScale().x, 1.2f);
    EXPECT_FLOAT_EQ(packs[1]->Node().LocalScale().x, 1);
    EXPECT_FLOAT_EQ(x(0), -280);
    EXPECT_FLOAT_EQ(x(1), offset);
    EXPECT_FLOAT_EQ(x(2), 280 + offset);
}

// The names on the rim shrink to fit it; one shrunk by more than a fifth reads smaller than its neighbours. What a
// prize drops into the piggy bank stands in the narrow middle of its slice, and leaves room on both sides there.
// The picture names the prize; the amount and the pig's share must keep their size in every language.
TEST_F(WheelGameTest, EveryFieldsTextsKeepTheirSizeInEveryLanguage) {
    OpenWheel();
    const Ref<Localize> localize = GameSettings::GetSetting<Localize>();
    int piggies = 0;
    for (const ILanguage* language : localize->AvailableLanguages()) {
        localize->UseLanguage(language);
        game->Wait(0.5);
        for (const Ref<WheelOfFortune>& wheel : Scene::FindAll<WheelOfFortune>(true)) {
            for (const Ref<WheelOfFortuneRewardField>& field : wheel->RewardFields()) {
                const Ref<Text> amount = field->Node().Find("Labels/Amount")->GetComponent<Text>();
                EXPECT_GE(amount->Layout().FontSize(), 0.8f * amount->FontSize())
                    << language->Name() << ": " << amount->GetText();
                const Ref<SceneObject> piggy = field->Node().Find("Labels/Piggy");
                if (!piggy || !piggy->ActiveInHierarchy()) continue;
                ++piggies;
                Text& line = *piggy->GetComponent<Text>();
                EXPECT_LE(line.Layout().GetBounds().width, 0.6f * RectTransform::Of(*piggy).GetRect().width)
                    << language->Name() << ": " << line.GetText();
            }
        }
    }
    EXPECT_GT(piggies, 0);
}

// What a prize drops into the piggy bank stands clear of the prize's picture, on both wheels at rest and on the regular
// one all through a spin: the texts stay upright as the wheel turns, so in the slices to the sides they swing in
// towards the picture.
TEST_F(WheelGameTest, ThePiggysShareStandsClearOfThePrizesPictureAsTheWheelTurns) {
    // In the plane of the wheel, in its own units: each corner of what is drawn, as the wheel's object has it.
    const auto box = [](const SceneObject& wheel, const SceneObject& part, std::span<const Vector2> corners) {
        Vector2 low(1e9f), high(-1e9f);
        for (const Vector2& corner : corners) {
            const Vector2 at(wheel.InverseTransformPoint(part.TransformPoint(Vector3(corner, 0))));
            low = glm::min(low, at);
            high = glm::max(high, at);
        }
        return Rect::FromCorners(low, high);
    };
    const auto inkOf = [&](const SceneObject& wheel, SceneObject& label) {
        std::vector<Vector2> corners;
        for (const GlyphQuad& glyph : label.GetComponent<Text>()->Layout().Glyphs())
            corners.insert(corners.end(), glyph.corners.begin(), glyph.corners.end());
        return box(wheel, label, corners);
    };
    const auto pictureOf = [&](const SceneObject& wheel, const SceneObject& icon) {
        const SpriteRenderer& sprite = *icon.GetComponent<SpriteRenderer>();
        // The picture faces the camera, which faces the wheel: it stands upright however the field is turned.
        const Vector2 centre(wheel.InverseTransformPoint(icon.Position()));
        const Vector2 half = Vector2(sprite.Height() * sprite.GetSprite().Aspect(), sprite.Height()) *
                             Vector2(icon.WorldScale() / wheel.WorldScale()) / 2.0f;
        return Rect::FromCorners(centre - half, centre + half);
    };
    int looked = 0;
    const auto check = [&](const WheelOfFortune& wheel, const std::string& moment) {
        for (const Ref<WheelOfFortuneRewardField>& field : wheel.RewardFields()) {
            const Ref<SceneObject> piggy = field->Node().Find("Labels/Piggy");
            const Ref<SceneObject> icon = field->Node().Find("Icon");
            if (!piggy || !piggy->ActiveInHierarchy() || !icon->ActiveInHierarchy()) continue;
            ++looked;
            const Rect ink = inkOf(wheel.Node(), *piggy);
            const Rect picture = pictureOf(wheel.Node(), *icon);
            EXPECT_FALSE(ink.Overlaps(picture))
                << moment << ", " << piggy->GetComponent<Text>()->GetText() << " at " << ink.x << " " << ink.y
                << " size " << ink.width << " " << ink.height << ", the picture at " << picture.x << " " << picture.y
                << " size " << picture.width << " " << picture.height;
        }
    };
    OpenWheel();
    for (const Ref<WheelOfFortune>& wheel : Scene::FindAll<WheelOfFortune>(true)) check(*wheel, "at rest");
    ASSERT_GT(looked, 0) << "no field shows a share for the piggy bank";

    int amount = 0;
    ASSERT_GE(SpinForGold(amount), 0);
    for (int frame = 0; frame < 30 * 7; frame += 3) {
        game->Wait(3.0 / 30);
        check(*RegularWheel(), fmt::format("turning, frame {}", frame));
    }
}

// Every field's texts stand upright, wherever the wheel stops, and the winner is lit before its prize is shown.
TEST_F(WheelGameTest, TheWinnerLightsUpBeforeItsPrizeAndEveryTextStandsUpright) {
    int amount = 0;
    const int won = SpinForGold(amount);
    ASSERT_GE(won, 0);
    const Ref<WheelOfFortune> wheel = RegularWheel();
    const auto lit = [&](int index) { return wheel->RewardFields()[index]->Node().Find("WinLight")->ActiveSelf(); };
    for (int frame = 0; frame < 30 * 8 && !lit(won); ++frame) game->Wait(1.0 / 30);
    ASSERT_TRUE(lit(won));
    EXPECT_EQ(Gold(), goldBefore) << "the prize is shown after the light";
    for (int i = 0; i < std::ssize(wheel->RewardFields()); ++i) {
        EXPECT_EQ(lit(i), i == won) << i;
        const float tilt =
            wheel->RewardFields()[i]->Node().Find("Labels")->EulerAngles().z - wheel->Node().EulerAngles().z;
        EXPECT_NEAR(std::remainder(tilt, 360.0f), 0, 0.5f) << i;
    }
}

// The host's words in the wheel's lesson stand in a band of the window's own above the spin buttons, with the widest
// margins too: the piggy bank, the choice of wheel and the prizes step aside and the wheel keeps above the band. Once
// the lesson is over they come back and the wheel keeps between them.
TEST_F(WheelGameTest, TheWheelsLessonGivesTheHostsWordsABandOfTheirOwn) {
    game->Run("cheat SetLuckyWheelVersion All");
    game->Run("cheat SetNotchMargins 1 1");
    WheelOfFortuneSystem::State().IsTutorialStage = true;
    OpenWheel();
    const Ref<WheelOfFortuneWindow> window = Scene::FindFirst<WheelOfFortuneWindow>();
    const auto rect = [&](std::string_view path) {
        const Ref<SceneObject> part = window->Node().FindDescendant(path);
        return part && part->ActiveInHierarchy() ? std::optional(RectTransform::Of(*part).ScreenRect()) : std::nullopt;
    };
    // The wheel's reach on the screen: pointer to rim.
    const auto wheel = [&] {
        const Ref<SceneObject> stage = Scene::FindFirst<WheelOfFortunePrefabContainer>()->Node().Find("StageCamera");
        const Camera& camera = *stage->GetComponent<Camera>();
        const SceneObject& regular = RegularWheel()->Node();
        const float top = camera.WorldToScreenPoint(regular.Find("Pointer")->Position()).y;
        const float bottom = camera.WorldToScreenPoint(regular.Position() - Vector3(0, 1.36f, 0)).y;
        return std::pair{bottom, top};
    };
    ASSERT_TRUE(rect("LessonBand") && rect("Heading") && rect("FreeSpin"));
    EXPECT_FALSE(rect("Piggy") || rect("VipTab") || rect("PrizeRow"));
    EXPECT_GE(rect("LessonBand")->y, rect("FreeSpin")->Max().y);
    const auto [bottom, top] = wheel();
    EXPECT_GE(bottom, rect("LessonBand")->Max().y);
    EXPECT_LE(top, rect("Heading")->y);
    const Vector3 anchor = window->GetPositionAndPivot().position;
    EXPECT_NEAR(anchor.y, rect("LessonBand")->y, 10);

    WheelOfFortuneSystem::State().IsTutorialStage = false;
    game->Wait(1.5);
    ASSERT_TRUE(rect("Piggy") && rect("PrizeRow"));
    EXPECT_FALSE(rect("LessonBand"));
    const auto [after, above] = wheel();
    EXPECT_GE(after, rect("Piggy")->Max().y - 1);
    EXPECT_LE(above, rect("PrizeRow")->y + 1);
}

// Where the widest margins leave the lesson's wheel short of its size, the spin buttons and the host's words come down
// into the room below them, as far as the arrow under the free spin keeps on the screen; the chips' button, which
// stands there, steps aside. Where the wheel has its room, and once the lesson is over, everything keeps its place.
TEST_F(WheelGameTest, TheLessonLowersTheSpinButtonsOnlyForAWheelShortOfItsSize) {
    game->Run("cheat SetLuckyWheelVersion All");
    const auto shown = [](std::string_view path) {
        const Ref<WheelOfFortuneWindow> window = Scene::FindFirst<WheelOfFortuneWindow>();
        const Ref<SceneObject> part = window ? window->Node().FindDescendant(path) : nullptr;
        return part && part->ActiveInHierarchy() ? std::optional(RectTransform::Of(*part).ScreenRect()) : std::nullopt;
    };
    // The wheel's height on the screen, pointer to rim.
    const auto reach = [&] {
        const Ref<SceneObject> stage = Scene::FindFirst<WheelOfFortunePrefabContainer>()->Node().Find("StageCamera");
        const Camera& camera = *stage->GetComponent<Camera>();
        const SceneObject& regular = RegularWheel()->Node();
        return camera.WorldToScreenPoint(regular.Find("Pointer")->Position()).y -
               camera.WorldToScreenPoint(regular.Position() - Vector3(0, 1.36f, 0)).y;
    };
    const auto open = [&](bool lesson) {
        WheelOfFortuneSystem::State().IsTutorialStage = lesson;
        OpenWheel();
        game->Wait(1);
        const Rect freeSpin = shown("FreeSpin").value_or(Rect{});
        const bool chips = shown("GetChips").has_value();
        const float wheel = reach();
        game->Run("key Escape");
        game->Wait(1.5);
        return std::tuple{freeSpin, chips, wheel};
    };
    const float unit = Screen::Width() / 1080.0f;

    const auto [plain, plainChips, plainWheel] = open(false);
    const auto [roomy, roomyChips, roomyWheel] = open(true);
    EXPECT_NEAR(roomy.y, plain.y, 1) << "the wheel had its room";
    EXPECT_TRUE(plainChips && roomyChips);

    game->Run("cheat SetNotchMargins 1 1");
    game->Wait(1);
    const auto [outside, outsideChips, outsideWheel] = open(false);
    const auto [lowered, loweredChips, loweredWheel] = open(true);
    EXPECT_LT(lowered.y, outside.y - 40 * unit);
    EXPECT_FALSE(loweredChips);
    // The arrow's picture and bob below the free spin, and the buttons inside the safe area.
    EXPECT_GE(lowered.y, 180 * unit);
    EXPECT_GE(lowered.y, SafeAreaPortrait::CustomSafeAreaRect().y);
    EXPECT_GT(loweredWheel, 0.8f * roomyWheel) << "the margins leave the wheel that much of its size";

    const auto [after, afterChips, afterWheel] = open(false);
    EXPECT_NEAR(after.y, outside.y, 1);
    EXPECT_TRUE(afterChips);
}

TEST_F(WheelGameTest, TheClubComesBackHoweverTheWindowCloses) {
    const auto clubCamera = [] { return Systems::Get<CameraSystem>()->MainCam().GetCamera()->IsActiveAndEnabled(); };
    for (const std::string_view close : {"key Escape", "cheat CloseAllDialogs false"}) {
        OpenWheel();
        EXPECT_FALSE(clubCamera()) << close;
        game->Run(close);
        game->Wait(1);
        EXPECT_TRUE(clubCamera()) << close;
        EXPECT_FALSE(WheelOfFortuneSystem::State().WheelActive) << close;
        EXPECT_FALSE(RegularWheel()->Node().ActiveInHierarchy()) << close;
    }
}
}  // namespace

// The warp closes every window and drops the idle cash that waits behind the wheel. Letting that go pays the cash, but
// the warp still holds saving off, so it is not settled before the player collects it; then the wheel comes back.
TEST_F(WheelGameTest, AWarpWonWhileIdleCashWaitsBringsTheWheelBack) {
    game->Tap("UnlockButton");
    game->Wait(1);
    game->Run("cheat AutomateAllActiveLines");
    OpenWheel();
    game->Away(600);
    const auto& fields = RegularWheel()->RewardFields();
    const auto warp = std::ranges::find_if(fields, [](const auto& field) {
        return WheelOfFortuneSystem::RewardIsTimeWarp(field->RewardData().rewardType);
    });
    ASSERT_NE(warp, fields.end());
    ForceField(static_cast<int>(warp - fields.begin()));
    game->Run("tap FreeSpin");
    // The spin, the blur of the warp and the way back.
    game->Wait(12);
    EXPECT_THAT(State()["windows"], testing::Contains("DoubleTimeWarpIncomeWindow"));
    EXPECT_FALSE(Systems::Get<GameFlowSystem>()->IsSavingEnabled());
    game->Tap("DoubleTimeWarpIncomeWindow/Collect");
    game->Wait(4);
    EXPECT_THAT(State()["windows"], testing::Contains("WheelOfFortuneWindow"));
    EXPECT_TRUE(Player().GetPendingRewards().empty());
    EXPECT_TRUE(Systems::Get<GameFlowSystem>()->IsSavingEnabled());
    game->Quit();
}
