/*
 * Launches the game against a local service and checks which A/B test groups it ends up in. Serve
 * writes the remote parameters and on its first call starts the service and points the launch
 * options at it, so it has to come before the first launch. Quitting and launching again over the
 * same profile shows what the player keeps while the parameters change. Results are read from the
 * wheel's mode, the configuration key and the rewarded ratio.
 */
#include <gmock/gmock.h>

#include <fstream>
#include <nlohmann/json.hpp>

#include "config/abtest/AAbTestSystem.h"
#include "framework/systems/Systems.h"
#include "rewards/fees/RewardFeeAdd.h"
#include "rewards/wheel/WheelOfFortuneSystem.h"
#include "server/Service.h"
#include "support/game/LaunchFixture.h"

namespace {

namespace fs = std::filesystem;
using nlohmann::json;

// The game against a service whose remote parameters a test writes: the tests list and the active tests.
class AbTestLaunchTest : public LaunchFixture {
protected:
    AbTestLaunchTest() : _folder(options.profile.string() + "-service") {
        // The service gets its own copy of the content, since Serve overwrites a file in it. The
        // parent folder must exist first: the copy creates the last folder of its target, not
        // those above.
        fs::create_directories(_folder / "content");
        fs::copy(Service::ShippedContent() / "server", _folder / "content/server");
    }
    ~AbTestLaunchTest() override {
        // The game goes before the service it talks to, and the folder last, once the service no
        // longer uses it.
        game.reset();
        _service.reset();
        fs::remove_all(_folder);
    }

    // Tests of the wheel (17) and of rewarded interstitials (11), in the groups given.
    void Serve(int wheelGroup, const std::string& active, json more = json::object()) {
        // Parameter values are strings, so the tests list is JSON dumped to text inside the outer
        // JSON.
        json parameters = {
            {"TESTS_CONFIGURATION", json{{"tests",
                                          {{{"key", 17}, {"testConfigurationKey", "wheel"}, {"group", wheelGroup}},
                                           {{"key", 11}, {"testConfigurationKey", "ratio"}, {"group", 1}}}}}
                                        .dump()},
            {"TESTS_ACTIVE", active}};
        // Replaces whole values by name: a test that passes its own TESTS_CONFIGURATION gets that
        // list alone.
        parameters.update(more);
        std::ofstream(_folder / "content/server/remote-parameters.json") << parameters.dump();
        // A running service keeps its address and certificate, so later calls change just the
        // file.
        if (_service) return;
        _service =
            std::make_unique<Service>(Service::Options{.dataFolder = _folder / "data", .content = _folder / "content"});
        _service->Start();
        options.service = {"--server", _service->BaseUrl(), "--trust", _service->CertificateFile().string()};
    }

    static WheelMode Wheel() { return WheelOfFortuneSystem::State().currentWheelMode; }
    static std::string Key() { return Systems::Get<IAbTestSystem>()->GetAbTestConfigurationKey(); }

    fs::path _folder;
    std::unique_ptr<Service> _service;
};

TEST_F(AbTestLaunchTest, AForcedWheelGroupWinsOverTheServedOneAlsoAfterARestart) {
    Serve(1, "LuckyWheel");
    LaunchToReady();
    EXPECT_EQ(Wheel(), WheelMode::Regular);
    // The key joins the test's configuration key and its group, here wheel and 1.
    EXPECT_EQ(Key(), "wheel_1");

    game->Run("cheat AddForcedABTest LuckyWheel 2");
    EXPECT_EQ(Wheel(), WheelMode::All);
    // With the forced group the wheel changes at once, and the player no longer reports a served
    // group.
    EXPECT_EQ(Key(), "not_assigned");
    game->Quit();

    LaunchToReady();
    EXPECT_EQ(Wheel(), WheelMode::All);
    game->Run("cheat RemoveForcedABTest LuckyWheel");
    // Without the forced group the served one, group 1, applies again with no restart.
    EXPECT_EQ(Wheel(), WheelMode::Regular);
}

TEST_F(AbTestLaunchTest, OnlyTheBaselineIsTheControlGroup) {
    // The one listed test is for versions the player did not start on: he is in no test, and in no control group.
    const json tooNew = {
        {"tests", {{{"key", 17}, {"testConfigurationKey", "wheel"}, {"group", 1}, {"minimalVersion", "99.0.0"}}}}};
    Serve(1, "LuckyWheel", {{"TESTS_CONFIGURATION", tooNew.dump()}});
    LaunchToReady();
    EXPECT_EQ(Key(), "not_assigned");
    game->Quit();

    Serve(1, "BaseLine", {{"TESTS_CONFIGURATION", tooNew.dump()}});
    LaunchToReady();
    EXPECT_EQ(Key(), "baseline");
}

TEST_F(AbTestLaunchTest, ThePlayerKeepsTheTestsHeStartedWithUntilTheServiceClearsThem) {
    Serve(2, "LuckyWheel, RewardedInterstitialsRatio", {{"AB_TEST_REWARDED_IS_B", "0.25"}});
    LaunchToReady();
    EXPECT_EQ(Wheel(), WheelMode::All);
    EXPECT_FLOAT_EQ(RewardFeeAdd::InterstitialRewardedRatio(), 0.25F);
    game->Quit();

    // A remote ratio has "." for its decimal point on every device: a comma is no number.
    Serve(2, "VipOfferVersion", {{"AB_TEST_REWARDED_IS_B", "0,5"}});
    LaunchToReady();
    // The wheel test is no longer active on the service, yet the group from the first launch
    // holds.
    EXPECT_EQ(Wheel(), WheelMode::All);
    // The unreadable text gives 0, neither the 0.25 served before nor a part of the number.
    EXPECT_FLOAT_EQ(RewardFeeAdd::InterstitialRewardedRatio(), 0);
    game->Quit();

    // Tests are cleared by their keys in the list. The wheel test isn't active now, so the player
    // doesn't join it again and has no wheel.
    Serve(2, "VipOfferVersion", {{"CLEAR_SAVED_TEST", "17, 11"}});
    LaunchToReady();
    EXPECT_EQ(Wheel(), WheelMode::None);
}

}  // namespace
