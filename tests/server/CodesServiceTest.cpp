#include <fmt/format.h>
#include <gmock/gmock.h>

#include <algorithm>
#include <cctype>

#include "engine/core/codec/Hash.h"
#include "server/support/DamagedFile.h"
#include "server/support/ServiceFixture.h"

namespace {

using nlohmann::json;
using namespace std::chrono;

constexpr std::int64_t Day = 86400;

class CodesServiceTest : public ServiceFixture {
protected:
    PlayFabAnswer UseCode(const std::string& ticket, const std::string& code, const json& extra = json::object()) {
        json parameter = {{"Code", code}};
        parameter.update(extra);
        return PlayFab("ExecuteFunction", {{"FunctionName", "ReferralCodeUsage"}, {"FunctionParameter", parameter}},
                       ticket);
    }

    static int ResponseCode(const PlayFabAnswer& answer) {
        const std::string message = answer.body.value("message", "");
        const auto from = message.find('{'), to = message.rfind('}');
        if (from == std::string::npos || to == std::string::npos) return 0;
        return json::parse(message.substr(from, to - from + 1)).value("responseCode", 0);
    }

    json Redeem(const std::string& code, const std::string& user, std::string bucket = {}, std::string signature = {},
                const std::string& attempt = {}) {
        if (bucket.empty()) {
            const auto now = floor<hours>(TheService().Clock().Now());
            const year_month_day date(floor<days>(now));
            bucket = fmt::format("{}-{}-{}-{}", static_cast<int>(date.year()), static_cast<unsigned>(date.month()),
                                 static_cast<unsigned>(date.day()), (now - floor<days>(now)).count());
        }
        if (signature.empty())
            signature =
                Hash::Md5(fmt::format("{}_{}_{}", ShippedSetting("redeemCodeKey").get<std::string>(), code, bucket));
        const ServiceClient::Answer answer =
            Client().Get(fmt::format("//redeem_codes/controller/redeem_code?code={}&t={}&r={}&user={}{}", code, bucket,
                                     signature, user, attempt.empty() ? "" : "&attempt=" + attempt));
        EXPECT_EQ(answer.status, 200) << answer.body;
        return json::parse(answer.body, nullptr, false);
    }
};

TEST_F(CodesServiceTest, AFriendsCodeIsTakenOnceAndCountedOnTheFriendsAccount) {
    const auto [anna, annaId] = LoginDevice("anna");
    const auto [ben, benId] = LoginDevice("ben");
    const auto [carl, carlId] = LoginDevice("carl");

    // The request's own word on who sends and who referred is not listened to.
    const PlayFabAnswer used =
        UseCode(ben, ReferralCodeOf(annaId), {{"SenderPlayFabId", carlId}, {"DecodedCodeAsPlayFabId", carlId}});
    EXPECT_EQ(used.status, 200) << used.body;
    EXPECT_EQ(Referrals(anna), benId);
    EXPECT_EQ(Referrals(carl), "");

    EXPECT_EQ(ResponseCode(UseCode(ben, ReferralCodeOf(annaId))), 1) << "a repeat";
    EXPECT_EQ(ResponseCode(UseCode(ben, ReferralCodeOf(carlId))), 1) << "one code per player";
    EXPECT_EQ(ResponseCode(UseCode(anna, ReferralCodeOf(annaId))), 6) << "one's own";
    EXPECT_EQ(ResponseCode(UseCode(carl, "ZZZZZZZZZZZZZZ")), 4) << "unknown";
    EXPECT_EQ(UseCode(carl, "").body["error"], 1000);

    std::string typed = ReferralCodeOf(annaId);
    std::ranges::transform(typed, typed.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    EXPECT_EQ(UseCode(carl, typed).status, 200) << "typed in small letters";
    EXPECT_EQ(Referrals(anna), benId + "," + carlId);

    TheService().Clock().Set(system_clock::now() + seconds(9 * Day));
    const auto [dora, doraId] = LoginDevice("dora");
    EXPECT_EQ(UseCode(dora, ReferralCodeOf(annaId)).status, 200) << "a new account has its days";
    const auto [ed, edId] = LoginDevice("ed");
    TheService().Clock().Set(system_clock::now() + seconds(18 * Day));
    EXPECT_EQ(ResponseCode(UseCode(ed, ReferralCodeOf(annaId))), 2) << "too late";
}

// The game's font draws 0 and O, 1 and I much alike: a friend who types one for the other still names the friend, and
// the code as shown wins over any other reading of it.
TEST_F(CodesServiceTest, ACodeTypedWithZeroAndOOrOneAndISwappedStillNamesTheFriend) {
    const auto swapped = [](std::string code) {
        for (char& c : code) c = c == '0' ? 'O' : c == 'O' ? '0' : c == '1' ? 'I' : c == 'I' ? '1' : c;
        return code;
    };
    // A code with one of them at least; most have.
    auto [friendTicket, friendId] = LoginDevice("friend-0");
    for (int account = 1; account < 40 && swapped(ReferralCodeOf(friendId)) == ReferralCodeOf(friendId); ++account)
        std::tie(friendTicket, friendId) = LoginDevice(fmt::format("friend-{}", account));
    ASSERT_NE(swapped(ReferralCodeOf(friendId)), ReferralCodeOf(friendId));

    const auto [ben, benId] = LoginDevice("ben");
    const PlayFabAnswer used = UseCode(ben, swapped(ReferralCodeOf(friendId)));
    EXPECT_EQ(used.status, 200) << used.body;
    EXPECT_EQ(Referrals(friendTicket), benId);

    const auto [carl, carlId] = LoginDevice("carl");
    EXPECT_EQ(ResponseCode(UseCode(carl, "0O0O1I1I0O0O1I")), 4) << "no one's, read any way";
    EXPECT_EQ(ResponseCode(UseCode(carl, std::string(60, '0'))), 4) << "too doubtful to try every reading";
}

// A game killed after the service took the friend's code asks again with the same attempt: it succeeds, and the
// friend still counts one use. Another attempt is a repeat.
TEST_F(CodesServiceTest, ARepeatOfTheAttemptThatTookAFriendsCodeSucceedsAndCountsNothingMore) {
    const auto [anna, annaId] = LoginDevice("anna");
    const auto [ben, benId] = LoginDevice("ben");
    EXPECT_EQ(UseCode(ben, ReferralCodeOf(annaId), {{"Attempt", "attempt-a"}}).status, 200);
    Restart();
    EXPECT_EQ(UseCode(ben, ReferralCodeOf(annaId), {{"Attempt", "attempt-a"}}).status, 200);
    EXPECT_EQ(Referrals(anna), benId);
    EXPECT_EQ(ResponseCode(UseCode(ben, ReferralCodeOf(annaId), {{"Attempt", "attempt-b"}})), 1);
    EXPECT_EQ(ResponseCode(UseCode(ben, ReferralCodeOf(annaId))), 1);
}

TEST_F(CodesServiceTest, ARedeemCodePaysOncePerPlayerWhenSignedWithinTheHours) {
    const json paid = Redeem("NIGHTOWL", "install-1");
    ASSERT_EQ(paid["success"], true) << paid;
    ASSERT_EQ(paid["data"].size(), 1u);
    EXPECT_EQ(paid["data"][0]["count"], 3);
    EXPECT_EQ(json::parse(paid["data"][0]["variable_name"].get<std::string>()),
              json({{"reward_type", 2}, {"reward_amount", 50}}));

    const json again = Redeem("NIGHTOWL", "install-1");
    EXPECT_EQ(again["success"], false);
    EXPECT_EQ(again["error"], "ALREADY_USED");
    EXPECT_TRUE(again["data"].is_string());
    EXPECT_EQ(Redeem("nightowl", "install-2")["success"], true) << "another player; any case";

    EXPECT_EQ(Redeem("NOSUCHCODE", "install-1")["error"], "UNKNOWN_CODE");
    EXPECT_EQ(Redeem("GOLDRUSH", "install-1", {}, std::string(32, 'a'))["error"], "BAD_SIGNATURE");
    EXPECT_EQ(Redeem("GOLDRUSH", "install-1", "2001-1-1-0")["error"], "BAD_TIME");
    EXPECT_EQ(Redeem("GOLDRUSH", "install-1", "2027-13-1-0")["error"], "BAD_TIME");
    TheService().Clock().Set(system_clock::now() + hours(13));
    EXPECT_EQ(Redeem("GOLDRUSH", "install-1", {})["success"], true);
}

// A game killed after the service took its code asks again with the same attempt, and is paid what the first answer
// said; any other attempt of that player, a restart of the service between them included, is a repeat.
TEST_F(CodesServiceTest, ARepeatOfTheAttemptThatTookACodeIsAnsweredAsTheFirstTime) {
    const json first = Redeem("NIGHTOWL", "install-1", {}, {}, "attempt-a");
    ASSERT_EQ(first["success"], true) << first;
    Restart();
    EXPECT_EQ(Redeem("NIGHTOWL", "install-1", {}, {}, "attempt-a"), first);
    EXPECT_EQ(Redeem("NIGHTOWL", "install-1", {}, {}, "attempt-b")["error"], "ALREADY_USED");
    EXPECT_EQ(Redeem("NIGHTOWL", "install-1")["error"], "ALREADY_USED");
    EXPECT_EQ(Redeem("NIGHTOWL", "install-2", {}, {}, "attempt-a")["success"], true) << "another player's own attempt";
    EXPECT_EQ(Redeem("NIGHTOWL", "install-3", {}, {}, std::string(65, 'a'))["error"], "BAD_REQUEST");
    // A NUL that no database text holds is refused as the request it is, whichever database keeps the codes.
    EXPECT_EQ(Redeem("NIGHTOWL", "install%004")["error"], "BAD_REQUEST");
    EXPECT_EQ(Redeem("NIGHTOWL", "install-5", {}, {}, "attempt%00c")["error"], "BAD_REQUEST");
}

// A damage that takes the rows of taken codes with it: what the attempts and the friends' counts still tell keeps
// those codes from paying again, and a use kept where the friend's count was lost counts again.
TEST_F(CodesServiceTest, ACodeTakenBeforeADamageThatTookItsRowPaysNoMoreAfterIt) {
    if (TestStorage::OnServer()) GTEST_SKIP() << "a server database is the server's to mend";
    const auto damage = [this](std::initializer_list<const char*> tables) {
        TheService().Stop();
        for (const char* table : tables) {
            const auto leaves = DamagedFile::Leaves(Folder() / "service.db", table);
            ASSERT_EQ(leaves.size(), 1u) << table;
            DamagedFile::Overwrite(Folder() / "service.db", leaves.front().number);
        }
        Restart();
    };
    const auto [anna, annaId] = LoginDevice("anna");
    const auto [ben, benId] = LoginDevice("ben");
    ASSERT_EQ(UseCode(ben, ReferralCodeOf(annaId)).status, 200);
    ASSERT_EQ(Redeem("NIGHTOWL", "install-1", {}, {}, "attempt-a")["success"], true);

    damage({"rc_redeemed", "ref_uses"});
    EXPECT_EQ(Redeem("NIGHTOWL", "install-1")["error"], "ALREADY_USED");
    EXPECT_EQ(Redeem("NIGHTOWL", "install-1", {}, {}, "attempt-a")["success"], true) << "the attempt that took it";
    EXPECT_EQ(Redeem("NIGHTOWL", "install-2")["success"], true) << "another player";
    EXPECT_EQ(ResponseCode(UseCode(ben, ReferralCodeOf(annaId))), 1);
    const auto [carl, carlId] = LoginDevice("carl");
    EXPECT_EQ(UseCode(carl, ReferralCodeOf(annaId)).status, 200);
    EXPECT_EQ(Referrals(anna), benId + "," + carlId);

    damage({"pf_user_data"});
    EXPECT_EQ(Referrals(anna), benId + "," + carlId) << "counted again from the uses, once each";
    EXPECT_EQ(ResponseCode(UseCode(carl, ReferralCodeOf(annaId))), 1);
}

}  // namespace
