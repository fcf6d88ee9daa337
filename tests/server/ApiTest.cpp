/*
 * Sends signed forms over HTTP to a running service and checks how the session calls answer.
 * Refusals come at two levels: a body that cannot be unpacked or is too large gets an HTTP error
 * status, while a form that is read but fails a check gets a JSON envelope whose Err tells why.
 * Tests that need stored data or new settings to be read again restart the service on the same
 * folder.
 */
#include <gmock/gmock.h>

#include <fstream>
#include <random>

#include "engine/core/Strings.h"
#include "engine/core/codec/Compression.h"
#include "engine/core/codec/Hash.h"
#include "server/api/ApiEndpoint.h"
#include "server/support/ServiceFixture.h"

namespace {

using ApiTest = ServiceFixture;

// Uses at, which throws when Err is missing, so a malformed envelope fails the test instead of
// passing for some code.
int Err(const nlohmann::json& envelope) { return envelope.at("Err").get<int>(); }

TEST_F(ApiTest, ASessionStartedIsActiveAndOutlivesARestart) {
    const nlohmann::json started = Api("StartSession", Signed({}));
    EXPECT_EQ(started["Ss"], true);
    EXPECT_EQ(Err(started), 0);
    EXPECT_EQ(started["Info"], 0);
    const std::string id = started["Data"]["sessid"];
    EXPECT_THAT(id, testing::MatchesRegex("[0-9a-f]{32}"));
    EXPECT_NE(StartSession(), id);

    // The new run can know the id only from what the first one stored in the data folder.
    Restart();
    const nlohmann::json validated = Api("ValidateSession", Signed({{"sessid", id}}));
    EXPECT_EQ(validated["Ss"], true);
    EXPECT_EQ(validated["Data"]["active"], true);
}

TEST_F(ApiTest, TheDatabaseKeepsNoSessionIdInTheClear) {
    const std::string id = StartSession();
    // The service is stopped so that it is not writing to the files while they are read.
    TheService().Stop();
    for (const auto& file : std::filesystem::directory_iterator(Folder())) {
        std::ifstream stream(file.path(), std::ios::binary);
        // The empty braces make an end-of-stream iterator, so the whole file is read, zero bytes
        // included.
        const std::string bytes((std::istreambuf_iterator<char>(stream)), {});
        EXPECT_EQ(bytes.find(id), std::string::npos) << file.path();
    }
}

TEST_F(ApiTest, EachCheckAnswersWithItsOwnCode) {
    const std::string id = StartSession();
    const std::string good = Signed({{"sessid", id}});
    struct Case {
        const char* what;
        std::string body;
        int err;
    };
    // Absence and error have different codes: a missing digest or session gives 102, a wrong
    // digest 100 and an unknown session 105. The Replace case sends a digest made for the nonce
    // "another" beside the nonce "mine". In the retry cases r and auth appear twice, and the last
    // of each is what counts, whether the earlier pair was good or bad.
    const Case cases[] = {
        {"a form that does not parse", "sessid=" + id + "&r=%zz&auth=1", 100},
        {"a field without a value sign", "sessid&" + good, 100},
        {"no digest", "sessid=" + id + "&r=0123456789abcdef", 102},
        {"a wrong digest", "sessid=" + id + "&r=0123456789abcdef&auth=00000000000000000000000000000000", 100},
        {"the digest of another nonce", Strings::Replace(Signed({{"sessid", id}}, "another"), "r=another", "r=mine"),
         100},
        {"no session", Signed({}), 102},
        {"an unknown session", Signed({{"sessid", "0123456789abcdef0123456789abcdef"}}), 105},
        {"a retry whose last pair is good", Signed({{"sessid", id}, {"r", "old"}, {"auth", "wrong"}}), 0},
        {"a retry whose last pair is bad", good + "&r=new&auth=00000000000000000000000000000000", 100},
    };
    for (const Case& test : cases) {
        const nlohmann::json envelope = Api("ValidateSession", test.body);
        // Stops here on a null envelope, since Err would throw on it and the name of the case
        // would be lost.
        ASSERT_FALSE(envelope.is_null()) << test.what;
        EXPECT_EQ(Err(envelope), test.err) << test.what;
        EXPECT_EQ(envelope["Ss"], test.err == 0) << test.what;
    }
}

TEST_F(ApiTest, AGzippedFormIsReadAndADamagedOneRefused) {
    const std::string id = StartSession();
    const std::string packed = Compression::Gzip(Signed({{"sessid", id}}));
    const ServiceClient::Answer answer = Client().Post(
        "/api/ValidateSession", packed, "application/x-www-form-urlencoded", {{"Content-Encoding", "gzip"}});
    EXPECT_EQ(answer.status, 200);
    EXPECT_EQ(Err(nlohmann::json::parse(answer.body)), 0);

    // Half a gzip stream starts with a valid header, so the damage shows only while unpacking.
    const ServiceClient::Answer truncated =
        Client().Post("/api/ValidateSession", packed.substr(0, packed.size() / 2), "application/x-www-form-urlencoded",
                      {{"Content-Encoding", "gzip"}});
    EXPECT_EQ(truncated.status, 400);

    // Packed twice and said twice: a second encoding is refused, not unpacked out of sight.
    const ServiceClient::Answer twice =
        Client().Post("/api/ValidateSession", Compression::Gzip(packed), "application/x-www-form-urlencoded",
                      {{"Content-Encoding", "gzip"}, {"content-encoding", "gzip"}});
    EXPECT_EQ(twice.status, 400);
}

// A save's document grows past 8 KB packed by the fifth rank or so.
TEST_F(ApiTest, AFormOfTensOfKilobytesIsReadSentOrPacked) {
    // Random letters keep the packed form large: 26 letters carry about 4.7 bits each, so 40 KB
    // packs to roughly 24 KB, where a run of one letter would almost vanish. The fixed seed gives
    // the same padding on each run.
    std::minstd_rand random(7);
    std::string padding(40 * 1024, 'a');
    for (char& letter : padding) letter = static_cast<char>('a' + random() % 26);
    const std::string form = Signed({{"sessid", StartSession()}, {"padding", padding}});
    const std::string packed = Compression::Gzip(form);
    ASSERT_GT(packed.size(), 16 * 1024u);
    using Headers = std::map<std::string, std::string>;
    for (const auto& [body, headers] :
         {std::pair(form, Headers{}), std::pair(packed, Headers{{"Content-Encoding", "gzip"}})}) {
        const ServiceClient::Answer answer =
            Client().Post("/api/ValidateSession", body, "application/x-www-form-urlencoded", headers);
        // The header count tells which form failed: 0 for the plain one, 1 for the packed one.
        ASSERT_EQ(answer.status, 200) << headers.size();
        EXPECT_EQ(Err(nlohmann::json::parse(answer.body)), 0);
    }
}

TEST_F(ApiTest, ABodyOverTheLimitIsRefusedSentOrUnpacked) {
    const std::string big = Signed({{"sessid", StartSession()}, {"padding", std::string(100 * 1024, 'a')}});
    EXPECT_EQ(Client().Post("/api/ValidateSession", big).status, 413);
    // Small on the wire, but past the limit once unpacked.
    const ServiceClient::Answer bomb =
        Client().Post("/api/ValidateSession", Compression::Gzip(big), "application/x-www-form-urlencoded",
                      {{"Content-Encoding", "gzip"}});
    EXPECT_EQ(bomb.status, 413);
}

TEST_F(ApiTest, StartingASessionNeedsNoneButAValidSignature) {
    EXPECT_EQ(Err(Api("StartSession", "r=0123456789abcdef&auth=00000000000000000000000000000000")), 100);
    EXPECT_EQ(Err(Api("StartSession", Signed({}))), 0);
}

TEST_F(ApiTest, TheDataFoldersSettingsWinOverTheShippedOnes) {
    // The temporary stream closes at the end of this statement, so the file is complete before the
    // restart reads it.
    std::ofstream(Folder() / "settings.json") << R"({"authenticationSecretKey": "another secret"})";
    Restart();
    // Signed still uses the shipped secret, so its digest no longer matches.
    EXPECT_EQ(Err(Api("StartSession", Signed({}))), 100);
    const std::string nonce = "0123456789abcdef";
    // The digest is the MD5 of the format filled with the secret and the nonce. The format still
    // comes from the shipped settings, because the folder's file replaces only the keys it names.
    const std::string auth = Hash::Md5(Api::SignedText(
        ServiceSettings(Service::ShippedContent(), {}).Text("authenticationStringFormat"), "another secret", nonce));
    EXPECT_EQ(Err(Api("StartSession", "r=" + nonce + "&auth=" + auth)), 0);
}

}  // namespace
