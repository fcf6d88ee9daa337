/*
 * Exercises the SDK's PlayFab login and profile calls over HTTP against a Service running on
 * loopback. The fixture starts that service, points the SDK at it, logs in and keeps the entity
 * key that the tests pass back in. The calls return tasks, so a test has to keep the loop running
 * until each one completes before it reads the result. Failures show up in two places: in the
 * returned value and in the error log, which the tests empty with TakeErrors.
 */
#include <gmock/gmock.h>

#include "engine/core/Engine.h"
#include "engine/net/ServiceAddress.h"
#include "sdk/SdkFixture.h"
#include "sdk/playfab/PlayFabLoginService.h"
#include "sdk/playfab/PlayFabPlayerProfile.h"
#include "server/Service.h"
#include "support/LoopbackServer.h"

namespace {

using Helvanta::PlayFabProfileService::PlayFabPlayerProfile;
using testing::ElementsAre;

constexpr std::string_view Config = R"({
    "servicesFacade": {"servicesConfig": {"updateHostServiceType": "Helvanta.UpdateHostService"}},
    "core_time": {"useNtpServerDateTimeRequest": false, "httpsRequestProcessor": "Helvanta.ServerTime.SystemClockTimeRequest"},
    "GameServices": {"manualAuthentication": true},
    "playFabClient": {"titleId": "LURVAN"}
})";

// The SDK's profile service logged in to a real service on loopback, over a fresh database.
class PlayerProfileTest : public SdkFixture {
protected:
    PlayerProfileTest() : service({.dataFolder = Scratch() / "service", .content = Service::ShippedContent()}) {
        // Must come before BaseUrl() is read below, as the SDK is pointed at the running service.
        service.Start();
        ShipConfig(Config);
        EXPECT_TRUE(StartCore());
        // Set before the login, whose request goes to this address.
        Engine::Get<ServiceAddress>() = {.baseUrl = service.BaseUrl(), .trustedCertificate = service.CertificateFile()};
        const auto login = Core::GetService<Helvanta::PlayFab::PlayFabLoginService>()->LogInAsync("DeviceId");
        // EXPECT, because googletest's ASSERT macros return from the function and cannot be used
        // in a constructor.
        EXPECT_TRUE(RunUntilAnswered([&] { return login.IsCompleted(); }));
        EXPECT_TRUE(login.Result()->IsSuccessful()) << login.Result()->ErrorMessage();
        entity = *Core::GetService<Helvanta::PlayFab::PlayFabLoginService>()->GetEntityKey();
    }
    ~PlayerProfileTest() override { service.Stop(); }

    // Runs the loop until the task completes, then hands out its result. EXPECT again, since
    // ASSERT does not compile in a function that returns a value.
    template <class T>
    T Await(const Task<T>& task) {
        EXPECT_TRUE(RunUntilAnswered([&] { return task.IsCompleted(); }));
        return task.Result();
    }

    Service service;
    PlayFab::EntityKey entity;
};

TEST_F(PlayerProfileTest, TheLoginFetchesTheProfileAndANewNameReachesIt) {
    // The id stays empty until the profile fetch that follows the login has been answered, so it
    // is copied only after this wait.
    EXPECT_TRUE(RunUntilAnswered([] { return !PlayFabPlayerProfile::LocalPlayerPlayFabId().empty(); }));
    const std::string id = PlayFabPlayerProfile::LocalPlayerPlayFabId();
    EXPECT_EQ(id, entity.Id);
    EXPECT_EQ(Await(PlayFabPlayerProfile::GetPlayerDisplayName(id)), "");

    PlayFabPlayerProfile::SetPlayerDisplayName("Anna");
    // Its answer is only logged; the name is there once a fetch sees it.
    EXPECT_TRUE(RunUntilAnswered([&] {
        // Each round starts a new fetch and drives it to its end; the && keeps Result() from being
        // read on an unfinished task.
        const auto name = PlayFabPlayerProfile::GetPlayerDisplayName(id);
        return RunUntilAnswered([&] { return name.IsCompleted(); }) && name.Result() == "Anna";
    }));
    EXPECT_EQ(Await(PlayFabPlayerProfile::GetPlayerDisplayName(id)), "Anna");
    EXPECT_EQ(Await(PlayFabPlayerProfile::GetPlayerProfileAsync("0000000000000000")), std::nullopt);
    EXPECT_THAT(TakeErrors(), ElementsAre(testing::HasSubstr("Error retrieving player profile")));
}

TEST_F(PlayerProfileTest, NamedObjectsAreStoredReadAndDeleted) {
    // The quotes in the value show that it survives being escaped on the way out and back.
    EXPECT_TRUE(Await(PlayFabPlayerProfile::SetObject(entity, "IsDataMigrated", "yes \"quoted\"")));
    EXPECT_EQ(Await(PlayFabPlayerProfile::GetObject(entity, "IsDataMigrated")), "yes \"quoted\"");
    EXPECT_EQ(Await(PlayFabPlayerProfile::GetObject(entity, "Missing")), std::nullopt);
    EXPECT_TRUE(Await(PlayFabPlayerProfile::DeleteObject(entity, "IsDataMigrated")));
    EXPECT_EQ(Await(PlayFabPlayerProfile::GetObject(entity, "IsDataMigrated")), std::nullopt);
    EXPECT_EQ(Await(PlayFabPlayerProfile::GetPlayfabIDFromEntityKey(entity)), entity.Id);

    // Another player's entity is refused, and so reads as nothing.
    EXPECT_FALSE(Await(PlayFabPlayerProfile::SetObject({.Id = "0000000000000000", .Type = entity.Type}, "x", "y")));
    // Exactly one error: reading the missing and the deleted object logged none.
    EXPECT_THAT(TakeErrors(), ElementsAre(testing::HasSubstr("SetObjects finished with error")));
}

}  // namespace
