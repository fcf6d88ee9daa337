/*
 * Tests the driver through its script commands, mostly in a small scene made for it. The fixture
 * launches that scene and records the name of each button clicked, so a test can send a line and
 * compare the answer, the clicks or the failure's words. The tests outside the fixture launch
 * games of their own, because they need other options or several runs.
 */
#include <gmock/gmock.h>

#include <nlohmann/json.hpp>

#include "engine/scene/Scene.h"
#include "engine/ui/controls/Button.h"
#include "framework/systems/Systems.h"
#include "playtest/Playtest.h"
#include "world/audio/AudioAssetContainer.h"
#include "world/audio/BrintAudioSystem.h"
#include "world/input/RaycastDispatcher.h"

namespace {

using testing::HasSubstr;

// The content folder is found from the running program's own path, two levels up, so the tests do
// not depend on the directory they are started in.
PlaytestOptions InTestScene(std::uint64_t seed = 1) {
    const std::filesystem::path build = std::filesystem::read_symlink("/proc/self/exe").parent_path().parent_path();
    return {.seed = seed, .scene = "DriverTest", .extraContent = {build / "content/../tests/playtest/content"}};
}

class PlaytestTest : public testing::Test {
protected:
    // `game` is built by its member initializer before this body runs, so the scene's buttons
    // already exist and can be subscribed to.
    PlaytestTest() {
        for (const Ref<Button>& button : Scene::FindAll<Button>(true))
            button->OnClick().Subscribe([this, button] { clicks.push_back(button->Node().Name()); }).Detach();
    }

    // Gives "none" when the line succeeds, so an expected reason is then missed and the test
    // fails. Exceptions of other types pass through.
    std::string FailureOf(std::string_view line) {
        try {
            game.Run(line);
            return "none";
        } catch (const PlaytestFailure& failure) {
            return failure.what();
        }
    }

    Playtest game{InTestScene()};
    std::vector<std::string> clicks;
};

TEST_F(PlaytestTest, WhatSeeListsCanBeTappedByNameOrByItsRectangle) {
    int stageTaps = 0;
    Scene::FindFirst<RaycastDispatcher>()->DispatchRaycastAction.Subscribe([&] { ++stageTaps; }).Detach();
    const Playtest::Answer seen = game.Run("see");
    ASSERT_EQ(seen["tappable"].size(), 3u) << seen;
    const auto& rect = seen["tappable"][0]["rect"];
    EXPECT_LT(rect[1], 100) << "pixels count from the top";
    // `see` and `tap` both count from the top, so the corner can be used as it stands; 9 pixels
    // more each way lands inside the control.
    game.Run(fmt::format("tap {} {}", rect[0].get<int>() + 9, rect[1].get<int>() + 9));
    game.Run("hold Open 1  # a comment");
    EXPECT_THAT(clicks, testing::ElementsAre("Open", "Open"));
    EXPECT_TRUE(
        Systems::Get<BrintAudioSystem>()->GetPlayingInstance(AudioAssetContainer::GetAssetByName("button_click")));

    game.Run("tap Stage");
    EXPECT_EQ(stageTaps, 1);
}

// The words on a sign in the world are the sign's thing's: `see` lists them with it, and a tap by them reaches it.
TEST_F(PlaytestTest, AThingInTheWorldIsTappedByTheWordsOnItsSign) {
    int stageTaps = 0;
    Scene::FindFirst<RaycastDispatcher>()->DispatchRaycastAction.Subscribe([&] { ++stageTaps; }).Detach();
    EXPECT_THAT(game.Run("see")["tappable"].dump(), HasSubstr(R"("path":"Stage/TapTarget","text":"FOR SALE")"));
    // The sign reads "FOR SALE": what is written on a target is compared without regard to case.
    game.Run("tap For Sale");
    EXPECT_EQ(stageTaps, 1);
}

// A badge's count is written on the button too, and the button is still found by its own text.
TEST_F(PlaytestTest, AButtonWithABadgeIsTappedByItsText) {
    // The button's whole text runs the label and the count together, yet "Invite" alone must find
    // it. The recorded click is the object's name, `Shortcut`, which shows that the match was not
    // made by name.
    EXPECT_THAT(game.Run("see")["tappable"].dump(), HasSubstr(R"("text":"Invite 1")"));
    game.Run("tap Invite");
    EXPECT_THAT(clicks, testing::ElementsAre("Shortcut"));
}

TEST_F(PlaytestTest, CommandsThatCannotBeCarriedOutSayWhy) {
    // The first two differ in `Sight::Locate`: a control that is there but has no point to tap is
    // "covered", while a name that matches nothing is "not on the screen".
    const std::pair<const char*, const char*> cases[] = {
        {"tap Covered", "covered"},     {"tap Hidden", "not on the screen"},
        {"dance", "no command"},        {"wait soon", "not a number"},
        {"wait -1", "negative"},        {"wait 1 2", "no use for"},
        {"drag 1 2 3", "missing"},      {"key any", "no key"},
        {"until text Never", "in vain"}};
    for (const auto& [line, reason] : cases) EXPECT_THAT(FailureOf(line), HasSubstr(reason)) << line;
    // The failed taps must not have reached a button on the way.
    EXPECT_THAT(clicks, testing::IsEmpty());
}

TEST_F(PlaytestTest, StateAndSeeReportTimeErrorsAndMissingSounds) {
    const double start = game.Seconds();
    game.Run("wait 2");
    game.Run("away 3600");
    EngineLog::Error("on purpose");
    Systems::Get<BrintAudioSystem>()->Play("no_such_sound");
    const Playtest::Answer state = game.Run("state");
    // 2 s waited and 3600 s away make 3602. The tolerance leaves room for the frame of about 0.033
    // s that `Away` runs on return.
    EXPECT_NEAR(state["seconds"].get<double>() - start, 3602, 0.1);
    // Just the logged error is counted; the sound that is missing shows among the faults of `see`
    // instead.
    EXPECT_EQ(state["errors"], 1);
    EXPECT_THAT(game.Run("see")["faults"].dump(), HasSubstr("no_such_sound"));
}

// The bot and the scripts ask for the state all the time; a player who never signed in to the game services must not
// have each of those questions warn in the log that the sign-in is missing.
TEST(PlaytestStateTest, APlayerWhoIsNotSignedInIsNotLinkedAndTheQuestionLeavesTheLogAlone) {
    Playtest game({.now = 1799064000, .tutorial = false});
    // Startup is over before the capture begins, so only what the questions themselves log is
    // examined.
    game.Run("until ready");
    testing::internal::CaptureStderr();
    Playtest::Answer state;
    for (int ask = 0; ask < 3; ++ask) state = game.Run("state");
    const std::string log = testing::internal::GetCapturedStderr();
    EXPECT_EQ(state["linked"], false);
    EXPECT_THAT(log, testing::Not(HasSubstr("not signed in")));
}

TEST(Monkey, RepeatsWithItsSeed) {
    // The seed goes to both the game and the driver's dice. Each call launches a game afresh, and
    // the state is joined with the camera's object tree, so a difference in either breaks the
    // match.
    const auto play = [](std::uint64_t seed) {
        Playtest game(InTestScene(seed));
        const std::string state = game.Run("monkey 40").dump();
        return state + game.Run("tree MainCamera").dump();
    };
    EXPECT_EQ(play(1), play(1));
    EXPECT_NE(play(1), play(2));
}

}  // namespace
