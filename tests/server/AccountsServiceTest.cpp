/*
 * Drives the account service through its HTTP operations and checks what comes back: the status,
 * the error number in the body, and the state that later calls can see. Most steps log in a device
 * or a game-services player, keep the ticket and account id from the answer, and pass them on to
 * the next call. Where an answer cannot show enough, a test reads the database itself or the files
 * in the service's folder. Restarts and a clock that can be set stand in for time passing, so the
 * order of restart, clock change and call matters.
 */
#include <gmock/gmock.h>

#include <chrono>
#include <fstream>
#include <functional>
#include <latch>
#include <thread>
#include <vector>

#include "server/support/DamagedFile.h"
#include "server/support/ServiceFixture.h"

namespace {

using nlohmann::json;
using namespace std::chrono_literals;

class AccountsServiceTest : public ServiceFixture {
protected:
    // The body is a discarded JSON value if the service answered with something that is no JSON.
    struct Answer {
        int status;
        json body;
    };

    // The operation's name becomes the last part of the path. Without a ticket the call goes out
    // as from a player who has not logged in.
    Answer Call(const std::string& operation, const json& body, const std::string& ticket = {}) {
        return Send("/playfab/" + operation, body.dump(), ticket);
    }

    // Takes the body as text, not as JSON, so that a test can send a body that does not parse,
    // such as the cut-off object among the refused calls.
    Answer Send(const std::string& path, const std::string& body, const std::string& ticket = {}) {
        std::map<std::string, std::string> headers;
        // No ticket means no header at all, which is a different request from one with an unknown
        // ticket.
        if (!ticket.empty()) headers["X-Session-Ticket"] = ticket;
        const ServiceClient::Answer answer = Client().Post(path, body, "application/json", headers);
        // The last argument turns parse exceptions off, so a body that is no JSON does not throw
        // here. It does throw later, once a test reads a field from it with value().
        return {answer.status, json::parse(answer.body, nullptr, false)};
    }

    // Gives 0 where the body carries no error number, so comparing with a number above 0 also
    // proves that the call was refused.
    static int Error(const Answer& answer) { return answer.body.value("error", 0); }

    // A login of that device: its ticket and account.
    std::pair<std::string, std::string> Device(const std::string& id) {
        // CreateAccount makes the helper usable for both cases: the first login of an id makes the
        // account, a later one with the same id finds it again.
        const Answer login = Call("LoginWithAndroidDeviceID", {{"AndroidDeviceId", id}, {"CreateAccount", true}});
        // An EXPECT rather than an ASSERT, because ASSERT returns without a value and cannot stand
        // in a function that returns one.
        EXPECT_EQ(login.status, 200) << login.body;
        return {login.body.value("SessionTicket", ""), login.body.value("PlayFabId", "")};
    }

    // The default secret is the same for every player, so repeated calls for one player agree with
    // each other. A refused request has no ServerAuthCode in its answer, so the caller gets the
    // fallback and not a failure here.
    std::string Code(const std::string& player, const std::string& secret = "0123456789abcdefXYZ") {
        const Answer minted =
            Send("/gameservices/ServerAuthCode", json{{"PlayerId", player}, {"Secret", secret}}.dump());
        return minted.body.value("ServerAuthCode", "");
    }
};

// The ticket is taken before the restart and used again after it, so both the account and the
// session have to come from storage and not from memory.
TEST_F(AccountsServiceTest, ADeviceReachesTheSameAccountAndTheTicketCarriesItsCalls) {
    const auto [ticket, account] = Device("device-1");
    EXPECT_THAT(account, testing::MatchesRegex("[0-9A-F]{16}"));
    EXPECT_EQ(Device("device-1").second, account);
    EXPECT_NE(Device("device-2").second, account);

    EXPECT_EQ(Call("UpdateUserTitleDisplayName", {{"DisplayName", "Anna"}}, ticket).status, 200);
    const Answer profile =
        Call("GetPlayerProfile", {{"PlayFabId", account}, {"ProfileConstraints", {{"ShowDisplayName", true}}}}, ticket);
    EXPECT_EQ(profile.body["PlayerProfile"]["DisplayName"], "Anna");

    Restart();
    // Leaves CreateAccount out on purpose: an account lost in the restart would show as a refusal
    // and not be quietly made anew.
    const Answer info = Call("LoginWithAndroidDeviceID", {{"AndroidDeviceId", "device-1"},
                                                          {"InfoRequestParameters", {{"GetUserAccountInfo", true}}}});
    EXPECT_EQ(info.body["PlayFabId"], account);
    EXPECT_EQ(info.body["InfoResultPayload"]["AccountInfo"]["AndroidDeviceInfo"]["AndroidDeviceId"], "device-1");
    EXPECT_EQ(Call("GetPlayerProfile", {{"PlayFabId", account}}, ticket).status, 200) << "a ticket outlives a restart";
}

// Counted in characters, whatever the script; what the name holds is the player's and is kept as typed.
TEST_F(AccountsServiceTest, ADisplayNameHasThreeToTwentyFiveCharactersInAnyScript) {
    const auto [ticket, account] = Device("device-1");
    // Twenty-five letters that take two bytes each in UTF-8, so 50 bytes: a limit counted in bytes
    // would refuse this name.
    std::string cyrillic;
    for (int letter = 0; letter < 25; ++letter) cyrillic += "\u0416";
    // The pairs sit on both sides of each bound. Three characters in four bytes pass, while two
    // characters in four bytes fail, so the lower bound is not counted in bytes either. The name
    // with markup has 20 characters and must come back unchanged.
    const std::pair<std::string, int> names[] = {
        {"Zo\u00eb", 200},           {cyrillic, 200},       {"<size=400>BIG</size>", 200},
        {std::string(25, 'a'), 200}, {"ab", 400},           {std::string(26, 'a'), 400},
        {cyrillic + "\u0416", 400},  {"\u00eb\u00eb", 400},
    };
    for (const auto& [name, status] : names) {
        SCOPED_TRACE(name);
        EXPECT_EQ(Call("UpdateUserTitleDisplayName", {{"DisplayName", name}}, ticket).status, status);
        // After a refusal the profile still holds the last accepted name, so there is nothing to
        // compare with this one.
        if (status != 200) continue;
        const Answer profile = Call(
            "GetPlayerProfile", {{"PlayFabId", account}, {"ProfileConstraints", {{"ShowDisplayName", true}}}}, ticket);
        EXPECT_EQ(profile.body["PlayerProfile"]["DisplayName"], name);
    }
}

TEST_F(AccountsServiceTest, BadCallsAreRefusedWithTheirCodeAndWriteNothing) {
    const auto [ticket, account] = Device("device-1");
    // Path and body are given whole, since one case goes to /gameservices and some bodies are
    // broken on purpose. Status and error number are both listed because neither is enough alone:
    // 400 comes with 1000 or 1400, and 404 with 1001 or 1401.
    const struct {
        const char* what;
        std::string path;
        std::string body;
        std::string ticket;
        int status;
        int error;
    } cases[] = {
        {"no JSON", "/playfab/UpdateUserData", "{\"Data\": ", ticket, 400, 1000},
        {"no object", "/playfab/UpdateUserData", "[1, 2]", ticket, 400, 1000},
        {"a value of the wrong type", "/playfab/UpdateUserData", R"({"Data": {"a": 1}})", ticket, 400, 1000},
        {"no ticket", "/playfab/UpdateUserData", R"({"Data": {"a": "1"}})", "", 401, 1074},
        {"an unknown ticket", "/playfab/UpdateUserData", R"({"Data": {"a": "1"}})", "FFFF", 401, 1074},
        {"an account that is none", "/playfab/LoginWithAndroidDeviceID", R"({"AndroidDeviceId": "new"})", "", 404,
         1001},
        {"a code of no one's", "/playfab/LoginWithGooglePlayGamesServices", R"({"ServerAuthCode": "ABC"})", "", 400,
         1400},
        {"another player's objects", "/playfab/GetObjects",
         R"({"Entity": {"Id": "0000000000000000", "Type": "title_player_account"}})", ticket, 403, 1403},
        {"an unknown function", "/playfab/ExecuteFunction", R"({"FunctionName": "Steal"})", ticket, 404, 1401},
        {"a player id that is none", "/gameservices/ServerAuthCode",
         R"({"PlayerId": "g_lower", "Secret": "0123456789abcdefXYZ"})", "", 400, 1000},
    };
    for (const auto& bad : cases) {
        SCOPED_TRACE(bad.what);
        const Answer answer = Send(bad.path, bad.body, bad.ticket);
        EXPECT_EQ(answer.status, bad.status);
        EXPECT_EQ(Error(answer), bad.error) << answer.body;
    }
    // Half of a call that fails on its second key is not kept.
    EXPECT_EQ(Call("UpdateUserData", {{"Data", {{"a", "kept?"}, {"b", 2}}}}, ticket).status, 400);
    // Reads the data back through a fresh login. An empty object shows that neither the half-valid
    // call above nor the earlier refused writes with this account's ticket left a key behind.
    const Answer data = Call("LoginWithAndroidDeviceID",
                             {{"AndroidDeviceId", "device-1"}, {"InfoRequestParameters", {{"GetUserData", true}}}});
    EXPECT_EQ(data.body["InfoResultPayload"]["UserData"], json::object());
    // The table tried this same device id without CreateAccount. Had that login made an account
    // after all, NewlyCreated would not be true now.
    EXPECT_EQ(
        Call("LoginWithAndroidDeviceID", {{"AndroidDeviceId", "new"}, {"CreateAccount", true}}).body["NewlyCreated"],
        true)
        << "the refused login made no account";
}

TEST_F(AccountsServiceTest, ACodeIsGoodForOneLoginOfItsOwnPlayerAlone) {
    const std::string code = Code("g_ANNA1");
    // Kept in a variable so that both logins send the same body: the first spends the code, and
    // that alone makes the second one fail.
    const json login = {{"ServerAuthCode", code}, {"CreateAccount", true}};
    const Answer first = Call("LoginWithGooglePlayGamesServices", login);
    EXPECT_EQ(first.status, 200);
    EXPECT_EQ(Error(Call("LoginWithGooglePlayGamesServices", login)), 1400) << "spent";

    EXPECT_EQ(Code("g_ANNA1", "another-secret-of-mallory"), "");
    // A new code for the same player, without CreateAccount, has to lead to the account of the
    // first login.
    EXPECT_EQ(Call("LoginWithGooglePlayGamesServices", {{"ServerAuthCode", Code("g_ANNA1")}}).body["PlayFabId"],
              first.body["PlayFabId"]);

    // Codes are kept as digests only.
    const std::string unused = Code("g_ANNA1");
    // Stopped before the files are read, so that the service is not writing to them during the
    // search.
    TheService().Stop();
    // Looks through each file in the folder and not just the database, since a code or ticket
    // could also end up in a file beside it.
    for (const auto& file : std::filesystem::directory_iterator(Folder())) {
        std::ifstream stream(file.path(), std::ios::binary);
        const std::string bytes((std::istreambuf_iterator<char>(stream)), {});
        EXPECT_EQ(bytes.find(unused), std::string::npos) << file.path();
        EXPECT_EQ(bytes.find(first.body["SessionTicket"].get<std::string>()), std::string::npos) << file.path();
    }
}

// A damaged database is read back page by page where its lists of cells are gone: the codes not yet spent come back,
// and those spent before the damage, overwritten when they were, do not.
TEST_F(AccountsServiceTest, ACodeSpentBeforeADamageStaysSpentAfterIt) {
    if (TestStorage::OnServer()) GTEST_SKIP() << "a server database is the server's to mend";
    // All six codes are minted before any is used. The last three have to stay good while others
    // of the same player are minted and spent.
    std::vector<std::string> codes;
    for (int i = 0; i < 6; ++i) codes.push_back(Code("g_ANNA1"));
    const auto login = [this](const std::string& code) {
        return Call("LoginWithGooglePlayGamesServices", {{"ServerAuthCode", code}, {"CreateAccount", true}});
    };
    // An ASSERT, because a code that was not spent here would make the check after the damage
    // meaningless.
    for (int i = 0; i < 3; ++i) ASSERT_EQ(login(codes[i]).status, 200);
    // The service has to let go of the file before its pages are overwritten from outside. Each
    // page of the gs_codes tree loses its cell list.
    TheService().Stop();
    for (const DamagedFile::Page& page : DamagedFile::TreePages(Folder() / "service.db", "gs_codes"))
        DamagedFile::OverwriteCellList(Folder() / "service.db", page.number);

    Restart();
    // An unknown code is refused with 1400 too, so the first three checks would also pass on an
    // emptied table. The last three show that rows did come back, and both halves together that
    // spent and unspent were told apart.
    for (int i = 0; i < 6; ++i) {
        SCOPED_TRACE(i);
        if (i < 3)
            EXPECT_EQ(Error(login(codes[i])), 1400) << "spent before";
        else
            EXPECT_EQ(login(codes[i]).status, 200) << "kept";
    }
}

// Follows one game-services player from account A to account B: linked to A, refused to B with
// 1012, then moved to B by ForceLink. Device ids have a refusal number of their own, 1184.
TEST_F(AccountsServiceTest, AnIdentityOwnedElsewhereIsClaimedOnlyByForce) {
    const auto [ticketA, accountA] = Device("device-A");
    const auto [ticketB, accountB] = Device("device-B");
    const json linkA = {{"AndroidDeviceId", "device-A"}};
    EXPECT_EQ(Call("LinkAndroidDeviceID", linkA, ticketA).status, 200) << "already its own";
    EXPECT_EQ(Error(Call("LinkAndroidDeviceID", linkA, ticketB)), 1184);

    // Each attempt below mints a code of its own, so that a refusal is about who owns the player
    // and not about a spent code.
    const std::string games = Code("g_ANNA1");
    EXPECT_EQ(Call("LinkGooglePlayGamesServicesAccount", {{"ServerAuthCode", games}}, ticketA).status, 200);
    EXPECT_EQ(Error(Call("LinkGooglePlayGamesServicesAccount", {{"ServerAuthCode", Code("g_ANNA1")}}, ticketB)), 1012);
    EXPECT_EQ(
        Call("LinkGooglePlayGamesServicesAccount", {{"ServerAuthCode", Code("g_ANNA1")}, {"ForceLink", true}}, ticketB)
            .status,
        200);
    // Logs in without CreateAccount, so the answer names the account that holds the player after
    // the forced link.
    EXPECT_EQ(Call("LoginWithGooglePlayGamesServices", {{"ServerAuthCode", Code("g_ANNA1")}}).body["PlayFabId"],
              accountB);
    // The forced link took the player away from A, which leaves A nothing to unlink, while B can
    // still unlink it.
    EXPECT_EQ(Error(Call("UnlinkGooglePlayGamesServicesAccount", json::object(), ticketA)), 1014);
    EXPECT_EQ(Call("UnlinkGooglePlayGamesServicesAccount", json::object(), ticketB).status, 200);
}

// A merge gives the caller's account to one whose identity the caller proved in a link that was refused because that
// account held it: a device id (the credential of its device's account) or a game-services code. Nothing else lets an
// account in, least of all its id, which every board shows.
TEST_F(AccountsServiceTest, AMergeGoesOnlyIntoAnAccountWhoseIdentityTheCallerJustProved) {
    // Returns the function's own result, because a refused merge is told there, by a success flag
    // and a qvErrorCode.
    const auto merge = [this](const std::string& ticket, const std::string& from, const std::string& to) {
        return Call("ExecuteFunction",
                    {{"FunctionName", "MasterAccountsMergeTitle"},
                     {"FunctionParameter", {{"AccountFrom", from}, {"AccountTo", to}, {"Reason", "test"}}}},
                    ticket)
            .body["FunctionResult"];
    };
    // A result without a success flag counts as merged, so an answer of an unexpected shape fails
    // the checks that expect a refusal.
    const auto refusal = [](const json& result) {
        return result.value("success", true) ? std::string("merged") : result.value("qvErrorCode", "");
    };
    const struct {
        const char* proof;
        // Both ways of proving share one signature, and each leaves out the argument it has no use
        // for. The result is the error number of the link.
        std::function<int(const std::string& ticket, const std::string& device, const std::string& player)> link;
        // The refusal that says another account holds the identity. It is the proof itself, so any
        // other result of the link stops the test.
        int claimed;
    } proofs[] = {
        {"the old device's id",
         [this](const std::string& ticket, const std::string& device, const std::string&) {
             return Error(Call("LinkAndroidDeviceID", {{"AndroidDeviceId", device}}, ticket));
         },
         1184},
        {"a game-services code",
         [this](const std::string& ticket, const std::string&, const std::string& player) {
             return Error(Call("LinkGooglePlayGamesServicesAccount", {{"ServerAuthCode", Code(player)}}, ticket));
         },
         1012},
    };
    for (const auto& proof : proofs) {
        SCOPED_TRACE(proof.proof);
        // Both rounds run against the same database. The suffix gives each its own devices and
        // player, such as device-old1 and g_ANNA2, so that the second does not meet accounts
        // already merged.
        const std::string run = proof.claimed == 1184 ? "1" : "2";
        // The first round ends with the clock eleven minutes ahead, so it is set back before the
        // next one starts.
        TheService().Clock().Set(std::chrono::system_clock::now());
        // Anna's old account holds her old device and her game-services player; her new phone made a new account.
        const std::string oldDevice = "device-old" + run, player = "g_ANNA" + run;
        const auto [oldTicket, annaOld] = Device(oldDevice);
        // The old account has to hold the device and the player both, so that either proof leads
        // to the same account.
        ASSERT_EQ(Call("LinkGooglePlayGamesServicesAccount", {{"ServerAuthCode", Code(player)}}, oldTicket).status,
                  200);
        const auto [newTicket, annaNew] = Device("device-new" + run);
        const auto [bertTicket, bert] = Device("device-bert" + run);

        // Bert read Anna's id off a board and names only his own account to give away.
        EXPECT_EQ(refusal(merge(bertTicket, bert, annaOld)), "AccountNotProven");
        // The other way round, Bert offers an account that is not his, which is refused for that
        // reason and not for a missing proof.
        EXPECT_EQ(refusal(merge(bertTicket, annaOld, bert)), "NotOwnAccount");
        EXPECT_EQ(Device("device-bert" + run).second, bert);

        // Anna's new account is refused the link, which proves that she may enter the old one: she alone, there alone.
        ASSERT_EQ(proof.link(newTicket, oldDevice, player), proof.claimed);
        EXPECT_EQ(refusal(merge(bertTicket, bert, annaOld)), "AccountNotProven") << "her proof is not Bert's";
        EXPECT_EQ(refusal(merge(newTicket, annaNew, bert)), "AccountNotProven") << "nor does it reach Bert";
        // Succeeds after two refused attempts, one of them with this very ticket, so a refused
        // merge does not use up the proof.
        EXPECT_EQ(refusal(merge(newTicket, annaNew, annaOld)), "merged");
        // The new phone's device id now opens the old account, so the login moved along with the
        // merge.
        EXPECT_EQ(Device("device-new" + run).second, annaOld);
        EXPECT_EQ(Device("device-bert" + run).second, bert);

        // A proof lasts a short while: the player's choice between the refused link and the merge.
        const auto [lateTicket, late] = Device("device-late" + run);
        // The link comes before the clock is moved. The other way round, the proof would be fresh
        // at the moment of the merge.
        ASSERT_EQ(proof.link(lateTicket, oldDevice, player), proof.claimed);
        TheService().Clock().Set(std::chrono::system_clock::now() + std::chrono::minutes(11));
        EXPECT_EQ(refusal(merge(lateTicket, late, annaOld)), "AccountNotProven");
        EXPECT_EQ(Device("device-late" + run).second, late);
    }
}

// What the service counts for a player stays with the account it was counted for: the uses of a merged account's
// referral code are neither handed to the account it went into (which would pay the friend rewards once more) nor lost.
TEST_F(AccountsServiceTest, AMergeLeavesTheFriendCountWithItsAccount) {
    const auto [oldTicket, annaOld] = LoginDevice("device-old");
    const auto [newTicket, annaNew] = LoginDevice("device-new");
    const std::string friendTicket = LoginDevice("device-friend").first;
    ASSERT_EQ(Call("ExecuteFunction",
                   {{"FunctionName", "ReferralCodeUsage"}, {"FunctionParameter", {{"Code", ReferralCodeOf(annaNew)}}}},
                   friendTicket)
                  .status,
              200);
    const std::string counted = Referrals(newTicket);
    // Without a count to begin with, the comparison after the merge would prove nothing.
    ASSERT_FALSE(counted.empty());
    // An ordinary piece of player data, which has to move with the merge while the count stays
    // behind.
    ASSERT_EQ(Call("UpdateUserData", {{"Data", {{"CombinedData", "new save"}}}}, newTicket).status, 200);

    // This refusal is the proof that the merge below depends on.
    ASSERT_EQ(Error(Call("LinkAndroidDeviceID", {{"AndroidDeviceId", "device-old"}}, newTicket)), 1184);
    const json merged = Call("ExecuteFunction",
                             {{"FunctionName", "MasterAccountsMergeTitle"},
                              {"FunctionParameter", {{"AccountFrom", annaNew}, {"AccountTo", annaOld}}}},
                             newTicket)
                            .body["FunctionResult"];
    ASSERT_EQ(merged, json({{"success", true}}));
    EXPECT_EQ(Referrals(oldTicket), "");
    // Read with the ticket from before the merge and compared with the value noted then, so a
    // count that was reset or raised would show.
    EXPECT_EQ(Referrals(newTicket), counted);
    const json data = Call("GetUserData", {{"Keys", {"CombinedData"}}}, oldTicket).body["Data"];
    EXPECT_EQ(data["CombinedData"]["Value"], "new save") << "the game's own data goes over";
}

// Each listing of the files hands out an address a file, good for ten minutes; those past their time are gone from
// the database once new ones are made, rather than piling up for good.
TEST_F(AccountsServiceTest, FileAddressesPastTheirTimeLeaveNothingBehind) {
    const auto [ticket, account] = Device("device-1");
    const json entity{{"Id", account}, {"Type", "title_player_account"}};
    // An upload takes three steps: ask for an address, PUT the bytes to it, then finalize under
    // the same entity and file name. Only then does the file appear in a listing.
    const std::string upload = Call("InitiateFileUploads", {{"Entity", entity}, {"FileNames", {"save"}}}, ticket)
                                   .body["UploadDetails"][0]
                                   .value("UploadUrl", "missing");
    // Written out by hand, with the address as the request target. Content-Length has to match the
    // four bytes of "save".
    RawConnection::Exchange(TheService().Port(), "PUT " + upload +
                                                     " HTTP/1.1\r\nHost: x\r\nContent-Length: 4\r\nConnection: "
                                                     "close\r\n\r\nsave");
    ASSERT_EQ(Call("FinalizeFileUploads", {{"Entity", entity}, {"FileNames", {"save"}}}, ticket).status, 200);
    const auto listed = [&] {
        return Call("GetFiles", {{"Entity", entity}}, ticket).body["Metadata"]["save"].value("DownloadUrl", "missing");
    };
    const std::string early = listed();
    for (int i = 0; i < 5; ++i) listed();
    // Counts the rows directly, because over HTTP an expired address that is still stored looks
    // the same as one that is gone.
    const auto addresses = [this] {
        std::int64_t count = 0;
        OpenDatabase()->Read([&](Storage::Transaction& transaction) {
            count = Storage::AsInteger(*transaction.QueryValue("SELECT COUNT(*) FROM pf_file_addresses"));
        });
        return count;
    };
    // One listing for the early address and five in the loop make six.
    EXPECT_EQ(addresses(), 6) << "the upload's was spent, and each listing made one";

    TheService().Clock().Set(std::chrono::system_clock::now() + std::chrono::minutes(11));
    // The old rows go when a new address is made, so this listing has to come before the count:
    // six expired rows leave and one new row stays.
    const std::string late = listed();
    EXPECT_EQ(addresses(), 1);
    EXPECT_EQ(Client().Get(early).status, 404);
    EXPECT_EQ(Client().Get(late).body, "save");
}

// What one account may keep holds however its writes come: calls of one player that run at once, each within the
// bound alone, never keep more than the bound together. A transaction of the test's own holds the keys that the calls
// write until they have all begun, so that they meet in the database.
TEST_F(AccountsServiceTest, WritesOfOnePlayerThatRaceStayWithinWhatThePlayerMayKeep) {
    // Each caller sends 300,000 * 2 / 3 = 200,000 characters. One such value fits, but two make
    // 400,000 and break the bound, so at most one of the eight may be kept.
    static constexpr int Most = 300'000;
    static constexpr int Callers = 8;
    SetSettings({{"limits", {{"storage", {{"userDataCharacters", Most}}}}}});
    // Raises the body limit to 1,048,576 bytes, so that a request of some 200,000 characters is
    // judged by the storage bound and not turned away for its size. Both settings are made before
    // the restart that puts them to use.
    _options.limits.bodyBytes = 1 << 20;
    Restart();
    const auto [ticket, account] = Device("racer");
    // Thrown to leave the transaction without completing it. With a type of its own, the catch
    // below takes nothing else, so a real storage error is not swallowed.
    struct Undone {};
    std::latch held(1);
    std::thread holder([&, account = account] {
        try {
            OpenDatabase()->Write([&](Storage::Transaction& transaction) {
                for (int caller = 0; caller < Callers; ++caller)
                    transaction.Execute("INSERT INTO pf_user_data (account, key, value) VALUES (?, ?, '')",
                                        {account, fmt::format("k{}", caller)});
                // Waits for an answer from the database after the inserts and before the latch
                // opens.
                transaction.QueryValue("SELECT 1");
                held.count_down();
                // Keeps the transaction open for a second, which gives the callers time to arrive
                // and run into the held keys k0 to k7.
                std::this_thread::sleep_for(1s);
                throw Undone{};
            });
        } catch (const Undone&) {
        }
    });
    // No caller starts before the keys are held. Otherwise an early one could finish alone and
    // never meet the others.
    held.wait();
    std::vector<std::thread> callers;
    for (int caller = 0; caller < Callers; ++caller)
        callers.emplace_back([this, caller, ticket = ticket] {
            // A client for each thread, so the calls do not share one connection object and can
            // run at once.
            ServiceClient client(TheService().Port(), TheService().CertificateFile());
            // The answers are not looked at, because which caller wins is left open. What counts
            // is the sum that remains.
            client.Post("/playfab/UpdateUserData",
                        json{{"Data", {{fmt::format("k{}", caller), std::string(Most * 2 / 3, 'x')}}}}.dump(),
                        "application/json", {{"X-Session-Ticket", ticket}});
        });
    for (std::thread& caller : callers) caller.join();
    // All threads are joined before the sum is read, so no write is still under way.
    holder.join();
    OpenDatabase()->Read([&account = account](Storage::Transaction& transaction) {
        EXPECT_LE(Storage::AsInteger(*transaction.QueryValue(
                      "SELECT COALESCE(SUM(LENGTH(value)), 0) FROM pf_user_data WHERE account = ?", {account})),
                  Most);
    });
}

}  // namespace
