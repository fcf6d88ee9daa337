/*
 * Starts the whole game against a service run by the test and checks when the tracking question is
 * put to the player. Serve writes the remote parameters, starts the service and points the launch
 * options at it, so it has to come before Launch. The tests then drive the game with text commands
 * and catch the game's own event to learn whether the question came up and whether a window
 * preceded it. Game, service and folder are taken down in that order.
 */
#include <gmock/gmock.h>

#include <fstream>
#include <nlohmann/json.hpp>

#include "flow/GameFlowEvents.h"
#include "framework/events/EventsManager.h"
#include "playtest/GameReport.h"
#include "server/Service.h"
#include "support/game/LaunchFixture.h"

namespace {

namespace fs = std::filesystem;
using nlohmann::json;

// A build that asks for the advertising identifier at start, against a service whose parameters say how.
class TrackingLaunchTest : public LaunchFixture {
protected:
    // The server content is copied so that Serve can overwrite remote-parameters.json without
    // touching the shipped files. The folder sits beside the profile, not in it: a profile at `x`
    // gives `x-service`.
    TrackingLaunchTest() : _folder(options.profile.string() + "-service") {
        fs::create_directories(_folder / "content");
        fs::create_directories(_folder / "build/settings");
        fs::copy(Service::ShippedContent() / "server", _folder / "content/server");
        std::ofstream(_folder / "build/settings/StartUpSettings.json")
            << R"({"probeUrl": "https://example.com/", "askTrackingPermission": true})";
        options.extraContent.push_back(_folder / "build");
    }
    ~TrackingLaunchTest() override {
        // The game goes first, while its service still answers, and the folder last, once neither
        // of them uses its files.
        game.reset();
        _service.reset();
        fs::remove_all(_folder);
    }

    void Serve(const json& parameters) {
        // The stream is a temporary, closed at the end of this statement, so the file is complete
        // before the service is built.
        std::ofstream(_folder / "content/server/remote-parameters.json") << parameters.dump();
        _service =
            std::make_unique<Service>(Service::Options{.dataFolder = _folder / "data", .content = _folder / "content"});
        _service->Start();
        options.service = {"--server", _service->BaseUrl(), "--trust", _service->CertificateFile().string()};
    }

    fs::path _folder;
    std::unique_ptr<Service> _service;
};

TEST_F(TrackingLaunchTest, TheGamesWindowComesFirstAndTheStartGoesOnOnceTheQuestionIsAnswered) {
    Serve({{"ENABLE_IDFA", "TRUE"}, {"ENABLE_IDFA_WINDOW", "TRUE"}});
    Launch();
    std::optional<IDFAShownGameEvent> shown;
    game->Run("until window IDFAWindow");
    // The listener is added only once the window is open, so an event caught here was sent after
    // the window appeared. It is declared after `shown` and therefore destroyed before the
    // variable it writes to.
    const Subscription listening =
        EventsManager::AddListener<IDFAShownGameEvent>([&](const IDFAShownGameEvent& event) { shown = event; });
    // Nobody answers during these five seconds, so a state still at PRELOADING shows that the
    // window holds up the start.
    game->Wait(5);
    EXPECT_EQ(State()["state"], "PRELOADING");
    game->Run("tap Continue");
    game->Run("until ready");
    ASSERT_TRUE(shown.has_value());
    EXPECT_TRUE(shown->WithPrePopup);
    EXPECT_FALSE(GameReport::IsWindowOpen("IDFAWindow"));
}

TEST_F(TrackingLaunchTest, WithoutTheWindowTheQuestionIsStillAskedAndWithoutTrackingNothingIs) {
    // The value is compared by case: "TRUE" brings the question, "true" counts as off.
    // ENABLE_IDFA_WINDOW is left out in both rounds, so no round expects a window first.
    for (const auto& [tracking, asked] : {std::pair{"TRUE", true}, std::pair{"true", false}}) {
        Serve({{"ENABLE_IDFA", tracking}});
        Launch();
        std::optional<IDFAShownGameEvent> shown;
        const Subscription listening =
            EventsManager::AddListener<IDFAShownGameEvent>([&](const IDFAShownGameEvent& event) { shown = event; });
        game->Run("until ready");
        EXPECT_EQ(shown.has_value(), asked) << tracking;
        if (shown) EXPECT_FALSE(shown->WithPrePopup);
        // Each round ends its game before its service, as the destructor does, and the next Serve
        // begins with neither running.
        game.reset();
        _service.reset();
    }
}

}  // namespace
