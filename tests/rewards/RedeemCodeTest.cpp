#include <fcntl.h>
#include <gmock/gmock.h>
#include <linux/fs.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include "backend/plugins/redeem/AndroidUtilitiesManager.h"
#include "backend/plugins/redeem/PMPopup.h"
#include "backend/plugins/redeem/PMRewardForCode.h"
#include "config/abtest/AAbTestSystem.h"
#include "economy/company/AssemblyCompany.h"
#include "economy/company/AssemblyCompanySettings.h"
#include "engine/core/Engine.h"
#include "engine/net/ServiceAddress.h"
#include "flow/GameFlowSystem.h"
#include "framework/systems/Systems.h"
#include "playtest/Sight.h"
#include "rewards/RewardData.h"
#include "rewards/codes/RedeemCodeSettings.h"
#include "rewards/codes/RedeemCodeSystem.h"
#include "rewards/kinds/CurrencyRewards.h"
#include "rewards/objectives/ObjectivesCollection.h"
#include "sdk/core/Core.h"
#include "sdk/privacy/ConsentDialogPlatform.h"
#include "sdk/ui/IUIService.h"
#include "sdk/ui/predefined/ActivityWindow.h"
#include "sdk/ui/predefined/PredefinedWindows.h"
#include "sdk/ui/windows/Window.h"
#include "support/EngineFixture.h"
#include "support/game/LaunchFixture.h"
#include "tools/cheats/Cheats.h"
#include "ui/localization/Localize.h"
#include "ui/window/CanvasUISystem.h"

namespace {

// The game's own service, inside it; the codes are those that ship with it.
class RedeemCodeTest : public LaunchFixture {
protected:
    RedeemCodeTest() {
        LaunchToReady();
        game->Wait(3);
    }

    std::vector<std::string> reasons;
    int Research() { return State()["research"]; }
    bool IsOpen(std::string_view window) {
        return static_cast<bool>(Systems::Get<CanvasUISystem>()->GetWindowInstance(window));
    }

    // The code typed into the prompt, and what came of it: successes and failures counted.
    std::pair<int, int> Type(const std::string& code, int prompts = 1) {
        int paid = 0, refused = 0;
        const Subscription success = PMRewardForCode::RedeemedEvent().Subscribe([&](const CodeRedemption&) { ++paid; });
        const Subscription failure = PMRewardForCode::FailToGetRewardEvent().Subscribe([&](const std::string& why) {
            ++refused;
            reasons.push_back(why);
        });
        for (int prompt = 0; prompt < prompts; ++prompt) Systems::Get<RedeemCodeSystem>()->OpenRedeemCodePopup();
        game->Until("the prompt", [&] { return IsOpen("PromptWindow"); });
        game->Wait(0.6);
        game->Tap("Input");
        game->Run("type " + code);
        game->Tap("Ok");
        game->Until("the answer", [&] { return paid + refused > 0; }, 10);
        game->Wait(2);
        return {paid, refused};
    }
};

TEST_F(RedeemCodeTest, ACodePaysItsRewardOnceAndARepeatIsRefusedWithItsPopup) {
    EXPECT_EQ(Type("NIGHTOWL"), std::make_pair(1, 0));
    EXPECT_EQ(Research(), 150) << "50 research, three times";
    EXPECT_FALSE(IsOpen("GeneralInfoWindow"));

    EXPECT_EQ(Type("NIGHTOWL"), std::make_pair(0, 1));
    EXPECT_THAT(reasons, testing::ElementsAre("ALREADY_USED"));
    EXPECT_EQ(Research(), 150);
    EXPECT_TRUE(IsOpen("GeneralInfoWindow"));
    game->Tap("Ok");
    game->Wait(1);

    // Two prompts opened one over the other still send the code once.
    EXPECT_EQ(Type("GOLDRUSH", 2), std::make_pair(1, 0));
    EXPECT_EQ(State()["gold"], 50);
}

// A refusal's words are the service's, shown as it wrote them: tags in them style nothing.
TEST_F(RedeemCodeTest, ARefusalShowsTheServicesWordsAsTheyAre) {
    const std::string words = "Try <size=400>GOLDRUSH</size> <color=red>instead</color>.";
    PMPopup::ShowPopUp("REDEEM ERROR", words, {"OK"});
    game->Wait(1);
    EXPECT_TRUE(Sight::ShowsText(words));
    EXPECT_EQ(Sight::See()["faults"], nlohmann::json::array());
}

// OK on a line with nothing typed, or only spaces, asks the service nothing and leaves the prompt to type in; the
// spaces around a code are not part of it.
TEST_F(RedeemCodeTest, AnEmptyPromptSendsNothingAndSpacesAroundACodeAreDropped) {
    int answers = 0;
    const Subscription success = PMRewardForCode::RedeemedEvent().Subscribe([&](const CodeRedemption&) { ++answers; });
    const Subscription failure =
        PMRewardForCode::FailToGetRewardEvent().Subscribe([&](const std::string&) { ++answers; });
    Systems::Get<RedeemCodeSystem>()->OpenRedeemCodePopup();
    game->Until("the prompt", [&] { return IsOpen("PromptWindow"); });
    game->Wait(0.6);
    // The buttons read the prompt's own words, not the bare device dialog's "OK" and "NO".
    EXPECT_TRUE(Sight::ShowsText(Localize::Text("cancel")));
    for (const char* typed : {"", "   "}) {
        game->Tap("Input");
        game->Type(typed);
        game->Key(KeyCode::Return);
        game->Tap("Ok");
        game->Wait(3);
        EXPECT_EQ(answers, 0) << "'" << typed << "'";
        EXPECT_TRUE(IsOpen("PromptWindow"));
        EXPECT_FALSE(IsOpen("GeneralInfoWindow"));
    }
    game->Tap("Input");
    game->Type(" NIGHTOWL ");
    game->Tap("Ok");
    game->Until("the answer", [&] { return answers > 0; }, 10);
    EXPECT_EQ(Research(), 150);
}

// The prompt is there to type into: once it is open the keys go to its line, with no tap on it first.
TEST_F(RedeemCodeTest, ThePromptTakesTheCodeTypedAsItOpens) {
    int answers = 0;
    const Subscription success = PMRewardForCode::RedeemedEvent().Subscribe([&](const CodeRedemption&) { ++answers; });
    Systems::Get<RedeemCodeSystem>()->OpenRedeemCodePopup();
    game->Until("the prompt", [&] { return IsOpen("PromptWindow"); });
    game->Wait(0.6);
    game->Type("NIGHTOWL");
    game->Tap("Ok");
    game->Until("the answer", [&] { return answers > 0; }, 10);
    EXPECT_EQ(Research(), 150);
}

// On a slow network the answer takes seconds: from the tap on OK the busy sign stands over the game, and it is gone
// before the answer's own popup, which must be there to be tapped.
TEST_F(RedeemCodeTest, TheBusySignStandsFromTheTypedCodeToItsAnswer) {
    auto& busy = dynamic_cast<Helvanta::UI::Window&>(
        *Core::GetService<Helvanta::UI::IUIService>()->PredefinedWindows()->ActivityWindow());
    int shown = 0, hidden = 0;
    const Subscription shows = busy.WillShow.Subscribe([&] { ++shown; });
    const Subscription hides = busy.Hidden.Subscribe([&] { ++hidden; });

    EXPECT_EQ(Type("NIGHTOWL"), std::make_pair(1, 0));
    EXPECT_EQ(std::make_pair(shown, hidden), std::make_pair(1, 1));
    EXPECT_EQ(Type("NIGHTOWL"), std::make_pair(0, 1));
    EXPECT_EQ(std::make_pair(shown, hidden), std::make_pair(2, 2));
    EXPECT_TRUE(busy.IsHidden());
    game->Tap("Ok");
}

// The service knows the install by an id made from the device's advertising id. The player's answer in the privacy
// settings is the game's own and leaves the device's id as it is: taking back what was allowed makes no new install
// that may take the code again, and every player who allows only the necessary is still one of their own.
TEST_F(RedeemCodeTest, TakingBackTheConsentDoesNotLetTheSameInstallTakeACodeAgain) {
    EXPECT_EQ(Type("NIGHTOWL"), std::make_pair(1, 0));
    Helvanta::Privacy::Usercentrics::ConsentDialogPlatform::Choose(false);
    EXPECT_EQ(Type("NIGHTOWL"), std::make_pair(0, 1));
    EXPECT_THAT(reasons, testing::ElementsAre("ALREADY_USED"));
    EXPECT_EQ(Research(), 150);
}

TEST_F(RedeemCodeTest, WithTheServiceAwayACodeShowsTheErrorAndChangesNothing) {
    ServiceAddress& address = Engine::Get<ServiceAddress>();
    const ServiceAddress online = address;
    address.baseUrl.clear();
    EXPECT_EQ(Type("NIGHTOWL"), std::make_pair(0, 1));
    EXPECT_THAT(reasons, testing::ElementsAre("SERVICE_NOT_WORK"));
    EXPECT_TRUE(IsOpen("GeneralInfoWindow"));
    EXPECT_EQ(Research(), 0);
    game->Tap("Ok");
    game->Wait(1);

    // Nothing of it was kept: back online, the code pays as a first time.
    address = online;
    EXPECT_EQ(Type("NIGHTOWL"), std::make_pair(1, 0));
    EXPECT_EQ(Research(), 150);
}

// The service took the code, and the game ended before its save had the rewards: the next start asks again, and the
// service's answer to that same taking pays, once.
TEST_F(RedeemCodeTest, ACodeTakenBeforeTheGameEndedPaysOnceAtTheNextStart) {
    Systems::Get<GameFlowSystem>()->SetIsSavingEnabled(false);
    EXPECT_EQ(Type("GOLDRUSH"), std::make_pair(1, 0));
    EXPECT_EQ(State()["gold"], 50);
    const std::filesystem::path noted = options.profile / "redeem-code.json";
    EXPECT_TRUE(std::filesystem::exists(noted)) << "kept until the save has the rewards";

    LaunchToReady();
    game->Wait(5);
    EXPECT_EQ(State()["gold"], 50);
    EXPECT_FALSE(std::filesystem::exists(noted));
    LaunchToReady();
    game->Wait(5);
    EXPECT_EQ(State()["gold"], 50) << "and never again";
    EXPECT_EQ(Type("GOLDRUSH"), std::make_pair(0, 1));
}

// Whether the file can no longer be removed, as on a disk gone read-only; false where the machine does not let the
// test do that.
bool HoldFile(const std::filesystem::path& file, bool hold) {
    const int fd = open(file.c_str(), O_RDONLY);
    if (fd < 0) return false;
    int flags = 0;
    bool done = ioctl(fd, FS_IOC_GETFLAGS, &flags) == 0;
    flags = hold ? flags | FS_IMMUTABLE_FL : flags & ~FS_IMMUTABLE_FL;
    done = done && ioctl(fd, FS_IOC_SETFLAGS, &flags) == 0;
    close(fd);
    return done;
}

// The save holds the rewards, and the note of the attempt cannot be removed after it: the next start asks with that
// attempt again, and the service answers it as it paid it. The save's word that it was paid keeps it from paying twice.
TEST_F(RedeemCodeTest, ACodeWhoseNoteOutlivesTheSaveOfItsRewardsPaysOnce) {
    const std::filesystem::path noted = options.profile / "redeem-code.json";
    bool held = false;
    // Whatever the test finds, the folder can be removed after it.
    const std::shared_ptr<void> release(nullptr, [&](void*) { HoldFile(noted, false); });
    const Subscription holding =
        PMRewardForCode::RedeemedEvent().Subscribe([&](const CodeRedemption&) { held = HoldFile(noted, true); });
    EXPECT_EQ(Type("GOLDRUSH"), std::make_pair(1, 0));
    if (!held) GTEST_SKIP() << "this machine cannot hold a file";
    EXPECT_EQ(State()["gold"], 50);
    EXPECT_TRUE(std::filesystem::exists(noted));

    // The disk is writable again, and a later save goes out.
    ASSERT_TRUE(HoldFile(noted, false));
    game->Run("cheat SaveCurrentCompany");
    game->Wait(3);
    LaunchToReady();
    game->Wait(5);
    EXPECT_EQ(State()["gold"], 50) << "paid once";
    EXPECT_FALSE(std::filesystem::exists(noted));
    LaunchToReady();
    game->Wait(5);
    EXPECT_EQ(State()["gold"], 50);
}

TEST_F(RedeemCodeTest, EachKindOfRewardIsGrantedAsTheAnswerSays) {
    const int research = Research();
    const int gold = State()["gold"];
    RedeemCodeSystem::GrantRewardForCodeSuccess(R"({"reward_type": 2, "reward_amount": 1.9})", 3);
    RedeemCodeSystem::GrantRewardForCodeSuccess(R"({"reward_type": 3, "reward_amount": 2})", 4);
    const double cash = State()["cash"];
    RedeemCodeSystem::GrantRewardForCodeSuccess(R"({"reward_type": 4, "reward_amount": 1.5})", 3);
    EXPECT_EQ(Research(), research + 3) << "the amount is cut before it is multiplied";
    EXPECT_EQ(State()["gold"], gold + 8);
    EXPECT_DOUBLE_EQ(State()["cash"].get<double>(), cash + 4.5);
    // Three times an amount near the largest whole number stops there rather than running over.
    RedeemCodeSystem::GrantRewardForCodeSuccess(R"({"reward_type": 2, "reward_amount": 2e9})", 3);
    EXPECT_EQ(Research(), research + 3 + 2'000'000'000);

    // A test code puts the player in its group, and a group below 0 lets them go back to their own.
    const Ref<IAbTestSystem> tests = Systems::Get<IAbTestSystem>();
    const int own = tests->GetUserGroup(AbTest::AbTestType::LuckyWheel);
    RedeemCodeSystem::GrantRewardForCodeSuccess(
        R"({"reward_type": 10, "reward_box_type": "LuckyWheel", "reward_amount": 1.8})", 1);
    EXPECT_EQ(tests->GetUserGroup(AbTest::AbTestType::LuckyWheel), 1);
    EXPECT_NE(own, 1);
    RedeemCodeSystem::GrantRewardForCodeSuccess(
        R"({"reward_type": 10, "reward_box_type": "LuckyWheel", "reward_amount": -1})", 1);
    EXPECT_EQ(tests->GetUserGroup(AbTest::AbTestType::LuckyWheel), own);

    // A rank code for another company, or for a rank not above this one, does nothing.
    RedeemCodeSystem::GrantRewardForCodeSuccess(R"({"reward_type": 99, "company": "JapanComp", "reward_amount": 5})",
                                                1);
    RedeemCodeSystem::GrantRewardForCodeSuccess(R"({"reward_type": 99, "company": "MainComp", "reward_amount": 1})", 1);
    game->Wait(1);
    EXPECT_EQ(State()["rank"], 1);
}

// A code only gives: an answer whose amount, or count, comes out below zero grants nothing of that reward, and the
// rest of the answer still pays.
TEST_F(RedeemCodeTest, AnAnswerThatWouldTakeCurrencyOrTimeGrantsNothingOfIt) {
    RedeemCodeSystem::GrantRewardForCodeSuccess(R"({"reward_type": 2, "reward_amount": 5})", 2);
    RedeemCodeSystem::GrantRewardForCodeSuccess(R"({"reward_type": 3, "reward_amount": 7})", 1);
    const int research = Research(), gold = State()["gold"];
    const double cash = State()["cash"];
    const std::pair<const char*, int> taking[] = {
        {R"({"reward_type": 2, "reward_amount": -5})", 1},   {R"({"reward_type": 2, "reward_amount": 5})", -1},
        {R"({"reward_type": 3, "reward_amount": -7})", 1},   {R"({"reward_type": 3, "reward_amount": 7})", -3},
        {R"({"reward_type": 4, "reward_amount": -1e3})", 1}, {R"({"reward_type": 6, "reward_amount": -3600})", 1},
    };
    for (const auto& [reward, count] : taking) RedeemCodeSystem::GrantRewardForCodeSuccess(reward, count);
    game->Wait(1);
    EXPECT_EQ(Research(), research);
    EXPECT_EQ(State()["gold"], gold);
    EXPECT_GE(State()["cash"].get<double>(), cash) << "no cash taken, and no time turned back";

    RedeemCodeSystem::GrantRewardForCodeSuccess(R"({"reward_type": 3, "reward_amount": 7})", 1);
    EXPECT_EQ(State()["gold"], gold + 7);
}

TEST_F(RedeemCodeTest, ARankCodeSkipsToItsRankAndSetsTheResearchToTheCompensation) {
    RedeemCodeSettings& settings = *Cheats::Company().Settings()->RedeemCodeConfig;
    EXPECT_EQ(settings.CalculateResearchCompensation(1), 0);
    settings._researchCodeCompensation = {10, 20, 30};
    EXPECT_EQ(settings.CalculateResearchCompensation(3), 30);
    EXPECT_EQ(settings.CalculateResearchCompensation(9), 60);

    // Gold chests for leaving ranks 1 and 2, far apart from what the missions on the way pay. The loop pays the first;
    // the second comes with the rank-up itself, and only there.
    const auto& ranks = Cheats::Company().Settings()->Objectives->RankObjectives();
    ranks[0]->rankUpRewardCollectible = std::make_shared<RewardData>(HardCurrencyReward::CreateReward(100000));
    ranks[1]->rankUpRewardCollectible = std::make_shared<RewardData>(HardCurrencyReward::CreateReward(1000));
    const int gold = State()["gold"];

    RedeemCodeSystem::GrantRewardForCodeSuccess(R"({"reward_type": 99, "company": "MainComp", "reward_amount": 3.7})",
                                                1);
    game->Until("the rank", [&] { return State()["rank"] == 3 && State()["state"] == "READY"; }, 60);
    EXPECT_GE(Research(), 30) << "the compensation, and what the ranks on the way paid";
    const int gained = State()["gold"].get<int>() - gold;
    EXPECT_EQ(gained / 100000, 1) << gained;
    EXPECT_EQ(gained % 100000 / 1000, 1) << "the chest of rank 2, once: " << gained;
}

TEST(RedeemCodeSigning, TheHourHasNoLeadingZerosAndTheSignatureIsTheDigestOfKeyCodeAndHour) {
    EXPECT_EQ(PMRewardForCode::TimeBucket(DateTime(2024, 3, 5, 7, 40, 0)), "2024-3-5-7");
    EXPECT_EQ(PMRewardForCode::TimeBucket(DateTime(2024, 12, 31, 23, 5, 0)), "2024-12-31-23");
    EXPECT_EQ(PMRewardForCode::Signature("key", "CODE", "2024-3-5-7"), "ce8b6e36afc2659c0e74e637511ddb50");
}

class DialogAnswers : public EngineFixture {};

TEST_F(DialogAnswers, EachCallbackOfTheDialogsReachesItsEventAndOnlyATextOfOneValueIsACode) {
    std::vector<std::string> heard;
    const Subscription accepted = PMPopupManager::NativePromtAcceptEvent().Subscribe(
        [&](const std::string& code) { heard.push_back("accept " + code); });
    const Subscription cancelled =
        PMPopupManager::NativePromtCancelEvent().Subscribe([&] { heard.push_back("cancel"); });
    const Subscription popup = PMPopupManager::NativePopupActionEvent().Subscribe([&](const std::string& message) {
        heard.push_back("popup " + message);
        throw std::runtime_error("a listener's own fault");
    });
    const std::pair<std::string_view, std::string> answers[] = {
        {"onPromptPositiveButtonPressed", "SUMMER24"},
        {"onPromptPositiveButtonPressed",
         "A"
         "RavloAndroidNative"
         "B"},
        {"onPromptNegativeButtonPressed", ""},
        {"onPromptBackButtonPressed", ""},
        {"onPromptCanceled", ""},
        {"onPopupButtonPressed", "OK"},
        {"onPopupCanceled", "gone"},
    };
    for (const auto& [callback, argument] : answers) EXPECT_TRUE(AndroidUtilitiesManager::Receive(callback, argument));
    EXPECT_FALSE(AndroidUtilitiesManager::Receive("onSomethingElse", "x"));
    EXPECT_THAT(heard, testing::ElementsAre("accept SUMMER24", "cancel", "cancel", "cancel", "popup OK", "popup gone"));
    EXPECT_EQ(TakeErrors().size(), 2u) << "a listener's fault is logged and goes no further";
}

TEST_F(DialogAnswers, TheProfilesEndWithTheAdsFacadesErrorAndRaiseNothing) {
    int raised = 0;
    const Subscription events[] = {
        PMRewardForCode::FailToSendProfileEvent().Subscribe([&](const std::string&) { ++raised; }),
        PMRewardForCode::FailToGetProfileEvent().Subscribe([&](const std::string&) { ++raised; }),
        PMRewardForCode::SendProfileSuccessEvent().Subscribe([&](const std::string&) { ++raised; }),
        PMRewardForCode::GetProfileSuccessEvent().Subscribe([&](const std::string&) { ++raised; })};
    EXPECT_TRUE(PMRewardForCode::SendProfile("{}").IsSucceeded()) << "nothing runs before the client exists";
    PMRewardForCode::InitIfDoesntExist();
    for (const Task<>& profile : {PMRewardForCode::SendProfile("{}"), PMRewardForCode::GetProfile("CODE")}) {
        ASSERT_TRUE(profile.IsFaulted());
        EXPECT_THAT([&] { profile.Result(); },
                    testing::ThrowsMessage<std::logic_error>(
                        "Configuration from ZYVIK is no longer supported. Use Core.Config instead."));
    }
    RunFrames(2);
    EXPECT_EQ(raised, 0);
}

}  // namespace
