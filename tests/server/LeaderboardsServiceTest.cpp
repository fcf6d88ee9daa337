/*
 * Checks the event leaderboards from outside, through the same PlayFab calls a game client makes,
 * against a running service whose clock the tests move. Players log in, post a value and read the
 * board back, so each expectation rests on answers and not on the service's inner state. The time
 * on the clock decides which run a post or a page belongs to and how far the simulated rivals have
 * come. Tests that need exact counts first take the rivals away; the others keep the shipped
 * settings and compare boards with each other.
 */
#include <gmock/gmock.h>

#include <algorithm>
#include <map>
#include <set>

#include "server/support/ServiceFixture.h"

namespace {

using nlohmann::json;
using namespace std::chrono;

// 2027-01-07, a Thursday: an event runs from 10:00 UTC for four days. Its id is the number of its day from 0001-01-01.
constexpr std::int64_t EventStart = 1799316000;
// Follows from EventStart: 1799316000 / 86400 gives 20825 whole days since 1970-01-01, which is
// itself day 719162, and the two add up to 739987. 0001-01-01 therefore counts as day 0. Change
// both constants together.
constexpr std::int64_t EventId = 739987;
constexpr std::int64_t Day = 86400;

// Wraps the board calls in short helpers that default to one statistic, so that a test names
// another board only where the difference matters.
class LeaderboardsServiceTest : public ServiceFixture {
protected:
    // Copies the shipped group and changes one field, so that the median and the other values stay
    // as shipped. With 0 rivals, PlayerCount counts just the players who posted. Call it first in
    // a test, as it restarts the service.
    void WithRivals(int rivals) {
        json boards = ShippedSetting("eventBoards");
        boards["rivals"] = rivals;
        SetSettings({{"eventBoards", boards}});
        Restart();
    }

    // Takes seconds since 1970 and may also turn the clock back, as the rivals test does between
    // its players.
    void At(std::int64_t time) { TheService().Clock().Set(system_clock::from_time_t(time)); }

    // The ASSERT ends only this helper, not the test that called it: after a refused post the test
    // is marked failed but runs on.
    void Post(const std::string& ticket, int value, const std::string& name = "WesternComp") {
        const PlayFabAnswer posted =
            PlayFab("UpdatePlayerStatistics", {{"Statistics", {{{"StatisticName", name}, {"Value", value}}}}}, ticket);
        ASSERT_EQ(posted.status, 200) << posted.body;
    }

    // With a count of 1 the answer holds the player's own row alone, which Percentage relies on.
    // The status is not checked here, only the body is handed back.
    json Around(const std::string& ticket, int count = 1, const std::string& name = "WesternComp") {
        return PlayFab("GetLeaderboardAroundPlayer", {{"StatisticName", name}, {"MaxResultsCount", count}}, ticket)
            .body;
    }

    // The place of the player's own row as a share of the board: 100 is last.
    double Percentage(const std::string& ticket) {
        const json board = Around(ticket);
        // Positions start at 0, hence the + 1: the first of two gives (0 + 1) / 2 * 100 = 50, the
        // second 100. The player must have posted to this board, since otherwise there is no row 0
        // to read.
        return (board["Leaderboard"][0]["Position"].get<double>() + 1) / board["PlayerCount"].get<double>() * 100;
    }
};

TEST_F(LeaderboardsServiceTest, TwoPlayersAloneStandFirstAndSecondFromPositionZero) {
    WithRivals(0);
    At(EventStart + Day);
    const auto [anna, annaId] = LoginDevice("anna");
    const auto [ben, benId] = LoginDevice("ben");
    // Ben leads with 80 to 50 until Anna's second post, so the order below also shows that a new
    // value moves a row, and the count of 2 that it adds none.
    Post(anna, 50);
    Post(ben, 80);
    Post(anna, 120);
    PlayFab("UpdateUserTitleDisplayName", {{"DisplayName", "Anna"}}, anna);

    const json top = PlayFab("GetLeaderboard", {{"StatisticName", "WesternComp"}, {"StartPosition", 0}}, ben).body;
    ASSERT_EQ(top["Leaderboard"].size(), 2u) << top;
    EXPECT_EQ(top["PlayerCount"], 2);
    EXPECT_EQ(top["Leaderboard"][0]["PlayFabId"], annaId);
    EXPECT_EQ(top["Leaderboard"][0]["DisplayName"], "Anna");
    EXPECT_EQ(top["Leaderboard"][0]["StatValue"], 120) << "the last value posted stands";
    EXPECT_EQ(top["Leaderboard"][0]["Position"], 0);
    EXPECT_EQ(top["Leaderboard"][1]["PlayFabId"], benId);
    EXPECT_EQ(top["Leaderboard"][1]["Position"], 1);

    EXPECT_EQ(Percentage(anna), 50);
    EXPECT_EQ(Percentage(ben), 100);
    EXPECT_EQ(Around(ben)["Leaderboard"][0]["PlayFabId"], benId);
    // The count is an upper bound: five rows asked of a board of two give two.
    EXPECT_EQ(Around(ben, 5)["Leaderboard"].size(), 2u);
    EXPECT_TRUE(Around(LoginDevice("carl").first)["Leaderboard"].empty()) << "no row for one who never posted";
    EXPECT_TRUE(Around(anna, 1, "JapanComp")["Leaderboard"].empty()) << "another board";
}

TEST_F(LeaderboardsServiceTest, ARunKeepsItsBoardAfterItsEndAndTheNextStartsEmpty) {
    WithRivals(0);
    At(EventStart + Day);
    const auto [anna, annaId] = LoginDevice("anna");
    const auto [ben, benId] = LoginDevice("ben");
    Post(anna, 120);
    Post(ben, 80);

    // Seven days and an hour after the start is an hour into the next weekly run, whose id is
    // therefore EventId + 7.
    At(EventStart + 7 * Day + 3600);
    const auto [carl, carlId] = LoginDevice("carl");
    Post(carl, 10);
    // Anna has not posted in the new run, so she is still answered with the one she played in,
    // while Carl's board holds him alone.
    const json annas = Around(anna, 10);
    EXPECT_EQ(annas["PlayerCount"], 2) << annas;
    EXPECT_EQ(annas["Version"], EventId);
    EXPECT_EQ(Around(carl, 10)["PlayerCount"], 1);
    EXPECT_EQ(Around(carl, 10)["Version"], EventId + 7);

    Restart();
    EXPECT_EQ(Percentage(ben), 100) << "kept over a restart";
}

TEST_F(LeaderboardsServiceTest, BadUpdatesAreRefusedAndWriteNothing) {
    WithRivals(0);
    const auto [anna, annaId] = LoginDevice("anna");
    // In order: a value that is text, one past the 32-bit limit of 2147483647, an empty name, an
    // overlong name, a good entry followed by a bare number, and no list at all. The fifth matters
    // most: its first entry alone would be valid, so the empty board at the end shows that a list
    // is refused whole.
    const json cases[] = {
        {{"Statistics", {{{"StatisticName", "WesternComp"}, {"Value", "12"}}}}},
        {{"Statistics", {{{"StatisticName", "WesternComp"}, {"Value", 3000000000LL}}}}},
        {{"Statistics", {{{"StatisticName", ""}, {"Value", 1}}}}},
        {{"Statistics", {{{"StatisticName", std::string(200, 'x')}, {"Value", 1}}}}},
        {{"Statistics", {{{"StatisticName", "WesternComp"}, {"Value", 1}}, 7}}},
        {{"Statistics", "WesternComp"}},
    };
    for (const json& body : cases) {
        const PlayFabAnswer refused = PlayFab("UpdatePlayerStatistics", body, anna);
        EXPECT_EQ(refused.status, 400) << body;
        EXPECT_EQ(refused.body["error"], 1000) << body;
    }
    // The same body got 400 with a ticket, so 401 here shows that the login is checked before the
    // body.
    EXPECT_EQ(PlayFab("UpdatePlayerStatistics", cases[4]).status, 401) << "no ticket";
    EXPECT_EQ(PlayFab("GetLeaderboard", {{"StatisticName", "WesternComp"}, {"MaxResultsCount", 0}}, anna).status, 400);
    EXPECT_EQ(PlayFab("GetLeaderboard", {{"StatisticName", "WesternComp"}}, anna).body["PlayerCount"], 0);
}

TEST_F(LeaderboardsServiceTest, RivalsJoinAndGrowOverTheRunAndSpreadAroundTheMedian) {
    const json boards = ShippedSetting("eventBoards");
    const int rivals = boards["rivals"];
    const double median = boards["medianTrophies"];
    const auto [anna, annaId] = LoginDevice("anna");

    // Sets the clock on each read, so the reads may come in any order. Anna never posts, so the
    // boards hold rivals alone until the players further down join.
    const auto board = [&](std::int64_t time, const std::string& name = "WesternComp") {
        At(time);
        return PlayFab("GetLeaderboard", {{"StatisticName", name}, {"MaxResultsCount", 100}}, anna).body;
    };
    const json early = board(EventStart + 3600), late = board(EventStart + 4 * Day - 60);
    const json after = board(EventStart + 6 * Day);
    EXPECT_LT(early["PlayerCount"], late["PlayerCount"]) << "rivals join over the first days";
    EXPECT_EQ(late["PlayerCount"], rivals);
    std::set<std::string> names;
    for (const json& row : late["Leaderboard"]) names.insert(row["DisplayName"].get<std::string>());
    EXPECT_EQ(names.size(), late["Leaderboard"].size()) << "no two rivals share a name";
    EXPECT_EQ(after["Leaderboard"], board(EventStart + 6 * Day)["Leaderboard"]) << "the same rivals every time";
    EXPECT_GE(after["Leaderboard"][0]["StatValue"], late["Leaderboard"][0]["StatValue"]) << "they grow to the end";
    EXPECT_NE(board(EventStart + 8 * Day)["Leaderboard"][0], after["Leaderboard"][0]) << "another run, other rivals";
    EXPECT_NE(board(EventStart + 6 * Day, "JapanComp")["Leaderboard"][0], after["Leaderboard"][0]);

    // At the end, one who reaches the median stands halfway; four times as much is in the top 5 %; an idler is last.
    At(EventStart + Day);
    // Posts on day one and reads on day five, after the run's four days. The clock is set back in
    // each call because the call before left it past the end. Players of earlier calls stay on the
    // board and shift the shares slightly, which the bounds leave room for.
    const auto place = [&](const std::string& device, int trophies) {
        const auto [ticket, id] = LoginDevice(device);
        At(EventStart + Day);
        Post(ticket, trophies);
        At(EventStart + 5 * Day);
        return Percentage(ticket);
    };
    EXPECT_NEAR(place("steady", static_cast<int>(median)), 50, 8);
    EXPECT_LE(place("keen", static_cast<int>(4 * median)), 5);
    EXPECT_GT(place("idle", 1), 95);
}

// The board is read along its index and its counts, with the rivals merged in: every page, and the rows around every
// player, are the slices of one order (value from the highest, ties by id) that all pages together give, and each
// player's standing is their place in it. Ties, rivals between players and pages across both are in the mix.
TEST_F(LeaderboardsServiceTest, PagesAndStandingsAreSlicesOfOneOrder) {
    // The clock stands, so that the rivals stand too.
    TheService().Clock().Hold(system_clock::from_time_t(EventStart + 3 * Day));
    std::vector<std::pair<std::string, std::string>> players;
    // Some players are named, so that a row that shows another's name or avatar shows up.
    std::map<std::string, std::string> names;
    // (i * 37) % 23 takes 23 values, so the posts run from 100 to 540 in steps of 20 and repeat
    // every 23 players: players 1, 24 and 47 all post 14 * 20 + 100 = 380.
    for (int i = 0; i < 60; ++i) {
        players.push_back(LoginDevice("p" + std::to_string(i)));
        // Values around the rivals' median, many of them tied.
        Post(players.back().first, 100 + (i * 37) % 23 * 20);
        if (i % 3 == 0) {
            names[players.back().second] = "Player" + std::to_string(i);
            PlayFab("UpdateUserTitleDisplayName", {{"DisplayName", names[players.back().second]}},
                    players.back().first);
        }
    }
    const auto page = [&](int start, int count) {
        return PlayFab("GetLeaderboard",
                       {{"StatisticName", "WesternComp"}, {"StartPosition", start}, {"MaxResultsCount", count}},
                       players[0].first)
            .body;
    };
    json whole = json::array();
    const std::int64_t size = page(0, 1)["PlayerCount"];
    for (int start = 0; start < size; start += 100) {
        const json rows = page(start, 100)["Leaderboard"];
        for (const json& row : rows) whole.push_back(row);
    }
    // Fails if the pages, read 100 rows at a time, overlap or leave a gap at a seam.
    ASSERT_EQ(static_cast<std::int64_t>(whole.size()), size);
    for (std::size_t i = 0; i < whole.size(); ++i) {
        ASSERT_EQ(whole[i]["Position"], i);
        const std::string id = whole[i]["PlayFabId"];
        // Rivals bring names of their own that the map does not know, so only rows of logged-in
        // players are compared. An unnamed player must show no name, not a neighbour's.
        if (std::ranges::find(players, id, &std::pair<std::string, std::string>::second) != players.end()) {
            const auto named = names.find(id);
            EXPECT_EQ(whole[i].value("DisplayName", ""), named == names.end() ? "" : named->second) << id;
            EXPECT_EQ(whole[i]["Profile"].value("DisplayName", ""), named == names.end() ? "" : named->second) << id;
        }
        if (i > 0) {
            const json &a = whole[i - 1], &b = whole[i];
            // The comparison is strict, so a row that came twice would fail as well as one out of
            // order.
            ASSERT_TRUE(a["StatValue"] > b["StatValue"] ||
                        (a["StatValue"] == b["StatValue"] && a["PlayFabId"] < b["PlayFabId"]))
                << a << " before " << b;
        }
    }
    const auto slice = [&](std::int64_t from, std::int64_t count) {
        json rows = json::array();
        for (std::int64_t i = from; i < std::min<std::int64_t>(size, from + count); ++i) rows.push_back(whole[i]);
        return rows;
    };
    // The third pair asks for positions 97 to 101, across the seam between two of the pages that
    // the whole was read in.
    for (const auto [start, count] : {std::pair{0, 7}, std::pair{13, 30}, std::pair{97, 5}, std::pair{150, 100}})
        EXPECT_EQ(page(start, count)["Leaderboard"], slice(start, count)) << start << " " << count;
    for (const auto& [ticket, id] : players) {
        const auto at = std::ranges::find_if(whole, [&](const json& row) { return row["PlayFabId"] == id; });
        ASSERT_NE(at, whole.end()) << id;
        const std::int64_t place = at - whole.begin();
        for (const int count : {1, 10}) {
            const json around = Around(ticket, count);
            // Puts the player in the middle, with the spare row below when the count is even: for
            // 10, four rows above and five below. At either end the window slides instead of
            // shrinking, so place 2 gives rows 0 to 9. The inner max keeps the upper bound from
            // falling under 0, which std::clamp does not allow.
            const std::int64_t first =
                std::clamp<std::int64_t>(place - (count - 1) / 2, 0, std::max<std::int64_t>(0, size - count));
            EXPECT_EQ(around["Leaderboard"], slice(first, count)) << id << " " << count;
            EXPECT_EQ(around["PlayerCount"], size);
        }
    }
}

}  // namespace
