/*
 * Sends GameHost calls to a loopback server and compares what arrives there: method, headers and
 * form body. A test fills GameHostRequestArgs; Transfer has a prototype create a request from
 * them, sends it and runs frames until it reports, after which the server shows the last request
 * it received. Tests that expect an answer over TLS register the certificate and the served path
 * first. The last two tests send nothing: they check configuration nodes and the masking of
 * credentials.
 */
#include <atomic>
#include <thread>

#include "engine/core/Time.h"
#include "engine/net/ServiceAddress.h"
#include "sdk/SdkFixture.h"
#include "sdk/gamehost/GameHostClientConfigNode.h"
#include "sdk/gamehost/GameHostCoreWebRequest.h"
#include "sdk/gamehost/GameHostEngineWebRequest.h"
#include "sdk/gamehost/GameHostRequestArgs.h"
#include "support/LoopbackServer.h"

using namespace Helvanta::GameHost;
using testing::Contains;
using testing::HasSubstr;

class GameHostEnvelopeTest : public SdkFixture {
protected:
    // Sends the call with the transport, and gives it once it has reported.
    std::shared_ptr<IWebRequest> Transfer(const IWebRequest& prototype, const GameHostRequestArgs& args) {
        const std::shared_ptr<IWebRequest> request =
            prototype.Create(std::make_shared<const GameHostRequestArgs>(args));
        bool reported = false;
        request->Send([&](IWebRequest&) { reported = true; });
        // The report must come on a later frame, even for a transfer that fails at once, so that a
        // caller can finish its own setup after Send.
        EXPECT_FALSE(reported) << "reported inside Send";
        EXPECT_TRUE(RunUntilAnswered([&] { return reported; }));
        return request;
    }

    LoopbackServer server{LoopbackServer::Scheme::Secure};
};

TEST_F(GameHostEnvelopeTest, ACompressedFormGoesGzippedWithItsHeaderAndAnEmptyOneGoesWithout) {
    // The ratio is an Info line, which a release build's defaults leave out.
    ShipConfig(R"({"Helvanta.FilteredLoggerConfigurator.LoggerConfiguratorConfigNode": {
        "devBuildFilterSettings": {"typeFilter": "All"}, "releaseBuildFilterSettings": {"typeFilter": "All"}}})");
    Engine::Get<ServiceAddress>().trustedCertificate = server.Certificate();
    server.Serve("/api/Save", {.body = "{}"});
    std::vector<std::string> lines;
    const Subscription listener = EngineLog::Listen([&](LogLevel, std::string_view line) { lines.emplace_back(line); });

    GameHostRequestArgs args{.endpointConfiguration = {"Save", true},
                             .requestApiUrlFormat = server.Url("/api/{0}"),
                             .compressRequest = true};
    // "Data=" and 990 letters make a form of 995 bytes. One letter repeated packs to some thirty
    // bytes, which is the 3% expected in the log below.
    args.parameters->Add("Data", std::string(990, 'a'));
    for (const auto& prototype : std::initializer_list<std::shared_ptr<IWebRequest>>{
             std::make_shared<GameHostEngineWebRequest>(), std::make_shared<GameHostCoreWebRequest>()}) {
        EXPECT_EQ(Transfer(*prototype, args)->ResponseCode(), 200);
        const LoopbackServer::Received received = server.LastRequest();
        EXPECT_EQ(received.method, "POST");
        EXPECT_EQ(received.headers.at("Content-Type"), "application/x-www-form-urlencoded");
        EXPECT_EQ(received.headers.at("Content-Encoding"), "gzip");
        // The server unpacks what came gzipped.
        EXPECT_EQ(received.body, "Data=" + std::string(990, 'a'));
    }
    EXPECT_THAT(lines, Contains(HasSubstr("Data size after compression is 3% of original size.")));

    // Compression is still asked for, but there are no parameters to pack. An empty body is no
    // valid gzip stream, so the header must be left out.
    GameHostRequestArgs empty{.endpointConfiguration = {"Save", true},
                              .requestApiUrlFormat = server.Url("/api/{0}"),
                              .compressRequest = true};
    Transfer(GameHostEngineWebRequest(), empty);
    EXPECT_EQ(server.LastRequest().body, "");
    EXPECT_FALSE(server.LastRequest().headers.contains("Content-Encoding"));
}

// A call's signature is made once, where its form is written out: a long form's on the net worker that packs it, a
// short one's as it is sent. It goes last either way, where the service looks for it.
TEST_F(GameHostEnvelopeTest, AValueMadeLaterIsMadeOnceWhereTheFormIsPackedAndGoesLast) {
    Engine::Get<ServiceAddress>().trustedCertificate = server.Certificate();
    server.Serve("/api/Save", {.body = "{}"});
    // The two lengths lie far to either side of the 4096 compared below: 5000 must run the maker
    // on another thread, 10 on this one. The exact border is not tested.
    for (const std::size_t length : {std::size_t{5000}, std::size_t{10}}) {
        GameHostRequestArgs args{.endpointConfiguration = {"Save", true},
                                 .requestApiUrlFormat = server.Url("/api/{0}")};
        args.parameters->Add("Data", std::string(length, 'a'));
        args.parameters->Add("r", "n1");
        // The counter is atomic because the maker may run on the net worker. The plain thread id
        // is read after Transfer has returned, when the request has already reported.
        std::atomic<int> made = 0;
        std::thread::id madeOn;
        args.parameters->Add("auth", std::make_shared<const RequestForm::Later>([&] {
                                 ++made;
                                 madeOn = std::this_thread::get_id();
                                 return std::string("d1");
                             }));
        EXPECT_EQ(Transfer(GameHostEngineWebRequest(), args)->ResponseCode(), 200);
        EXPECT_EQ(server.LastRequest().body, "Data=" + std::string(length, 'a') + "&r=n1&auth=d1");
        EXPECT_EQ(made, 1) << length;
        EXPECT_EQ(madeOn == std::this_thread::get_id(), length < 4096) << length;
    }
}

TEST_F(GameHostEnvelopeTest, ATransferThatFailsAtOnceStillReportsOnALaterFrameAsANetworkError) {
    LoopbackServer plain;
    plain.Serve("/api/Save", {.body = "{}"});
    // Two ways to fail without a response: a format that holds no URL, and a plain HTTP address.
    // The path is served, so the second failure cannot come from a missing page.
    for (const std::string& format : {std::string(), plain.Url("/api/{0}")}) {
        const GameHostRequestArgs args{.endpointConfiguration = {"Save", true}, .requestApiUrlFormat = format};
        for (const auto& prototype : std::initializer_list<std::shared_ptr<IWebRequest>>{
                 std::make_shared<GameHostEngineWebRequest>(), std::make_shared<GameHostCoreWebRequest>()}) {
            const auto request = Transfer(*prototype, args);
            EXPECT_TRUE(request->IsNetworkError()) << format;
            EXPECT_FALSE(request->IsHttpError());
        }
    }
    EXPECT_EQ(plain.LastRequest().method, "") << "plain HTTP reached the server";
}

TEST_F(GameHostEnvelopeTest, AnOldNodeIsUpgradedAndAnEndpointThatIsNotCustomTakesTheDefaults) {
    GameHostClientConfigNode node;
    node.requestTimeoutSeconds = 12;
    node.webRequestType = "GameHost.GameHostCoreWebRequest";
    EXPECT_TRUE(node.UpgradeVersion());
    node.Validate();
    // A second upgrade finds nothing left to do, so running it again on an upgraded node changes
    // nothing.
    EXPECT_FALSE(node.UpgradeVersion());
    EXPECT_EQ(node.defaultEndpointConfiguration.timeoutSeconds, 12);
    EXPECT_EQ(node.webRequestType, "Helvanta.GameHost.GameHostCoreWebRequest");

    // With the custom flag off, just the endpoint's name survives the merge: its limit of 9 gives
    // way to the default 3, and its refusal to retry to true. With the flag on, the 9 is kept.
    EndpointConfiguration own("Save", false);
    own.retryRequestOnFailure = false;
    own.retryLimit = 9;
    const EndpointConfiguration merged = node.defaultEndpointConfiguration.MergeEndpointConfiguration(own);
    EXPECT_EQ(std::tuple(merged.endpointName, merged.useCustomConfiguration, merged.timeoutSeconds,
                         merged.retryRequestOnFailure, merged.retryDelaySeconds, merged.retryLimit),
              std::tuple("Save", true, 12, true, 3.0f, 3u));
    own.useCustomConfiguration = true;
    EXPECT_EQ(node.defaultEndpointConfiguration.MergeEndpointConfiguration(own).retryLimit, 9u);
}

TEST_F(GameHostEnvelopeTest, NoCredentialIsLoggedInTheClear) {
    // What must survive matters as much as what is masked. An escaped quote does not end a value,
    // so no tail of a\"b is left over. "sessid" as a list element is no key and stays. Under
    // AccessTokens the inner keys remain and their values go, while the same 0a1b stays readable
    // as DataPoint.
    const std::pair<std::string_view, std::string_view> cases[] = {
        {R"({"Ss":true,"Data":{"sessid": "9f2c", "Name":"Vera"}})",
         R"({"Ss":true,"Data":{"sessid": "***", "Name":"Vera"}})"},
        {R"({"AccessToken":"a\"b","Token":"t","list":["sessid","x"]})",
         R"({"AccessToken":"***","Token":"***","list":["sessid","x"]})"},
        {"DataPointId=7&sessid=9f2c&r=abc&auth=0123", "DataPointId=7&sessid=***&r=abc&auth=***"},
        {R"({"Data":{"AccessTokens":{"0a1b":"t1", "2c3d" : "t\"2"},"DataPoint":"0a1b"}})",
         R"({"Data":{"AccessTokens":{"0a1b":"***", "2c3d" : "***"},"DataPoint":"0a1b"}})"},
    };
    for (const auto& [text, masked] : cases) EXPECT_EQ(MaskCredentials(text), masked);
}
