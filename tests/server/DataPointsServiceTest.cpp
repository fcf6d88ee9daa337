/*
 * Drives a running service through its calls and checks how cloud documents are made, saved, bound
 * to players and kept over restarts. A test opens sessions, makes documents in them and judges the
 * JSON envelopes that come back: Ss tells success, Err gives the code of a refusal and Data holds
 * the answer. Whether a write is taken depends on what its session last read, and a document that
 * has held an alias also wants an access token, gained by trading in a player's code. Several
 * tests restart the service midway, so that what they check afterwards has to come from the stored
 * database.
 */
#include <fmt/format.h>
#include <gmock/gmock.h>

#include <functional>
#include <limits>

#include "engine/core/codec/Hash.h"
#include "server/support/DamagedFile.h"
#include "server/support/DataPointCalls.h"

namespace {

using nlohmann::json;

// Holds no state of its own: what a test builds up lives in the service, its database and the
// sessions the test opened.
class DataPointsServiceTest : public DataPointCalls {
protected:
    // Sends no access token, so for a document under token verification the answer tells its state
    // but leaves out Contents. Reading also marks the current save as seen by the session, which a
    // later write from it depends on.
    json Read(const std::string& session, const std::string& id) {
        return Call("GetDatapoint", session, {{"DataPoint", id}});
    }

    // Mints a fresh code that stands as proof of the player. A code is taken only once, so each
    // authorization needs its own call here. An answer without a code gives an empty string, which
    // then fails at the authorization rather than here.
    std::string Code(const std::string& player) {
        const ServiceClient::Answer minted =
            Client().Post("/gameservices/ServerAuthCode",
                          json{{"PlayerId", player}, {"Secret", "0123456789abcdefXYZ"}}.dump(), "application/json");
        return json::parse(minted.body).value("ServerAuthCode", "");
    }

    // With the player alone this is the shape in which the service lists aliases, so it can be
    // compared with an answer directly. The id and the token are added only when a call has to
    // name the document and prove the right to it. The type is fixed, so two aliases differ by the
    // hash of their player.
    static json AliasOf(const std::string& player, const std::string& id = "", const std::string& token = "") {
        json alias{{"DataPointXType", "lurvan-nights-game_services_3"},
                   {"DataPointXId", "alias_1_" + Hash::Md5(player)}};
        if (!id.empty()) alias["DataPoint"] = id;
        if (!token.empty()) alias["AccessToken"] = token;
        return alias;
    }

    // Throws when the envelope has no Err, so a malformed answer fails the test instead of passing
    // for some code.
    static int Error(const json& envelope) { return envelope.at("Err").get<int>(); }
};

TEST_F(DataPointsServiceTest, ADocumentIsMadeSavedWithRisingTimesAndOutlivesARestart) {
    const std::string session = StartSession();
    const json made = Call("GetDatapoint", session, {});
    ASSERT_TRUE(made["Ss"]) << made;
    const std::string id = made["Data"]["DataPoint"];
    EXPECT_THAT(id, testing::MatchesRegex("[0-9a-f]{32}"));
    // Stamps travel as decimal strings, and "0" stands for a document that was made but not saved
    // yet.
    EXPECT_EQ(made["Data"]["DataPointLastSave"], "0");
    EXPECT_EQ(made["Data"]["TokenVerificationEnabled"], "false");
    EXPECT_EQ(made["Data"]["Contents"], json::object());

    // The sent stamp is kept when it is ahead of the last one, here 5000 over 0. The next write
    // sends 10, which is behind 5000, so the service stores 5000 + 1 = 5001.
    const json saved = Write(session, id, {{"CompanyMain", "{\"rank\":3}"}}, "", 5000);
    ASSERT_TRUE(saved["Ss"]) << saved;
    EXPECT_EQ(saved["Data"]["DataPointLastSave"], "5000");
    // The signature comes with the answer to a write. It is not stored among the contents: the
    // read after the restart equals the written fields exactly.
    EXPECT_FALSE(saved["Data"]["Contents"].value("_sig", "").empty());
    // A device whose clock runs behind still moves the time of the last save on.
    EXPECT_EQ(Write(session, id, {{"CompanyMain", "{\"rank\":4}"}}, "", 10)["Data"]["DataPointLastSave"], "5001");

    Restart();
    const json read = Read(StartSession(), id);
    EXPECT_EQ(read["Data"]["DataPointLastSave"], "5001");
    EXPECT_EQ(read["Data"]["Contents"], json({{"CompanyMain", "{\"rank\":4}"}}));

    // A document that the service lost (a new database, say) is made again empty, so the device's copy goes back up.
    const std::string lost(32, 'a');
    // Thirty-two hex digits have the shape of an id, so the read is accepted and makes the
    // document. An id of another shape would get 800.
    const json remade = Read(StartSession(), lost);
    EXPECT_EQ(remade["Data"]["DataPoint"], lost);
    EXPECT_EQ(remade["Data"]["DataPointLastSave"], "0");
}

// A session makes only so many documents, however it asks for them, and the session that takes its place inherits
// the count; a refused call makes nothing, and the documents made stay readable.
TEST_F(DataPointsServiceTest, ASessionMakesNoMoreDocumentsThanItsBound) {
    // The bound is set before the restart, so that the service comes up with it. Two is the
    // smallest bound that leaves room for both ways of making a document below.
    SetSettings({{"limits", {{"storage", {{"documents", 2}}}}}});
    Restart();
    const std::string session = StartSession();
    const std::string first = NewPoint(session);
    // Reading an unknown id makes that document, so this uses up the second and last place of the
    // session.
    const std::string second = Read(session, std::string(32, 'b')).at("Data").at("DataPoint");
    // Counts the rows in the database itself, so a document made by a refused call would show even
    // if no answer mentioned it.
    const auto count = [this] {
        std::int64_t documents = 0;
        OpenDatabase()->Read([&](Storage::Transaction& t) {
            documents = Storage::AsInteger(*t.QueryValue("SELECT count(*) FROM datapoints"));
        });
        return documents;
    };
    // The three ways to a new document are each tried at the bound: asking without an id, reading
    // an unknown id, and naming an unknown one in an authorization.
    EXPECT_EQ(Error(Call("GetDatapoint", session, {})), 812);
    EXPECT_EQ(Error(Read(session, std::string(32, 'c'))), 812);
    EXPECT_EQ(Error(Call("AuthorizeDatapointAccessWithDeviceId", session,
                         {{"DeviceId", "device"}, {"DataPoints", json::array({std::string(32, 'd')}).dump()}})),
              812);
    EXPECT_EQ(count(), 2);
    EXPECT_TRUE(Read(session, first)["Ss"]);

    // Naming the previous session hands its count of 2 on, so the successor is refused at once. A
    // session started without a predecessor counts from zero and makes the third document.
    const json succeeded = Api("StartSession", Signed({{"prevsessid", session}}));
    ASSERT_TRUE(succeeded["Ss"]) << succeeded;
    EXPECT_EQ(Error(Call("GetDatapoint", succeeded["Data"]["sessid"], {})), 812);
    EXPECT_TRUE(Call("GetDatapoint", StartSession(), {})["Ss"]);
    EXPECT_EQ(count(), 3);
    EXPECT_NE(first, second);
}

// A stamp that is behind is raised to the last one plus 1. After 9223372036854775807 that sum does
// not fit 64 signed bits, so the write of gold 2 is refused with 812 and gold 1 stays.
TEST_F(DataPointsServiceTest, ASaveAfterTheLargestStampIsBlockedInsteadOfWrapping) {
    const std::string session = StartSession();
    const std::string id = NewPoint(session);
    const json largest = Write(session, id, {{"gold", 1}}, "", std::numeric_limits<std::int64_t>::max());
    EXPECT_EQ(largest["Data"]["DataPointLastSave"], "9223372036854775807") << largest;
    EXPECT_EQ(Write(session, id, {{"gold", 2}}, "", 1)["Err"], 812);
    EXPECT_EQ(Read(session, id)["Data"]["Contents"], json({{"gold", 1}}));
}

// Each session is held to the save it last saw, by reading or by its own write. Both sessions
// start level here; once the first one saves, the second is behind and gets 812 until it reads
// again.
TEST_F(DataPointsServiceTest, AWriteOnASaveThisSessionHasNotSeenIsBlocked) {
    const std::string first = StartSession();
    const std::string second = StartSession();
    const std::string id = NewPoint(first);
    ASSERT_TRUE(Read(second, id)["Ss"]);

    ASSERT_TRUE(Write(first, id, {{"k", "first"}})["Ss"]);
    EXPECT_TRUE(Write(first, id, {{"k", "first again"}})["Ss"]) << "its own writes count as seen";
    EXPECT_EQ(Error(Write(second, id, {{"k", "second"}})), 812);
    EXPECT_EQ(Error(Write(StartSession(), id, {{"k", "never read"}})), 812);
    EXPECT_EQ(Read(first, id)["Data"]["Contents"]["k"], "first again") << "a blocked write changes nothing";

    // The read brings the second session level, and its write then puts the first one behind,
    // although the first made both saves before it.
    ASSERT_TRUE(Read(second, id)["Ss"]);
    EXPECT_TRUE(Write(second, id, {{"k", "second"}})["Ss"]) << "after reading the other's save";
    EXPECT_EQ(Error(Write(first, id, {{"k", "stale"}})), 812);
}

// Two codes are told apart here: 814 when a call comes without a fitting access token, and 813
// when the proof offered for such a token is refused.
TEST_F(DataPointsServiceTest, OnceAliasedADocumentTakesOnlyItsOwnTokens) {
    const std::string session = StartSession();
    const std::string id = NewPoint(session);
    // Trades a code for access tokens, which come back keyed by document id. DataPoints is the
    // text of a JSON array, not an array inside the request.
    const auto authorize = [&](const std::string& code) {
        return Call("AuthorizeDatapointAccessWithGooglePlay", session,
                    {{"Token", code}, {"DataPoints", json::array({id}).dump()}});
    };
    EXPECT_EQ(Error(Aliases(session, "Add", json::array({AliasOf("g_ANNA", id)}))), 814)
        << "an alias is bound only on the proof of its player";
    const json first = authorize(Code("g_ANNA"));
    ASSERT_TRUE(first["Ss"]) << "a document without an alias is any player's to claim";
    // The token travels inside the alias entry itself, since one call may name several documents,
    // each with a token of its own.
    ASSERT_TRUE(Aliases(session, "Add", json::array({AliasOf("g_ANNA", id, first["Data"]["AccessTokens"][id])}))["Ss"]);
    const json read = Read(session, id);
    EXPECT_EQ(read["Data"]["TokenVerificationEnabled"], "true");
    EXPECT_EQ(read["Data"]["Aliases"], json::array({AliasOf("g_ANNA")}));

    // A missing token and a well-formed one that was never granted get the same answer.
    EXPECT_EQ(Error(Write(session, id, {{"k", "v"}})), 814);
    EXPECT_EQ(Error(Write(session, id, {{"k", "v"}}, "0123456789abcdef0123456789abcdef")), 814);

    EXPECT_EQ(Error(authorize(Code("g_BERT"))), 813) << "another player's proof";
    EXPECT_EQ(Error(Call("AuthorizeDatapointAccessWithDeviceId", session,
                         {{"DeviceId", "device-1"}, {"DataPoints", json::array({id}).dump()}})),
              813)
        << "a device proves no identity";
    // The code is kept in a variable, so that the very same one can be presented a second time
    // below.
    const std::string code = Code("g_ANNA");
    const json granted = authorize(code);
    ASSERT_TRUE(granted["Ss"]) << granted;
    const std::string token = granted["Data"]["AccessTokens"][id];
    EXPECT_EQ(Error(authorize(code)), 813) << "a proof is good once";

    EXPECT_TRUE(Write(session, id, {{"k", "v"}}, token)["Ss"]);
    Restart();
    const std::string later = StartSession();
    // Contents come only with the token. This read also shows the new session the current save;
    // without it the write below would be blocked as unseen.
    ASSERT_TRUE(Call("GetDatapoint", later, {{"DataPoint", id}, {"AccessToken", token}})["Data"].contains("Contents"));
    EXPECT_TRUE(Write(later, id, {{"k", "w"}}, token)["Ss"]) << "tokens outlive a restart";
}

// Follows one alias from document A to document B and then to no one, looking at it from both
// sessions on the way.
TEST_F(DataPointsServiceTest, InfoAnswersEveryAliasAndReplacingMovesOneToTheCallersDocument) {
    const std::string a = StartSession();
    const std::string b = StartSession();
    const std::string pointA = NewPoint(a);
    const std::string pointB = NewPoint(b);
    ASSERT_TRUE(Write(a, pointA, {{"k", "a"}})["Ss"]);
    const std::string tokenA =
        Call("AuthorizeDatapointAccessWithGooglePlay", a,
             {{"Token", Code("g_ANNA")}, {"DataPoints", json::array({pointA}).dump()}})["Data"]["AccessTokens"][pointA];
    ASSERT_TRUE(Aliases(a, "Add", json::array({AliasOf("g_ANNA", pointA, tokenA)}))["Ss"]);
    // The entry carries no token either, yet the answer is 803: that the alias is taken is
    // reported ahead of the missing proof.
    EXPECT_EQ(Error(Aliases(b, "Add", json::array({AliasOf("g_ANNA", pointB)}))), 803) << "held by another";

    // The answer keeps the order of the question, and an alias that no document holds is still
    // listed, with an empty DataPoint, so entries can be matched by position.
    const json info =
        Call("GetDatapointsInfo", b, {{"DataPointsData", json::array({AliasOf("g_ANNA"), AliasOf("g_FREE")}).dump()}});
    ASSERT_TRUE(info["Ss"]) << info;
    ASSERT_EQ(info["Data"]["DataPointsInfo"].size(), 2u);
    EXPECT_EQ(info["Data"]["DataPointsInfo"][0]["DataPoint"], pointA);
    EXPECT_EQ(info["Data"]["DataPointsInfo"][1]["DataPoint"], "");
    EXPECT_EQ(info["Data"]["DataPointsInfo"][1]["DataPointXId"], AliasOf("g_FREE")["DataPointXId"]);

    // B proves to be the player and keeps its own save: the identity moves to B's document, and B goes on writing
    // there.
    const std::string token =
        Call("AuthorizeDatapointAccessWithGooglePlay", b,
             {{"Token", Code("g_ANNA")}, {"DataPoints", json::array({pointB}).dump()}})["Data"]["AccessTokens"][pointB];
    ASSERT_TRUE(Aliases(b, "Replace", json::array({AliasOf("g_ANNA", pointB, token)}), true)["Ss"]);
    // The list of aliases is empty while verification stays on, so the latter rests on the aliases
    // a document once held and not just on the present ones.
    EXPECT_EQ(Read(b, pointA)["Data"]["Aliases"], json::array());
    EXPECT_EQ(Read(b, pointA)["Data"]["TokenVerificationEnabled"], "true") << "A's document stays the player's";
    // Finds the document by alias instead of id. With RetMode "none" the answer names the document
    // but leaves out its contents.
    const json held = Call("GetDatapoint", a,
                           {{"DataPointXType", AliasOf("g_ANNA")["DataPointXType"]},
                            {"DataPointXId", AliasOf("g_ANNA")["DataPointXId"]},
                            {"RetMode", "none"}});
    EXPECT_EQ(held["Data"]["DataPoint"], pointB);
    EXPECT_FALSE(held["Data"].contains("Contents"));
    EXPECT_TRUE(Write(b, pointB, {{"k", "b"}}, token)["Ss"]) << "the caller's session stays good";

    // Removing, also again, frees the alias.
    for (int time = 0; time < 2; ++time)
        EXPECT_TRUE(Aliases(b, "Remove", json::array({AliasOf("g_ANNA", pointB, token)}))["Ss"]);
    // Looking up an alias that nobody holds is an error, unlike reading an unknown id, which makes
    // a document.
    EXPECT_EQ(Error(Call("GetDatapoint", a,
                         {{"DataPointXType", AliasOf("g_ANNA")["DataPointXType"]},
                          {"DataPointXId", AliasOf("g_ANNA")["DataPointXId"]}})),
              801);
}

// A database from before the service kept former aliases: the aliases held then stand for its history, so a document
// whose alias moves on after the upgrade stays its player's, and one never aliased stays open.
TEST_F(DataPointsServiceTest, ADatabaseWithoutFormerAliasesTakesTheHeldOnesAsTheirHistory) {
    const std::string phone = StartSession();
    const std::string aliased = NewPoint(phone);
    const std::string open = NewPoint(phone);
    // Gives an empty string when the proof is refused, so callers can test for that. The check for
    // AccessTokens has to come first, as a constant json object must not be indexed by a key it
    // lacks.
    const auto tokenFor = [&](const std::string& session, const std::string& id) {
        const json granted = Call("AuthorizeDatapointAccessWithGooglePlay", session,
                                  {{"Token", Code("g_ANNA")}, {"DataPoints", json::array({id}).dump()}});
        return granted["Data"].contains("AccessTokens") ? granted["Data"]["AccessTokens"].value(id, "") : "";
    };
    ASSERT_TRUE(Aliases(phone, "Add", json::array({AliasOf("g_ANNA", aliased, tokenFor(phone, aliased))}))["Ss"]);
    // The alias is still held by the first document at this point, so the restarted service can
    // take the history from it. Moving the alias before the drop would leave nothing to tell whose
    // document it was.
    OpenDatabase()->Write([](Storage::Transaction& t) { t.Execute("DROP TABLE datapoint_alias_history"); });
    Restart();

    const std::string tablet = StartSession();
    const std::string tabletsPoint = NewPoint(tablet);
    // Takes the alias away from the first document after the restart. From here on only the
    // recorded history can keep that document closed.
    ASSERT_TRUE(Aliases(tablet, "Replace",
                        json::array({AliasOf("g_ANNA", tabletsPoint, tokenFor(tablet, tabletsPoint))}), true)["Ss"]);
    const std::string device = StartSession();
    // True when a device, which proves no player, is granted access; that works only for a
    // document that never had an alias.
    const auto deviceGets = [&](const std::string& id) {
        return Call("AuthorizeDatapointAccessWithDeviceId", device,
                    {{"DeviceId", "d"}, {"DataPoints", json::array({id}).dump()}})["Ss"]
            .get<bool>();
    };
    EXPECT_EQ(Read(device, aliased)["Data"]["TokenVerificationEnabled"], "true");
    EXPECT_FALSE(deviceGets(aliased));
    EXPECT_FALSE(tokenFor(StartSession(), aliased).empty()) << "her own proof still opens it";
    EXPECT_EQ(Read(device, open)["Data"]["TokenVerificationEnabled"], "false");
    EXPECT_TRUE(deviceGets(open));
}

// A damaged database rebuilt from what could be read: the document that her alias left stays closed to devices and
// open to her, whether the damage took the aliases, the former ones, or both.
TEST_F(DataPointsServiceTest, ADocumentWhoseAliasMovedOnStaysClosedAfterADamagedDatabaseIsRebuilt) {
    // The test overwrites pages of the file service.db directly, which exists only when the
    // storage is a local database.
    if (TestStorage::OnServer()) GTEST_SKIP() << "a server database is the server's to mend";
    const auto tokenFor = [&](const std::string& session, const std::string& id) {
        const json granted = Call("AuthorizeDatapointAccessWithGooglePlay", session,
                                  {{"Token", Code("g_ANNA")}, {"DataPoints", json::array({id}).dump()}});
        return granted["Data"].contains("AccessTokens") ? granted["Data"]["AccessTokens"].value(id, "") : "";
    };
    // With one table lost, the other must be enough to close the document. With both lost, the
    // closing has to rest on something outside these two tables.
    const std::vector<std::vector<std::string>> damages = {
        {"datapoint_aliases"}, {"datapoint_alias_history"}, {"datapoint_aliases", "datapoint_alias_history"}};
    for (const auto& tables : damages) {
        SCOPED_TRACE(testing::PrintToString(tables));
        // The rounds share one database, each going on from what the round before rebuilt, so
        // every round makes its own sessions and documents.
        const std::string phone = StartSession();
        const std::string left = NewPoint(phone);
        ASSERT_TRUE(Write(phone, left, {{"gold", "100"}})["Ss"]);
        // Replace is used because a document of an earlier round may still hold the alias, in
        // which case Add would be refused with 803.
        ASSERT_TRUE(Aliases(phone, "Replace", json::array({AliasOf("g_ANNA", left, tokenFor(phone, left))}))["Ss"]);
        const std::string tablet = StartSession();
        const std::string kept = NewPoint(tablet);
        ASSERT_TRUE(
            Aliases(tablet, "Replace", json::array({AliasOf("g_ANNA", kept, tokenFor(tablet, kept))}), true)["Ss"]);

        // The service must be stopped before its file is examined and changed; the restart then
        // meets the damage when it opens the database.
        TheService().Stop();
        for (const std::string& table : tables) {
            const auto leaves = DamagedFile::Leaves(Folder() / "service.db", table);
            // The few rows of a table fit on one leaf, so overwriting that page loses all of them.
            // With more leaves some rows would survive and the round would prove less.
            ASSERT_EQ(leaves.size(), 1u) << table;
            DamagedFile::Overwrite(Folder() / "service.db", leaves.front().number);
        }
        Restart();

        const std::string device = StartSession();
        // Reads without a token: verification must still be on and the contents withheld, even
        // though the document no longer holds an alias.
        const json seen = Read(device, left)["Data"];
        EXPECT_EQ(seen["TokenVerificationEnabled"], "true");
        EXPECT_FALSE(seen.contains("Contents"));
        EXPECT_EQ(Error(Call("AuthorizeDatapointAccessWithDeviceId", device,
                             {{"DeviceId", "d"}, {"DataPoints", json::array({left}).dump()}})),
                  813);
        EXPECT_EQ(Error(Write(device, left, {{"gold", "0"}})), 814);
        const std::string relaunched = StartSession();
        const std::string token = tokenFor(relaunched, left);
        ASSERT_FALSE(token.empty()) << "her proof still opens it";
        // The contents come back with the token, so the document itself survived the rebuild and
        // was not made again empty.
        EXPECT_EQ(Call("GetDatapoint", relaunched, {{"DataPoint", left}, {"AccessToken", token}})["Data"]["Contents"],
                  (json{{"gold", "100"}}));
    }
}

// Nobody saves between the second session's read and its refused write, so the 812 comes from the
// clearing alone. The token is valid throughout: the same one works once the session has read
// again.
TEST_F(DataPointsServiceTest, ReplacingWithClearSessionMakesOtherDevicesReadAgain) {
    const std::string a = StartSession();
    const std::string b = StartSession();
    const std::string point = NewPoint(a);
    ASSERT_TRUE(Write(a, point, {{"k", "a"}})["Ss"]);
    ASSERT_TRUE(Read(b, point)["Ss"]);
    const auto tokenOf = [&](const std::string& session) {
        return Call("AuthorizeDatapointAccessWithGooglePlay", session,
                    {{"Token", Code("g_ANNA")}, {"DataPoints", json::array({point}).dump()}})["Data"]["AccessTokens"]
            .value(point, "");
    };
    // The trailing true asks for the sessions to be cleared. The calling session is spared, as the
    // test of moving an alias shows by writing straight after such a call.
    ASSERT_TRUE(Aliases(a, "Replace", json::array({AliasOf("g_ANNA", point, tokenOf(a))}), true)["Ss"]);
    const std::string token = tokenOf(b);
    EXPECT_EQ(Error(Write(b, point, {{"k", "b"}}, token)), 812);
    ASSERT_TRUE(Read(b, point)["Ss"]);
    EXPECT_TRUE(Write(b, point, {{"k", "b"}}, token)["Ss"]);
}

// The cases run in order on one session and one document. None of them may leave a trace, which
// the final read confirms with a stamp still at "0" and no aliases.
TEST_F(DataPointsServiceTest, BadCallsGetTheirCodeAndChangeNothing) {
    // Room for the longest list that a call may name to be made at once.
    SetSettings({{"limits", {{"storage", {{"documents", 200}}}}}});
    Restart();
    const std::string session = StartSession();
    const std::string id = NewPoint(session);
    // More than a game ever names at once, each of which the call would look up or write while others wait.
    const auto listOf = [](std::size_t count, const std::function<json(std::size_t)>& entry) {
        json list = json::array();
        for (std::size_t i = 0; i < count; ++i) list.push_back(entry(i));
        return list.dump();
    };
    // Makes distinct ids of the right shape by writing the numbers from 1 as 32 hex digits: the
    // first is 31 zeros and a 1, the hundredth ends in 64. Only their number can then be the
    // reason for a refusal.
    const auto documents = [&](std::size_t count) {
        return listOf(count, [](std::size_t i) { return fmt::format("{:032x}", i + 1); });
    };
    // Each case names the call, its fields and the expected code; the text in front is printed on
    // failure to tell which case it was.
    const struct {
        const char* what;
        std::string name;
        Fields fields;
        int error;
    } cases[] = {
        {"an id of the wrong shape", "GetDatapoint", {{"DataPoint", "../x"}}, 800},
        {"an unknown document",
         "UpdateDatapoint",
         {{"DataPoint", std::string(32, 'b')}, {"TimeStamp", "1"}, {"Contents", "{}"}},
         802},
        {"contents that are no object",
         "UpdateDatapoint",
         {{"DataPoint", id}, {"TimeStamp", "1"}, {"Contents", "[1]"}},
         100},
        {"contents that are no JSON",
         "UpdateDatapoint",
         {{"DataPoint", id}, {"TimeStamp", "1"}, {"Contents", "{"}},
         100},
        {"no time stamp", "UpdateDatapoint", {{"DataPoint", id}, {"Contents", "{}"}}, 102},
        {"a time stamp that is no number",
         "UpdateDatapoint",
         {{"DataPoint", id}, {"TimeStamp", "12x"}, {"Contents", "{}"}},
         100},
        // Past 64 bits a stamp is refused, never read as a smaller one.
        {"a time stamp past 64 bits",
         "UpdateDatapoint",
         {{"DataPoint", id}, {"TimeStamp", "18446744073709551617"}, {"Contents", "{}"}},
         100},
        {"a negative time stamp", "UpdateDatapoint", {{"DataPoint", id}, {"TimeStamp", "-5"}, {"Contents", "{}"}}, 100},
        {"an unknown alias mode",
         "ManageDatapointsAliases",
         {{"DataPointsInfo", json::array({AliasOf("g_ANNA", id)}).dump()}, {"UpdateMode", "Steal"}},
         803},
        {"an alias without an id",
         "ManageDatapointsAliases",
         {{"DataPointsInfo", R"([{"DataPoint":")" + id + R"(","DataPointXType":"t"}])"}, {"UpdateMode", "Add"}},
         100},
        {"aliases that are no list", "GetDatapointsInfo", {{"DataPointsData", "{}"}}, 100},
        {"a list of ids with a bad one",
         "AuthorizeDatapointAccessWithDeviceId",
         {{"DeviceId", "d"}, {"DataPoints", R"([")" + id + R"(", 5])"}},
         800},
        {"too many documents",
         "AuthorizeDatapointAccessWithDeviceId",
         {{"DeviceId", "d"}, {"DataPoints", documents(101)}},
         100},
        {"too many aliases",
         "GetDatapointsInfo",
         {{"DataPointsData", listOf(101, [](std::size_t i) { return AliasOf("g_P" + std::to_string(i)); })}},
         100},
    };
    for (const auto& test : cases) EXPECT_EQ(Error(Call(test.name, session, test.fields)), test.error) << test.what;

    // Signed and sent by hand, to put another AppID into a request that is otherwise in order.
    Fields wrongApp{{"sessid", session}, {"AppID", "another-game"}};
    EXPECT_EQ(Error(Api("GetDatapoint", Signed(wrongApp))), 811);
    // Exactly 100 documents are accepted where 101 were refused. They are all new, so the session
    // has then made 1 + 100 = 101, which fits only because the bound was raised to 200.
    EXPECT_EQ(Call("AuthorizeDatapointAccessWithDeviceId", session, {{"DeviceId", "d"}, {"DataPoints", documents(100)}})
                  .at("Data")
                  .at("AccessTokens")
                  .size(),
              100u);
    const json read = Read(session, id);
    EXPECT_EQ(read["Data"]["DataPointLastSave"], "0");
    EXPECT_EQ(read["Data"]["Aliases"], json::array());
}

}  // namespace
