/*
 * Checks how consent is asked for, stored and passed on to analytics, crash reports and in-app
 * messages. Two scripted views stand in for the dialogs: the test fills the script, Start ships a
 * configuration that names the views and starts the core, and the consent service then shows them
 * and spreads their answers. The views answer with completed tasks, so results can be read
 * straight after a call. The closing tests read stored and received answers from JSON, damaged
 * ones among them.
 */
#include <gmock/gmock.h>

#include "engine/core/reflection/Describe.h"
#include "engine/storage/KeyValueStore.h"
#include "sdk/SdkFixture.h"
#include "sdk/firebase/FirebaseCrashlyticsService.h"
#include "sdk/firebase/FirebaseMessaging.h"
#include "sdk/firebase/FirebaseService.h"
#include "sdk/privacy/Consent.h"
#include "sdk/privacy/ConsentDialogPlatform.h"
#include "sdk/privacy/UsercentricsConsentView.h"

using namespace Helvanta;
using namespace Helvanta::Privacy;
using testing::ElementsAre;

namespace ConsentSamples {

// What the views answer, and the order they were shown in.
struct Script {
    std::vector<std::string> shown;
    std::vector<Consent> legal;
    std::optional<std::string> legalError;
};
// The consent service creates the views from their type names, so test and views meet in this
// shared object rather than through an instance.
Script& TheScript() { return Engine::Get<Script>(); }

struct LegalView : Object, IConsentView {
    REFLECTED(LegalView);
    ConsentType SupportedConsentTypes() const override { return ConsentType::Legal; }
    Task<ConsentViewResult> Show() override {
        TheScript().shown.push_back("legal");
        // The view is noted as shown before it fails, so the order can also be checked for a
        // failing view.
        if (TheScript().legalError)
            return Task<ConsentViewResult>::FromResult(ConsentViewResult::Failure(*TheScript().legalError));
        return Task<ConsentViewResult>::FromResult(ConsentViewResult{.Consents = TheScript().legal});
    }
    // Opening the management counts as another showing: it adds "legal" to the list and returns
    // whatever the script holds at that time.
    Task<ConsentViewResult> ShowLegalConsentManagement() override { return Show(); }
};
DESCRIBE(LegalView) {}

struct AdView : Object, IConsentView {
    REFLECTED(AdView);
    ConsentType SupportedConsentTypes() const override { return ConsentType::AdvertisingIdentifier; }
    Task<ConsentViewResult> Show() override {
        TheScript().shown.push_back("ad");
        return Task<ConsentViewResult>::FromResult(ConsentViewResult{
            .Consents =
                std::vector<Consent>{{.Type = ConsentType::AdvertisingIdentifier, .Status = ConsentStatus::Granted}}});
    }
    // Managing consent is a matter for the legal view. If the service asked this one too, the
    // exception would show it.
    Task<ConsentViewResult> ShowLegalConsentManagement() override { throw std::logic_error("none"); }
};
DESCRIBE(AdView) {}

}  // namespace ConsentSamples

namespace {

using namespace ConsentSamples;
constexpr const char* Analytics = Firebase::LocalFirebase::UsercentricsID;
constexpr const char* Ads = Firebase::LocalFirebase::GoogleAnalyticsUsercentricsID;

class ConsentTest : public SdkFixture {
protected:
    ConsentTest() {
        // The configuration names both views by type, so they have to be registered before the
        // service looks them up.
        TypeRegistry::Current().Add<LegalView>();
        TypeRegistry::Current().Add<AdView>();
    }

    // The ad view is named first, but the legal one asks first. Asked automatically, the legal view answers as the
    // consent service starts, before the services that follow it.
    bool Start(bool withAdView = true, bool askLegalAutomatically = false) {
        // Doubled braces are literal ones for fmt, and the two single pairs are the slots. The
        // advertising entry comes in as an argument, so its own braces are not parsed. Its
        // trailing comma belongs to it, which keeps the array valid when the entry is left out.
        // The flag is printed as true or false, which is valid JSON.
        ShipConfig(fmt::format(
            R"({{"servicesFacade": {{"initializeCoreAutomatically": false}},
            "core_time": {{"useNtpServerDateTimeRequest": false, "httpsRequestProcessor": "SystemClockTimeRequest"}},
            "consent": {{"consentTypeViewConfigurations": [{}
                {{"consentType": "Legal", "consentViewTypeName": "ConsentSamples.LegalView",
                  "askForConsentAutomatically": {}}}]}}}})",
            withAdView ? R"({"consentType": "AdvertisingIdentifier", "consentViewTypeName": "ConsentSamples.AdView"},)"
                       : "",
            askLegalAutomatically));
        // Automatic initialization is switched off above, so the test boots the engine and starts
        // the core itself, once the views are registered.
        Core::Boot();
        return StartCore();
    }

    static IConsentService& Service() { return *Core::GetService<IConsentService>(); }

    template <class T>
    static T Await(const Task<T>& task) {
        // Nothing is waited for here: the task must already have succeeded. This holds because the
        // views return finished tasks; a view that answered on a later frame would need frames to
        // run first.
        EXPECT_TRUE(task.IsSucceeded());
        return task.Result();
    }
};

TEST_F(ConsentTest, AllIsAskedLegalFirstAndEachTypeChangesOnce) {
    ASSERT_TRUE(Start());
    // The same identifier is answered twice, and the later answer wins: Granted. The result still
    // counts both, which with the advertising answer makes 3, while the change of the legal type
    // is announced once.
    TheScript().legal = {{ConsentType::Legal, Analytics, ConsentStatus::Denied},
                         {ConsentType::Legal, Analytics, ConsentStatus::Granted}};
    std::vector<ConsentType> changed;
    const Subscription listening =
        Service().ConsentChanged.Subscribe([&](ConsentType type) { changed.push_back(type); });
    EXPECT_FALSE(Service().DidAskForConsent(ConsentType::All));

    const ConsentViewResult result = Await(Service().AskForConsentAsync(ConsentType::All));
    EXPECT_FALSE(result.Error);
    EXPECT_THAT(TheScript().shown, ElementsAre("legal", "ad"));
    EXPECT_EQ(result.Consents->size(), 3);
    EXPECT_EQ(Service().GetConsentStatus(Analytics), ConsentStatus::Granted);
    EXPECT_EQ(Service().GetConsentStatus(Ads), ConsentStatus::Unknown);
    EXPECT_THAT(changed, ElementsAre(ConsentType::Legal, ConsentType::AdvertisingIdentifier));
    EXPECT_TRUE(Service().DidAskForConsent(ConsentType::All));
    // Three answers came in, yet asking by All lists none of them, and neither does None.
    // DidAskForConsent differs: it accepts All once both types were asked.
    EXPECT_TRUE(Service().GetConsents(ConsentType::All).empty());
    EXPECT_TRUE(Service().GetConsents(ConsentType::None).empty());
    EXPECT_FALSE(Service().DidAskForConsent(ConsentType::None));
}

TEST_F(ConsentTest, AFailingViewIsStillAskedAndReportedWithoutStoppingTheOthers) {
    ASSERT_TRUE(Start());
    TheScript().legalError = "no dialog";
    std::vector<std::string> failures;
    const Subscription listening =
        Service().AskForConsentFailed.Subscribe([&](const std::string& e) { failures.push_back(e); });
    const ConsentViewResult result = Await(Service().AskForConsentAsync(ConsentType::All));
    // The failure surfaces in three forms: a general error on the result, the view's own text
    // under its type, and the same text through the event. A failed view still counts as asked.
    EXPECT_EQ(result.Error, "Error while showing consents in at least one consent view.");
    EXPECT_EQ(result.ConsentErrors->at(ConsentType::Legal), "no dialog");
    EXPECT_THAT(TheScript().shown, ElementsAre("legal", "ad"));
    EXPECT_THAT(failures, ElementsAre("no dialog"));
    EXPECT_TRUE(Service().DidAskForConsent(ConsentType::Legal));
}

TEST_F(ConsentTest, ATypeWithoutAViewIsRefusedWhileTheOthersAreAsked) {
    ASSERT_TRUE(Start(false));
    // One type without a view makes the request for All fail before any dialog: not even the legal
    // view is shown. Asking for Legal alone works, and so does the management.
    EXPECT_TRUE(Await(Service().AskForConsentAsync(ConsentType::All)).Error);
    EXPECT_TRUE(TheScript().shown.empty());
    EXPECT_THAT(TakeErrors(),
                ElementsAre(testing::HasSubstr("unable to ask for consent of type 'AdvertisingIdentifier'")));
    EXPECT_FALSE(Await(Service().AskForConsentAsync(ConsentType::Legal)).Error);
    EXPECT_FALSE(Await(Service().OpenConsentManagementAsync()).Error);
}

// A build without the consent node cannot ask anybody: that is an error of the build, and no start without the service
// explains it.
TEST_F(ConsentTest, WithoutItsNodeTheServiceLogsAnErrorThatCountsAndRefusesEveryAsk) {
    ShipConfig(R"({"servicesFacade": {"initializeCoreAutomatically": false},
        "core_time": {"useNtpServerDateTimeRequest": false, "httpsRequestProcessor": "SystemClockTimeRequest"}})",
               false);
    Core::Boot();
    ASSERT_TRUE(StartCore());
    const std::string line = "'ConsentConfigNode' is not set up. This is required for ConsentService to work.";
    // Taking the errors also empties the list. The second check below therefore sees just the
    // refused ask, and shows that the refused management logged no error of its own.
    EXPECT_THAT(TakeErrors(), ElementsAre(line));
    EXPECT_FALSE(EngineLog::IsOfflineError(line));
    EXPECT_TRUE(Await(Service().AskForConsentAsync(ConsentType::Legal)).Error);
    EXPECT_TRUE(Service().GetConsents(ConsentType::Legal).empty());
    EXPECT_TRUE(Await(Service().OpenConsentManagementAsync()).Error);
    EXPECT_THAT(TakeErrors(), ElementsAre(testing::HasSubstr("unable to ask for consent of type 'Legal'")));
}

// The analytics side and the crash reports follow every change, the advertising consent too: at start nothing has
// been decided yet.
TEST_F(ConsentTest, AnalyticsFollowsConsentDecidedOrWithdrawnAfterItStarted) {
    ASSERT_TRUE(Start());
    // The cast to a reference throws if another implementation is in place, so the checks cannot
    // run against the wrong object.
    const auto& analytics = dynamic_cast<Firebase::LocalFirebase&>(Firebase::FirebaseWrapper::Firebase());
    EXPECT_FALSE(analytics.HasConsent());
    // Granted has to come first. Consent is missing at the start, so a denial in the first round
    // would look the same as no reaction at all.
    for (const ConsentStatus status : {ConsentStatus::Granted, ConsentStatus::Denied}) {
        TheScript().legal = {{ConsentType::Legal, Analytics, status}, {ConsentType::Legal, Ads, status}};
        Await(Service().OpenConsentManagementAsync());
        const bool granted = status == ConsentStatus::Granted;
        EXPECT_EQ(analytics.HasConsent(), granted);
        EXPECT_EQ(analytics.CollectionEnabled(), granted);
        EXPECT_EQ(analytics.UserProperties().at("allow_personalized_ads"), granted ? "true" : "false");
        EXPECT_EQ(Core::GetService<FirebaseCrashlyticsService>()->CollectionEnabled(), granted);
    }
}

TEST_F(ConsentTest, InAppMessagesCollectByTheLegalConsentAlsoWhenItChangesLater) {
    ASSERT_TRUE(Start());
    const auto& device = dynamic_cast<Firebase::DesktopFirebaseInAppMessaging&>(Firebase::InAppMessagingNative());
    EXPECT_FALSE(device.CollectsData.has_value());
    // Advertising consent on its own must leave the setting undecided; it takes a legal answer to
    // give it a value.
    Await(Service().AskForConsentAsync(ConsentType::AdvertisingIdentifier));
    EXPECT_FALSE(device.CollectsData.has_value());
    for (const ConsentStatus status : {ConsentStatus::Granted, ConsentStatus::Denied}) {
        TheScript().legal = {{ConsentType::Legal, Analytics, status}};
        Await(Service().OpenConsentManagementAsync());
        // An optional without a value equals neither true nor false, so the denied round also
        // proves that the setting was really written.
        EXPECT_EQ(device.CollectsData, status == ConsentStatus::Granted);
    }
}

// The platform remembers the player's answer and gives it again as the consent service starts: the consent is there
// before crash reports and in-app messages start. They take it, and still hear of its withdrawal.
TEST_F(ConsentTest, ConsentDecidedBeforeTheStartIsTakenAndItsWithdrawalHeard) {
    // The answer has to be in the script before Start, because the legal view is shown while the
    // core is still starting.
    TheScript().legal = {{ConsentType::Legal, Analytics, ConsentStatus::Granted}};
    ASSERT_TRUE(Start(true, true));
    const auto& messages = dynamic_cast<Firebase::DesktopFirebaseInAppMessaging&>(Firebase::InAppMessagingNative());
    ASSERT_EQ(Service().GetConsentStatus(Analytics), ConsentStatus::Granted);
    EXPECT_TRUE(Core::GetService<FirebaseCrashlyticsService>()->CollectionEnabled());
    EXPECT_EQ(messages.CollectsData, true);

    // The start took the granted answer as an existing state. This withdrawal arrives as a change,
    // so it reaches both services just if they subscribed as well.
    TheScript().legal = {{ConsentType::Legal, Analytics, ConsentStatus::Denied}};
    Await(Service().OpenConsentManagementAsync());
    EXPECT_FALSE(Core::GetService<FirebaseCrashlyticsService>()->CollectionEnabled());
    EXPECT_EQ(messages.CollectsData, false);
}

TEST_F(ConsentTest, ADamagedStoredChoiceIsSetAsideAndThePlayerIsAskedAgain) {
    using Usercentrics::ConsentDialogPlatform;
    KeyValueStore& store = Engine::Get<KeyValueStore>();
    const std::string key(ConsentDialogPlatform::ChoiceKey);
    store.SetString(key, R"({"consents": [{"templateId": "a", "sta)");
    // Reading is what sets the damaged text aside: the call finds JSON cut off in the middle,
    // gives no choice, moves the text under the key with ".unreadable" added and removes the
    // original key. The two checks after it depend on this call.
    EXPECT_FALSE(ConsentDialogPlatform::StoredChoice());
    EXPECT_EQ(store.GetString(key + ".unreadable"), R"({"consents": [{"templateId": "a", "sta)");
    EXPECT_FALSE(store.HasKey(key));
}

TEST(UsercentricsAnswerTest, EachServiceBecomesALegalConsentInOrder) {
    using Usercentrics::UsercentricsConsentResult;
    const ConsentViewResult result =
        UsercentricsConsentResult::FromResponseJsonString(
            R"({"consents": [{"templateId": "a", "status": true}, {"templateId": "b", "status": false}],
            "shouldCollectConsent": true})")
            .ToConsentViewResult();
    ASSERT_EQ(result.Consents->size(), 2);
    EXPECT_EQ(result.Consents->at(0).ServiceIdentifier, "a");
    EXPECT_EQ(result.Consents->at(0).Status, ConsentStatus::Granted);
    EXPECT_EQ(result.Consents->at(1).Status, ConsentStatus::Denied);
    // An empty list is a valid answer and gives no consents; a malformed answer throws instead of
    // passing for an empty one.
    EXPECT_TRUE(UsercentricsConsentResult::FromResponseJsonString(R"({"consents": []})")
                    .ToConsentViewResult()
                    .Consents->empty());
    // Among the broken answers are an array in place of the outer object, an object where the list
    // belongs, and an entry without its templateId.
    for (const char* broken : {"", "[]", R"({"consents": {}})", R"({"consents": [{"status": true}]})"})
        EXPECT_THROW(UsercentricsConsentResult::FromResponseJsonString(broken), std::invalid_argument) << broken;
}

}  // namespace
