#include <fmt/format.h>
#include <gmock/gmock.h>

#include <latch>
#include <thread>

#include "engine/core/codec/Hash.h"
#include "server/support/ServiceFixture.h"
#include "server/support/ServiceProcess.h"

namespace {

using nlohmann::json;
using namespace std::chrono;

// Two service programs on one database, the fixture's (its SQLite file, or its schema on the cluster), asked at the
// same moment to do what may be done only once.
class SharedDatabaseTest : public ServiceFixture {
protected:
    SharedDatabaseTest() {
        for (int i = 0; i < 2; ++i) {
            std::vector<std::string> arguments{"--data", Folder(), "--listen", "127.0.0.1:0"};
            if (!_options.database.empty()) arguments.insert(arguments.end(), {"--database", _options.database});
            _ports.push_back(_processes.emplace_back(std::make_unique<ServiceProcess>(arguments))->Port());
        }
    }

    ServiceClient ClientOf(std::size_t process) {
        return ServiceClient(_ports[process % 2], Folder() / "service-certificate.pem");
    }

    // Runs `call` on `count` threads at once, the even ones against the first program and the odd ones against the
    // second, and gives what each returned.
    template <typename Call>
    std::vector<std::invoke_result_t<Call, ServiceClient&, int>> Race(int count, Call call) {
        std::vector<std::invoke_result_t<Call, ServiceClient&, int>> results(static_cast<std::size_t>(count));
        std::latch ready(count);
        std::vector<std::jthread> threads;
        for (int i = 0; i < count; ++i)
            threads.emplace_back([&, i] {
                ServiceClient client = ClientOf(static_cast<std::size_t>(i));
                // A first call opens the connection, so that the race is one of requests.
                client.Get("/time");
                ready.arrive_and_wait();
                results[static_cast<std::size_t>(i)] = call(client, i);
            });
        threads.clear();
        return results;
    }

    static json DataPointCall(ServiceClient& client, const std::string& name, const std::string& session,
                              Fields fields) {
        fields.emplace_back("sessid", session);
        fields.emplace_back("AppID", "lurvan-nights");
        const ServiceClient::Answer answer = client.Post("/api/" + name, Signed(fields));
        return json::parse(answer.body, nullptr, false);
    }

    std::vector<std::unique_ptr<ServiceProcess>> _processes;
    std::vector<int> _ports;
};

// Many devices read the same save and then all write at once, to both programs: one write lands, every other is
// blocked with 812 (another session wrote since this one read), round after round, and the document holds the one
// that landed. So no device overwrites another in silence, whichever program serves it.
TEST_F(SharedDatabaseTest, OfManyDevicesOnOneSaveExactlyOneWrites) {
    constexpr int Devices = 16, Rounds = 8;
    std::vector<std::string> sessions;
    ServiceClient first = ClientOf(0);
    for (int device = 0; device < Devices; ++device)
        sessions.push_back(json::parse(first.Post("/api/StartSession", Signed({})).body)["Data"]["sessid"]);
    const std::string id = DataPointCall(first, "GetDatapoint", sessions[0], {})["Data"]["DataPoint"];
    DataPointCall(first, "UpdateDatapoint", sessions[0],
                  {{"DataPoint", id}, {"UpdateMode", "full"}, {"TimeStamp", "1"}, {"Contents", "{}"}});
    for (int round = 0; round < Rounds; ++round) {
        for (const std::string& session : sessions) DataPointCall(first, "GetDatapoint", session, {{"DataPoint", id}});
        const auto errors = Race(Devices, [&](ServiceClient& client, int device) {
            return DataPointCall(client, "UpdateDatapoint", sessions[static_cast<std::size_t>(device)],
                                 {{"DataPoint", id},
                                  {"UpdateMode", "full"},
                                  {"TimeStamp", "2"},
                                  {"Contents", json{{"round", round}, {"device", device}}.dump()}})
                .value("Err", -1);
        });
        ASSERT_EQ(std::ranges::count(errors, 0), 1) << "round " << round << ": " << testing::PrintToString(errors);
        ASSERT_EQ(std::ranges::count(errors, 812), Devices - 1) << testing::PrintToString(errors);
        const auto winner = std::ranges::find(errors, 0) - errors.begin();
        const json document = DataPointCall(first, "GetDatapoint", sessions[0], {{"DataPoint", id}})["Data"];
        EXPECT_EQ(document["Contents"], (json{{"round", round}, {"device", winner}}));
    }
}

// What pays once pays once, however many requests ask for it at the same moment on however many programs: a redeem
// code for one player, and a friend's referral code for one account.
TEST_F(SharedDatabaseTest, ACodeAskedForManyTimesAtOncePaysOnce) {
    constexpr int Requests = 8;
    const auto now = floor<hours>(system_clock::now());
    const year_month_day date(floor<days>(now));
    const std::string bucket =
        fmt::format("{}-{}-{}-{}", static_cast<int>(date.year()), static_cast<unsigned>(date.month()),
                    static_cast<unsigned>(date.day()), (now - floor<days>(now)).count());
    const std::string signature =
        Hash::Md5(fmt::format("{}_{}_{}", ShippedSetting("redeemCodeKey").get<std::string>(), "NIGHTOWL", bucket));
    const auto redeemed = Race(Requests, [&](ServiceClient& client, int) {
        const ServiceClient::Answer answer = client.Get(fmt::format(
            "/redeem_codes/controller/redeem_code?code=NIGHTOWL&t={}&r={}&user=install-1", bucket, signature));
        return json::parse(answer.body, nullptr, false).value("success", false);
    });
    EXPECT_EQ(std::ranges::count(redeemed, true), 1) << testing::PrintToString(redeemed);

    // The friend's code is their id less its first two characters, enciphered as the game does.
    const auto login = [&](const std::string& device) {
        ServiceClient client = ClientOf(0);
        return json::parse(client
                               .Post("/playfab/LoginWithAndroidDeviceID",
                                     json{{"AndroidDeviceId", device}, {"CreateAccount", true}}.dump(),
                                     "application/json")
                               .body);
    };
    const json friendLogin = login("friend"), newcomer = login("newcomer");
    const std::string key = ShippedSetting("referrals")["cipherKey"];
    std::string code;
    std::size_t letters = 0;
    for (const char c : friendLogin["PlayFabId"].get<std::string>().substr(2))
        code += c < 'A' || c > 'Z' ? c : static_cast<char>('A' + (c - 'A' + key[letters++ % key.size()] - 'A') % 26);
    const auto referred = Race(Requests, [&](ServiceClient& client, int) {
        return client
            .Post("/playfab/ExecuteFunction",
                  json{{"FunctionName", "ReferralCodeUsage"}, {"FunctionParameter", {{"Code", code}}}}.dump(),
                  "application/json", {{"X-Session-Ticket", newcomer["SessionTicket"]}})
            .status;
    });
    EXPECT_EQ(std::ranges::count(referred, 200), 1) << testing::PrintToString(referred);
    ServiceClient client = ClientOf(1);
    const json data = json::parse(client
                                      .Post("/playfab/GetUserData", json{{"Keys", {"ReferralCodes"}}}.dump(),
                                            "application/json", {{"X-Session-Ticket", friendLogin["SessionTicket"]}})
                                      .body);
    EXPECT_EQ(data["Data"]["ReferralCodes"]["Value"], newcomer["PlayFabId"]);
}

// A player's first posts to a board, many at once on both programs, all count: the sum holds every one, and the
// maximum is the largest, though no row was there for any of them to wait on.
TEST_F(SharedDatabaseTest, ManyFirstPostsAtOnceAllCount) {
    constexpr int Posts = 16, Rounds = 4;
    ServiceClient first = ClientOf(0);
    const json player =
        json::parse(first
                        .Post("/playfab/LoginWithAndroidDeviceID",
                              json{{"AndroidDeviceId", "racer"}, {"CreateAccount", true}}.dump(), "application/json")
                        .body);
    const std::string ticket = player["SessionTicket"];
    const struct {
        const char* aggregation;
        std::int64_t stands;
    } cases[] = {{"Sum", Posts * (Posts + 1) / 2}, {"Maximum", Posts}};
    // A race is lost only now and then, so each is run on a few boards.
    for (int round = 0; round < Rounds; ++round)
        for (const auto& [aggregation, stands] : cases) {
            const std::string board = fmt::format("Race{}{}", aggregation, round);
            const auto statuses = Race(Posts, [&](ServiceClient& client, int post) {
                return client
                    .Post("/playfab/ExecuteFunction",
                          json{{"FunctionName", "UpdatePlayerStatistics"},
                               {"FunctionParameter",
                                {{"StatisticsList", {{board, post + 1}}}, {"AggregationMethod", aggregation}}}}
                              .dump(),
                          "application/json", {{"X-Session-Ticket", ticket}})
                    .status;
            });
            EXPECT_EQ(std::ranges::count(statuses, 200), Posts) << testing::PrintToString(statuses);
            const json around = json::parse(first
                                                .Post("/playfab/GetLeaderboardAroundPlayer",
                                                      json{{"StatisticName", board}, {"MaxResultsCount", 1}}.dump(),
                                                      "application/json", {{"X-Session-Ticket", ticket}})
                                                .body);
            EXPECT_EQ(around["Leaderboard"][0]["StatValue"], stands) << board << ": " << around.dump();
        }
}

}  // namespace
