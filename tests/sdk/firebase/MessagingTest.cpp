/*
 * Runs the push and in-app messaging services against a device written by the test, so no
 * notification provider takes part. Start ships a config, boots the core and starts it; a scripted
 * device has to be put in place before that, because the service asks for its token and reads the
 * launch intent while starting. The tests then feed messages in and compare what subscribers hear
 * with what LastMessageData keeps.
 */
#include <gmock/gmock.h>

#include "sdk/SdkFixture.h"
#include "sdk/firebase/FirebaseMessaging.h"

namespace {

using namespace Helvanta::Firebase;
using testing::ElementsAre;
using testing::Pair;

// A device whose launch intent a test writes.
class ScriptedDevice final : public FirebaseMessagingNative {
public:
    std::string EngineGameObject() const override { return "Messages"; }
    void FetchToken() override { ++tokenFetches; }
    void ClearNotifications() override {}
    void ManualRegisterNotification() override {}
    std::optional<std::vector<IntentExtra>> IntentExtras() const override { return extras; }

    int tokenFetches = 0;
    std::optional<std::vector<IntentExtra>> extras;
};

class MessagingTest : public SdkFixture {
protected:
    // Automatic start is switched off in the config, so the boot and the start happen here in a
    // fixed order. Time comes from the system clock, which spares the start a network request.
    bool Start() {
        ShipConfig(R"({"servicesFacade": {"initializeCoreAutomatically": false},
            "core_time": {"useNtpServerDateTimeRequest": false, "httpsRequestProcessor": "SystemClockTimeRequest"}})");
        Core::Boot();
        return StartCore();
    }
    static AndroidFirebaseMessagingService& Service() {
        return dynamic_cast<AndroidFirebaseMessagingService&>(*Core::GetService<IFirebaseMessagingService>());
    }
};

TEST_F(MessagingTest, ThisDeviceHasNoPushTokenAndNeverMakesOneUp) {
    ASSERT_TRUE(Start());
    int tokens = 0;
    const Subscription counting = Service().TokenReceived.Subscribe([&](const std::string&) { ++tokens; });
    // The subscription is made after the start, so a few frames are run to catch a token that
    // would be delivered late.
    RunFrames(5);
    EXPECT_FALSE(Service().PushToken().has_value());
    EXPECT_EQ(tokens, 0);
}

TEST_F(MessagingTest, ANotificationThatOpensTheGameIsReportedOnceWithItsOwnDataOnly) {
    const auto device = std::make_shared<ScriptedDevice>();
    // The message id marks the launch as a message. Of the four extras just the two with the
    // "tarnwel." prefix count as data, and the one without a value becomes an empty text.
    device->extras = {{"google.message_id", "m1"}, {"tarnwel.offer", "vip"}, {"from", "push"}, {"tarnwel.empty", {}}};
    UseMessagingNative(device);
    std::vector<MessageData> received;
    ASSERT_TRUE(Start());
    // The service subscribes once it exists; the launch's message is read again to be heard here.
    const Subscription listening =
        Service().MessageReceived.Subscribe([&](const MessageData& d) { received.push_back(d); });
    EXPECT_EQ(device->tokenFetches, 1);
    EXPECT_THAT(Service().LastMessageData(), ElementsAre(Pair("tarnwel.empty", ""), Pair("tarnwel.offer", "vip")));
    // The same message id read a second time raises no event, yet its two entries stay as the last
    // data.
    Service().FetchMessages();
    EXPECT_TRUE(received.empty());
    EXPECT_EQ(Service().LastMessageData().size(), 2u);

    // Without a message id the intent is no message, even with a prefixed key, and the last data
    // is cleared.
    device->extras = std::vector<FirebaseMessagingNative::IntentExtra>{{"tarnwel.offer", "vip"}};
    Service().FetchMessages();
    EXPECT_TRUE(Service().LastMessageData().empty());
}

TEST_F(MessagingTest, AReceivedMessageKeepsItsOwnDataAndABrokenOneIsDropped) {
    ASSERT_TRUE(Start());
    std::vector<MessageData> received;
    const Subscription listening =
        Service().MessageReceived.Subscribe([&](const MessageData& d) { received.push_back(d); });
    Service().OnMessageJson(R"({"data": {"tarnwel.gift": "chest", "campaign": "x"}})");
    ASSERT_EQ(received.size(), 1u);
    EXPECT_THAT(received[0], ElementsAre(Pair("tarnwel.gift", "chest")));
    // Text that does not parse, data that is not an object, and a message without data. The first
    // of them also shows that the data of the good message before it is cleared.
    for (const char* broken : {"{", R"({"data": 3})", R"({"notification": {}})"}) {
        Service().OnMessageJson(broken);
        EXPECT_TRUE(Service().LastMessageData().empty()) << broken;
    }
    EXPECT_EQ(received.size(), 1u);
}

TEST_F(MessagingTest, InAppCustomDataMustBeAnObjectOfTexts) {
    ASSERT_TRUE(Start());
    auto& inApp =
        dynamic_cast<AndroidFirebaseInAppMessagingService&>(*Core::GetService<IFirebaseInAppMessagingService>());
    std::vector<std::pair<std::optional<MessageData>, std::optional<std::string>>> received;
    const Subscription listening = inApp.MessageReceived.Subscribe(
        [&](const std::optional<MessageData>& data, const std::optional<std::string>& error) {
            received.emplace_back(data, error);
        });
    inApp.OnCustomData(R"({"reward": "gold"})");
    // One value that is not a text spoils the whole object: the event still comes, with no data
    // and with an error.
    inApp.OnCustomData(R"({"reward": 5})");
    ASSERT_EQ(received.size(), 2u);
    EXPECT_THAT(*received[0].first, ElementsAre(Pair("reward", "gold")));
    EXPECT_FALSE(received[1].first.has_value());
    EXPECT_TRUE(received[1].second.has_value());
}

}  // namespace
