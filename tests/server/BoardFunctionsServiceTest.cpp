/*
 * Runs the leaderboard functions and the character calls against a real service whose clock is
 * fixed and whose boards hold no rivals, so that the positions depend only on the scores the tests
 * write. Players log in by device, and the ticket they get decides on whose behalf each later call
 * is made. Function answers come back packed and go through Rows, while direct PlayFab calls
 * answer in plain JSON. Positions count from 0 throughout.
 */
#include <fmt/format.h>
#include <gmock/gmock.h>

#include "engine/core/codec/Base64.h"
#include "engine/core/codec/Compression.h"
#include "server/support/ServiceFixture.h"

namespace {

using nlohmann::json;
using namespace std::chrono;

// 2027-01-07, a Thursday, a day into the week's event.
constexpr std::int64_t DuringEvent = 1799316000 + 86400;

// The boards' cloud functions and the characters' boards, on a service without rivals.
class BoardFunctionsServiceTest : public ServiceFixture {
protected:
    // Only rivals is changed in a copy of the shipped boards, so the rest of that setting stays as
    // it is. The restart makes the service read the setting, and the clock is set afterwards, on
    // the service that is then running.
    BoardFunctionsServiceTest() {
        json boards = ShippedSetting("eventBoards");
        boards["rivals"] = 0;
        SetSettings({{"eventBoards", boards}});
        Restart();
        TheService().Clock().Set(system_clock::from_time_t(DuringEvent));
    }

    PlayFabAnswer Function(const std::string& name, const json& argument, const std::string& ticket) {
        return PlayFab("ExecuteFunction", {{"FunctionName", name}, {"FunctionParameter", argument}}, ticket);
    }

    // The rows of a function's packed answer.
    json Rows(const std::string& name, const json& argument, const std::string& ticket) {
        // FunctionResult is Base64 around gzip around JSON, undone here in that order. A text that
        // does not unpack becomes JSON null, so the caller's own comparison fails instead of the
        // parser throwing.
        const PlayFabAnswer answer = Function(name, argument, ticket);
        EXPECT_EQ(answer.status, 200) << answer.body;
        const auto bytes = Base64::Decode(answer.body["FunctionResult"].get<std::string>());
        const auto text = Compression::Gunzip(bytes.value_or(""));
        return json::parse(text.value_or("null"));
    }

    // Writes the statistics for the ticket's player and returns a row for each test's single
    // statistic, holding the value and position after the write, not the value sent.
    json Push(const std::string& ticket, const json& statistics, const std::string& aggregation = "Default") {
        return Rows("UpdatePlayerStatistics",
                    {{"StatisticsList", statistics}, {"AggregationMethod", aggregation}, {"ServerVersion", "Stable"}},
                    ticket);
    }
};

TEST_F(BoardFunctionsServiceTest, PlayerStatisticsArePushedAsTheAggregationSaysAndReadBackPacked) {
    const auto [anna, annaId] = LoginDevice("anna");
    const auto [ben, benId] = LoginDevice("ben");
    PlayFab("UpdateUserTitleDisplayName", {{"DisplayName", "Anna"}}, anna);
    // Ben's 80 is alone on the board and takes position 0, so Anna's 50 below lands at position 1.
    EXPECT_EQ(Push(ben, {{"WesternComp", 80}}), json::parse(R"([{"position":0,"stat_value":80}])"));
    EXPECT_EQ(Push(anna, {{"WesternComp", 50}}), json::parse(R"([{"position":1,"stat_value":50}])"));
    // Sum adds to what is stored: 50 + 70 = 120.
    EXPECT_EQ(Push(anna, {{"WesternComp", 70}}, "Sum")[0]["stat_value"], 120);
    // Maximum keeps the stored 120 over the 90 sent, which still puts Anna ahead of Ben's 80.
    // Minimum then takes 30 over 120, and Last stores 100 whatever was there.
    EXPECT_EQ(Push(anna, {{"WesternComp", 90}}, "Maximum")[0], json::parse(R"({"position":0,"stat_value":120})"));
    EXPECT_EQ(Push(anna, {{"WesternComp", 30}}, "Minimum")[0]["stat_value"], 30);
    EXPECT_EQ(Push(anna, {{"WesternComp", 100}}, "Last")[0]["stat_value"], 100);

    // With a null PlayFabId the rows are read from StartPosition down: Anna with 100, then Ben
    // with 80.
    const json top = Rows(
        "GetPlayerStatistics",
        {{"StatisticName", "WesternComp"}, {"StartPosition", 0}, {"MaxResultsCount", 10}, {"PlayFabId", nullptr}}, ben);
    ASSERT_EQ(top.size(), 2u) << top;
    EXPECT_EQ(top[0], json({{"display_name", "Anna"},
                            {"play_fab_id", annaId},
                            {"position", 0},
                            {"stat_value", 100},
                            {"profile", {{"avatar_url", ""}}}}));
    EXPECT_EQ(top[1]["position"], 1);
    // With a PlayFabId the rows are taken around that player, so a single row is Ben's own
    // although Anna leads and is the one asking.
    const json around = Rows("GetPlayerStatistics",
                             {{"StatisticName", "WesternComp"}, {"PlayFabId", benId}, {"MaxResultsCount", 1}}, anna);
    ASSERT_EQ(around.size(), 1u);
    EXPECT_EQ(around[0]["play_fab_id"], benId);
    // A player with no value on a board gets no rows, not a row with zero.
    EXPECT_TRUE(Rows("GetPlayerStatistics", {{"StatisticName", "JapanComp"}, {"PlayFabId", benId}}, anna).empty());
}

TEST_F(BoardFunctionsServiceTest, APlayerWritesOnlyTheirOwnStatisticsAndCharacters) {
    const auto [anna, annaId] = LoginDevice("anna");
    const auto [ben, benId] = LoginDevice("ben");
    // Anna's ticket with Ben's id in the argument: the ticket decides who may write, and a
    // different id is refused, not ignored.
    const PlayFabAnswer forBen =
        Function("UpdatePlayerStatistics", {{"StatisticsList", {{"WesternComp", 9}}}, {"PlayFabId", benId}}, anna);
    EXPECT_EQ(forBen.status, 403) << forBen.body;
    EXPECT_EQ(Function("UpdateCharacterStatistics",
                       {{"StatisticsList", {{"Laps", 9}}}, {"CharacterName", "Cat"}, {"PlayFabId", benId}}, anna)
                  .status,
              403);
    // Without a PlayFabId the call concerns the caller, so what is refused here is the unknown
    // aggregation, and below it a value sent as text instead of a number.
    EXPECT_EQ(Function("UpdatePlayerStatistics",
                       {{"StatisticsList", {{"WesternComp", 1}}}, {"AggregationMethod", "Mean"}}, anna)
                  .status,
              400);
    EXPECT_EQ(Function("UpdatePlayerStatistics", {{"StatisticsList", {{"WesternComp", "1"}}}}, anna).status, 400);

    const std::string bensCat =
        PlayFab("GrantCharacterToUser", {{"CharacterName", "Cat"}, {"ItemId", "Cat"}}, ben).body["CharacterId"];
    const PlayFabAnswer intoBens =
        PlayFab("UpdateCharacterStatistics", {{"CharacterId", bensCat}, {"CharacterStatistics", {{"Laps", 5}}}}, anna);
    // A character that belongs to someone else gives 403, and one that does not exist gives 404.
    EXPECT_EQ(intoBens.status, 403) << intoBens.body;
    EXPECT_EQ(
        PlayFab("UpdateCharacterStatistics", {{"CharacterId", "NOSUCH"}, {"CharacterStatistics", {{"Laps", 5}}}}, anna)
            .status,
        404);
    // Each refused character write above was to Laps, so an empty board shows that none of them
    // was stored before its refusal.
    EXPECT_TRUE(PlayFab("GetCharacterLeaderboard", {{"StatisticName", "Laps"}}, anna).body["Leaderboard"].empty())
        << "nothing was written";
}

TEST_F(BoardFunctionsServiceTest, CharacterBoardsRankEachCharacterWithItsPlayer) {
    const auto [anna, annaId] = LoginDevice("anna");
    const auto [ben, benId] = LoginDevice("ben");
    PlayFab("UpdateUserTitleDisplayName", {{"DisplayName", "Ben"}}, ben);
    // The name is also sent as the item, which is why the list below expects CharacterName and
    // CharacterType to be equal.
    const auto grant = [&](const std::string& ticket, const std::string& name) {
        const PlayFabAnswer granted =
            PlayFab("GrantCharacterToUser", {{"CharacterName", name}, {"ItemId", name}}, ticket);
        EXPECT_EQ(granted.status, 200) << granted.body;
        return granted.body["CharacterId"].get<std::string>();
    };
    const std::string annasCat = grant(anna, "Cat"), annasDog = grant(anna, "Dog");
    // The doubled braces are fmt's way of writing a literal brace, and the two single pairs take
    // the ids.
    EXPECT_EQ(PlayFab("GetAllUsersCharacters", json::object(), anna).body["Characters"],
              json::parse(fmt::format(R"([{{"CharacterId":"{}","CharacterName":"Cat","CharacterType":"Cat"}},
                                          {{"CharacterId":"{}","CharacterName":"Dog","CharacterType":"Dog"}}])",
                                      annasCat, annasDog)));
    EXPECT_EQ(PlayFab("UpdateCharacterStatistics",
                      {{"CharacterId", annasCat}, {"CharacterStatistics", {{"Laps", 7}, {"Jumps", 2}}}}, anna)
                  .status,
              200);
    PlayFab("UpdateCharacterStatistics", {{"CharacterId", annasDog}, {"CharacterStatistics", {{"Laps", 3}}}}, anna);
    // Ben's cat comes from the cloud function, which makes the character it names.
    EXPECT_EQ(Function("UpdateCharacterStatistics", {{"StatisticsList", {{"Laps", 5}}}, {"CharacterName", "Cat"}}, ben)
                  .status,
              200);

    // The board ranks characters, not players, so Anna appears twice: her cat with 7, Ben's cat
    // with 5 and her dog with 3.
    const json board = PlayFab("GetCharacterLeaderboard", {{"StatisticName", "Laps"}, {"StartPosition", 0}}, ben).body;
    ASSERT_EQ(board["Leaderboard"].size(), 3u) << board;
    EXPECT_EQ(board["Leaderboard"][0]["CharacterId"], annasCat);
    EXPECT_EQ(board["Leaderboard"][0]["Position"], 0);
    EXPECT_EQ(board["Leaderboard"][1]["PlayFabId"], benId);
    EXPECT_EQ(board["Leaderboard"][1]["DisplayName"], "Ben");
    EXPECT_EQ(PlayFab("GetCharacterLeaderboard", {{"StatisticName", "Laps"}, {"StartPosition", 2}}, ben)
                  .body["Leaderboard"][0]["CharacterId"],
              annasDog);
    // Ben may ask about Anna's dog, and its row keeps its position on the whole board although it
    // is the only one returned.
    const json aroundDog = PlayFab("GetLeaderboardAroundCharacter",
                                   {{"CharacterId", annasDog}, {"StatisticName", "Laps"}, {"MaxResultsCount", 1}}, ben)
                               .body;
    EXPECT_EQ(aroundDog["Leaderboard"][0]["Position"], 2) << aroundDog;
    // Only Anna's two characters are listed, but their positions are those of the whole board: the
    // dog is second here and still has position 2, as Ben's cat stands between them.
    const json own = PlayFab("GetLeaderboardForUserCharacters", {{"StatisticName", "Laps"}}, anna).body;
    ASSERT_EQ(own["Leaderboard"].size(), 2u);
    EXPECT_EQ(own["Leaderboard"][1]["Position"], 2);

    // Naming a character narrows the board to that name across players, so the dog's 3 drops out
    // and the two cats remain. Anna never set a display name, so hers is empty.
    const json cats = Rows("GetCharacterStatistics", {{"StatisticName", "Laps"}, {"CharacterName", "Cat"}}, anna);
    ASSERT_EQ(cats.size(), 2u) << cats;
    EXPECT_EQ(
        cats[0],
        json({{"player_id", annaId}, {"display_name", ""}, {"position", 0}, {"stat_value", 7}, {"avatar_url", ""}}));
    EXPECT_EQ(cats[1]["player_id"], benId);
    EXPECT_EQ(cats[1]["position"], 1) << "counted among the cats alone";
}

}  // namespace
