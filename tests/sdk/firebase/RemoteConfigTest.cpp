/*
 * Tests how remote config requests are gathered into one native fetch and how its answer reaches
 * the callers, the parameter map and the events. The scripted handler counts native calls and
 * leaves them open until a test passes an answer to OnFetchSucceeded, so the state between request
 * and answer can be looked at. Initialize boots the core without starting it and sets the consent
 * consumer before the handler is initialized. The last tests cover the hand-over of answers to the
 * main thread and the reading of a service reply.
 */
#include <gmock/gmock.h>

#include <thread>

#include "sdk/SdkFixture.h"
#include "sdk/core/config/Config.h"
#include "sdk/firebase/FirebaseRemoteConfigHandler.h"
#include "sdk/firebase/NativeFirebaseRemoteConfig.h"
#include "sdk/firebase/ServiceFirebaseRemoteConfig.h"
#include "sdk/privacy/IConsentConsumer.h"

namespace {

using namespace Helvanta::Firebase;
using testing::ElementsAre;

// Plays the phone's side: it counts the fetches asked of it, and the test answers them.
class ScriptedRemoteConfig final : public NativeFirebaseRemoteConfig {
public:
    int fetchCalls = 0;

private:
    void NativeFetchCall() override { ++fetchCalls; }
};

class Consumer final : public Helvanta::Privacy::IConsentConsumer {
public:
    bool HasConsent() const override { return granted; }
    void Grant() {
        // The flag is set before the event is raised, so a listener that asks HasConsent in its
        // handler already gets true.
        granted = true;
        HasConsentChanged(true);
    }
    bool granted = false;
};

// Builds an answer whose ChangedKeys follow the entries one for one, repeats included: {A, 1}, {A,
// 2} gives the keys A, A.
FetchData Answer(bool fetched, std::vector<std::pair<std::string, std::string>> entries) {
    FetchData data{.Fetched = fetched, .ChangedEntries = std::move(entries)};
    for (const auto& entry : data.ChangedEntries) data.ChangedKeys.push_back(entry.first);
    return data;
}

class RemoteConfigTest : public SdkFixture {
protected:
    void Initialize(bool delayUntilConsent) {
        // Doubled braces are the format's way to write one brace, and the bool is printed as true
        // or false, which is valid JSON as it stands.
        ShipConfig(fmt::format(R"({{"servicesFacade": {{"initializeCoreAutomatically": false}},
                                   "core_firebaseRemoteConfig": {{"delayFetchUntilConsent": {}}}}})",
                               delayUntilConsent));
        Core::Boot();
        remote.SetConsentConsumer(&consumer);
        remote.Initialize();
    }

    ScriptedRemoteConfig remote;
    Consumer consumer;
};

TEST_F(RemoteConfigTest, CallersBeforeTheAnswerShareOneFetchAndHearOfItInTheirOrder) {
    Initialize(false);
    std::vector<std::string> heard;
    remote.FetchRemoteConfig([&](const RemoteParameters&) { heard.push_back("first"); }, {});
    remote.FetchRemoteConfig([&](const RemoteParameters&) { heard.push_back("second"); }, {});
    // A caller that awaits joins the fetch already under way, so the native count stays at one for
    // all three.
    const Task<std::optional<RemoteParameters>> awaited = remote.FetchRemoteConfigAsync();
    const Subscription events =
        remote.RemoteConfigLoadingSucceeded().Subscribe([&](const RemoteParameters&) { heard.push_back("event"); });
    EXPECT_EQ(remote.fetchCalls, 1);
    EXPECT_TRUE(remote.IsFetching());

    remote.OnFetchSucceeded(Answer(true, {{"A", "1"}}));
    // The event comes once, after the callbacks, although only callers with callbacks asked.
    EXPECT_THAT(heard, ElementsAre("first", "second", "event"));
    ASSERT_TRUE(awaited.IsSucceeded());
    EXPECT_EQ(awaited.Result()->at("A"), "1");
    EXPECT_FALSE(remote.IsFetching());

    // The finished fetch no longer holds callers back: a new request goes to the native side again
    // instead of being served from the loaded map.
    remote.FetchRemoteConfig();
    EXPECT_EQ(remote.fetchCalls, 2);
}

TEST_F(RemoteConfigTest, AnAnswerFillsTheMapOnlyWhenItWasFetchedOrTheMapIsEmpty) {
    Initialize(false);
    int failures = 0;
    // Asks and answers in one step, so no fetch is left open for the next call to join.
    const auto fetch = [&](FetchData data) {
        remote.FetchRemoteConfig({}, [&] { ++failures; });
        remote.OnFetchSucceeded(std::move(data));
    };
    // Not fetched, but the map is empty, so the entries are taken; of two entries with the same
    // key the later wins, which leaves A = 2.
    fetch(Answer(false, {{"A", "1"}, {"A", "2"}}));
    EXPECT_EQ(remote.RemoteConfig(), (RemoteParameters{{"A", "2"}}));
    // The map now holds A, so an answer that was not fetched leaves it alone. The caller still
    // counts as served, not as failed.
    fetch(Answer(false, {{"B", "3"}}));
    EXPECT_EQ(remote.RemoteConfig(), (RemoteParameters{{"A", "2"}}));
    EXPECT_EQ(failures, 0);

    // A fetched answer replaces the map even when it has no entries. The map ends empty, which
    // counts as a failure and as not loaded.
    fetch(Answer(true, {}));
    EXPECT_EQ(failures, 1);
    EXPECT_TRUE(remote.RemoteConfig().empty());
    EXPECT_FALSE(remote.IsRemoteConfigLoaded());
}

TEST_F(RemoteConfigTest, WithoutConsentNoFetchIsMadeUntilItComesThenOneForAll) {
    Initialize(true);
    remote.FetchRemoteConfig();
    const Task<std::optional<RemoteParameters>> awaited = remote.FetchRemoteConfigAsync();
    EXPECT_EQ(remote.fetchCalls, 0);
    // Waiting for consent already counts as fetching, although the native side has not been called
    // yet.
    EXPECT_TRUE(remote.IsFetching());
    RunFrames(2);
    EXPECT_EQ(remote.fetchCalls, 0);
    consumer.Grant();
    // The grant is followed by one frame before the count is read; both callers are then served by
    // a single native call.
    RunFrames(1);
    EXPECT_EQ(remote.fetchCalls, 1);
    remote.OnFetchSucceeded(Answer(true, {{"A", "1"}}));
    EXPECT_TRUE(awaited.IsSucceeded());
}

TEST_F(RemoteConfigTest, ACancelledFetchEndsWithNothingAndALateAnswerRunsNoCallback) {
    Initialize(false);
    int succeeded = 0, failed = 0;
    remote.FetchRemoteConfig([&](const RemoteParameters&) { ++succeeded; }, [&] { ++failed; });
    const Task<std::optional<RemoteParameters>> awaited = remote.FetchRemoteConfigAsync();
    // Stopping ends the awaiting caller with a task that succeeded but holds no value, so code
    // that awaits must check the result before it reads it. The callbacks are dropped without
    // being run, the failure one included.
    remote.Deinitialize();
    ASSERT_TRUE(awaited.IsSucceeded());
    EXPECT_FALSE(awaited.Result());
    remote.OnFetchSucceeded(Answer(true, {{"A", "1"}}));
    EXPECT_EQ(succeeded, 0);
    EXPECT_EQ(failed, 0);
}

TEST_F(RemoteConfigTest, AnUpdateNamesEachChangedOrRemovedKeyOnce) {
    Initialize(false);
    std::vector<std::string> keys;
    const Subscription updates = remote.RemoteConfigUpdated().Subscribe(
        [&](const RemoteParameters&, const std::vector<std::string>& changed) { keys = changed; });
    FetchData update = Answer(false, {{"A", "1"}});
    // A is both changed and removed. It is listed once, changed keys coming before removed ones,
    // and the removal wins in the map.
    update.RemovedKeys = {"B", "A"};
    remote.OnValuesUpdated(update);
    EXPECT_THAT(keys, ElementsAre("A", "B"));
    EXPECT_FALSE(remote.RemoteConfig().contains("A"));
}

// The phone's side answers on threads of its own, from before the SDK's frame host runs: every answer runs once, on
// the main thread; there at once once the host runs, in the next frame before.
TEST_F(RemoteConfigTest, EveryAnswerRunsOnceOnTheMainThreadBeforeTheFrameHostRunsAndAfter) {
    ShipConfig(R"({"servicesFacade": {"initializeCoreAutomatically": false},
        "core_time": {"useNtpServerDateTimeRequest": false, "httpsRequestProcessor": "SystemClockTimeRequest"}})");
    Core::Boot();
    const std::thread::id main = std::this_thread::get_id();
    std::vector<std::string> ran;
    const auto answer = [&](const std::string& name) {
        // The name is captured by value because the closure may run frames later. A run on another
        // thread is written down with "elsewhere" and so fails the comparison.
        return [&ran, main, name] { ran.push_back(std::this_thread::get_id() == main ? name : name + " elsewhere"); };
    };
    const auto answerFromAThread = [&](const std::string& name) {
        // Joining at once means the answer has been handed over before the next line runs, which
        // fixes the order that the test expects.
        std::thread([&] { RemoteConfigMonoBehaviourHostHandler::InvokeOnMainThread(answer(name)); }).join();
    };

    answerFromAThread("early");
    RemoteConfigMonoBehaviourHostHandler::InvokeOnMainThread(answer("early, on the main thread"));
    // Even the answer given on the main thread waits here, because the frame host is not running
    // yet.
    EXPECT_TRUE(ran.empty());
    RunFrames(1);
    EXPECT_THAT(ran, ElementsAre("early", "early, on the main thread"));

    ASSERT_TRUE(StartCore());
    ran.clear();
    RemoteConfigMonoBehaviourHostHandler::InvokeOnMainThread(answer("on the main thread"));
    EXPECT_THAT(ran, ElementsAre("on the main thread"));
    answerFromAThread("late");
    // An answer from another thread has to wait for a frame even when the host runs.
    RunFrames(2);
    EXPECT_THAT(ran, ElementsAre("on the main thread", "late"));
}

TEST(ServiceRemoteConfigAnswer, OnlyAnObjectOfStringsIsAFetch) {
    const std::optional<FetchData> data = ServiceFirebaseRemoteConfig::ReadAnswer(R"({"A": "1", "B": ""})");
    ASSERT_TRUE(data);
    EXPECT_TRUE(data->Fetched);
    EXPECT_THAT(data->ChangedKeys, ElementsAre("A", "B"));
    // An empty text, an array, a value that is a number, a cut-off object and null. An empty
    // string as a value, as B has above, is accepted.
    for (const char* body : {"", "[]", R"({"A": 1})", "{", "null"})
        EXPECT_FALSE(ServiceFirebaseRemoteConfig::ReadAnswer(body)) << body;
}

}  // namespace
