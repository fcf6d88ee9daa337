#include <fmt/ranges.h>

#include <nlohmann/json.hpp>
#include <random>
#include <set>

#include "app/Game.h"
#include "engine/animation/Animator.h"
#include "engine/app/GameWindow.h"
#include "engine/app/Screen.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Renderer.h"
#include "engine/render/mesh/Mesh.h"
#include "engine/scene/Template.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/CanvasSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "playtest/Sight.h"
#include "support/CoveredAmounts.h"
#include "support/SystemsFixture.h"
#include "ui/effects/StackedLabel.h"
#include "ui/screen/ScreenAreaSystem.h"
#include "world/elements/KeepInSight.h"
#include "world/props/CargoLabel.h"
#include "world/props/LeveledProps.h"
#include "world/shop/SimpleLineMesh.h"
#include "world/vault/VaultProgressSlider.h"

namespace {

class DecorTest : public SystemsFixture {
protected:
    DecorTest() : SystemsFixture(Game::RegisterTypes) {}

    Ref<SceneObject> Spawn(const std::string& components) {
        WriteContent("Decor.xml", "<node>" + components + "</node>");
        return Template<SceneObject>("Decor").Instantiate();
    }

    // A stage's sign at that place on the ground, seen from the fixture's eye, under a HUD canvas holding those covers.
    Ref<SceneObject> SignUnder(Vector2 place, const std::string& covers) {
        Eye({0, 0, -10});
        return Spawn(fmt::format(R"(<node name="Sign" position="{} {} 0"><node size="240 60" scale="0.01"><Canvas
            renderMode="World"/><Image/></node><KeepInSight/></node><node name="Hud"><Canvas/>{}</node>)",
                                 place.x, place.y, covers));
    }

    // A tray that yields at that place on the ground, beside what else is given, under a HUD holding a bottom-left tab.
    Ref<SceneObject> TrayBesideATab(Vector2 place, const std::string& besides = "") {
        Eye({0, 0, -10});
        return Spawn(fmt::format(R"(<YieldingLabels labels="#Tray"/>{}
        <node name="Tray" size="240 60" position="{} {} 0" scale="0.01"><Canvas renderMode="World"/><CanvasGroup/>
          <Image/></node>
        <node name="Hud"><Canvas/><node name="Tab" anchor="BottomLeft" pivot="0" size="300 300"><Image/><ScreenAreaCover/>
          </node></node>)",
                                 besides, place.x, place.y));
    }

    // Where the fixture's sign would stand without moving: one frame in, less the way it has come.
    Rect Unmoved(SceneObject& club) {
        RunFrames();
        const Vector2 come = Shift(club, "Sign");
        Rect placed = Drawn(club, "Sign");
        placed.x -= come.x;
        placed.y -= come.y;
        return placed;
    }

    // Where the picture of a piece of the fixture is drawn on the screen, and how far a sign has moved to keep in
    // sight.
    static Rect Drawn(SceneObject& club, std::string_view name) {
        return club.FindDescendant(name)->GetComponentInChildren<Image>()->GetRectTransform().ScreenRect();
    }
    static Vector2 Shift(SceneObject& club, std::string_view name) {
        return club.FindDescendant(name)->GetComponent<KeepInSight>()->Shift();
    }

    // A camera at that place that looks at the origin.
    static Ref<SceneObject> Eye(Vector3 place) {
        const Ref<SceneObject> eye = SceneObject::Create("Eye");
        eye->AddComponent<Camera>();
        eye->SetPosition(place);
        eye->LookAt({});
        return eye;
    }

    // A counting amount on a world canvas in front of a camera.
    // A count of a club's takings: the object, its label and the text it writes.
    struct Count {
        Ref<SceneObject> object;
        Ref<CargoLabel> label;
        Ref<Text> text;
    };
    Count SpawnCount() {
        Eye({0, 10, -10});
        const Ref<SceneObject> sum = Spawn(R"(<Canvas renderMode="World"/><CargoLabel label="#Value"/>
                                              <node name="Value" size="240 60"><Text/></node>)");
        sum->SetLocalScale(Vector3(0.01f));
        return {sum, sum->GetComponent<CargoLabel>(), sum->GetComponentInChildren<Text>()};
    }
};

TEST_F(DecorTest, AChestSettlesInShrinkingSwingsAndStartsOverWhenShownAgain) {
    const Ref<SceneObject> chest = Spawn(R"(<AirdropChestSwing fromRotation="20" toRotation="30"/>)");
    const auto angleAfter = [&](double seconds) {
        RunSeconds(seconds);
        return chest->LocalEulerAngles().z;
    };
    EXPECT_NEAR(angleAfter(2), 30 - 6.67f, 0.1f);
    EXPECT_NEAR(angleAfter(2), 30 - 4.44f, 0.1f);
    EXPECT_NEAR(angleAfter(10), 30, 0.01f);

    chest->SetActive(false);
    chest->SetActive(true);
    EXPECT_NEAR(angleAfter(0.05), 20, 0.2f);
    chest->SetActive(false);
    EXPECT_NEAR(angleAfter(1), 20, 0.2f);
}

TEST_F(DecorTest, AWalkerFacesItsWayAndKeepsFacingItWhenItStops) {
    const Ref<SceneObject> walker = Spawn("<Animator/><ShopWorkerAnimation/>");
    const Ref<Animator> animator = walker->GetComponent<Animator>();
    walker->SetPosition({2, 0, 0});
    RunFrames();
    EXPECT_FLOAT_EQ(animator->GetFloat("Speed"), 2);
    RunFrames(2);
    EXPECT_FLOAT_EQ(animator->GetFloat("Speed"), 0);
    EXPECT_NEAR(walker->Forward().x, 1, 1e-4f);
}

TEST_F(DecorTest, ALineSpansItsPoints) {
    const Ref<SceneObject> line = Spawn(R"(<MeshRenderer/><SimpleLineMesh meshFilter="#"/>)");
    line->GetComponent<SimpleLineMesh>()->Build({3, 0, 0}, {3, 0, 10}, 2);
    const Bounds& bounds = line->GetComponent<MeshRenderer>()->GetMesh()->GetBounds();
    EXPECT_EQ(line->Position() + bounds.Min(), Vector3(2, 0, 0));
    EXPECT_EQ(bounds.Size(), Vector3(2, 0, 10));
}

// A bodyguard's bar shows while its value changes and goes a moment after it stops; hidden, it sleeps until the value
// changes again.
TEST_F(DecorTest, ABagsBarShowsWhileItFillsAndSleepsWhileItIsHidden) {
    const Ref<SceneObject> bar = Spawn(R"(<Canvas renderMode="World"/><VaultProgressSlider canvas="#" slider="#Fill"/>
                                          <node name="Fill" size="100 24"><Slider/></node>)");
    const Ref<VaultProgressSlider> slider = bar->GetComponent<VaultProgressSlider>();
    const Ref<Canvas> canvas = bar->GetComponent<Canvas>();
    RunFrames();
    EXPECT_FALSE(canvas->Enabled());
    EXPECT_TRUE(slider->Sleeping());

    for (const float progress : {0.2f, 0.4f, 0.6f}) {
        slider->Show({3, 0, 1}, progress);
        RunFrames();
        EXPECT_TRUE(canvas->Enabled());
    }
    EXPECT_EQ(bar->Position().x, 3);
    RunSeconds(0.3);
    EXPECT_FALSE(canvas->Enabled());
    EXPECT_TRUE(slider->Sleeping());
    // The same value again shows nothing.
    slider->Show({3, 0, 1}, 0.6f);
    RunFrames();
    EXPECT_FALSE(canvas->Enabled());

    slider->Show({4, 0, 1}, 0.8f);
    EXPECT_FALSE(slider->Sleeping());
    RunFrames(2);
    EXPECT_TRUE(canvas->Enabled());
    RunSeconds(0.3);
    EXPECT_FALSE(canvas->Enabled());
}

// Still and done counting, a count sleeps: it is woken to follow its carrier again, or to count to a new amount.
TEST_F(DecorTest, ASleepingCountFollowsItsCarrierAgainAndCountsAgain) {
    Eye({0, 10, -10});
    const Ref<SceneObject> sum = Spawn(R"(<Canvas renderMode="World"/><CargoLabel label="#Value" followTarget="true"/>
                                          <node name="Value" size="240 60"><Text/></node>)");
    const Ref<CargoLabel> label = sum->GetComponent<CargoLabel>();
    const Ref<Text> text = sum->GetComponentInChildren<Text>();
    const Ref<SceneObject> tray = SceneObject::Create("Tray", SceneObject::Create("Waiter"));
    const Vector3 above(0, 2, 0);
    label->SetTarget(tray, above);
    label->SetText(500);
    RunSeconds(1);
    EXPECT_EQ(text->GetText(), "500");
    ASSERT_TRUE(label->Sleeping());

    tray->RawParent()->SetPosition({1, 0, 0});
    RunFrames();
    EXPECT_EQ(sum->Position(), Vector3(1, 2, 0)) << "the waiter walked";
    tray->SetLocalPosition({0, 0, 1});
    RunFrames();
    EXPECT_EQ(sum->Position(), Vector3(1, 2, 1)) << "the tray moved in the waiter's hands";
    RunFrames(2);
    ASSERT_TRUE(label->Sleeping());

    label->SetText(800);
    RunFrames(3);
    EXPECT_NE(text->GetText(), "500");
    RunSeconds(1);
    EXPECT_EQ(text->GetText(), "800");
}

// A count that rested takes up where its time has come to, as if it had counted on unseen: one given its amount long
// enough ago shows that amount as it wakes, and one given an amount while it rested counts on from then.
TEST_F(DecorTest, ACountThatRestedTakesUpWhereItsTimeHasComeTo) {
    const auto [sum, label, text] = SpawnCount();
    label->SetText(500);
    RunSeconds(1);
    label->SetText(800);
    RunFrames(2);
    label->SetResting(true);
    const std::string rested = text->GetText();
    ASSERT_NE(rested, "800");
    RunSeconds(2);
    EXPECT_EQ(text->GetText(), rested);
    label->SetResting(false);
    EXPECT_EQ(text->GetText(), "800");

    label->SetResting(true);
    label->SetText(900);
    RunSeconds(0.3);
    label->SetResting(false);
    EXPECT_EQ(text->GetText(), "840");
    RunSeconds(1);
    EXPECT_EQ(text->GetText(), "900");
    EXPECT_TRUE(label->Sleeping());
}

TEST_F(DecorTest, ACountShowsItsWayOnlyWhereItCanBeRead) {
    const auto [sum, label, text] = SpawnCount();
    const auto shownAfter = [&](BigValue amount, double seconds) {
        label->SetText(amount);
        RunSeconds(seconds);
        return text->GetText();
    };

    const std::string onTheWay = shownAfter(500, 0.3);
    EXPECT_NE(onTheWay, "0");
    EXPECT_NE(onTheWay, "500");
    // Every frame of the count shows the amount reached in it.
    for (int frame = 0; frame < 3; ++frame) {
        const std::string before = text->GetText();
        RunFrames();
        EXPECT_NE(text->GetText(), before) << "frame " << frame;
    }
    RunSeconds(1);
    EXPECT_EQ(text->GetText(), "500");

    sum->SetPosition({200, 0, 0});
    EXPECT_EQ(shownAfter(800, 0.3), "500");
    RunSeconds(1);
    EXPECT_EQ(text->GetText(), "800");
}

// Two trays in a line from the camera: the one behind gives way, and comes back once the camera sees them apart.
TEST_F(DecorTest, ATrayBehindAnotherGivesWayUntilTheCameraSeesThemApart) {
    const Ref<SceneObject> eye = Eye({0, 0, -10});
    const Ref<SceneObject> trays = Spawn(R"(<YieldingLabels labels="#Tray*"/>
        <node name="TrayNear" size="240 60" scale="0.01"><Canvas renderMode="World"/><CanvasGroup/><Image/></node>
        <node name="TrayFar" size="240 60" position="0 0 5" scale="0.01"><Canvas renderMode="World"/><CanvasGroup/>
          <Image/></node>)");
    const CanvasGroup& far = *trays->FindDescendant("TrayFar")->GetComponent<CanvasGroup>();
    RunSeconds(0.5);
    EXPECT_EQ(far.Alpha(), 0);

    eye->SetPosition({20, 0, -10});
    eye->LookAt({0, 0, 2.5f});
    RunSeconds(0.5);
    EXPECT_EQ(far.Alpha(), 1);
}

// A level button hangs out over the aisle on a narrow screen, and the tabs stand out over the bottom of the club: a
// tray carried under either gives way until it is out from under it, rather than show half hidden.
TEST_F(DecorTest, ATrayCarriedUnderASignOrATabGivesWayUntilItIsPast) {
    const Ref<SceneObject> club = TrayBesideATab({-3, 0}, R"(
        <node name="Sign"><node size="240 90" scale="0.01"><Canvas renderMode="World"/><Image/></node><KeepInSight/>
        </node>)");
    const Ref<SceneObject> tray = club->FindDescendant("Tray");
    const CanvasGroup& group = *tray->GetComponent<CanvasGroup>();
    const auto shownAt = [&](Vector3 place) {
        tray->SetPosition(place);
        RunSeconds(0.5);
        return group.Alpha();
    };
    EXPECT_EQ(shownAt({-2, 2, 0}), 1);
    EXPECT_EQ(shownAt({0.5f, 0, 0}), 0) << "under the sign";
    EXPECT_EQ(shownAt({2, 2, 0}), 1);
    EXPECT_EQ(shownAt({-2.5f, -5, 0}), 0) << "under the tab";
    EXPECT_EQ(shownAt({2, -2, 0}), 1);
}

// Carried down under a tab a little each frame, a tray has faded by the frame it reaches the tab's edge: no frame
// shows it half under the tab.
TEST_F(DecorTest, ATrayCarriedStepByStepUnderATabIsGoneByTheFrameItReachesIt) {
    const Ref<SceneObject> club = TrayBesideATab({-2.5f, -2});
    const Ref<SceneObject> tray = club->FindDescendant("Tray");
    const CanvasGroup& group = *tray->GetComponent<CanvasGroup>();
    RunSeconds(0.5);
    ASSERT_EQ(group.Alpha(), 1);
    const Rect tab = Drawn(*club, "Tab");
    int under = 0;
    for (float y = -2; y > -5; y -= 0.1f) {
        tray->SetPosition({-2.5f, y, 0});
        RunFrames();
        if (!Drawn(*club, "Tray").Overlaps(tab)) continue;
        ++under;
        EXPECT_EQ(group.Alpha(), 0) << "at " << y;
    }
    EXPECT_GT(under, 0);
}

// A pooled amount keeps what it last showed: one that rose in the open and comes back under the boost's reminder or a
// tab, to rise from there, is hidden from its first frame rather than read through the bubble as it fades. A floater
// goes back to its pool whole, with what makes it give way; a tray's amount goes off on its own.
TEST_F(DecorTest, AnAmountThatComesBackUnderATabIsHiddenFromItsFirstFrame) {
    Eye({0, 0, -10});
    const Ref<SceneObject> club = Spawn(R"(
        <node name="Floater"><YieldingLabels labels="#Amount" underSigns="false"/>
          <node name="Amount" size="240 60" scale="0.01"><Canvas renderMode="World"/><CanvasGroup/><Image/></node></node>
        <node name="Hud"><Canvas/><node name="Tab" anchor="BottomLeft" pivot="0" size="300 300"><Image/><ScreenAreaCover/>
          </node></node>)");
    const Ref<SceneObject> amount = club->FindDescendant("Amount");
    const CanvasGroup& group = *amount->GetComponent<CanvasGroup>();
    for (const std::string_view away : {"Floater", "Amount", ""}) {
        const Ref<SceneObject> off = away.empty() ? nullptr : club->FindDescendant(away);
        amount->SetPosition({2, 2, 0});
        RunSeconds(0.5);
        ASSERT_EQ(group.Alpha(), 1) << away;
        if (off) {
            off->SetActive(false);
            RunFrames();
        }
        amount->SetPosition({-2.5f, -5, 0});
        if (off) off->SetActive(true);
        RunFrames();
        if (off)
            EXPECT_EQ(group.Alpha(), 0) << away << " shown under the tab as it came back";
        else
            EXPECT_GT(group.Alpha(), 0) << "one carried under the tab gives way gently";
        RunSeconds(0.5);
        EXPECT_EQ(group.Alpha(), 0) << away;
    }
}

TEST_F(DecorTest, AmountsThatWouldCoverEachOtherStandOnEachOtherUntilThereIsRoom) {
    Eye({0, 0, -10});
    // The bar's amount stays put; two trays come by it, the second a little higher than the first.
    const Ref<SceneObject> club = Spawn(R"(
        <node name="Bar" size="240 60" scale="0.01"><Canvas renderMode="World"/>
          <node name="Sum" size="240 60"><StackedLabel/><Image/></node></node>
        <node name="Tray" size="240 60" position="0.5 0 0" scale="0.01"><Canvas renderMode="World"/>
          <node name="Sum" size="240 60"><StackedLabel moves="true"/><Image/></node></node>
        <node name="Another" size="240 60" position="-0.5 0.2 0" scale="0.01"><Canvas renderMode="World"/>
          <node name="Sum" size="240 60"><StackedLabel moves="true"/><Image/></node></node>)");
    const auto sum = [&](std::string_view name) { return club->FindDescendant(name)->FindDescendant("Sum"); };
    const auto lift = [&](std::string_view name) { return sum(name)->GetComponent<StackedLabel>()->Lift(); };
    const auto rect = [&](std::string_view name) { return sum(name)->GetComponent<RectTransform>()->ScreenRect(); };
    RunSeconds(1);
    EXPECT_EQ(lift("Bar"), 0);
    EXPECT_GT(lift("Tray"), 0);
    EXPECT_GT(lift("Another"), lift("Tray"));
    for (const auto& [a, b] : {std::pair("Bar", "Tray"), {"Bar", "Another"}, {"Tray", "Another"}})
        EXPECT_FALSE(rect(a).Overlaps(rect(b))) << a << " covers " << b;

    // The tray that stood on the bar's amount goes on its way: the other steps down onto the bar's.
    const float onTop = lift("Another");
    club->FindDescendant("Tray")->SetPosition({8, 0, 0});
    RunSeconds(1);
    EXPECT_EQ(lift("Tray"), 0);
    EXPECT_LT(lift("Another"), onTop);
    EXPECT_GT(lift("Another"), 0);
    EXPECT_FALSE(rect("Bar").Overlaps(rect("Another")));

    club->FindDescendant("Another")->SetPosition({-8, 0, 0});
    RunSeconds(1);
    EXPECT_EQ(lift("Another"), 0);
}

// Amounts that stay put sleep once they have come to rest among themselves; what changes under one wakes them all to
// be arranged afresh, and a tray carried by them still climbs over them meanwhile.
TEST_F(DecorTest, SleepingAmountsAreArrangedAfreshWhenOneMovesOrGrowsAndTraysStillClimbOverThem) {
    const Ref<SceneObject> eye = Eye({0, 0, -10});
    const Ref<SceneObject> club = Spawn(R"(
        <node name="Bar" size="240 60" scale="0.01"><Canvas renderMode="World"/>
          <node name="Sum" size="240 60"><StackedLabel/><Image/></node></node>
        <node name="Stage" size="240 60" position="0.5 0.1 0" scale="0.01"><Canvas renderMode="World"/>
          <node name="Sum" size="240 60"><StackedLabel/><Image/></node></node>
        <node name="Tray" size="240 60" position="9 0 0" scale="0.01"><Canvas renderMode="World"/>
          <node name="Sum" size="240 60"><StackedLabel moves="true"/><Image/></node></node>)");
    const auto sum = [&](std::string_view name) { return club->FindDescendant(name)->FindDescendant("Sum"); };
    const auto label = [&](std::string_view name) { return sum(name)->GetComponent<StackedLabel>(); };
    const auto rect = [&](std::string_view name) { return sum(name)->GetComponent<RectTransform>()->ScreenRect(); };
    const Camera& camera = *eye->GetComponent<Camera>();
    const auto drawnFor = [&](double seconds) {
        for (int frame = 0; frame < seconds * 30; ++frame) {
            RunFrames();
            Engine::Get<CanvasSystem>().HitList(&camera);
        }
    };
    drawnFor(1);
    EXPECT_EQ(label("Bar")->Lift(), 0);
    const float onTheBar = label("Stage")->Lift();
    EXPECT_GT(onTheBar, 0);
    ASSERT_TRUE(label("Bar")->Sleeping());
    ASSERT_TRUE(label("Stage")->Sleeping());

    club->FindDescendant("Stage")->SetPosition({3, 0.1f, 0});
    drawnFor(1);
    EXPECT_EQ(label("Stage")->Lift(), 0) << "moved apart";
    ASSERT_TRUE(label("Stage")->Sleeping());

    sum("Bar")->GetComponent<RectTransform>()->SetSizeDelta({700, 60});
    drawnFor(1);
    EXPECT_GT(label("Stage")->Lift(), 0) << "the bar's amount grew under it";
    EXPECT_FALSE(rect("Bar").Overlaps(rect("Stage")));

    // Carried in front of both, the tray stands on them while they sleep on.
    club->FindDescendant("Tray")->SetPosition({1, 0, 0});
    drawnFor(1);
    EXPECT_GT(label("Tray")->Lift(), label("Stage")->Lift());
    for (const auto& [a, b] : {std::pair("Bar", "Tray"), {"Stage", "Tray"}})
        EXPECT_FALSE(rect(a).Overlaps(rect(b))) << a << " covers " << b;
    EXPECT_TRUE(label("Bar")->Sleeping());

    // Once the camera turns away from them, they are in nobody's way.
    eye->SetPosition({40, 0, -10});
    drawnFor(1);
    EXPECT_EQ(label("Stage")->Lift(), 0) << "out of sight";
}

// Crowds of amounts at rest, with trays carried past them at several speeds and depths, all with sums of every width
// the game writes: none covers another for more than a passing frame. One that finds no room gives way, and only
// such a one.
TEST_F(DecorTest, NoAmountCoversAnotherWhateverTheWidthsOfTheSums) {
    Eye({0, 0, -200});
    // From a single digit to the widest of each kind, the letters of the largest sums among them.
    const std::vector<double> sums{7,      42,      88.88,   888.88, 8888,    88888,
                                   888888, 8.88e15, 88.8e15, 888e15, 5.55e20, 8.88e287};
    constexpr int AtRest = 8, Carried = 4;
    std::string amounts = R"(<YieldingLabels labels="#Tray*"/>)";
    for (int i = 0; i < AtRest; ++i) amounts += fmt::format(R"(<use src="world/rigs/Amount" name="Rest{}"/>)", i);
    for (int i = 0; i < Carried; ++i)
        amounts += fmt::format(R"(<use src="world/rigs/Amount" name="Tray{}" follows="true" font="32"/>)", i);
    const Ref<SceneObject> crowd = Spawn(amounts);
    std::set<std::string> covered;
    int read = 0, written = 0;
    for (int round = 0; round < 40; ++round) {
        std::mt19937 random(round);
        const auto uniform = [&](float low, float high) {
            return std::uniform_real_distribution<float>(low, high)(random);
        };
        std::vector<std::pair<Ref<SceneObject>, Vector3>> trays;
        for (int i = 0; i < AtRest + Carried; ++i) {
            const bool carried = i >= AtRest;
            const Ref<SceneObject> amount =
                crowd->FindDescendant(carried ? fmt::format("Tray{}", i - AtRest) : fmt::format("Rest{}", i));
            amount->SetPosition(carried ? Vector3(uniform(-120, -70), uniform(-40, 40), uniform(-10, 10))
                                        : Vector3(uniform(-40, 40), uniform(-40, 40), 0));
            amount->GetComponent<CargoLabel>()->SetText(sums[random() % sums.size()]);
            if (carried) trays.emplace_back(amount, Vector3(uniform(20, 120) / 30, 0, 0));
        }
        CoveredAmounts seen;
        for (int frame = 0; frame < 150; ++frame) {
            for (const auto& [tray, step] : trays) tray->SetPosition(tray->Position() + step);
            RunFrames();
            seen.Look(*crowd);
        }
        read += seen.Readable();
        written += seen.Written();
        for (const std::string& each : seen.Lasting()) covered.insert(fmt::format("round {}: {}", round, each));
    }
    EXPECT_TRUE(covered.empty()) << fmt::format("{}", fmt::join(covered, "\n"));
    // Giving way is for the few without room: most of the time every amount can be read.
    EXPECT_GT(read, 0.9 * written);
}

// The camera sees x from -3.25 to 3.25 and y from -5.77 to 5.77 on the plane z = 0.
TEST_F(DecorTest, ASignAtAnEdgeOfTheViewMovesOverToBeSeenWholeWhileOneFarOutGoesWithItsPlace) {
    const Ref<SceneObject> eye = Eye({0, 0, -10});
    // Half under the bottom, half past the right side, under a tab that stands out from the bottom left, and gone below
    // and aside.
    const Ref<SceneObject> club = Spawn(R"(
        <node name="Low" position="0 -5.77 0"><node size="240 60" scale="0.01"><Canvas renderMode="World"/><Image/></node>
          <KeepInSight/></node>
        <node name="Side" position="3.25 0 0"><node size="240 60" scale="0.01"><Canvas renderMode="World"/><Image/></node>
          <KeepInSight/></node>
        <node name="Covered" position="-1.8 -4.2 0"><node size="240 60" scale="0.01"><Canvas renderMode="World"/><Image/>
          </node><KeepInSight/></node>
        <node name="Gone" position="0 -9 0"><node size="240 60" scale="0.01"><Canvas renderMode="World"/><Image/></node>
          <KeepInSight/></node>
        <node name="GoneAside" position="9 0 0"><node size="240 60" scale="0.01"><Canvas renderMode="World"/><Image/></node>
          <KeepInSight/></node>
        <node name="Hud"><Canvas/><node name="Tab" anchor="BottomLeft" pivot="0" size="300 300"><Image/><ScreenAreaCover/>
          </node></node>)");
    const float margin = KeepInSight::Margin;
    const Rect tab = Drawn(*club, "Tab");
    ASSERT_GT(tab.height, 100);
    ASSERT_TRUE(Drawn(*club, "Covered").Overlaps(tab));
    RunSeconds(1);

    EXPECT_NEAR(Drawn(*club, "Low").y, margin, 1);
    EXPECT_NEAR(Drawn(*club, "Side").Max().x, Screen::Size().x - margin, 1);
    EXPECT_NEAR(Drawn(*club, "Covered").y, tab.Max().y + margin, 1);
    EXPECT_EQ(Shift(*club, "Gone"), Vector2());
    // As the signs of the clubs beside this one are.
    EXPECT_EQ(Shift(*club, "GoneAside"), Vector2());

    // Once the camera has its place in view, it goes back there.
    eye->SetPosition({0, -3, -10});
    RunSeconds(1);
    EXPECT_EQ(Shift(*club, "Low"), Vector2());
}

// A sign that a bar across the top pushes down stands beside the shortcuts down the side that it comes down to, though
// where it stood at first it was above them.
TEST_F(DecorTest, ASignPushedDownFromUnderABarMovesOverBesideTheShortcutItComesDownTo) {
    const Ref<SceneObject> club = SignUnder({-1.44, 4.15}, R"(
          <node name="Drawer" anchor="Top" pivot="0.5 1" size="1080 300"><Image/><ScreenAreaCover/></node>
          <node name="Shortcut" anchor="TopLeft" pivot="0 1" pos="20 -350" size="150 300"><Image/><ScreenAreaCover/>
          </node>)");
    const Rect drawer = Drawn(*club, "Drawer");
    const Rect shortcut = Drawn(*club, "Shortcut");
    const Rect placed = Unmoved(*club);
    ASSERT_TRUE(placed.Overlaps(drawer));
    ASSERT_LT(placed.x, shortcut.Max().x);
    ASSERT_GT(placed.y, shortcut.Max().y);
    RunSeconds(1);

    const float margin = KeepInSight::Margin;
    const Rect sign = Drawn(*club, "Sign");
    EXPECT_NEAR(sign.Max().y, drawer.y - margin, 1);
    EXPECT_NEAR(sign.x, shortcut.Max().x + margin, 1);
    EXPECT_FALSE(sign.Overlaps(shortcut));
}

// A bubble taller than a sign stands out from the bottom bar, as the boost's reminder does: a sign that it covers in
// part, further up than the sign is tall, moves over beside it. One wholly under it goes with its place, as under a
// bar; one beside a control that leaves it no room stays in part under it, and is what the club's check reports.
TEST_F(DecorTest, ASignHalfUnderABubbleTallerThanItMovesOverBesideIt) {
    Eye({0, 0, -10});
    // Beside the bubble's right edge and under its middle; under the middle of the wide one, with less room left of it
    // than the sign is wide.
    const Ref<SceneObject> club = Spawn(R"(
        <node name="Beside" position="0.96 -2.17 0"><node size="240 60" scale="0.01"><Canvas renderMode="World"/><Image/>
          </node><KeepInSight/></node>
        <node name="Under" position="-1.45 -2.17 0"><node size="240 60" scale="0.01"><Canvas renderMode="World"/><Image/>
          </node><KeepInSight/></node>
        <node name="NoRoom" position="-1.27 2.05 0"><node size="240 60" scale="0.01"><Canvas renderMode="World"/><Image/>
          </node><KeepInSight/></node>
        <node name="Hud"><Canvas/>
          <node name="Bubble" anchor="BottomLeft" pivot="0" pos="0 400" size="600 400"><Image/><ScreenAreaCover/></node>
          <node name="Wide" anchor="BottomRight" pivot="1 0" pos="0 1100" size="700 400"><Image/><ScreenAreaCover/>
          </node></node>)");
    RunFrames();
    const Rect bubble = Drawn(*club, "Bubble");
    const Rect wide = Drawn(*club, "Wide");
    ASSERT_TRUE(Drawn(*club, "Beside").Overlaps(bubble));
    ASSERT_TRUE(bubble.Contains(Drawn(*club, "Under").Center()));
    ASSERT_TRUE(Drawn(*club, "NoRoom").Overlaps(wide));
    ASSERT_LT(wide.x - 2 * KeepInSight::Margin, Drawn(*club, "NoRoom").width);
    RunSeconds(1);

    EXPECT_NEAR(Drawn(*club, "Beside").x, bubble.Max().x + KeepInSight::Margin, 1);
    EXPECT_EQ(Shift(*club, "Beside").y, 0);
    EXPECT_EQ(Shift(*club, "Under"), Vector2());
    EXPECT_EQ(Shift(*club, "NoRoom"), Vector2());
    const Playtest::Answer found = Sight::SignsUnderCovers();
    ASSERT_EQ(found.size(), 1) << found;
    EXPECT_THAT(found[0]["other"].get<std::string>(), testing::EndsWith("/NoRoom"));
    EXPECT_THAT(found[0]["one"].get<std::string>(), testing::EndsWith("Wide"));
}

// A sign wholly under a bubble goes with its place, but a shortcut down the side beside it pushes it over, half out
// from under the bubble: it moves on, clear of the bubble as well.
TEST_F(DecorTest, ASignThatAShortcutPushesHalfOutFromUnderABubbleMovesOnBesideIt) {
    const Ref<SceneObject> club = SignUnder({-1.93, -4.09}, R"(
          <node name="Shortcut" anchor="BottomLeft" pivot="0" size="260 300"><Image/><ScreenAreaCover/></node>
          <node name="Bubble" anchor="BottomLeft" pivot="0" pos="0 240" size="640 400"><Image/><ScreenAreaCover/>
          </node>)");
    RunFrames();
    const Vector2 come = Shift(*club, "Sign");
    Rect placed = Drawn(*club, "Sign");
    placed.x -= come.x;
    const Rect bubble = Drawn(*club, "Bubble");
    ASSERT_TRUE(placed.Overlaps(Drawn(*club, "Shortcut")));
    ASSERT_GE(placed.x, bubble.x);
    ASSERT_LE(placed.Max().x, bubble.Max().x);
    RunSeconds(1);

    EXPECT_NEAR(Drawn(*club, "Sign").x, bubble.Max().x + KeepInSight::Margin, 1);
    EXPECT_THAT(Sight::SignsUnderCovers(), testing::IsEmpty());
}

// A sign half under the club's tabs moves up clear of them, though a bubble stands higher up over part of its width:
// past that one, which is further up than the sign is tall, it moves over.
TEST_F(DecorTest, ASignHalfUnderTheTabsMovesUpThoughABubbleStandsHigherUpOverPartOfIt) {
    const Ref<SceneObject> club = SignUnder({-0.84, -4.75}, R"(
          <node name="Tabs" anchor="BottomLeft" pivot="0" pos="200 0" size="880 200"><Image/><ScreenAreaCover/></node>
          <node name="Bubble" anchor="BottomLeft" pivot="0" pos="0 260" size="320 200"><Image/><ScreenAreaCover/>
          </node>)");
    const Rect placed = Unmoved(*club);
    const Rect tabs = Drawn(*club, "Tabs");
    const Rect bubble = Drawn(*club, "Bubble");
    ASSERT_TRUE(placed.Overlaps(tabs));
    ASSERT_LT(placed.x, bubble.Max().x);
    ASSERT_GT(bubble.y - placed.Max().y, 0);
    RunSeconds(1);

    const Rect sign = Drawn(*club, "Sign");
    EXPECT_NEAR(sign.y, tabs.Max().y + KeepInSight::Margin, 1);
    EXPECT_FALSE(sign.Overlaps(bubble));
    EXPECT_THAT(Sight::SignsUnderCovers(), testing::IsEmpty());
}

// A sign that would come in from under a bar over another sign, as the bar's level button over the takings of the
// stage below it, or a stage's beside the boost's reminder over the next stage's, goes wholly behind that bar instead.
// At the bottom the club's tabs stand out over the bar with gaps between them and hang down behind it: it goes down
// past them, where no gap shows it.
TEST_F(DecorTest, ASignThatWouldComeInFromABarOverAnotherGoesWhollyBehindThatBar) {
    struct Edge {
        const char* name;
        Vector2 sign, other;
        const char* hud;
    };
    Eye({0, 0, -10});
    for (const Edge& edge : {
             Edge{"top", {0, 4.63f}, {1.48f, 4.01f}, R"(
               <node anchor="Top" size="1" pos="0 -200"><ScreenAreaPivot pivotPlacement="TopHud"/></node>)"},
             Edge{"bottom", {0, -4.26f}, {1.48f, -3.77f}, R"(
               <node anchor="Bottom" size="1" pos="0 200"><ScreenAreaPivot pivotPlacement="BottomHud"/></node>
               <node name="LeftTab" anchor="BottomLeft" pivot="0" pos="0 100" size="500 160"><Image/><ScreenAreaCover/>
               </node>
               <node name="RightTab" anchor="BottomLeft" pivot="0" pos="520 100" size="560 160"><Image/><ScreenAreaCover/>
               </node>)"},
         }) {
        // A fixture of each edge's own.
        WriteContent(
            fmt::format("Decor-{}.xml", edge.name),
            fmt::format(
                R"(<node><node name="Sign" position="{} {} 0"><node size="240 60" scale="0.01"><Canvas renderMode="World"/><Image/>
                 </node><KeepInSight/></node>
               <node name="Other" position="{} {} 0"><node size="240 60" scale="0.01"><Canvas renderMode="World"/><Image/>
                 </node><KeepInSight/></node>
               <node name="Hud"><Canvas/>{}</node></node>)",
                edge.sign.x, edge.sign.y, edge.other.x, edge.other.y, edge.hud));
        const Ref<SceneObject> club = Template<SceneObject>(fmt::format("Decor-{}", edge.name)).Instantiate();
        const bool top = edge.name == std::string_view("top");
        const float bar = top ? Screen::Size().y - 100 : 100;
        const Rect placed = Unmoved(*club);
        const Rect other = Drawn(*club, "Other");
        // Half out at the top of the screen, or half under the tabs, and the other sign within its height of it.
        if (top)
            ASSERT_GT(placed.Max().y, bar);
        else
            ASSERT_LT(placed.y, Drawn(*club, "LeftTab").Max().y);
        ASSERT_TRUE(Rect(placed.x, placed.y - placed.height, placed.width, 3 * placed.height).Overlaps(other));
        RunSeconds(1);

        EXPECT_EQ(Shift(*club, "Other"), Vector2()) << edge.name;
        const Rect sign = Drawn(*club, "Sign");
        if (top) {
            EXPECT_GE(sign.y, bar - 1);
        } else {
            for (const char* tab : {"LeftTab", "RightTab"}) EXPECT_LE(sign.Max().y, Drawn(*club, tab).y + 1) << tab;
        }
        EXPECT_THAT(Sight::SignsOverSigns(), testing::IsEmpty()) << edge.name;
        EXPECT_THAT(Sight::SignsUnderCovers(), testing::IsEmpty()) << edge.name;
        club->Destroy();
        RunFrames();
    }
}

// A stage on the right of the aisle moves what stands on its aisle side, its amount among them, once the sign has
// taken its place: the sign stands at the new place from then on, in sight and out of it.
TEST_F(DecorTest, ASignMovedByAnotherTakesItsNewPlace) {
    const Ref<SceneObject> eye = Eye({0, 0, -10});
    const Ref<SceneObject> sign = Spawn(R"(
        <node name="Amount" position="-1 0 0" size="240 60" scale="0.01"><Canvas renderMode="World"/><KeepInSight/>
          <Image/></node>)");
    SceneObject& amount = *sign->FindDescendant("Amount");
    RunSeconds(0.5);
    amount.SetLocalPosition({1, 0, 0});
    RunSeconds(0.5);
    EXPECT_EQ(amount.LocalPosition(), Vector3(1, 0, 0)) << "in sight";

    // At the bottom edge it moves up into sight from the new place, and back down onto it once the camera sees it.
    amount.SetLocalPosition({1, -5.77f, 0});
    RunSeconds(0.5);
    EXPECT_GT(amount.LocalPosition().y, -5.77f);
    EXPECT_FLOAT_EQ(amount.LocalPosition().x, 1);
    eye->SetPosition({0, -3, -10});
    RunSeconds(0.5);
    EXPECT_EQ(amount.LocalPosition(), Vector3(1, -5.77f, 0));
}

// A sign that has settled is not measured again while nothing it reads changes; whatever changes in it, or the camera,
// has it placed afresh.
TEST_F(DecorTest, ASettledSignAtAnEdgeMovesOnAsWhatItShowsGrowsOrShowsOrTheCameraMoves) {
    const Ref<SceneObject> eye = Eye({0, 0, -10});
    const Ref<SceneObject> sign = Spawn(R"(
        <node name="Low" position="0 -5.77 0" size="240 60" scale="0.01"><Canvas renderMode="World"/><KeepInSight/>
          <node name="Face" size="240 60"><Image/></node>
          <node name="Flag" size="60 60" pos="0 -60" active="false"><Image/></node></node>)");
    const auto bottom = [&] {
        float lowest = Screen::Size().y;
        for (const Ref<Image>& image : sign->GetComponentsInChildren<Image>())
            lowest = std::min(lowest, image->GetRectTransform().ScreenRect().y);
        return lowest;
    };
    // As the game's frames are: each lists the canvases, which keeps their trees and numbers their pictures.
    const Camera& camera = *eye->GetComponent<Camera>();
    const auto drawnFor = [&](double seconds) {
        for (int frame = 0; frame < seconds * 30; ++frame) {
            RunFrames();
            Engine::Get<CanvasSystem>().HitList(&camera);
        }
    };
    const float margin = KeepInSight::Margin;
    drawnFor(1);
    ASSERT_NEAR(bottom(), margin, 1);

    sign->FindDescendant("Face")->GetComponent<RectTransform>()->SetSizeDelta({240, 160});
    drawnFor(1);
    EXPECT_NEAR(bottom(), margin, 1) << "grown";

    sign->FindDescendant("Flag")->SetActive(true);
    drawnFor(1);
    EXPECT_NEAR(bottom(), margin, 1) << "shown";

    eye->SetPosition({0, -3, -10});
    drawnFor(1);
    EXPECT_EQ(sign->FindDescendant("Low")->GetComponent<KeepInSight>()->Shift(), Vector2());
}

// A settled sign sleeps; it is woken to move on when its place, the camera or the bars change under it. (One held in
// at the top or the bottom stays awake, to see the signs that it would come in over.)
TEST_F(DecorTest, ASleepingSignMovesOnWhenItsPlaceTheCameraOrABarChanges) {
    const Ref<SceneObject> eye = Eye({0, 0, -10});
    const Ref<SceneObject> club = Spawn(R"(
        <node name="Stage" position="0 -4 0"><node name="Low" size="240 60" scale="0.01"><Canvas renderMode="World"/>
          <KeepInSight/><node size="240 60"><Image/></node></node></node>
        <node name="Hud"><Canvas/><node name="Tab" anchor="Right" pivot="1 0.5" size="200 1800" active="false"><Image/>
          <ScreenAreaCover/></node></node>)");
    const Ref<KeepInSight> keep = club->FindDescendant("Low")->GetComponent<KeepInSight>();
    const Ref<Image> face = club->FindDescendant("Low")->GetComponentInChildren<Image>();
    const Camera& camera = *eye->GetComponent<Camera>();
    const auto drawnFor = [&](double seconds) {
        for (int frame = 0; frame < seconds * 30; ++frame) {
            RunFrames();
            Engine::Get<CanvasSystem>().HitList(&camera);
        }
        return face->GetRectTransform().ScreenRect();
    };
    const float margin = KeepInSight::Margin;
    EXPECT_GT(drawnFor(1).y, margin + 1);
    ASSERT_TRUE(keep->Sleeping());

    // Carried half out at the side.
    const float side = Screen::Size().x - margin;
    club->FindDescendant("Stage")->SetPosition({3.25f, -4, 0});
    EXPECT_NEAR(drawnFor(1).Max().x, side, 1) << "carried";
    ASSERT_TRUE(keep->Sleeping());

    eye->SetPosition({-0.5f, 0, -10});
    EXPECT_NEAR(drawnFor(1).Max().x, side, 1) << "the camera moved";
    ASSERT_TRUE(keep->Sleeping());

    const Ref<SceneObject> tab = club->FindDescendant("Tab");
    tab->SetActive(true);
    EXPECT_NEAR(drawnFor(1).Max().x, tab->GetComponent<Image>()->GetRectTransform().ScreenRect().x - margin, 1)
        << "a shortcut came";
}

// Zoomed out, the club turns off the canvases of its stages' signs and amounts: those are in nobody's way and stay
// where they are, until their canvases are turned on again.
TEST_F(DecorTest, ASignOrAnAmountWhoseCanvasIsTurnedOffNeitherMovesIntoSightNorStandsOnAnother) {
    Eye({0, 0, -10});
    const Ref<SceneObject> club = Spawn(R"(
        <node name="Low" position="0 -5.77 0" size="240 60" scale="0.01"><Canvas renderMode="World"/><KeepInSight/>
          <node size="240 60"><Image/></node></node>
        <node name="Bar" size="240 60" scale="0.01"><Canvas renderMode="World"/>
          <node name="Sum" size="240 60"><StackedLabel/><Image/></node></node>
        <node name="Tray" size="240 60" position="0.5 0 0" scale="0.01"><Canvas renderMode="World"/>
          <node name="Sum" size="240 60"><StackedLabel moves="true"/><Image/></node></node>)");
    const auto canvas = [&](std::string_view name) { return club->FindDescendant(name)->GetComponent<Canvas>(); };
    const auto shift = [&] { return club->FindDescendant("Low")->GetComponent<KeepInSight>()->Shift(); };
    const auto lift = [&] {
        return club->FindDescendant("Tray")->FindDescendant("Sum")->GetComponent<StackedLabel>()->Lift();
    };

    canvas("Low")->SetEnabled(false);
    canvas("Bar")->SetEnabled(false);
    RunSeconds(1);
    EXPECT_EQ(shift(), Vector2());
    EXPECT_EQ(lift(), 0);

    canvas("Low")->SetEnabled(true);
    canvas("Bar")->SetEnabled(true);
    RunSeconds(1);
    EXPECT_GT(shift().y, 0);
    EXPECT_GT(lift(), 0);
}

// What stands beside a count shows while the amount reached reads as more than nothing.
TEST_F(DecorTest, WhatIsHiddenWhileACountIsEmptyShowsForAnyAmountThatReadsAsSomething) {
    const Ref<SceneObject> sum =
        Spawn(R"(<Canvas renderMode="World"/><CargoLabel label="#Value" hiddenWhileEmpty="#Icon"/>
                                          <node name="Value" size="240 60"><Text/></node><node name="Icon"/>)");
    const Ref<CargoLabel> label = sum->GetComponent<CargoLabel>();
    const SceneObject& icon = *sum->FindDescendant("Icon");
    for (const double amount : {0.004, 0.006, 999.999, 1000.0, 5e30, -2000.0, 0.0}) {
        label->SetText(amount);
        RunSeconds(1);
        EXPECT_EQ(icon.ActiveSelf(), BigValue(amount) > 0) << amount;
    }
}

TEST_F(DecorTest, ACountEndsOnItsExactAmountAcrossAUnitBoundary) {
    const auto [sum, label, text] = SpawnCount();

    label->SetText(999.999);
    RunSeconds(2);
    EXPECT_EQ(text->GetText(), "1000");
    label->SetText(1000);
    RunSeconds(2);
    EXPECT_EQ(text->GetText(), "1.00K");
}

TEST_F(DecorTest, AStagesSignShowsItsFaceToTheScreen) {
    const Ref<SceneObject> club =
        Spawn(R"(<use src="world/MainCamera"/><use src="models/club/Stage" biome="Basic" side="-1"/>)");
    RunFrames();
    const Vector3 face = club->FindDescendant("Emblem")->Rotation() * Math::Up;
    EXPECT_GT(glm::dot(face, Camera::Main()->Node().Rotation() * -Math::Forward), 0.9999f);
}

// A base, so that the window outlives the engine.
struct Offscreen {
    GameWindow window{{.offscreen = true}};
};

// Its camera shows y from -5 to 5, and x from -2.8 to 2.8.
class PileTest : Offscreen, public DecorTest {
protected:
    PileTest() {
        const Ref<SceneObject> eye = SceneObject::Create("Eye");
        eye->SetPosition({0, 0, -20});
        eye->AddComponent<Camera>()->SetOrthographic(true);
    }

    // Whether something is drawn at that point of the plane z = 0.
    static bool ShowsAt(Vector2 point) {
        Renderer& renderer = Engine::Get<Renderer>();
        renderer.DrawFrame();
        const Picture picture = renderer.ReadScreen();
        const int x = static_cast<int>((point.x + 2.8f) / 5.6f * static_cast<float>(picture.width));
        const int y = static_cast<int>((5 - point.y) / 10 * static_cast<float>(picture.height));
        return picture.pixels[(y * picture.width + x) * 4] > 0;
    }
};

TEST_F(PileTest, APileIsDrawnWhereItIsNowWithWhatItHoldsNow) {
    const Ref<SceneObject> pile = Spawn("<LeveledProps><Box size='2' finish='Neon'/></LeveledProps>");
    pile->GetComponent<LeveledProps>()->SetProgress(1);
    RunSeconds(1.5);
    EXPECT_TRUE(ShowsAt({-1, 0.25f}));

    pile->SetPosition({2, 0, 0});
    RunFrames();
    EXPECT_FALSE(ShowsAt({-1, 0.25f}));
    EXPECT_TRUE(ShowsAt({1, 0.25f}));

    pile->GetComponent<LeveledProps>()->SetProgress(0);
    RunSeconds(1.5);
    EXPECT_FALSE(ShowsAt({1, 0.25f}));
}

}  // namespace
