/*
 * Checks the cached leaderboards of the running game: when a read is served from the cache, when a
 * cached value reaches the service, and how boards of characters behave. The fixture launches the
 * game without rivals and waits for the login, so the expected rows are the player's own. Tests
 * work on both sides of the cache: Boards() reads and updates cached queries, while Facade() talks
 * to the service past them, and comparing the two shows what has been sent. Results arrive as
 * tasks or callbacks, so the game has to be run on before they can be checked.
 */
#include <gmock/gmock.h>

#include <fstream>

#include "backend/game/PlayFabLeaderboardSystem.h"
#include "engine/core/Engine.h"
#include "engine/core/Json.h"
#include "engine/core/codec/Base64.h"
#include "engine/core/codec/Compression.h"
#include "framework/systems/Systems.h"
#include "platform/playfab/PlayFabClient.h"
#include "sdk/core/Core.h"
#include "sdk/playfab/leaderboard/PlayFabLeaderboardService.h"
#include "server/Service.h"
#include "server/ServiceSettings.h"
#include "support/game/LaunchFixture.h"

namespace {

using namespace Helvanta::PlayFabLeaderboard;
using Rows = std::shared_ptr<const LeaderboardRows>;

// The SDK's cached boards in the real game, over the service inside it, which keeps no rivals here: the player is
// alone on every board.
class LeaderboardServiceTest : public LaunchFixture {
protected:
    LeaderboardServiceTest() {
        std::filesystem::create_directories(options.profile);
        // Starts from the shipped board settings and changes only the rivals, so the other values
        // stay as they are. The file is written before the launch.
        nlohmann::json boards = ServiceSettings(Service::ShippedContent(), options.profile).Object("eventBoards");
        boards["rivals"] = 0;
        std::ofstream(options.profile / "settings.json") << nlohmann::json{{"eventBoards", boards}}.dump();
        LaunchToReady();
        game->Until("the login", [] { return !PlayerId().empty(); }, 20);
    }

    // The cast to a reference throws std::bad_cast if another implementation is registered, so
    // there is no null to check for.
    static PlayFabLeaderboardService& Boards() {
        const auto service = Core::GetService<IPlayFabLeaderboardService>();
        return dynamic_cast<PlayFabLeaderboardService&>(*service);
    }
    static std::string PlayerId() { return Engine::Get<PlayFab::PlayFabClient>().PlayerContext().PlayFabId; }
    static PlayFabLeaderboardSDKFacade& Facade() { return *Boards().GetPlayFabLeaderboardSDKFacade(); }

    // Runs the game until the task is completed and only then takes its result. A task made in the
    // argument itself lives until the full expression ends, so it may be passed in directly.
    template <class T>
    T Await(const Task<T>& task) {
        game->Until("the answer", [&] { return task.IsCompleted(); }, 10);
        return task.Result();
    }
    // The rows around the player (or the top, without an id), as the game would ask for them.
    Rows Read(const std::string& board, std::optional<std::string> id, int count = 10,
              std::optional<std::string> character = std::nullopt) {
        return Await(Boards().GetLeaderboardData(board, std::move(id), std::move(character), 0, count, std::nullopt,
                                                 false, false, 0));
    }
    // Asks the service and not the cache; a board the player has no value on reads as 0.
    int OnService(const std::string& board) { return Await(Facade().GetLeaderboardStatistic(PlayerId(), board)); }
    // Writes straight to the service and leaves the cached rows as they are. A failed assertion
    // ends this helper but not the test that called it.
    void Post(const std::string& board, int value) {
        ASSERT_TRUE(Await(Facade().UpdatePlayerStatisticsList({{.StatisticName = board, .Value = value}})));
    }
};

TEST(LeaderboardCache, TheTimeoutStaysWithinItsBoundsAndPackedRowsReadAsFarAsTheyAreWhole) {
    LeaderboardsCacheSettings cache;
    EXPECT_EQ(cache.InvalidateAfterTimeout(), 60);
    // A value outside the bounds is moved to the nearer one: 0.5 reads back as 1, 1200 as 900, and
    // 30 stays 30.
    for (const auto [set, reads] : {std::pair{0.5f, 1.0f}, {1200.0f, 900.0f}, {30.0f, 30.0f}}) {
        cache.SetInvalidateAfterTimeout(set);
        EXPECT_EQ(cache.InvalidateAfterTimeout(), reads) << set;
    }

    // Builds the form ReadRows expects: the JSON text is gzipped, encoded as Base64 and written as
    // a JSON string, quotes included.
    const auto packed = [](const std::string& json) {
        return nlohmann::json(Base64::Encode(Compression::Gzip(json))).dump();
    };
    std::vector<int> values;
    const auto take = [&](const Json& row) { values.push_back(row.at("stat_value").get<int>()); };
    // The third row has no stat_value, so at() throws inside take. The rows 3 and 2 are kept, and
    // the fourth is never reached although it is whole.
    CloudFunctions::ReadRows(packed(R"([{"stat_value":3},{"stat_value":2},{"position":1},{"stat_value":1}])"), take);
    EXPECT_EQ(values, (std::vector{3, 2})) << "a row without its value stops the reading";
    // Each input breaks at another layer: JSON that is no string, a string that is no Base64, an
    // unpacked object where a list belongs, and Base64 that holds no gzip data. None may throw out
    // of ReadRows or deliver a row.
    for (const std::string& broken : {std::string("{}"), std::string("\"not base64!\""), packed("{}"),
                                      nlohmann::json(Base64::Encode("no gzip")).dump()}) {
        values.clear();
        CloudFunctions::ReadRows(broken, take);
        EXPECT_TRUE(values.empty()) << broken;
    }
}

TEST_F(LeaderboardServiceTest, AReadIsCachedUntilItGoesStaleAndItsListIsRefilledInPlace) {
    Post("CacheBoard", 50);
    const Rows first = Read("CacheBoard", std::nullopt);
    ASSERT_EQ(first->size(), 1u);
    EXPECT_EQ(first->front().Id(), PlayerId());
    EXPECT_EQ(first->front().Position(), 1) << "places count from 1";
    EXPECT_EQ(first->front().Value(), 50);

    Post("CacheBoard", 80);
    const Rows cached = Read("CacheBoard", std::nullopt);
    // Compares the pointers, not the rows: callers with the same query share one list.
    EXPECT_EQ(cached, first) << "the same list";
    EXPECT_EQ(cached->front().Value(), 50) << "no second fetch within a minute";

    // Just past the default timeout of 60, so the next read has to fetch.
    game->Wait(61);
    const Rows fresh = Read("CacheBoard", std::nullopt);
    // The refill happens inside the shared list, so whoever still holds the first result sees 80
    // without asking again.
    EXPECT_EQ(fresh, first);
    EXPECT_EQ(first->front().Value(), 80);
    EXPECT_EQ(first->front().Position(), 1);

    Boards().CacheSettings().InvalidateAlways = true;
    Post("CacheBoard", 90);
    // With no wait since the last fetch the cache would still answer 80; 90 shows that the read
    // went to the service.
    EXPECT_EQ(Read("CacheBoard", std::nullopt)->front().Value(), 90);
    Boards().CacheSettings().InvalidateAlways = false;

    // Through the cloud function the rows are the same, and the player's own read finds them around the player.
    Boards().SetUseCloudScriptToGetStatistics(true);
    const Rows around = Read("CacheBoard", PlayerId(), 3);
    ASSERT_EQ(around->size(), 1u);
    EXPECT_EQ(around->front().Value(), 90);
    EXPECT_EQ(around->front().Position(), 1);
    // A board without entries gives an empty list, not a null one.
    EXPECT_TRUE(Read("NobodysBoard", PlayerId(), 3)->empty());
}

TEST_F(LeaderboardServiceTest, CachedValuesReachTheServiceWithThePushByEitherWay) {
    // Nothing cached for the player: nothing to push.
    bool pushed = false;
    Boards().PushStatistics(PlayerId(), std::nullopt, "", "", [&](auto&&...) { pushed = true; });
    // There is no event to wait for when nothing should happen, so a fixed time gives a wrong
    // callback the chance to come.
    game->Wait(2);
    EXPECT_FALSE(pushed);

    Boards().UpdateLeaderboardStatistic("PushBoard", PlayerId(), std::nullopt, 40, std::nullopt, false, 0);
    // The update reaches the cache while the game runs, not necessarily within the call.
    game->Wait(0.5);
    EXPECT_EQ(Boards().TheLeaderboardQueries().size(), 1u);
    EXPECT_EQ(Boards().TheLeaderboardQueries()[0]->Data()->front().Value(), 40) << "the cache holds it";
    EXPECT_EQ(OnService("PushBoard"), 0) << "not sent yet";
    Boards().PushStatistics(PlayerId(), std::nullopt, "", "", {});
    // OnService runs the game itself while it waits, so every look at this condition is a full
    // request to the service.
    game->Until("the push", [&] { return OnService("PushBoard") == 40; }, 10);

    // Through the cloud function, and kept at its highest.
    Boards().SetUseCloudScriptToPushStatistics(true);
    // The service holds 40 from the push before. With Maximum, 70 replaces it, and the later 20
    // leaves 70 standing.
    Boards().OptionalSettings().AggregationMethod = LeaderboardAggregationMethod::Maximum;
    std::vector<int> values, positions;
    const auto push = [&](int value) {
        // Emptied first, so that the wait at the end sees the answer to this push and not the one
        // before.
        values.clear();
        Boards().UpdateLeaderboardStatistic("PushBoard", PlayerId(), std::nullopt, value, std::nullopt, false, 0);
        game->Wait(0.5);
        Boards().PushStatistics(PlayerId(), std::nullopt, "", "", [&](const auto& v, const auto& p) {
            values = v;
            positions = p;
        });
        game->Until("the answer", [&] { return !values.empty(); }, 10);
    };
    push(70);
    EXPECT_EQ(values, std::vector{70});
    // The push counts places from 0, while the rows read through the cache count them from 1.
    EXPECT_EQ(positions, std::vector{0});
    push(20);
    EXPECT_EQ(values, std::vector{70}) << "the highest stands";
    EXPECT_EQ(OnService("PushBoard"), 70);
}

TEST_F(LeaderboardServiceTest, ACharactersValueIsPushedInOneRequestAndReadFromItsBoard) {
    Boards().SetUseCloudScriptToPushStatistics(true);
    Boards().UpdateLeaderboardStatistic("Laps", PlayerId(), "Cat", 12, std::nullopt, false, 0);
    Boards().UpdateLeaderboardStatistic("Jumps", PlayerId(), "Cat", 3, std::nullopt, false, 0);
    game->Wait(0.5);
    bool pushed = false;
    // Two boards were updated for the character, and this single call pushes both; the reads of
    // "Laps" and "Jumps" below find their values.
    Boards().PushCharacterListStatistics(PlayerId(), std::nullopt, "", "", "Cat", [&] { pushed = true; });
    game->Until("the push", [&] { return pushed; }, 10);

    const auto characters = Await(Facade().GetAllUsersCharacters(PlayerId()));
    ASSERT_TRUE(characters);
    ASSERT_EQ(characters->size(), 1u) << "the function made the character";
    EXPECT_EQ(characters->front().CharacterName, "Cat");

    // The cached read of the player's character, and the game's front on the same board.
    const Rows laps = Read("Laps", PlayerId(), 10, "Cat");
    ASSERT_EQ(laps->size(), 1u);
    EXPECT_EQ(laps->front().Id(), PlayerId());
    EXPECT_EQ(laps->front().Value(), 12);
    EXPECT_EQ(laps->front().Position(), 1);
    EXPECT_EQ(laps->front().CharacterId(), "");
    EXPECT_FALSE(laps->front().CharacterName()) << "the function's rows name no character";
    const auto jumps = Await(Systems::Get<PlayFabLeaderboardSystem>()->GetCharacterLeaderboard("Jumps", 0, 10));
    // The result may be null, so it is tested before its size.
    ASSERT_TRUE(jumps && jumps->size() == 1u);
    EXPECT_EQ(jumps->front().CharacterId, characters->front().CharacterId);
    EXPECT_EQ(jumps->front().StatValue, 3);
    // The same first place that the cached row gives as 1.
    EXPECT_EQ(jumps->front().Position, 0);

    // Without the cloud function, the cached update finds the character, or grants one first.
    const std::shared_ptr<LeaderboardQuery> dog =
        Boards().FindOrCreateQuery("Laps", PlayerId(), "Dog", -1, -1, std::nullopt, false, false, 0);
    // Only "Cat" exists on the service so far. The update grants "Dog" before it writes the 5, and
    // the list of two characters below confirms it.
    EXPECT_TRUE(Await(dog->UpdateCachedStatistic(5, false)));
    const auto both = Await(Facade().GetAllUsersCharacters(PlayerId()));
    ASSERT_TRUE(both);
    EXPECT_EQ(both->size(), 2u);
    EXPECT_TRUE(Await(
        Systems::Get<PlayFabLeaderboardSystem>()->UpdateCharacterStatistics(both->back().CharacterId, "Laps", 20)));
    // The second update went to the last character in the list by its id. Reading 20 under the
    // name "Dog" shows that this was the newly granted one and that its 5 was replaced.
    EXPECT_EQ(Read("Laps", std::nullopt, 10, "Dog")->front().Value(), 20);
}

}  // namespace
