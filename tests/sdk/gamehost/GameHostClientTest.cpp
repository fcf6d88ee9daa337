/*
 * Drives the game host client through sessions, signing, retries, expiry and shutdown with a
 * transport that answers from a script. Start registers the transport under the name the config
 * gives, starts the core and takes the client from it. Each request that is sent is recorded in
 * the Backend and takes the next reply from its queue, so replies must be queued in the order the
 * client sends, session starts included. Time moves just when a test runs frames or seconds, which
 * is how the states between sending and answering are reached.
 */
#include <deque>

#include "engine/core/Strings.h"
#include "engine/core/Time.h"
#include "engine/core/codec/Hash.h"
#include "engine/core/reflection/Describe.h"
#include "sdk/SdkFixture.h"
#include "sdk/gamehost/GameHostClient.h"
#include "sdk/gamehost/GameHostRequest.h"
#include "sdk/gamehost/IWebRequest.h"

using namespace Helvanta::GameHost;
using testing::ElementsAre;
using testing::HasSubstr;

namespace {

// What the backend stand-in answers: a reply of the backend, or a transfer that failed.
struct Scripted {
    std::string body;
    std::string contentType = "application/json; charset=utf-8";
    bool networkError = false;
};

// One request as it stood when it was sent. The form is a list and not a map, since both the order
// of the fields and repeated names matter to the tests.
struct Sent {
    std::string endpoint;
    std::vector<std::pair<std::string, std::string>> form;

    std::vector<std::string> Names() const {
        std::vector<std::string> names;
        for (const auto& field : form) names.push_back(field.first);
        return names;
    }
    // Gives the first field of that name, or an empty text if there is none. After a retry the
    // form holds names such as "r" twice, so the later value has to be read by index.
    std::string Value(std::string_view name) const {
        for (const auto& [key, value] : form)
            if (key == name) return value;
        return "";
    }
};

// Kept in the engine and not in a transport, because Create makes a new transport for a request
// while the queue and the record must span all of them.
struct Backend {
    std::deque<Scripted> replies;
    std::vector<Sent> sent;
};

// A transport that answers from the script on the next frame, as the real ones do.
class ScriptedWebRequest final : public Object, public IWebRequest {
    REFLECTED(ScriptedWebRequest);

    std::int64_t ResponseCode() const override { return _reply.networkError ? 0 : 200; }
    std::string Error() const override { return _reply.networkError ? "Couldn't connect to server." : ""; }
    bool IsNetworkError() const override { return _reply.networkError; }
    bool IsHttpError() const override { return false; }
    std::string ResponseText() const override { return _reply.body; }

    // Works as a factory: the new transport holds the arguments of its own request and shares
    // nothing else with the one it was made from.
    std::shared_ptr<IWebRequest> Create(std::shared_ptr<const GameHostRequestArgs> args) const override {
        auto request = std::make_shared<ScriptedWebRequest>();
        request->_args = std::move(args);
        return request;
    }
    void Send(std::function<void(IWebRequest&)> callback) override {
        Backend& backend = Engine::Get<Backend>();
        std::vector<std::pair<std::string, std::string>> form;
        // The fields are copied because the parameters are shared with the client, which appends
        // to them for a retry. A reference would make earlier records change afterwards.
        for (const auto& field : _args->parameters->Fields()) form.emplace_back(field.name, field.Value());
        backend.sent.push_back({_args->EndpointName(), std::move(form)});
        // An empty queue answers as a network error, so a request that a test has no reply for
        // fails like a lost connection. The request has been recorded by then and still counts as
        // sent.
        _reply = backend.replies.empty() ? Scripted{.networkError = true} : backend.replies.front();
        if (!backend.replies.empty()) backend.replies.pop_front();
        Answer(std::move(callback)).Forget();
    }
    void Abort() override {}
    std::optional<std::string> GetResponseHeader(std::string_view name) const override {
        return name == "Content-Type" ? std::optional(_reply.contentType) : std::nullopt;
    }

private:
    Task<> Answer(std::function<void(IWebRequest&)> callback) {
        // The frame in between keeps the callback from running inside Send, so a caller can look
        // at the client while the transfer is open.
        co_await NextFrame();
        callback(*this);
    }

    std::shared_ptr<const GameHostRequestArgs> _args;
    Scripted _reply;
};

DESCRIBE(ScriptedWebRequest) {}

// Session("s-1") gives {"Ss": true, "Err": 0, "Data": {"sessid": "s-1"}}; the doubled braces come
// out as single ones.
Scripted Session(std::string_view id) {
    return {Strings::Format(R"({{"Ss": true, "Err": 0, "Data": {{"sessid": "{0}"}}}})", id)};
}
const Scripted Done{R"({"Ss": true, "Err": 0, "Info": 0, "Data": {}})"};
// A readable reply that reports no success and no error code, as opposed to Down, where no reply
// arrives.
const Scripted Refused{R"({"Ss": false, "Err": 0})"};
const Scripted Down{.networkError = true};

}  // namespace

class GameHostClientTest : public SdkFixture {
protected:
    // The settings are pasted in front of another key, so they must be empty or end with a comma.
    // The {0} inside the endpoint address is left for the client to fill in with the endpoint's
    // name.
    void Start(std::string_view settings = "", std::string_view endpoints = "https://127.0.0.1:1/api/{0}") {
        // The config names the transport by its type name, so the type must be registered before
        // the core starts and the client looks it up.
        TypeRegistry::Current().Add<ScriptedWebRequest>();
        ShipConfig(Strings::Format(
            R"({{"core_time": {{"useNtpServerDateTimeRequest": false,
            "httpsRequestProcessor": "Helvanta.ServerTime.SystemClockTimeRequest"}},
            "gameHostClient": {{"currentVersion": 1, "webRequestType": "ScriptedWebRequest",
            "serverEndpointUrlFormat": "{1}", "authenticationStringFormat": "<{{0}}|{{1}}>",
            "authenticationSecretKey": "not-the-real-one", {0} "randomStringLength": 16 }} }})",
            settings, endpoints));
        ASSERT_TRUE(StartCore());
        client = Core::GetService<GameHostClient>();
        ASSERT_TRUE(client && client->IsInitialized());
    }

    // A call whose reply is written down as "error" when it comes.
    void Call(std::string endpoint, std::vector<int>* replies = nullptr, bool separate = false) {
        // New arguments are made for every call, since the client adds session and signature
        // fields to them. DataPointId gives the form a field of its own ahead of those.
        auto args = std::make_shared<GameHostRequestArgs>();
        args->endpointConfiguration.endpointName = std::move(endpoint);
        args->parameters->Add("DataPointId", "7");
        args->useSeparateSession = separate;
        client->SendRequest<GameHostResponse>(args, [replies](const std::shared_ptr<GameHostResponse>& reply) {
            if (replies) replies->push_back(reply->error);
        });
    }

    Backend& backend() { return Engine::Get<Backend>(); }
    std::vector<std::string> Endpoints() {
        std::vector<std::string> names;
        for (const Sent& sent : backend().sent) names.push_back(sent.endpoint);
        return names;
    }

    Ref<GameHostClient> client;
};

TEST_F(GameHostClientTest, AFormIsSignedLastAndARetryAppendsANewSignatureButNoSecondSession) {
    Start(R"("customParameters": [{"key": "AppVersion", "value": "1.0"}],)");
    // The session start takes the first reply, the first GetDatapoint the failure and its retry
    // the success.
    backend().replies = {Session("s-1"), Down, Done};
    std::vector<int> replies;
    Call("GetDatapoint", &replies);
    RunSeconds(5);

    ASSERT_THAT(Endpoints(), ElementsAre("StartSession", "GetDatapoint", "GetDatapoint"));
    EXPECT_THAT(backend().sent[0].Names(), ElementsAre("AppVersion", "r", "auth"));
    const Sent& retried = backend().sent[2];
    // The first five names come from the first attempt and the last three from the retry. The
    // custom parameter is appended again together with the signature, while sessid is not.
    EXPECT_THAT(retried.Names(),
                ElementsAre("DataPointId", "sessid", "AppVersion", "r", "auth", "AppVersion", "r", "auth"));
    EXPECT_EQ(retried.Value("sessid"), "s-1");
    // In the retried form index 6 is the second "r" and 7 the second "auth"; index 3 is the "r" of
    // the first attempt. The retry must use a new nonce.
    const std::string nonce = retried.form[6].second;
    EXPECT_EQ(nonce.size(), 16u);
    EXPECT_TRUE(std::ranges::all_of(nonce, [](char c) { return std::isalnum(static_cast<unsigned char>(c)); }));
    EXPECT_NE(nonce, retried.form[3].second);
    // The signature is the MD5 of the configured format, with the key at {0} and the nonce at {1}.
    // It must match the nonce of the same attempt.
    EXPECT_EQ(retried.form[7].second, Hash::Md5("<not-the-real-one|" + nonce + ">"));
    EXPECT_THAT(replies, ElementsAre(0));
}

TEST_F(GameHostClientTest, CallsWaitForTheSessionThatTheFirstStartsAndASeparateOneStartsItsOwn) {
    Start();
    // The order follows the sending: one session for First and Second, their two replies, then the
    // session and the reply of the separate call.
    backend().replies = {Session("shared"), Done, Done, Session("own"), Done};
    std::vector<int> replies;
    Call("First", &replies);
    // The session start begins inside the first call, so the second one already finds it running
    // and waits instead of starting another.
    EXPECT_TRUE(client->IsStartingSession());
    Call("Second", &replies);
    RunFrames(4);
    Call("Alone", &replies, true);
    RunFrames(4);

    EXPECT_THAT(Endpoints(), ElementsAre("StartSession", "First", "Second", "StartSession", "Alone"));
    EXPECT_EQ(backend().sent[1].Value("sessid"), "shared");
    EXPECT_EQ(backend().sent[2].Value("sessid"), "shared");
    EXPECT_EQ(backend().sent[4].Value("sessid"), "own");
    EXPECT_THAT(replies, ElementsAre(0, 0, 0));
    EXPECT_FALSE(client->IsStartingSession());
}

TEST_F(GameHostClientTest, ARefusedStartIsRetriedThenEveryWaitingCallHearsItFailed) {
    Start();
    // A refusal and a lost transfer are both retried in the same way, and the third failure ends
    // the start.
    backend().replies = {Refused, Down, Refused};
    std::string heard;
    const auto retries = client->WillAutoretryRequest.Subscribe([&](const std::string& name) { heard += name + " "; });
    const auto failed = client->SessionStartFailed.Subscribe([&] { heard += "failed"; });
    std::vector<int> replies;
    Call("First", &replies);
    Call("Second", &replies);
    // Just short of the first retry, so a single request has gone out. The four seconds after it
    // are enough for both retries.
    RunSeconds(2.9);
    EXPECT_EQ(backend().sent.size(), 1u);
    RunSeconds(4);

    EXPECT_THAT(Endpoints(), ElementsAre("StartSession", "StartSession", "StartSession"));
    // The retry event comes before each of the two retries and not after the last attempt, which
    // raises the failure event instead.
    EXPECT_EQ(heard, "StartSession StartSession failed");
    EXPECT_THAT(replies, ElementsAre(UnableToStartSession, UnableToStartSession));
    TakeErrors();

    // The next call starts afresh, and the counter with it.
    backend().replies = {Session("late"), Done};
    // Third finds neither the failed start nor its used-up retries in the way: a new session is
    // started and the call succeeds.
    Call("Third", &replies);
    RunFrames(4);
    EXPECT_THAT(replies, ElementsAre(UnableToStartSession, UnableToStartSession, 0));
}

// A game started offline waited out every delay between attempts before its start went on without the service.
TEST_F(GameHostClientTest, OfflineACallFailsAtOnceWithoutRetries) {
    // The address still has {service} where its host would be. The retry settings allow three
    // retries three seconds apart, so an answer within four frames shows that they were passed
    // over.
    Start(R"("defaultEndpointConfiguration": {"timeoutSeconds": 30, "retryRequestOnFailure": true,
              "retryDelaySeconds": 3, "retryLimit": 3},)",
          "{service}/api/{0}");
    std::string heard;
    const auto retries = client->WillAutoretryRequest.Subscribe([&](const std::string& name) { heard += name + " "; });
    std::vector<int> replies;
    Call("GetDatapoint", &replies);
    RunFrames(4);

    EXPECT_EQ(heard, "");
    EXPECT_THAT(replies, ElementsAre(UnableToStartSession));
    TakeErrors();
}

// A client that goes down answers whatever it still holds, once, as aborted: a call between its retries, one whose
// transfer is under way, and one that waits for a session of its own.
TEST_F(GameHostClientTest, WithoutALimitAFailedTransferIsRetriedUntilTheClientStopsAndEveryCallerHearsOnce) {
    // A retryLimit of 0 means no limit here: with a delay of one second, at least nine attempts
    // fit into 10.5 seconds.
    Start(R"("defaultEndpointConfiguration": {"timeoutSeconds": 30, "retryRequestOnFailure": true,
              "retryDelaySeconds": 1, "retryLimit": 0},)");
    // Just the session start gets a reply. Save finds the queue empty at each attempt and goes on
    // failing.
    backend().replies = {Session("s")};
    std::vector<int> retried, underWay, waiting;
    Call("Save", &retried);
    RunSeconds(10.5);
    // One is taken off for the StartSession request, which leaves the attempts of Save.
    const std::size_t attempts = backend().sent.size() - 1;
    EXPECT_GE(attempts, 9u);

    // Load is sent at once and takes this reply, but the client stops before it is delivered.
    // Alone sends a session start of its own and waits for it.
    backend().replies = {Done};
    Call("Load", &underWay);
    Call("Alone", &waiting, true);
    bool stopped = false;
    Core::Deinitialize([&] { stopped = true; });
    ASSERT_TRUE(RunUntil([&] { return stopped; }));
    // Several retry delays long, so a retry that outlived the client would show in the count.
    RunSeconds(5);
    // The two requests on top are Load and the session start of Alone; Alone itself is not sent.
    EXPECT_EQ(backend().sent.size() - 1, attempts + 2) << "nothing goes again once the client is down";
    EXPECT_THAT(retried, ElementsAre(GameHostRequestError::WebRequestError));
    EXPECT_THAT(underWay, ElementsAre(GameHostRequestError::WebRequestError));
    EXPECT_THAT(waiting, ElementsAre(GameHostRequestError::WebRequestError));
}

TEST_F(GameHostClientTest, AClientThatIsNotUpAnswersWithItsOwnCodeButNotInsideTheCall) {
    // Made by hand and not started with the core, so it stays uninitialized. The local pointer
    // keeps it for the length of the test.
    const auto idle = std::make_shared<GameHostClient>();
    client = idle.get();
    std::vector<int> replies;
    Call("Save", &replies);
    // Nothing is heard before SendRequest has returned, so a caller can finish its own setup
    // before the reply comes. The code follows within the next frames, and nothing reaches the
    // backend.
    EXPECT_THAT(replies, ElementsAre());
    RunFrames(2);
    EXPECT_THAT(replies, ElementsAre(InvalidGameHostClientState));
    EXPECT_THAT(backend().sent, ElementsAre());
}

TEST_F(GameHostClientTest, RepliesThatAreNoEnvelopeOrOfAnExpiredSessionReachTheCallerAsCodes) {
    Start();
    struct Case {
        Scripted reply;
        int error;
        bool successful;
    };
    // A body of the wrong content type, JSON that breaks off, an envelope with loosely typed
    // fields, and an expired session. In the third the text "True" is read as success and the
    // unreadable code "soon" as 0, so the call succeeds.
    const Case cases[] = {
        {{"<html>Oops</html>", "text/html"}, InvalidResponseFormat, false},
        {{"{\"Ss\": tr"}, InvalidResponseFormat, false},
        {{R"({"Ss": "True", "Err": "soon"})"}, 0, true},
        {{R"({"Ss": false, "Err": 105})"}, InvalidSession, false},
    };
    backend().replies = {Session("old")};
    // The queue must match the sending order: the old session, one reply for each of the four
    // calls, then the session that replaces the expired one.
    for (const Case& each : cases) backend().replies.push_back(each.reply);
    backend().replies.push_back(Session("new"));

    std::vector<std::pair<int, bool>> replies;
    std::vector<std::string> expired;
    const auto listener = client->SessionExpired.Subscribe([&](const std::string& name) { expired.push_back(name); });
    for (int i = 0; i < 4; ++i) {
        auto args = std::make_shared<GameHostRequestArgs>();
        args->endpointConfiguration.endpointName = "Get";
        client->SendRequest<GameHostResponse>(args, [&](const std::shared_ptr<GameHostResponse>& reply) {
            // The caller must hear its reply before SessionExpired is raised, so the list of
            // expired names is still empty here, in the last call too.
            replies.emplace_back(reply->error, reply->isSuccessful);
            EXPECT_TRUE(expired.empty()) << "expired before the caller heard";
        });
        // Lets the call finish before the next is sent, so replies and cases pair up by index.
        RunFrames(4);
    }
    for (std::size_t i = 0; i < std::size(cases); ++i)
        EXPECT_EQ(replies[i], std::pair(cases[i].error, cases[i].successful)) << i;
    EXPECT_THAT(expired, ElementsAre("Get"));
    // The call that met the expiry carried the old session; the game's data points answer the expiry with a new
    // session in the old one's place.
    ASSERT_GE(backend().sent.size(), 2u);
    // The last request is the new session start, so the one before it is the call that met the
    // expiry.
    EXPECT_EQ(backend().sent[backend().sent.size() - 2].Value("sessid"), "old");
    EXPECT_EQ(backend().sent.back().endpoint, "StartSession");
    EXPECT_EQ(backend().sent.back().Value("prevsessid"), "old");
    ASSERT_TRUE(client->LastFailedWebRequestData());
    EXPECT_EQ(client->LastFailedWebRequestData()->responseText, R"({"Ss": false, "Err": 105})");
    // A reply that is no envelope, or the table's message of a code, is logged as the service's error.
    EXPECT_THAT(TakeErrors(), ElementsAre(HasSubstr("Invalid response content type 'text/html'. Response text is:\n"
                                                    "<html>Oops</html>"),
                                          HasSubstr("Cannot read the response: "), "Invalid session"));
}

// A long reply, a fetched document say, is read on a worker; an answer that came after it still waits for it.
TEST_F(GameHostClientTest, ALongReplyIsReadOnAWorkerAndAShortOneThatCameLaterDoesNotOvertakeIt) {
    Start();
    // Long enough for the reply to be read on a worker, while the short reply is not.
    const std::string padding(20'000, 'x');
    backend().replies = {Session("s"),
                         {Strings::Format(R"({{"Ss": true, "Err": 0, "Info": 1, "Data": {{"pad": "{0}"}}}})", padding)},
                         {R"({"Ss": true, "Err": 0, "Info": 2})"},
                         {"<html>" + padding + "</html>", "text/html"}};
    std::vector<std::pair<std::string, int>> answers;
    for (const char* name : {"Long", "Short", "LongGarbage"}) {
        auto args = std::make_shared<GameHostRequestArgs>();
        args->endpointConfiguration.endpointName = name;
        client->SendRequest<GameHostResponse>(args, [&answers, name](const std::shared_ptr<GameHostResponse>& reply) {
            // Puts both outcomes into one number: the info of a success, or the negated error code
            // of a failure.
            answers.emplace_back(name, reply->isSuccessful ? reply->info : -reply->error);
        });
    }
    RunFrames(4);

    EXPECT_THAT(Endpoints(), ElementsAre("StartSession", "Long", "Short", "LongGarbage"));
    // The order is that of the calls, although Short needs less reading than Long. The long
    // garbage still ends as a format error, with its message logged once.
    EXPECT_THAT(answers, ElementsAre(std::pair("Long", 1), std::pair("Short", 2),
                                     std::pair("LongGarbage", -InvalidResponseFormat)));
    EXPECT_THAT(TakeErrors(), ElementsAre(HasSubstr("Invalid response content type 'text/html'")));
}

TEST_F(GameHostClientTest, AValidationAtATimeAndAnInactiveSessionExpires) {
    Start();
    // The reply reports the expiry twice, through the code 105 and through "active": false. No
    // reply is queued for the session start that follows, so that transfer fails.
    backend().replies = {Session("s"), {R"({"Ss": false, "Err": 105, "Data": {"active": false}})"}};
    std::vector<std::pair<bool, int>> answers;
    int expired = 0;
    const auto listener = client->SessionExpired.Subscribe([&](const std::string&) { ++expired; });
    client->ValidateSession([&](bool valid, int error) { answers.emplace_back(valid, error); });
    client->ValidateSession([&](bool valid, int error) { answers.emplace_back(valid, error); });
    // The second validation is turned down inside the call, with false and the code 1, because the
    // first is still running. That is why its answer stands first in the list.
    EXPECT_THAT(answers, ElementsAre(std::pair(false, 1)));
    RunFrames(4);

    EXPECT_THAT(answers, ElementsAre(std::pair(false, 1), std::pair(false, 105)));
    EXPECT_EQ(expired, 2);
    // The two expiries of one validation start one new session, in the old one's place.
    EXPECT_THAT(Endpoints(), ElementsAre("StartSession", "ValidateSession", "StartSession"));
    EXPECT_EQ(backend().sent.back().Value("prevsessid"), "s");
    TakeErrors();
}
