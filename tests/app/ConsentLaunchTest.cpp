#include <gmock/gmock.h>

#include <filesystem>

#include "backend/plugins/PluginManagerFacade.h"
#include "backend/plugins/ZyvikNativeUtils.h"
#include "engine/core/Engine.h"
#include "framework/systems/Systems.h"
#include "platform/AdvertisingIdentifier.h"
#include "platform/ads/Mediation.h"
#include "platform/analytics/AnalyticsJournal.h"
#include "playtest/Sight.h"
#include "sdk/attribution/AttributionService.h"
#include "sdk/core/Core.h"
#include "sdk/firebase/FirebaseService.h"
#include "sdk/privacy/Consent.h"
#include "sdk/ui/IUIService.h"
#include "support/game/LaunchFixture.h"

namespace {

using namespace Helvanta;
using Privacy::ConsentStatus;

class ConsentLaunchTest : public LaunchFixture {
protected:
    ConsentLaunchTest() { options.askConsent = true; }

    // Waits for the dialog's title, lets it finish appearing and presses one of its buttons.
    void Answer(const std::string& title, int button) {
        game->Run("until text " + title);
        game->Wait(1);
        game->Run("tap Button" + std::to_string(button));
    }

    static ConsentStatus AdsConsent() {
        return Core::GetService<Privacy::IConsentService>()->GetConsentStatus(
            Firebase::LocalFirebase::GoogleAnalyticsUsercentricsID);
    }
    static std::string PersonalisedAds() {
        const auto& properties =
            dynamic_cast<Firebase::LocalFirebase&>(Firebase::FirebaseWrapper::Firebase()).UserProperties();
        const auto found = properties.find("allow_personalized_ads");
        return found == properties.end() ? "" : found->second;
    }
};

TEST_F(ConsentLaunchTest,
       TheFirstStartAsksOnceAndTheSettingsOfferWhatChangesTheChoiceWhereAWithdrawalZeroesTheAdvertisingId) {
    Launch();
    Answer("Your privacy", 0);
    game->Run("until ready");
    EXPECT_EQ(AdsConsent(), ConsentStatus::Granted);
    EXPECT_EQ(PersonalisedAds(), "true");
    const std::string id = Monetization::ZyvikNativeUtils::GetAdvertisingId();
    EXPECT_NE(id, AdvertisingIdentifier::Zeros);
    game->Quit();

    LaunchToReady();
    EXPECT_EQ(AdsConsent(), ConsentStatus::Granted);
    EXPECT_EQ(Monetization::ZyvikNativeUtils::GetAdvertisingId(), id);

    Systems::Get<PluginManagerFacade>()->AwaitChangeConsents().Forget();
    std::vector<std::string> clicks;
    const Subscription tracking = Core::GetService<UI::IUIService>()->ButtonClicked.Subscribe(
        [&](const std::string& id) { clicks.push_back(id); });
    // With all allowed there is nothing to allow: the settings offer to keep that, or to withdraw it.
    game->Run("until text Privacy settings");
    game->Wait(1);
    EXPECT_TRUE(Sight::ShowsText("Withdraw"));
    EXPECT_FALSE(Sight::ShowsText("Allow all"));
    game->Run("tap Button1");
    game->Wait(1);
    EXPECT_THAT(clicks, testing::ElementsAre(testing::MatchesRegex("MessageDialog[0-9]+/Button1")));
    EXPECT_EQ(AdsConsent(), ConsentStatus::Denied);
    EXPECT_EQ(PersonalisedAds(), "false");
    EXPECT_FALSE(Firebase::FirebaseWrapper::Firebase().HasConsent());
    EXPECT_EQ(AdvertisingIdentifier::Read().id, AdvertisingIdentifier::Zeros);
    EXPECT_EQ(Monetization::ZyvikNativeUtils::GetAdvertisingId(), id) << "the install stays the one it was";
    EXPECT_EQ(Core::GetService<Privacy::IConsentService>()
                  ->GetConsents(Privacy::ConsentType::AdvertisingIdentifier)
                  .front()
                  .Status,
              ConsentStatus::Denied);

    // With only the necessary allowed there is nothing to withdraw.
    Systems::Get<PluginManagerFacade>()->AwaitChangeConsents().Forget();
    game->Run("until text Privacy settings");
    game->Wait(1);
    EXPECT_TRUE(Sight::ShowsText("Allow all"));
    EXPECT_TRUE(Sight::ShowsText("Keep"));
    EXPECT_FALSE(Sight::ShowsText("Withdraw"));
    game->Run("tap Keep");
    game->Wait(1);
    EXPECT_EQ(AdsConsent(), ConsentStatus::Denied);
}

// The settings show one of two screens, for all allowed or only the necessary. A tap where Keep stood on one keeps
// the choice on the other too: changing it takes the other button, read and pressed on purpose.
TEST_F(ConsentLaunchTest, TheSameTapOnEitherScreenOfThePrivacySettingsKeepsTheChoice) {
    Launch();
    Answer("Your privacy", 0);
    game->Run("until ready");
    const auto openSettings = [&] {
        Systems::Get<PluginManagerFacade>()->AwaitChangeConsents().Forget();
        game->Run("until text Privacy settings");
        game->Wait(1);
    };

    openSettings();
    const Vector2 keep = Sight::Locate("Keep");
    game->Tap(keep);
    game->Wait(1);
    EXPECT_EQ(AdsConsent(), ConsentStatus::Granted);

    openSettings();
    game->Tap(keep);
    game->Wait(1);
    EXPECT_EQ(AdsConsent(), ConsentStatus::Granted) << "a second tap on the same spot";

    openSettings();
    game->Run("tap Withdraw");
    game->Wait(1);
    ASSERT_EQ(AdsConsent(), ConsentStatus::Denied);

    openSettings();
    // The text above may run a line shorter, but the spot lies on Keep.
    const std::vector<Sight::Target> tappable = Sight::Tappable();
    const auto button = std::ranges::find(tappable, std::string("Keep"), &Sight::Target::text);
    ASSERT_NE(button, tappable.end());
    EXPECT_TRUE(button->rect.Contains(keep));
    game->Tap(keep);
    game->Wait(1);
    EXPECT_EQ(AdsConsent(), ConsentStatus::Denied);
}

TEST_F(ConsentLaunchTest, TheBackKeyClosesThePrivacySettingsFirstAndTheSettingsWindowUnderThemNext) {
    using testing::Contains;
    using testing::IsEmpty;
    using testing::Not;
    Launch();
    Answer("Your privacy", 0);
    game->Run("until ready");
    // Past the news of the first start.
    game->Wait(3);
    game->Run("tap Settings");
    game->Run("until window SettingsWindow");
    game->Wait(1);
    game->Run("tap GDPR");
    game->Run("until text Privacy settings");
    game->Wait(1);
    ASSERT_THAT(State()["sdk_windows"], Not(IsEmpty()));

    // The dialog lies over the game's window and takes the key alone; closed so, it keeps the player's choice.
    game->Key(KeyCode::Escape);
    game->Wait(1);
    EXPECT_THAT(State()["sdk_windows"], IsEmpty());
    EXPECT_THAT(State()["windows"], Contains("SettingsWindow"));
    EXPECT_EQ(AdsConsent(), ConsentStatus::Granted);

    game->Key(KeyCode::Escape);
    game->Wait(1);
    EXPECT_THAT(State()["windows"], Not(Contains("SettingsWindow")));
    EXPECT_THAT(State()["windows"], Not(Contains("YesNoPopup")));
}

TEST_F(ConsentLaunchTest, NoAdIsAskedForBeforeThePlayerHasAnsweredAndAttributionHasStarted) {
    // Accepting all, and allowing only the necessary: either way the ads start, once the player has answered.
    for (const int button : {0, 1}) {
        Launch();
        game->Run("until text Your privacy");
        game->Wait(5);
        EXPECT_FALSE(Engine::Get<Mediation>().IsInitialized());
        Answer("Your privacy", button);
        game->Run("until ready");
        game->Until("the mediation", [] { return Engine::Get<Mediation>().IsInitialized(); }, 10);
        const Ref<Attribution::IAttributionService> attribution = Core::GetService<Attribution::IAttributionService>();
        ASSERT_TRUE(attribution && attribution->IsAttributionProviderStarted());
        EXPECT_EQ(Engine::Get<Mediation>().UserId(), attribution->UniqueDeviceId());
        EXPECT_FALSE(Engine::Get<Mediation>().UserId().empty());
        game->Quit();
        std::filesystem::remove_all(options.profile);
    }
}

// The question tells the player that the game's own counts go either way, and that analytics need the consent.
TEST_F(ConsentLaunchTest, WithOnlyTheNecessaryAllowedNoFirebaseEventIsCollectedAndTheGamesOwnCountsGoOn) {
    Launch();
    Answer("Your privacy", 1);
    game->Run("until ready");
    game->Wait(30);
    std::vector<std::string> firebase;
    int counts = 0;
    for (const auto& entry : Engine::Get<AnalyticsJournal>().RecordedThisRun()) {
        if (entry.outlet == AnalyticsJournal::Firebase) firebase.push_back(entry.name);
        counts += entry.outlet == AnalyticsJournal::DevToDev;
    }
    EXPECT_THAT(firebase, testing::IsEmpty());
    EXPECT_GT(counts, 0);
    EXPECT_FALSE(Firebase::FirebaseWrapper::Firebase().HasConsent());
}

}  // namespace
