/*
 * Drives the A/B systems along one route: a JSON list of tests goes into AbTestSettings, prefs are
 * saved as an earlier session would have left them, the system initializes, and the outcome is
 * read as a group number and as the mode which that group switches on. WebConfigAbTestSystem draws
 * groups by hashing an id, while FirebaseAbTestSystem takes them from the list and the running
 * tests from a saved array of numbers. Both work on shared settings and saves, so list and prefs
 * have to be in place before InitializeAvailableTests. A group of -1 means that the player is in
 * none.
 */
#include <gmock/gmock.h>

#include "ads/InterstitialSettings.h"
#include "app/Game.h"
#include "config/abtest/ABTestReward.h"
#include "config/abtest/AbTestSettings.h"
#include "config/abtest/FirebaseAbTestSystem.h"
#include "config/abtest/TestConfigurations.h"
#include "config/abtest/WebConfigAbTestSystem.h"
#include "config/variants/AssemblyPanelVersionSystem.h"
#include "config/variants/VipOfferVersionSystem.h"
#include "economy/boosters/Booster.h"
#include "engine/storage/KeyValueStore.h"
#include "rewards/fees/RewardFeeAdd.h"
#include "save/SaveSettings.h"
#include "save/SaveSystem.h"
#include "support/SystemsFixture.h"

namespace {

using namespace AbTest;
using testing::ElementsAre;

// The A/B systems without a service: what they do with the tests list and with what the player has saved.
class AbTestTest : public SystemsFixture {
protected:
    AbTestTest() : SystemsFixture(Game::RegisterTypes) {}

    // Loads the list into the shared settings, from which the systems take keys, chances and
    // policies; the tests call it before they ask a system for anything.
    static void UseTests(std::string_view json) { AbTestSettings::Current().LoadActiveTests(json); }
    static Ref<SaveSystem> Save() { return Systems::Get<SaveSystem>(); }
};

TEST_F(AbTestTest, ActiveTestsAreReadByNameOrNumberAndNothingElse) {
    // Spaces around a piece are dropped and the order of first mention is kept. 17 is LuckyWheel
    // again and adds no second entry; bogus, 3 and the empty piece add nothing.
    EXPECT_THAT(ParseAbTestKeysString(" LuckyWheel , 15,bogus, luckywheel,3,, 17"),
                ElementsAre(AbTestType::LuckyWheel, AbTestType::VipOfferVersion));
    EXPECT_THAT(ParseAbTestKeysString("BaseLine"), ElementsAre(AbTestType::BaseLine));
    EXPECT_TRUE(ParseAbTestKeysString("").empty());
}

TEST_F(AbTestTest, TheReportsNameTheTestsInListOrder) {
    UseTests(R"({"tests": [{"key": 17, "testConfigurationKey": "first", "platform": 1, "groupChances": [1]},
                           {"key": 15, "testConfigurationKey": "second", "platform": 1, "groupChances": [1]},
                           {"key": 20, "testConfigurationKey": "third", "platform": 1}]})");
    const Ref<WebConfigAbTestSystem> tests = Systems::Get<WebConfigAbTestSystem>();
    EXPECT_EQ(tests->GetAbTestConfigurationKey(), "not_assigned");
    EXPECT_EQ(tests->GetAbTestValidationString(), "");
    // Each test gives the first letter of its configuration key, followed by X while the player
    // has no group in it.
    EXPECT_EQ(tests->GetAbTestConfigurationCode(), "fXsXtX");

    ASSERT_TRUE(tests->SaveUserGroup(AbTestType::LuckyWheel, 1));
    ASSERT_TRUE(tests->SaveUserGroup(AbTestType::VipOfferVersion, 0));
    // The third test has no group and is left out of this key, though it still appears in the code
    // below.
    EXPECT_EQ(tests->GetAbTestConfigurationKey(), "first_1_second_0");
    // Group 1 is written as A and group 0 as nothing: f with A, s alone, t with X.
    EXPECT_EQ(tests->GetAbTestConfigurationCode(), "fAstX");
    // A test that is not in the list cannot be given a group.
    EXPECT_FALSE(tests->SaveUserGroup(AbTestType::Gadsme, 1));
}

TEST_F(AbTestTest, HashedGroupsFallWhereTheDigestPointsAndStay) {
    // The digests of these ids with "wheel" begin with 7ff, 800 and fff.
    const std::vector<float> halves{0.5F, 0.5F};
    // With two halves the border lies between 7ff and 800: the first id falls just below it into
    // group 0, the second just above it into group 1.
    EXPECT_EQ(WebConfigAbTestSystem::GetNewUserGroup("player5289", "wheel", halves), 0);
    EXPECT_EQ(WebConfigAbTestSystem::GetNewUserGroup("player901", "wheel", halves), 1);
    EXPECT_EQ(WebConfigAbTestSystem::GetNewUserGroup("player5450", "wheel", halves), 1);
    // These chances add up to only 0.9, yet the highest digest still lands in the last group and
    // not outside them.
    EXPECT_EQ(WebConfigAbTestSystem::GetNewUserGroup("player5450", "wheel", {0.3F, 0.3F, 0.3F}), 2);
    // Without chances there is nothing to draw from, so the answer is no group.
    EXPECT_EQ(WebConfigAbTestSystem::GetNewUserGroup("player901", "wheel", {}), -1);

    Save()->SaveString(PrefsKeysEnum::AbTestsBaseId, PrefsTypeEnum::AbTests, "player901");
    UseTests(R"({"tests": [{"key": 15, "uniqueTestName": "wheel", "platform": 2147483647, "groupChances": [0.5, 0.5]},
                           {"key": 20, "uniqueTestName": "wheel", "groupChances": [1]}]})");
    const Ref<WebConfigAbTestSystem> tests = Systems::Get<WebConfigAbTestSystem>();
    tests->InitializeAvailableTests().Check();
    EXPECT_EQ(tests->GetUserGroup(AbTestType::VipOfferVersion), 1);
    EXPECT_EQ(Systems::Get<VipOfferVersionSystem>()->CurrentMode(), VipOfferVersion::Carousel);
    // A test without platforms is for none.
    EXPECT_EQ(tests->GetUserGroup(AbTestType::LineBoost), -1);

    // The drawn group was kept: another base id no longer matters, but an older form of the key comes first.
    Save()->SaveString(PrefsKeysEnum::AbTestsBaseId, PrefsTypeEnum::AbTests, "player5289");
    // By its hash player5289 would fall into group 0, so a 1 can only come from the stored draw.
    EXPECT_EQ(tests->GetUserGroup(AbTestType::VipOfferVersion), 1);
    // Written under its literal name, as this form of the key is built from uniqueTestName. The 2
    // lies beyond the two chances of the test and is still returned as it stands.
    LocalSaveStore().SaveInt("user_group_wheel", PrefsTypeEnum::AbTests, 2);
    EXPECT_EQ(tests->GetUserGroup(AbTestType::VipOfferVersion), 2);
}

TEST_F(AbTestTest, ASwitchedOffTestStaysOrIsTakenBackAsItsPolicySays) {
    // The player already has a group in both tests before they are found switched off.
    Save()->SaveInt(PrefsKeysEnum::AbTestVipOfferVersion, PrefsTypeEnum::AbTests, 1);
    Save()->SaveInt(PrefsKeysEnum::AbTestLineBoostVersion, PrefsTypeEnum::AbTests, 2);
    // Only the policy differs in effect: under 1 the saved group goes on being applied, under 0
    // the test is taken back and its mode returns to the default.
    UseTests(R"({"tests": [{"key": 15, "platform": 1, "isEnabled": false, "testDisablePolicy": 1},
                           {"key": 20, "platform": 1, "isEnabled": false, "testDisablePolicy": 0}]})");
    const Ref<WebConfigAbTestSystem> tests = Systems::Get<WebConfigAbTestSystem>();
    // Moved by hand, so that the return to the default can be seen.
    Systems::Get<AssemblyPanelVersionSystem>()->SwitchMode(AssemblyPanelType::B);
    tests->InitializeAvailableTests().Check();
    EXPECT_EQ(Systems::Get<VipOfferVersionSystem>()->CurrentMode(), VipOfferVersion::Carousel);
    const auto panel = Systems::Get<AssemblyPanelVersionSystem>();
    EXPECT_EQ(panel->CurrentMode(), panel->DefaultMode());
    EXPECT_THAT(tests->InitializedTests(), ElementsAre(AbTestType::VipOfferVersion));
}

TEST_F(AbTestTest, TheRankUpCleaningDrawsNoGroupAndTakesBackTheTestsThePlayerLeft) {
    // An old player in neither test: one for new players only, one switched off.
    Save()->SaveString(PrefsKeysEnum::CompanyMain, PrefsTypeEnum::ProductionSite, "{}");
    // With chances of 0 and 1 a draw could only give group 1, so a draw made by mistake would
    // show.
    UseTests(R"({"tests": [{"key": 15, "uniqueTestName": "vip", "platform": 1, "isForNewUsers": true,
                            "groupChances": [0, 1], "testDisablePolicy": 2},
                           {"key": 20, "uniqueTestName": "panel", "platform": 1, "isEnabled": false,
                            "groupChances": [0, 1], "testDisablePolicy": 2}]})");
    const Ref<WebConfigAbTestSystem> tests = Systems::Get<WebConfigAbTestSystem>();
    const auto panel = Systems::Get<AssemblyPanelVersionSystem>();
    panel->SwitchMode(AssemblyPanelType::B);
    tests->TryCleanTestsAfterRankUp();
    // Neither key exists, so the cleaning has looked at the tests without storing a group for
    // them.
    EXPECT_FALSE(Save()->KeyExists(PrefsKeysEnum::AbTestVipOfferVersion));
    EXPECT_FALSE(Save()->KeyExists(PrefsKeysEnum::AbTestLineBoostVersion));
    EXPECT_EQ(panel->CurrentMode(), panel->DefaultMode());

    // So the next start leaves him out of both.
    tests->InitializeAvailableTests().Check();
    EXPECT_EQ(tests->GetUserGroup(AbTestType::VipOfferVersion), -1);
    EXPECT_EQ(tests->GetUserGroup(AbTestType::LineBoost), -1);
    EXPECT_TRUE(tests->InitializedTests().empty());
}

TEST_F(AbTestTest, TheRankUpCleaningOfRemoteGroupsKeepsTheActiveTestAndTakesBackTheOther) {
    Save()->SaveString(PrefsKeysEnum::CompanyMain, PrefsTypeEnum::ProductionSite, "{}");
    // The two entries have the same group and policy; what tells them apart is the saved array
    // below, which names 15 alone.
    UseTests(R"({"tests": [{"key": 15, "group": 1, "testDisablePolicy": 2},
                           {"key": 20, "group": 1, "testDisablePolicy": 2}]})");
    Save()->SaveString(PrefsKeysEnum::StoredActiveAbTestsIds, PrefsTypeEnum::AbTests, "[15]");
    const Ref<FirebaseAbTestSystem> tests = Systems::Get<FirebaseAbTestSystem>();
    tests->InitializeAvailableTests().Check();
    ASSERT_EQ(Systems::Get<VipOfferVersionSystem>()->CurrentMode(), VipOfferVersion::Carousel);
    const auto panel = Systems::Get<AssemblyPanelVersionSystem>();
    // Test 20 is not running, so the panel is put into a mode that the cleaning has to undo.
    panel->SwitchMode(AssemblyPanelType::B);

    tests->TryCleanTestsAfterRankUp();
    EXPECT_EQ(panel->CurrentMode(), panel->DefaultMode());
    EXPECT_EQ(Systems::Get<VipOfferVersionSystem>()->CurrentMode(), VipOfferVersion::Carousel);
    EXPECT_EQ(tests->GetUserGroup(AbTestType::LineBoost), -1);
    // The cleaning leaves the running test with both its mode and its group.
    EXPECT_EQ(tests->GetUserGroup(AbTestType::VipOfferVersion), 1);
}

TEST_F(AbTestTest, APlayerWhoStartsOfflineDrawsFromAnIdOfHisOwn) {
    UseTests(R"({"tests": [{"key": 15, "uniqueTestName": "vip", "platform": 1, "groupChances": [0.5, 0.5]}]})");
    const Ref<WebConfigAbTestSystem> tests = Systems::Get<WebConfigAbTestSystem>();
    tests->InitializeAvailableTests().Check();
    // No base id was saved beforehand, so the initialization has made one and stored it.
    const std::string own = Save()->GetString(PrefsKeysEnum::AbTestsBaseId);
    EXPECT_EQ(own.size(), 32u);
    EXPECT_NE(own, "unassigned");
    // The expected group is computed from the stored id, as either half is a valid outcome.
    EXPECT_EQ(tests->GetUserGroup(AbTestType::VipOfferVersion),
              WebConfigAbTestSystem::GetNewUserGroup(own, "vip", {0.5F, 0.5F}));
}

TEST_F(AbTestTest, WithoutRemoteValuesTheSavedActiveTestsGoOnAndAShortListCounts) {
    UseTests(R"({"tests": [{"key": 8, "testConfigurationKey": "button", "group": 1},
                           {"key": 15, "testConfigurationKey": "vip", "group": 1}]})");
    // Test 15 is in the list with a group as well, but it is missing here and so does not run.
    Save()->SaveString(PrefsKeysEnum::StoredActiveAbTestsIds, PrefsTypeEnum::AbTests, "[8]");
    const Ref<FirebaseAbTestSystem> tests = Systems::Get<FirebaseAbTestSystem>();
    // Has to exist before the initialization, whose events it collects.
    const EventLog<ABTestSetupGameEvent> setups;
    tests->InitializeAvailableTests().Check();
    // The button's version is the group of test 8.
    EXPECT_EQ(Booster::BottomHudBoosterButtonVersion(), 1);
    EXPECT_EQ(tests->GetUserGroup(AbTestType::VipOfferVersion), -1);
    EXPECT_EQ(setups.size(), 1u);
    // Outside any remote list the setup has no name.
    EXPECT_EQ(tests->GetAbTestConfigurationKey(), "not_assigned");
}

TEST_F(AbTestTest, ADamagedListOfActiveTestsIsSetAsideAndThePlayerIsInNone) {
    UseTests(R"({"tests": [{"key": 8, "testConfigurationKey": "button", "group": 1}]})");
    // The 8 is a valid number, but one bad element spoils the whole array: test 8 does not run
    // either.
    const std::string damaged = R"([8, "button"])";
    Save()->SaveString(PrefsKeysEnum::StoredActiveAbTestsIds, PrefsTypeEnum::AbTests, damaged);
    const Ref<FirebaseAbTestSystem> tests = Systems::Get<FirebaseAbTestSystem>();
    tests->InitializeAvailableTests().Check();
    EXPECT_THAT(TakeErrors(), ElementsAre(testing::HasSubstr("StoredActiveAbTestsIds")));
    // The text is kept unchanged under a separate key before the pref itself is reset to an empty
    // array.
    EXPECT_EQ(Engine::Get<KeyValueStore>().GetString(Save()->UnreadableCopyKey(PrefsKeysEnum::StoredActiveAbTestsIds)),
              damaged);
    EXPECT_EQ(tests->GetUserGroup(static_cast<AbTestType>(8)), -1);
    EXPECT_EQ(Save()->GetString(PrefsKeysEnum::StoredActiveAbTestsIds), "[]");
}

TEST_F(AbTestTest, AForcedTestRunsAgainstEveryRuleAndIsKept) {
    // Each of these fields speaks against group 1: the test is off, asks for a far higher version
    // and names group 0.
    UseTests(R"({"tests": [{"key": 15, "isEnabled": false, "minimalVersion": "99.0.0", "group": 0}]})");
    const EventLog<Analytics::AbTestAssignError> errors;
    Systems::Get<FirebaseAbTestSystem>()->AddForceAbTests(AbTestType::VipOfferVersion, 1);
    // A test that is already forced cannot be forced again; the first group stays until
    // RemoveForceAbTests is called.
    EXPECT_THROW(Systems::Get<FirebaseAbTestSystem>()->AddForceAbTests(AbTestType::VipOfferVersion, 2),
                 std::invalid_argument);
    EXPECT_EQ(Systems::Get<VipOfferVersionSystem>()->CurrentMode(), VipOfferVersion::Carousel);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_EQ(errors[0].assign_error_value, "forced_tests");
    // The forced group has to reach the persistent save, since the relaunch below starts from it.
    Save()->SaveToPersistentLocation();

    Relaunch();
    UseTests(R"({"tests": [{"key": 15, "isEnabled": false, "minimalVersion": "99.0.0", "group": 0}]})");
    const Ref<FirebaseAbTestSystem> tests = Systems::Get<FirebaseAbTestSystem>();
    tests->InitializeAvailableTests().Check();
    EXPECT_EQ(tests->GetUserGroup(AbTestType::VipOfferVersion), 1);
    tests->RemoveForceAbTests(AbTestType::VipOfferVersion);
    // Once released, the player does not fall back to the list's group 0, because the test is
    // switched off; the mode returns at once.
    EXPECT_EQ(tests->GetUserGroup(AbTestType::VipOfferVersion), -1);
    EXPECT_EQ(Systems::Get<VipOfferVersionSystem>()->CurrentMode(), VipOfferVersion::Animations);
}

TEST_F(AbTestTest, AnAbTestRewardForcesAGroupAndOneBelowZeroReleasesIt) {
    UseTests(R"({"tests": [{"key": 15, "group": 0}]})");
    const Ref<IAbTestSystem> tests = Systems::Get<IAbTestSystem>();
    // The first argument is the group to force, the second the test, by name or, as below, by
    // number.
    ABTestReward::CreateReward(2, "VipOfferVersion")->ClaimReward({}, GainType::RedeemCode);
    EXPECT_EQ(tests->GetUserGroup(AbTestType::VipOfferVersion), 2);
    ABTestReward::CreateReward(-1, "15")->ClaimReward({}, GainType::RedeemCode);
    EXPECT_EQ(tests->GetUserGroup(AbTestType::VipOfferVersion), -1);
    // A name that matches no test gives type 0 instead of an exception; part of a name is not
    // enough.
    EXPECT_EQ(Enum::Number(ABTestReward::CreateReward(1, "Vip")->AbTestType), 0);
}

TEST_F(AbTestTest, ConfigurationsSetWhatTheirGroupsSay) {
    RewardClaimInterstitialTestConfiguration claims;
    // A reference to the shared settings, so that the checks see what the configuration has
    // written.
    auto& interstitials = *GameSettings::GetSetting<InterstitialSettings>();
    claims.InitializeTest({}, 0).Check();
    EXPECT_FALSE(interstitials.ShowInterstitialAfterRewardClaim);
    EXPECT_EQ(interstitials.RankFromWhichToShowInterstitial, 3);
    // Cleaning puts back both fields: the interstitial is on again and the rank goes from 3 to 2.
    claims.CleanTest().Check();
    EXPECT_TRUE(interstitials.ShowInterstitialAfterRewardClaim);
    EXPECT_EQ(interstitials.RankFromWhichToShowInterstitial, 2);

    // Set to something other than 0 first, otherwise the reset would not be visible.
    RewardFeeAdd::SetInterstitialRewardedRatio(0.5F);
    AllowInterstitialsAdTestConfiguration().CleanTest().Check();
    EXPECT_EQ(RewardFeeAdd::InterstitialRewardedRatio(), 0);

    // The panels follow one another without cleaning in between, so each group has to replace the
    // mode of the one before.
    for (const auto& [group, panel] : std::vector<std::pair<int, AssemblyPanelType>>{
             {0, AssemblyPanelType::Old}, {1, AssemblyPanelType::A}, {3, AssemblyPanelType::C}}) {
        LineBoostTestConfiguration().InitializeTest({}, group).Check();
        EXPECT_EQ(Systems::Get<AssemblyPanelVersionSystem>()->CurrentMode(), panel) << group;
    }
    // The group is appended to the key behind _v.
    EXPECT_EQ(RewardedInterstitialTestConfiguration().GetAnalyticsKey("ratio", 1), "ratio_v1");
}

}  // namespace
