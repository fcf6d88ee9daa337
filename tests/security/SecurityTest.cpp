/*
 * Runs the real service, and in the last test the whole game, and checks who may read, write, bind
 * or merge what, and that credentials stay out of the logs. The fixture's helpers build the usual
 * scene in a fixed order: a session, a data point, a token for it, a save, and then an alias that
 * ties the save to a player. The refusal tests make the calls from another session and then ask
 * the service what it holds, because an error code alone would not show that nothing had changed.
 * Many of them end with the rightful owner doing the same thing successfully, which shows that the
 * refusal was about the caller and not about the call. The route table is built from the service's
 * own modules, so a newly added call is covered without a change here.
 */
#include <gmock/gmock.h>
#include <sys/stat.h>

#include <fstream>
#include <regex>
#include <thread>

#include "engine/core/codec/Hash.h"
#include "platform/Device.h"
#include "server/ServiceModule.h"
#include "server/api/ApiEndpoint.h"
#include "server/storage/SqliteDatabase.h"
#include "server/support/DataPointCalls.h"
#include "support/game/LaunchFixture.h"

namespace {

using nlohmann::json;
using testing::HasSubstr;
using testing::Not;

// Only the permission bits are kept. If stat fails the result is 0, which equals none of the modes
// expected below, so a file that does not exist fails its check.
unsigned Mode(const std::filesystem::path& path) {
    struct stat status{};
    return ::stat(path.c_str(), &status) == 0 ? status.st_mode & 0777 : 0;
}

// A file that cannot be opened reads as no text at all, so callers that search the result need a
// check that something was there.
std::string ReadAll(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

// The service as an outsider meets it: a real one on a free loopback port over a fresh data folder, reached over
// HTTPS with nothing but what any copy of the game carries.
class SecurityTest : public DataPointCalls {
protected:
    // Everything the service answers, as its modules add it.
    static std::vector<Routes::Entry> RouteTable() {
        // mkdtemp replaces the six X characters in place, so the template has to be a writable
        // string, and afterwards it holds the real name of the folder.
        std::string made = std::filesystem::temp_directory_path() / "lurvan-routes-XXXXXX";
        if (!mkdtemp(made.data())) throw std::runtime_error("No folder for the route table");
        const std::filesystem::path folder = made;
        // The context refers to the database, the clock and the settings, so these are made first
        // and stay alive while the modules add their routes.
        Storage::SqliteDatabase database(folder / "service.db");
        ServiceClock clock;
        const ServiceSettings settings(Service::ShippedContent(), folder);
        ServiceContext context{database, clock, settings};
        Routes routes;
        for (const auto& module : ServiceModules::MakeAll(context)) module->AddRoutes(routes);
        std::filesystem::remove_all(folder);
        // The modules are gone by now and the table outlives them. The tests therefore use the
        // entries only for their path and prefix and never call through them.
        return routes.Table();
    }

    // Asks for a token on the strength of a device id alone. It returns the fallback string when
    // none is granted and expects nothing itself, so tests can use it both for a grant and for a
    // refusal.
    std::string TokenOf(const std::string& session, const std::string& id) {
        // Not const, because an answer may lack its Data: on a mutable json value, indexing a key
        // that is not there adds a null, while on a const one it is undefined.
        json granted = Call("AuthorizeDatapointAccessWithDeviceId", session,
                            {{"DeviceId", "device"}, {"DataPoints", json::array({id}).dump()}});
        return granted["Data"].contains("AccessTokens") ? granted["Data"]["AccessTokens"].value(id, "") : "";
    }
    // A token granted on the proof that the caller is the player, as the phone's game-services sign-in gives it.
    std::string PlayersTokenOf(const std::string& session, const std::string& id, const std::string& player) {
        // Two steps: the player's id and secret buy a code, and the code then buys the token. The
        // secret is the same on every call, since a player's codes are not minted for a different
        // secret.
        const ServiceClient::Answer minted =
            Client().Post("/gameservices/ServerAuthCode",
                          json{{"PlayerId", player}, {"Secret", "0123456789abcdefXYZ"}}.dump(), "application/json");
        const std::string code = json::parse(minted.body).value("ServerAuthCode", "");
        json granted = Call("AuthorizeDatapointAccessWithGooglePlay", session,
                            {{"Token", code}, {"DataPoints", json::array({id}).dump()}});
        return granted["Data"].contains("AccessTokens") ? granted["Data"]["AccessTokens"].value(id, "") : "";
    }
    // One alias bound to, or moved onto, the data point by the call that carries no token.
    json OneAlias(const std::string& session, const std::string& point, const json& alias, const std::string& mode) {
        return Call("ManageDatapointAlias", session,
                    {{"DataPoint", point},
                     {"DataPointXType", alias["DataPointXType"]},
                     {"DataPointXId", alias["DataPointXId"]},
                     {"UpdateMode", mode}});
    }
    // Anna's save of 100 gold, with a token that her phone's sign-in got for it, tied to her player by its alias
    // unless asked otherwise.
    struct Save {
        // The order matters, as tests unpack a Save by position into session, data point and
        // token.
        std::string session, point, token;
    };
    // The steps depend on each other: the token is granted for the new data point, the write shows
    // it, and the alias is bound with it. The checks are EXPECT and not ASSERT because an ASSERT
    // cannot be used in a function that returns a value.
    Save AnnasSave(bool aliased = true) {
        Save save{.session = StartSession()};
        save.point = NewPoint(save.session);
        save.token = PlayersTokenOf(save.session, save.point, "g_ANNA");
        EXPECT_TRUE(Write(save.session, save.point, {{"gold", "100"}}, save.token)["Ss"]);
        if (aliased)
            EXPECT_TRUE(Aliases(save.session, "Add", json::array({AliasOf("g_ANNA", save.point, save.token)}))["Ss"]);
        return save;
    }
    // Looks an alias up by its type and id and returns the data point that it is on, or the
    // fallback string if it is on none. Any session may ask, so a test can check the outcome from
    // the other player's side.
    std::string HolderOf(const std::string& session, const json& alias) {
        json info = Call("GetDatapointsInfo", session, {{"DataPointsData", json::array({alias}).dump()}});
        return info["Data"]["DataPointsInfo"].at(0).value("DataPoint", "");
    }
    // The alias is derived from the player's id, so the same player gives the same alias in every
    // session. Without the two optional arguments the record has just the two fields with which
    // the service lists an alias, so it can be compared with an answer directly.
    static json AliasOf(const std::string& player, const std::string& id = "", const std::string& token = "") {
        json alias{{"DataPointXType", "lurvan-nights-game_services_3"},
                   {"DataPointXId", "alias_1_" + Hash::Md5(player)}};
        if (!id.empty()) alias["DataPoint"] = id;
        if (!token.empty()) alias["AccessToken"] = token;
        return alias;
    }
};

// A signature with one character changed.
std::string Forged(std::string body) {
    // Works on the last character because the signature is at the end of a signed body. An ending
    // of "a3" becomes "a0" and one of "a0" becomes "a1", so the result always differs and keeps
    // its length.
    body.back() = body.back() == '0' ? '1' : '0';
    return body;
}

}  // namespace

TEST_F(SecurityTest, EveryBackendCallRefusesAWrongDigestAnUnknownSessionAndAnotherAppId) {
    const std::string session = StartSession();
    int calls = 0;
    for (const Routes::Entry& route : RouteTable()) {
        if (!route.path.starts_with("/api/") || route.path.starts_with("/api/runtime/")) continue;
        // Five characters are the length of "/api/", so "/api/GetDatapoint" becomes
        // "GetDatapoint".
        const std::string name = route.path.substr(5);
        SCOPED_TRACE(name);
        ++calls;
        // Both fields are right, so the two calls that follow can only be refused for their
        // digest.
        const Fields fields{{"sessid", session}, {"AppID", AppId}};
        EXPECT_FALSE(Api(name, Forged(Signed(fields)))["Ss"]) << "a wrong digest";
        EXPECT_FALSE(Api(name, Encode(fields))["Ss"]) << "no digest";
        // StartSession is the call that hands sessions out, so an unknown one is no reason for it
        // to refuse. The id used here has the length of a real one but was made up, and the
        // request is signed correctly, so only the lookup of the session can fail it.
        if (name != "StartSession")
            EXPECT_EQ(Api(name, Signed({{"sessid", "0123456789abcdef0123456789abcdef"}, {"AppID", AppId}}))["Err"], 105)
                << "a session that the service never started";
        // The first letter is left off so that the name matches with a capital or a small d. The
        // session and the digest are valid here, which leaves the AppID as the one thing wrong.
        if (name.find("atapoint") != std::string::npos || name == "OverrideApplicationID")
            EXPECT_EQ(Api(name, Signed({{"sessid", session}, {"AppID", "another-game"}}))["Err"], 811);
    }
    // Guards the loop itself: if the paths changed and every route were skipped, the test would
    // pass without having called anything.
    EXPECT_GT(calls, 10);
}

TEST_F(SecurityTest, EveryAccountCallRefusesAMissingOrForgedTicket) {
    const auto [ticket, player] = LoginDevice("device-a");
    ASSERT_FALSE(ticket.empty());
    int calls = 0;
    for (const Routes::Entry& route : RouteTable()) {
        // Login calls are skipped because they are where a ticket comes from. Prefix entries are
        // skipped because their path is not the full name of an operation.
        if (!route.path.starts_with("/playfab/") || route.prefix || route.path.starts_with("/playfab/Login")) continue;
        // Nine characters are the length of "/playfab/".
        const std::string operation = route.path.substr(9);
        SCOPED_TRACE(operation);
        ++calls;
        // No ticket, a real ticket with one letter added, and the same ticket reversed. The last
        // two stay close to the real one, so a check of only its beginning, its length or its
        // letters would let one of them through.
        for (const std::string& forged : {std::string(), ticket + "x", std::string(ticket.rbegin(), ticket.rend())}) {
            const PlayFabAnswer answer = PlayFab(operation, json::object(), forged);
            EXPECT_GE(answer.status, 400) << answer.body;
        }
    }
    EXPECT_GT(calls, 10);
    // File addresses carry no ticket and have to be turned down by themselves, one for a name that
    // was never handed out and one for a path that climbs out of the folder.
    for (const char* path : {"/playfab/files/down/0123456789abcdef", "/playfab/files/down/../service.db"})
        EXPECT_GE(Client().Get(path).status, 400) << path;
}

TEST_F(SecurityTest, AnotherPlayersDocumentIsNeitherWrittenNorAliasedNorReadByItsAliasWithoutItsToken) {
    const auto [anna, annasPoint, annasToken] = AnnasSave();

    const std::string bert = StartSession();
    const std::string bertsPoint = NewPoint(bert);
    const std::string bertsToken = TokenOf(bert, bertsPoint);
    // Bert's own token has to be real. Otherwise the attempts that show it would be no different
    // from those that show none.
    ASSERT_FALSE(bertsToken.empty());
    json alias = AliasOf("g_ANNA");
    struct Attempt {
        const char* what;
        std::function<json()> call;
    };
    // Each attempt comes down to a json with "Ss", so one loop can judge them all. Where the
    // answer's own flag does not tell enough, the lambda builds one from what was really obtained,
    // a token or the contents.
    const Attempt attempts[] = {
        {"write without a token", [&] { return Write(bert, annasPoint, {{"gold", "0"}}, ""); }},
        {"write with his own token", [&] { return Write(bert, annasPoint, {{"gold", "0"}}, bertsToken); }},
        {"add an alias",
         [&] { return Aliases(bert, "Add", json::array({AliasOf("g_BERT", annasPoint, bertsToken)})); }},
        {"remove hers",
         [&] { return Aliases(bert, "Remove", json::array({AliasOf("g_ANNA", annasPoint, bertsToken)})); }},
        {"add one alone",
         [&] {
             return Call(
                 "ManageDatapointAlias", bert,
                 {{"DataPoint", annasPoint}, {"DataPointXType", "t"}, {"DataPointXId", "x"}, {"UpdateMode", "Add"}});
         }},
        {"remove hers alone",
         [&] {
             return Call(
                 "ManageDatapointAlias", bert,
                 {{"DataPoint", annasPoint}, {"DataPointXType", alias["DataPointXType"]}, {"UpdateMode", "Remove"}});
         }},
        {"ask for a token", [&] { return json{{"Ss", !TokenOf(bert, annasPoint).empty()}}; }},
        {"ask for an access code", [&] { return Call("GetDatapointAccessCode", bert, {{"DataPoint", annasPoint}}); }},
        {"move it to another game", [&] { return Call("OverrideApplicationID", bert, {{"DataPoint", annasPoint}}); }},
        {"read it by her alias",
         [&] {
             json read = Call("GetDatapoint", bert,
                              {{"DataPointXType", alias["DataPointXType"]}, {"DataPointXId", alias["DataPointXId"]}});
             // A read can succeed as a call and still hold the contents back, so it is the
             // presence of Contents that counts.
             return json{{"Ss", read["Data"].contains("Contents")}};
         }},
    };
    for (const Attempt& attempt : attempts) EXPECT_FALSE(attempt.call()["Ss"]) << attempt.what;

    // Refusals might still have changed something, so the document is read back: the gold is still
    // 100 and her alias is the only one on it.
    json hers = Call("GetDatapoint", anna, {{"DataPoint", annasPoint}})["Data"];
    EXPECT_EQ(hers["Contents"], (json{{"gold", "100"}}));
    EXPECT_EQ(hers["Aliases"], json::array({alias}));
    // The same lookup as the refused one, plus the token. This shows that the alias does lead to
    // the document and that only the token was missing.
    json byAlias = Call("GetDatapoint", anna,
                        {{"DataPointXType", alias["DataPointXType"]},
                         {"DataPointXId", alias["DataPointXId"]},
                         {"AccessToken", annasToken}})["Data"];
    EXPECT_EQ(byAlias["Contents"], (json{{"gold", "100"}})) << "with its token the alias reads the document";
}

TEST_F(SecurityTest, AnAliasLeavesItsDocumentOnlyForThePlayerItNames) {
    const auto [anna, annasPoint, annasToken] = AnnasSave();

    const std::string bert = StartSession();
    const std::string bertsPoint = NewPoint(bert);
    // Both of Bert's tokens are for his own document. They differ in what they were granted on:
    // this one on a device id, the next on a code for his player.
    const std::string devicesToken = TokenOf(bert, bertsPoint);
    const std::string bertsToken = PlayersTokenOf(bert, bertsPoint, "g_BERT");
    ASSERT_FALSE(bertsToken.empty());
    const json alias = AliasOf("g_ANNA");
    // Each row fails for a different reason: no token, a token that proves no player, one that
    // proves the wrong player, a record with no target document, and a genuine token of Anna's
    // that belongs to another document than the one named.
    const struct {
        const char* what;
        json records;
    } moves[] = {
        {"onto his document without a token", json::array({AliasOf("g_ANNA", bertsPoint)})},
        {"with his device's token", json::array({AliasOf("g_ANNA", bertsPoint, devicesToken)})},
        {"with a token of his own player", json::array({AliasOf("g_ANNA", bertsPoint, bertsToken)})},
        {"taken off her document", json::array({AliasOf("g_ANNA", "", bertsToken)})},
        {"with her document's token onto his", json::array({AliasOf("g_ANNA", bertsPoint, annasToken)})},
    };
    for (const auto& move : moves) {
        EXPECT_EQ(Aliases(bert, "Replace", move.records, true)["Err"], 814) << move.what;
        // Asked after every move, so that a call which reports an error but moves the alias anyway
        // is caught at the row that did it.
        EXPECT_EQ(HolderOf(bert, alias), annasPoint) << move.what;
    }
    EXPECT_EQ(OneAlias(bert, bertsPoint, alias, "Replace")["Err"], 814) << "one alias alone, which carries no token";
    EXPECT_EQ(HolderOf(bert, alias), annasPoint);
    EXPECT_TRUE(Write(anna, annasPoint, {{"gold", "110"}}, annasToken)["Ss"]) << "her device writes on as before";

    // Her second phone proves to be her, keeps its own save, and takes her alias over to it.
    const std::string tablet = StartSession();
    const std::string tabletsPoint = NewPoint(tablet);
    // The token is for the tablet's own document but is granted on Anna's player, and that is what
    // allows the alias to move. Bert's tokens had the first part without the second.
    const std::string tabletsToken = PlayersTokenOf(tablet, tabletsPoint, "g_ANNA");
    EXPECT_TRUE(Aliases(tablet, "Replace", json::array({AliasOf("g_ANNA", tabletsPoint, tabletsToken)}), true)["Ss"]);
    EXPECT_EQ(HolderOf(tablet, alias), tabletsPoint);
}

TEST_F(SecurityTest, AnAliasIsBoundOnlyForThePlayerItNamesAndOnlyToADocumentWhoseTokenItCarries) {
    // The save is left without an alias, so that this test is about binding one for the first time
    // and not about taking one over.
    const auto [anna, annasPoint, annasToken] = AnnasSave(false);
    const std::string bert = StartSession();
    const std::string bertsPoint = NewPoint(bert);
    const std::string devicesToken = TokenOf(bert, bertsPoint);
    const std::string bertsToken = PlayersTokenOf(bert, bertsPoint, "g_BERT");
    // With both tokens granted, the refusals below are down to whom and which document a token
    // stands for, not to its being absent.
    ASSERT_FALSE(devicesToken.empty());
    ASSERT_FALSE(bertsToken.empty());
    // Binding needs a token that fits twice: it must be for the document named and be granted on
    // the player whose alias it is. Each row breaks at least one of these; the last has the right
    // document and the right player's alias, but a token that proves only a device.
    const struct {
        const char* what;
        const char* mode;
        json record;
    } binds[] = {
        {"her player onto his document without a token", "Add", AliasOf("g_ANNA", bertsPoint)},
        {"with his device's token", "Add", AliasOf("g_ANNA", bertsPoint, devicesToken)},
        {"with a token of his own player", "Add", AliasOf("g_ANNA", bertsPoint, bertsToken)},
        {"replacing onto his document", "Replace", AliasOf("g_ANNA", bertsPoint, bertsToken)},
        {"his player onto her document without a token", "Add", AliasOf("g_BERT", annasPoint)},
        {"with his own document's token", "Add", AliasOf("g_BERT", annasPoint, bertsToken)},
        {"replacing onto her document", "Replace", AliasOf("g_BERT", annasPoint, bertsToken)},
        {"his device's token for his own document", "Add", AliasOf("g_BERT", bertsPoint, devicesToken)},
    };
    for (const auto& bind : binds) {
        EXPECT_EQ(Aliases(bert, bind.mode, json::array({bind.record}))["Err"], 814) << bind.what;
        // Both aliases must still be on no document, whichever of them the row tried to bind.
        EXPECT_EQ(HolderOf(bert, AliasOf("g_ANNA")), "") << bind.what;
        EXPECT_EQ(HolderOf(bert, AliasOf("g_BERT")), "") << bind.what;
    }
    for (const char* mode : {"Add", "Replace"})
        EXPECT_EQ(OneAlias(bert, bertsPoint, AliasOf("g_ANNA"), mode)["Err"], 814)
            << mode << " of one alias alone, which carries no token";
    EXPECT_EQ(HolderOf(bert, AliasOf("g_ANNA")), "");
    // The flag comes as text, not as a boolean. Her document has never held an alias, and the
    // refused attempts must not have switched the check of tokens on for it.
    EXPECT_EQ(Call("GetDatapoint", anna, {{"DataPoint", annasPoint}})["Data"]["TokenVerificationEnabled"], "false");

    // Each player's own phone still ties its own document to its player.
    EXPECT_TRUE(Aliases(bert, "Add", json::array({AliasOf("g_BERT", bertsPoint, bertsToken)}))["Ss"]);
    EXPECT_TRUE(Aliases(anna, "Add", json::array({AliasOf("g_ANNA", annasPoint, annasToken)}))["Ss"]);
    // Looked up from Bert's session, so the result shows what the service holds for everyone and
    // not something kept for Anna's session.
    EXPECT_EQ(HolderOf(bert, AliasOf("g_ANNA")), annasPoint);
    EXPECT_EQ(HolderOf(bert, AliasOf("g_BERT")), bertsPoint);
}

// Her tablet kept its own save, so her alias moved there and her phone's save holds none: it is still hers alone, for
// whoever learnt its id while the alias pointed at it.
TEST_F(SecurityTest, ADocumentWhoseAliasMovedAwayStaysItsPlayers) {
    const auto [anna, annasPoint, annasToken] = AnnasSave();
    const std::string bert = StartSession();
    // This is how Bert comes to know the id: he looks her alias up while it is still on this
    // document.
    ASSERT_EQ(HolderOf(bert, AliasOf("g_ANNA")), annasPoint);
    const std::string tablet = StartSession();
    const std::string tabletsPoint = NewPoint(tablet);
    const std::string tabletsToken = PlayersTokenOf(tablet, tabletsPoint, "g_ANNA");
    ASSERT_TRUE(Aliases(tablet, "Replace", json::array({AliasOf("g_ANNA", tabletsPoint, tabletsToken)}), true)["Ss"]);
    ASSERT_EQ(HolderOf(bert, AliasOf("g_ANNA")), tabletsPoint);

    // The document now has no alias, yet the contents are withheld and the flag stays "true".
    // Having held an alias once is enough to keep it under its token.
    const json seen = Call("GetDatapoint", bert, {{"DataPoint", annasPoint}})["Data"];
    EXPECT_FALSE(seen.contains("Contents"));
    EXPECT_EQ(seen["TokenVerificationEnabled"], "true");
    EXPECT_EQ(seen["Aliases"], json::array()) << "it names only the aliases it holds now";
    EXPECT_EQ(TokenOf(bert, annasPoint), "") << "a device proves no one";
    EXPECT_EQ(PlayersTokenOf(bert, annasPoint, "g_BERT"), "") << "nor does a player it never belonged to";
    const std::string bertsPoint = NewPoint(bert);
    const std::string bertsToken = PlayersTokenOf(bert, bertsPoint, "g_BERT");
    ASSERT_FALSE(bertsToken.empty());
    EXPECT_EQ(Write(bert, annasPoint, {{"gold", "0"}})["Err"], 814);
    // A genuine token of Bert's, but for his own document and player, so it is worth no more here
    // than the write without one just above.
    EXPECT_EQ(Write(bert, annasPoint, {{"gold", "0"}}, bertsToken)["Err"], 814);
    for (const char* mode : {"Add", "Replace"}) {
        EXPECT_EQ(Aliases(bert, mode, json::array({AliasOf("g_BERT", annasPoint, bertsToken)}))["Err"], 814) << mode;
        // This call has no field for a token at all, so for a document that belongs to a player it
        // has to be refused in either mode.
        EXPECT_EQ(OneAlias(bert, annasPoint, AliasOf("g_BERT"), mode)["Err"], 814) << mode << " of one alias alone";
    }
    EXPECT_EQ(Call("GetDatapointAccessCode", bert, {{"DataPoint", annasPoint}})["Err"], 814);
    EXPECT_EQ(HolderOf(bert, AliasOf("g_BERT")), "");

    // Her phone reads its save again and keeps it, and a launch of it later proves her to get a token of its own.
    const json mine = Call("GetDatapoint", anna, {{"DataPoint", annasPoint}, {"AccessToken", annasToken}})["Data"];
    EXPECT_EQ(mine["Contents"], (json{{"gold", "100"}}));
    EXPECT_TRUE(Write(anna, annasPoint, {{"gold", "130"}}, annasToken)["Ss"]);
    // The alias can move back the same way it left, which takes it off the tablet's save and
    // leaves that one without an alias in turn.
    EXPECT_TRUE(Aliases(anna, "Replace", json::array({AliasOf("g_ANNA", annasPoint, annasToken)}), true)["Ss"]);
    EXPECT_EQ(HolderOf(bert, AliasOf("g_ANNA")), annasPoint);
    // A new session starts with no grants, so the token asked for next depends only on the proof
    // of the player.
    const std::string relaunched = StartSession();
    const std::string relaunchedToken = PlayersTokenOf(relaunched, tabletsPoint, "g_ANNA");
    ASSERT_FALSE(relaunchedToken.empty()) << "the tablet's save, which her alias has left, is hers as well";
    EXPECT_EQ(Call("GetDatapoint", relaunched, {{"DataPoint", tabletsPoint}})["Data"]["TokenVerificationEnabled"],
              "true");
    EXPECT_EQ(TokenOf(bert, tabletsPoint), "");
}

TEST_F(SecurityTest, ADocumentWithAnAliasShowsItsContentsOnlyWithItsTokenOrToTheSessionGrantedOne) {
    // No alias at first, so that the same document can be read before and after one is bound to
    // it.
    const auto [anna, annasPoint, annasToken] = AnnasSave(false);
    // This early read gets a session of its own. Bert's session has to be one that never received
    // the contents, or the refusal of his write further down would have no cause.
    const std::string stranger = StartSession();
    EXPECT_EQ(Call("GetDatapoint", stranger, {{"DataPoint", annasPoint}})["Data"]["Contents"], (json{{"gold", "100"}}))
        << "without an alias, whoever knows the id reads it";
    ASSERT_TRUE(Aliases(anna, "Add", json::array({AliasOf("g_ANNA", annasPoint, annasToken)}))["Ss"]);

    const std::string bert = StartSession();
    const json withheld = Call("GetDatapoint", bert, {{"DataPoint", annasPoint}});
    // The call itself succeeds. Only the contents are left out, so a caller has to look for them
    // and not rely on Ss.
    ASSERT_TRUE(withheld["Ss"]);
    EXPECT_FALSE(withheld["Data"].contains("Contents"));
    EXPECT_EQ(withheld["Data"]["TokenVerificationEnabled"], "true");
    EXPECT_EQ(withheld["Data"]["Aliases"], json::array({AliasOf("g_ANNA")}))
        << "so that the reader can ask for a token";
    // The token is the right one and the write is still refused, with 812 and not 814: before it
    // writes, a session must have been given the save that it would replace.
    EXPECT_EQ(Write(bert, annasPoint, {{"gold", "0"}}, annasToken)["Err"], 812)
        << "a read without the contents is no read of the save";
    EXPECT_FALSE(
        Call("GetDatapoint", bert, {{"DataPoint", annasPoint}, {"AccessToken", "0123456789abcdef"}})["Data"].contains(
            "Contents"));

    // No token is sent here. The grant that this session got earlier is remembered for it.
    EXPECT_EQ(Call("GetDatapoint", anna, {{"DataPoint", annasPoint}})["Data"]["Contents"], (json{{"gold", "100"}}))
        << "the session that was granted a token";
    const std::string tablet = StartSession();
    // This read has to come before the write below it, as it is what makes the tablet a session
    // that has seen the save.
    const json read = Call("GetDatapoint", tablet, {{"DataPoint", annasPoint}, {"AccessToken", annasToken}});
    EXPECT_EQ(read["Data"]["Contents"], (json{{"gold", "100"}})) << "a session that shows the token";
    EXPECT_TRUE(Write(tablet, annasPoint, {{"gold", "120"}}, annasToken)["Ss"]) << "and has seen the save it writes on";
}

// A player's friend count pays rewards, and after a damaged database it tells who already used a code: only the
// service writes it, while the save records beside it stay the game's own to write.
TEST_F(SecurityTest, APlayerCannotWriteTheFriendCountThatTheServiceKeepsForThem) {
    const auto [anna, annaId] = LoginDevice("device-anna");
    const std::string ben = LoginDevice("device-ben").first;
    const auto [carl, carlId] = LoginDevice("device-carl");
    // One call carries both the values to write and the keys to remove, and both are held to the
    // same rule.
    const auto update = [this](const std::string& ticket, const json& data, const json& removed) {
        return PlayFab("UpdateUserData", {{"Data", data}, {"KeysToRemove", removed}}, ticket);
    };
    const auto saveRecord = [this](const std::string& ticket) {
        // Asks for the key first and indexes it afterwards, because indexing a const json by a key
        // that it lacks is undefined.
        const json data = PlayFab("GetUserData", {{"Keys", {"CombinedData"}}}, ticket).body["Data"];
        return data.contains("CombinedData") ? data["CombinedData"]["Value"].get<std::string>() : "";
    };

    // Friends that never came, and a forged list that would name Carl as having used a code.
    const struct {
        const char* what;
        // The second and third rows put an allowed key next to the count. They show that the call
        // is judged as a whole and not key by key.
        json data, removed;
    } forgeries[] = {
        {"an inflated count", {{"ReferralCodes", "a,b,c,d,e"}}, json::array()},
        {"a count beside a save", {{"CombinedData", "forged"}, {"ReferralCodes", carlId}}, json::array()},
        {"a count left to fill", {{"CombinedData", "forged"}}, {"CombinedData_0", "ReferralCodes"}},
    };
    for (const auto& forgery : forgeries) {
        SCOPED_TRACE(forgery.what);
        const PlayFabAnswer answer = update(anna, forgery.data, forgery.removed);
        EXPECT_EQ(answer.status, 403) << answer.body;
        // The HTTP status and the error number in the body are checked separately, as a client may
        // go by either.
        EXPECT_EQ(answer.body.value("error", 0), 1406);
    }
    EXPECT_EQ(Referrals(anna), "");
    EXPECT_EQ(saveRecord(anna), "") << "a refused call writes none of its keys";

    // Carl, named in the forged list, can still use her code, which counts him; and she cannot take it back.
    const PlayFabAnswer used = PlayFab(
        "ExecuteFunction",
        {{"FunctionName", "ReferralCodeUsage"}, {"FunctionParameter", {{"Code", ReferralCodeOf(annaId)}}}}, carl);
    EXPECT_EQ(used.status, 200) << used.body;
    // The value is the list of player ids that used her code, so after one use it is Carl's id
    // alone. Had the list with his name been stored, he would have passed for someone who had
    // already used a code.
    EXPECT_EQ(Referrals(anna), carlId);
    // Removing the count is refused like writing it, even in a call that does nothing else.
    EXPECT_EQ(update(anna, json::object(), {"ReferralCodes"}).status, 403);
    EXPECT_EQ(Referrals(anna), carlId);

    // What the game writes of its own: the save record and its parts, written and removed.
    EXPECT_EQ(update(ben, {{"CombinedData", "saved"}, {"CombinedData_0", "part"}}, json::array()).status, 200);
    // CombinedData_1 was never written. Removing a key that does not exist must not fail the call,
    // so the game can clear the parts of a longer save without knowing how many there were.
    EXPECT_EQ(update(ben, {{"CombinedData", "saved again"}}, {"CombinedData_0", "CombinedData_1"}).status, 200);
    EXPECT_EQ(saveRecord(ben), "saved again");
    EXPECT_EQ(Referrals(ben), "");
}

// A body of brackets nested 150,000 deep, wherever a caller's JSON is read, is refused as no JSON, and the
// service answers on; copying or writing out such a value used to run a thread's stack out and end the service. A
// value nested as deep as a save, with brackets inside its strings, still goes through.
TEST_F(SecurityTest, JsonNestedBeyondAnyCallIsRefusedAndTheServiceAnswersOn) {
    // The bodies that the service takes from the game, a megabyte.
    _options.limits.bodyBytes = std::size_t{1} << 20;
    // Changed options take effect only with a restart, so the login, the session and the data
    // point come after it.
    Restart();
    const auto [ticket, id] = LoginDevice("device-anna");
    const std::string session = StartSession();
    const std::string point = NewPoint(session);
    // Depth counts the opening brackets: nested(2, "7") gives "[[7]]".
    const auto nested = [](std::size_t depth, const std::string& inside = "") {
        return std::string(depth, '[') + inside + std::string(depth, ']');
    };
    // Twice 150,000 brackets make 300,000 bytes, well within the megabyte allowed above, so the
    // refusal can only be for the depth and not for the size.
    const std::string deep = nested(150'000);
    const std::string entity = json{{"Id", id}, {"Type", "title_player_account"}}.dump();
    // The body is joined together as text. Building it as a json value would make the test itself
    // write out a value that deep.
    const auto object = [&](const std::string& value) {
        return Client().Post(
            "/playfab/SetObjects",
            R"({"Entity":)" + entity + R"(,"Objects":[{"ObjectName":"deep","DataObject":)" + value + "}]}",
            "application/json", {{"X-Session-Ticket", ticket}});
    };

    const struct {
        const char* what;
        std::string path, body;
    } posts[] = {
        {"an entity's object", "", ""},
        {"a cloud function's argument", "/playfab/ExecuteFunction",
         R"({"FunctionName":"ReferralCodeUsage","FunctionParameter":)" + deep + "}"},
        {"a batch of analytics", "/collect/firebase", R"({"install":"a1","events":[],"more":)" + deep + "}"},
        // Within the small bound of a query's body.
        {"a cross-promotion query", "/api/runtime/queue", R"({"productId":)" + nested(30'000) + "}"},
    };
    for (const auto& post : posts) {
        SCOPED_TRACE(post.what);
        // The row without a path goes through the lambda, which wraps the deep value in an
        // entity's object. The others are posted as they stand. All of them carry the ticket, so
        // none is refused for want of one.
        const ServiceClient::Answer answer =
            post.path.empty() ? object(deep)
                              : Client().Post(post.path, post.body, "application/json", {{"X-Session-Ticket", ticket}});
        EXPECT_EQ(answer.status, 400) << answer.body.substr(0, 200);
    }
    // Here the deep value is JSON inside a string. The request around it parses, and only reading
    // Contents meets the depth, so the answer is an error number and not a status of 400.
    const json save = Call("UpdateDatapoint", session,
                           {{"DataPoint", point}, {"TimeStamp", "1000"}, {"Contents", R"({"gold":)" + deep + "}"}});
    EXPECT_EQ(save.value("Err", 0), ::Api::InvalidRequestParameters) << save.dump().substr(0, 200);
    ASSERT_EQ(Client().Get("/time").status, 200) << "the service answers on";

    // Only the 60 outer brackets are real nesting. The string inside holds over a thousand more,
    // which must not be counted, and an escaped quote, which must not be taken for the end of the
    // string.
    const std::string fits = nested(60, R"("[[[[\"{{{{)" + std::string(1000, '[') + R"(")");
    EXPECT_EQ(object(fits).status, 200);
    const json kept = PlayFab("GetObjects", {{"Entity", json::parse(entity)}}, ticket).body;
    // Read back and compared as a whole, so that a value which was accepted but cut or altered on
    // the way would show.
    EXPECT_EQ(kept["Objects"]["deep"]["DataObject"], json::parse(fits));
}

// Every board row shows its player's account id. Naming it as the account to merge into must not make it Bert's: his
// own device would log him in there, with a ticket for her data and, through a second merge, her game-services player.
TEST_F(SecurityTest, AnAccountIdFromABoardIsNoWayIntoItsAccount) {
    const auto [anna, annaId] = LoginDevice("device-anna");
    // Gives Anna's account something to recognize it by: whoever ends up in her account would find
    // this record there.
    ASSERT_EQ(PlayFab("UpdateUserData", {{"Data", {{"CombinedData", "annas save"}}}}, anna).status, 200);
    const auto [bert, bertId] = LoginDevice("device-bert");
    // Returns what the function itself reports and not the status of the call, since a merge is
    // refused inside an answer.
    const auto mergeInto = [this](const std::string& ticket, const std::string& from, const std::string& to) {
        return PlayFab("ExecuteFunction",
                       {{"FunctionName", "MasterAccountsMergeTitle"},
                        {"FunctionParameter",
                         {{"AccountFrom", from}, {"AccountTo", to}, {"GameTitleId", "LURVAN"}, {"Reason", "x"}}}},
                       ticket)
            .body["FunctionResult"];
    };

    EXPECT_EQ(mergeInto(bert, bertId, annaId), json({{"success", false}, {"qvErrorCode", "AccountNotProven"}}));
    // Links that went through, of his own device or of one that no one held, prove nothing of hers.
    EXPECT_EQ(PlayFab("LinkAndroidDeviceID", {{"AndroidDeviceId", "device-bert"}}, bert).status, 200);
    // The first link names the device that is already his, the second one that nobody has used.
    // Both succeed, so the merge is tried again to show that a successful link does not count as
    // proof for Anna's account.
    EXPECT_EQ(PlayFab("LinkAndroidDeviceID", {{"AndroidDeviceId", "device-nobody"}}, bert).status, 200);
    EXPECT_EQ(mergeInto(bert, bertId, annaId)["success"], false);

    // A new login shows where the device leads now. It must still be Bert's account, without the
    // record that Anna stored.
    const auto [again, account] = LoginDevice("device-bert");
    EXPECT_EQ(account, bertId);
    EXPECT_FALSE(PlayFab("GetUserData", json::object(), again).body["Data"].contains("CombinedData"));
    // Checked from her side too, as a merge might also have moved her device to another account.
    EXPECT_EQ(LoginDevice("device-anna").second, annaId);
}

TEST_F(SecurityTest, TheServicesLogTellsNoCredentialItHandedOutOrWasShown) {
    // What a player proves itself with: the device's id logs its account in, and the secret mints its player's codes.
    const std::string device = "device-5e1f09c2a7", secret = "0123456789abcdefXYZ";
    // Capture starts before any of the credentials is made, so the lines written while they are
    // handed out are searched as well.
    testing::internal::CaptureStderr();
    const std::string session = StartSession();
    const std::string point = NewPoint(session);
    const std::string token = TokenOf(session, point);
    const json code = Call("GetDatapointAccessCode", session, {{"DataPoint", point}});
    const auto [ticket, player] = LoginDevice(device);
    const ServiceClient::Answer minted = Client().Post(
        "/gameservices/ServerAuthCode", json{{"PlayerId", "g_ANNA"}, {"Secret", secret}}.dump(), "application/json");
    // And refused: another's secret for her player, and her device's id on a link for an account that is not its.
    Client().Post("/gameservices/ServerAuthCode", json{{"PlayerId", "g_ANNA"}, {"Secret", secret + "0"}}.dump(),
                  "application/json");
    PlayFab("LinkAndroidDeviceID", {{"AndroidDeviceId", device}}, LoginDevice("device-other").first);
    // Kept in a variable because the digest at its end is one of the credentials looked for below.
    const std::string signedBody = Signed({{"sessid", session}});
    Client().Post("/api/ValidateSession", signedBody);
    // A file's addresses are its right for ten minutes, to whoever holds them.
    const json entity{{"Id", player}, {"Type", "title_player_account"}};
    // The fallback "missing" has seven letters, and the check below asks for at least eight. A
    // credential that was never handed out therefore fails the test instead of being absent from
    // the log for free. The other fallbacks work the same way.
    const std::string upload = PlayFab("InitiateFileUploads", {{"Entity", entity}, {"FileNames", {"save"}}}, ticket)
                                   .body["UploadDetails"][0]
                                   .value("UploadUrl", "missing");
    // Sent by hand, with a Content-Length of 4 for the four bytes of "save", and with Connection:
    // close so that the exchange ends with the answer.
    RawConnection::Exchange(
        TheService().Port(),
        "PUT " + upload + " HTTP/1.1\r\nHost: x\r\nContent-Length: 4\r\nConnection: close\r\n\r\nsave");
    // The upload has to be finalized before the file is listed, and only the listing gives the
    // address to download it from.
    PlayFab("FinalizeFileUploads", {{"Entity", entity}, {"FileNames", {"save"}}}, ticket);
    const std::string download =
        PlayFab("GetFiles", {{"Entity", entity}}, ticket).body["Metadata"]["save"].value("DownloadUrl", "missing");
    EXPECT_EQ(Client().Get(download).body, "save");
    // Stopped before the capture is read, so that lines written while the service closes down are
    // included.
    TheService().Stop();
    const std::string log = testing::internal::GetCapturedStderr();

    // Shows that requests are logged at all and that this one went through. Otherwise an empty log
    // would pass the search below.
    ASSERT_THAT(log, HasSubstr("POST /api/ValidateSession 200"));
    // For the two addresses only the last segment is searched for, and for the signed body only
    // what follows the last equals sign. These are the parts that give access, and the rest of a
    // path may well be logged.
    const std::string credentials[] = {
        device,
        secret,
        session,
        token,
        code["Data"].value("AccessCode", "missing"),
        ticket,
        json::parse(minted.body).value("ServerAuthCode", "missing"),
        signedBody.substr(signedBody.rfind('=') + 1),
        ServiceSettings(Service::ShippedContent(), {}).Text("authenticationSecretKey"),
        ServiceSettings(Service::ShippedContent(), {}).Text("redeemCodeKey"),
        upload.substr(upload.rfind('/') + 1),
        download.substr(download.rfind('/') + 1),
    };
    for (const std::string& credential : credentials) {
        // A very short text could turn up in the log by chance, and an empty one is contained in
        // every string, so the search needs a value of some length to mean anything.
        ASSERT_GE(credential.size(), 8u);
        EXPECT_THAT(log, Not(HasSubstr(credential)));
    }
}

TEST_F(SecurityTest, TheServicesDataFolderIsItsUsersAlone) {
    // The fixture's own service is not needed here, since the loop starts one for each folder.
    TheService().Stop();
    for (const bool existed : {false, true}) {
        SCOPED_TRACE(existed ? "a folder made beforehand for all to read" : "a folder it makes");
        const std::filesystem::path folder = Folder() / (existed ? "shared" : "new");
        if (existed) {
            std::filesystem::create_directories(folder);
            // Set explicitly, because the mode that create_directories leaves depends on the umask
            // of the process.
            std::filesystem::permissions(folder, std::filesystem::perms(0755));
        }
        // A copy of the fixture's options with a folder of its own. The database path is cleared
        // so that the file is made inside that folder, where it is checked, and port 0 lets the
        // system pick a free one.
        Service::Options options = _options;
        options.dataFolder = folder;
        options.database.clear();
        options.port = 0;
        Service service(options);
        service.Start();
        // Starting is what creates the files and sets the modes. They are read after the stop,
        // when nothing is being written any more.
        service.Stop();
        // The folder that existed before had 0755, so its mode has to be narrowed and not just
        // chosen when a folder is made.
        EXPECT_EQ(Mode(folder), 0700u);
        for (const char* file : {"service.db", "service-key.pem"}) EXPECT_EQ(Mode(folder / file), 0600u) << file;
    }
}

namespace {

using GameSecurityTest = LaunchFixture;

}  // namespace

TEST_F(GameSecurityTest, TheGamesFolderIsPrivateAndItsLogTellsNoCredential) {
    // Opened up on purpose, so that the 0700 found at the end must have been set by the game and
    // cannot have been there from the start.
    std::filesystem::permissions(options.profile, std::filesystem::perms(0755));
    // Signed in to the game services, so that the player's secret, its codes and the tokens granted on them are used.
    std::ofstream(options.profile / "game-services.json") << R"({"playerId": "g_WATCHED1"})";
    // Lets the game print these lines to standard error too, where the capture below picks them up
    // next to the service's.
    options.printedLogLevel = LogLevel::Info;
    // Every line a build can write, so that none of them goes unread.
    LogEverything();
    testing::internal::CaptureStderr();
    LaunchToReady();
    // The device's own login sends this id, so it is as good as a password for the device's account.
    const std::string device = Device::UniqueIdentifier();
    game->Wait(120);
    // The first upload leaves once a worker has put the device's copy on disk: give it the time it takes.
    const auto uploaded = [&] {
        // Looks through the log files under the profile for the line of the first upload. Any one
        // file that has it is enough.
        for (const auto& entry : std::filesystem::recursive_directory_iterator(options.profile))
            if (entry.path().filename().string().starts_with("log_") &&
                ReadAll(entry.path()).find("Sending request 'UpdateDatapoint'") != std::string::npos)
                return true;
        return false;
    };
    // Each round gives the worker 100 milliseconds of real time and the game half a second of its
    // own. The loop ends early once the upload is seen and gives up after 100 rounds, about ten
    // seconds of real sleep; the assertion on the upload's line further down then reports the
    // failure.
    for (int step = 0; step < 100 && !uploaded(); ++step) {
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
        game->Wait(0.5);
    }
    // The game is taken down before the output and the files are read, so that whatever it writes
    // while closing is covered too.
    game.reset();
    std::string log = testing::internal::GetCapturedStderr();

    EXPECT_EQ(Mode(options.profile), 0700u);
    for (const char* file : {"store.db", "service.db", "service-key.pem", "game-services.json"})
        EXPECT_EQ(Mode(options.profile / file), 0600u) << file;
    // The file was written above with a player id only, so a secret in it now was added by the
    // sign-in.
    const std::string secret = json::parse(ReadAll(options.profile / "game-services.json")).value("secret", "");
    // If the secret were missing the value would be empty, and an empty text is found in every
    // log.
    ASSERT_GE(secret.size(), 16u) << "the sign-in made the player's secret";

    // The files are added to the captured output, so the searches below cover both places where
    // the game writes its lines.
    for (const auto& entry : std::filesystem::recursive_directory_iterator(options.profile))
        if (entry.path().filename().string().starts_with("log_")) log += ReadAll(entry.path());
    // This and the next two assertions show that the log holds the traffic in which the
    // credentials were used. Without them a quiet log would pass.
    ASSERT_THAT(log, HasSubstr("[service] POST /api/StartSession 200")) << "the service's lines are there";
    ASSERT_THAT(log, HasSubstr("Sending request 'UpdateDatapoint'")) << "and the save went to it";
    ASSERT_THAT(log, HasSubstr("POST /api/AuthorizeDatapointAccessWithGooglePlay 200"))
        << "with a token granted on the player's proof";
    EXPECT_THAT(log, Not(HasSubstr(secret))) << "the player's secret";
    const ServiceSettings settings(Service::ShippedContent(), {});
    // The loop's name hides the player's secret from above. Here it is the name of a setting, and
    // it is the setting's text that must not be in the log.
    for (const char* secret : {"authenticationSecretKey", "redeemCodeKey"})
        EXPECT_THAT(log, Not(HasSubstr(settings.Text(secret)))) << secret;
    EXPECT_THAT(log, Not(HasSubstr(device))) << "the device's login id";
    // A credential's name followed by anything but its mask.
    const std::regex told(R"((sessid|auth|AccessTokens?|SessionTicket|ServerAuthCode|X-Session-Ticket)["' ]*[:=]["' ]*)"
                          R"(([A-Za-z0-9+/_-]{8,}))",
                          std::regex::icase);
    // A match needs a credential's name, a colon or equals sign, and at least eight characters of
    // a token: "sessid=0123abcd" is reported, while "sessid=***" is not, as an asterisk is not
    // among those characters. ADD_FAILURE does not end the test, so one run lists every place.
    for (std::sregex_iterator match(log.begin(), log.end(), told), end; match != end; ++match)
        ADD_FAILURE() << "the log tells " << match->str();
}
