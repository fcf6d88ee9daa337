#include "config/abtest/TestConfigurations.h"

#include <fmt/format.h>

#include <algorithm>

#include "ads/GadsmeSettings.h"
#include "ads/InterstitialSettings.h"
#include "ads/billboards/GadsmeAdsSystem.h"
#include "backend/plugins/PluginManagerFacade.h"
#include "config/RemoteConfigSettings.h"
#include "config/RemoteConfigSystem.h"
#include "config/variants/AssemblyPanelVersionSystem.h"
#include "config/variants/BoosterVersionSystem.h"
#include "config/variants/VipOfferVersionSystem.h"
#include "economy/boosters/Booster.h"
#include "economy/boosters/BoosterSettings.h"
#include "economy/company/AssemblyCompany.h"
#include "economy/company/AssemblyCompanyConfigs.h"
#include "economy/company/AssemblyCompanySettings.h"
#include "engine/core/NumberFormat.h"
#include "events/company/TimedEventCompanySettings.h"
#include "events/season/SeasonPassVersionSystem.h"
#include "framework/events/EventsManager.h"
#include "framework/log/BridgeLog.h"
#include "framework/settings/GameSettings.h"
#include "framework/systems/Systems.h"
#include "rewards/fees/RewardFeeAdd.h"
#include "rewards/wheel/WheelOfFortuneSystem.h"
#include "store/StoreItemSettings.h"

namespace AbTest {

namespace {

InterstitialSettings& Interstitials() { return *GameSettings::GetSetting<InterstitialSettings>(); }

}  // namespace

std::string Word(bool value) { return value ? "True" : "False"; }

// ---- Defaults

std::string ATestConfiguration::GetAnalyticsKey(const std::string& name, int group) const {
    return fmt::format("{}_{}", name, group);
}

std::string ATestConfiguration::GetCodeLetter(const std::string& name, int group) const {
    std::string code = name.substr(0, 1);
    switch (group) {
        case 0: break;
        case 1: code += "A"; break;
        case 2: code += "B"; break;
        case 3: code += "C"; break;
        default: code += "X"; break;
    }
    return code;
}

// ---- Interstitials after claimed rewards

int RewardClaimInterstitialTestConfiguration::GetFirstRankToShowInterstitials(int group) {
    switch (group) {
        case 1: return 2;
        case 2: return 4;
        case 3: return 5;
        default: return 3;
    }
}

Task<> RewardClaimInterstitialTestConfiguration::InitializeTest(AbTestEntry, int group) {
    Interstitials().ShowInterstitialAfterRewardClaim = group > 0;
    Interstitials().RankFromWhichToShowInterstitial = GetFirstRankToShowInterstitials(group);
    return Task<>::Completed();
}

Task<> RewardClaimInterstitialTestConfiguration::CleanTest() {
    Interstitials().ShowInterstitialAfterRewardClaim = true;
    Interstitials().RankFromWhichToShowInterstitial = 2;
    return Task<>::Completed();
}

std::string RewardClaimInterstitialTestConfiguration::SetupValidationString() const {
    return fmt::format("Enable interstitials: {}. First rank: {}",
                       Word(Interstitials().ShowInterstitialAfterRewardClaim),
                       Interstitials().RankFromWhichToShowInterstitial);
}

// ---- The bottom HUD's booster button

Task<> BoosterButtonTestConfiguration::InitializeTest(AbTestEntry, int group) {
    Booster::SetBottomHudBoosterButtonVersion(std::clamp(group, 0, 1));
    return Task<>::Completed();
}

Task<> BoosterButtonTestConfiguration::CleanTest() {
    Booster::SetBottomHudBoosterButtonVersion(0);
    return Task<>::Completed();
}

std::string BoosterButtonTestConfiguration::SetupValidationString() const {
    return fmt::format("Booster button version: {}", Booster::BottomHudBoosterButtonVersion());
}

// ---- Prices of the in-app items

std::vector<std::shared_ptr<IInApp>> InAppPricesTestConfiguration::GetAllInApps() {
    std::vector<std::shared_ptr<IInApp>> items;
    const auto add = [&items](std::shared_ptr<IInApp> item) {
        if (item && std::ranges::find(items, item) == items.end()) items.push_back(std::move(item));
    };
    for (const auto& company : GameSettings::GetSetting<AssemblyCompanyConfigs>()->GetAllCompanies()) {
        const AssemblyCompanySettings* settings = company ? company->Settings() : nullptr;
        if (!settings || !settings->StoreItemsSettings) continue;
        for (const auto& inApp : settings->StoreItemsSettings->InApps()) add(inApp);
        for (const auto& subscription : settings->StoreItemsSettings->Subscriptions()) add(subscription);
    }
    return items;
}

Task<> InAppPricesTestConfiguration::InitializeTest(AbTestEntry, int group) {
    for (const auto& item : GetAllInApps()) item->SetAbTestGroup(group);
    return Task<>::Completed();
}

Task<> InAppPricesTestConfiguration::CleanTest() {
    for (const auto& item : GetAllInApps()) item->SetAbTestGroup(NoGroup);
    return Task<>::Completed();
}

std::string InAppPricesTestConfiguration::SetupValidationString() const {
    std::string text;
    for (const auto& item : GetAllInApps())
        if (item->AbTestGroup() >= 0) text += "Name: " + item->Name() + "; Identifier: " + item->Identifier() + "\n";
    return text;
}

// ---- Interstitials in place of rewarded videos

Task<> RewardedInterstitialTestConfiguration::InitializeTest(AbTestEntry, int group) {
    const std::string key = fmt::format("AB_TEST_REWARDED_IS_{}", static_cast<char>('A' + group));
    const std::optional<std::string> value = Systems::Get<PluginManagerFacade>()->GetParameter(key);
    // A remote value is the same number on every device: "." is its decimal point whatever the player's language.
    if (value && !value->empty())
        if (const std::optional<float> ratio = NumberFormat::TryParseFloat(*value))
            RewardFeeAdd::SetInterstitialRewardedRatio(*ratio);
    return Task<>::Completed();
}

std::string RewardedInterstitialTestConfiguration::GetAnalyticsKey(const std::string& name, int group) const {
    return fmt::format("{}_v{}", name, group);
}

std::string RewardedInterstitialTestConfiguration::SetupValidationString() const {
    return fmt::format("Interstitials to rewarded video ratio {}", RewardFeeAdd::InterstitialRewardedRatio());
}

// ---- Three subscriptions side by side

Task<> ThreeSubscriptionsWindowTestConfiguration::InitializeTest(AbTestEntry, int group) {
    StoreItemSettings::SetSubscriptionsWindowTestVersion(std::clamp(group, 0, 1));
    return Task<>::Completed();
}

Task<> ThreeSubscriptionsWindowTestConfiguration::CleanTest() {
    StoreItemSettings::SetSubscriptionsWindowTestVersion(-1);
    return Task<>::Completed();
}

std::string ThreeSubscriptionsWindowTestConfiguration::SetupValidationString() const {
    return fmt::format("Subscriptions window version: {}", StoreItemSettings::SubscriptionsWindowTestVersion());
}

// ---- Two events a week

Task<> LiveOpsTestConfiguration::InitializeTest(AbTestEntry, int group) {
    GameSettings::GetSetting<TimedEventCompanySettings>()->TwiceAWeek = group == 1;
    return Task<>::Completed();
}

Task<> LiveOpsTestConfiguration::CleanTest() {
    GameSettings::GetSetting<TimedEventCompanySettings>()->TwiceAWeek = false;
    return Task<>::Completed();
}

std::string LiveOpsTestConfiguration::SetupValidationString() const {
    return "LiveOps is : " + Word(GameSettings::GetSetting<TimedEventCompanySettings>()->TwiceAWeek);
}

// ---- Interstitials at all

Task<> AllowInterstitialsAdTestConfiguration::CleanTest() {
    RewardFeeAdd::SetInterstitialRewardedRatio(0);
    Interstitials().AbTestAllowInterstitalAds = false;
    Interstitials().ShowInterstitialAfterDeclineDroneReward = false;
    Interstitials().ShowInterstitialAfterRewardClaim = false;
    return Task<>::Completed();
}

std::string AllowInterstitialsAdTestConfiguration::SetupValidationString() const {
    return "AllowInterstitialAd  is : " + Word(Interstitials().AbTestAllowInterstitalAds);
}

// ---- The VIP offer

Task<> VipOfferVersionTestConfiguration::InitializeTest(AbTestEntry, int group) {
    const VipOfferVersion version = group == 2   ? VipOfferVersion::Animations
                                    : group == 1 ? VipOfferVersion::Carousel
                                                 : VipOfferVersion::Old;
    Systems::Get<VipOfferVersionSystem>()->SwitchMode(version);
    return Task<>::Completed();
}

Task<> VipOfferVersionTestConfiguration::CleanTest() {
    const Ref<VipOfferVersionSystem> vip = Systems::Get<VipOfferVersionSystem>();
    vip->SwitchMode(vip->DefaultMode());
    return Task<>::Completed();
}

std::string VipOfferVersionTestConfiguration::SetupValidationString() const {
    return "Vip offer version: " + Enum::Name(Systems::Get<VipOfferVersionSystem>()->CurrentMode());
}

// ---- The season pass's offer

Task<> SeasonPassOfferVersionTestConfiguration::InitializeTest(AbTestEntry, int group) {
    Systems::Get<SeasonPassVersionSystem>()->SwitchMode(group < 1 ? SeasonPassOfferVersion::Carousel
                                                                  : SeasonPassOfferVersion::Old);
    return Task<>::Completed();
}

Task<> SeasonPassOfferVersionTestConfiguration::CleanTest() {
    const Ref<SeasonPassVersionSystem> pass = Systems::Get<SeasonPassVersionSystem>();
    pass->SwitchMode(pass->DefaultMode());
    return Task<>::Completed();
}

std::string SeasonPassOfferVersionTestConfiguration::SetupValidationString() const {
    return "Season Pass offer version: " + Enum::Name(Systems::Get<SeasonPassVersionSystem>()->CurrentMode());
}

// ---- The production booster's offer

Task<> ProductionBoostTestConfiguration::InitializeTest(AbTestEntry, int group) {
    Systems::Get<BoosterVersionSystem>()->SwitchMode(group == 1 ? BoosterVersion::New : BoosterVersion::Old);
    return Task<>::Completed();
}

Task<> ProductionBoostTestConfiguration::CleanTest() {
    const Ref<BoosterVersionSystem> booster = Systems::Get<BoosterVersionSystem>();
    booster->SwitchMode(booster->DefaultMode());
    return Task<>::Completed();
}

std::string ProductionBoostTestConfiguration::SetupValidationString() const {
    return "Producation boost version: " + Enum::Name(Systems::Get<BoosterVersionSystem>()->CurrentMode());
}

// ---- The line's panel

Task<> LineBoostTestConfiguration::InitializeTest(AbTestEntry, int group) {
    const AssemblyPanelType panel = group == 1   ? AssemblyPanelType::A
                                    : group == 2 ? AssemblyPanelType::B
                                    : group == 3 ? AssemblyPanelType::C
                                                 : AssemblyPanelType::Old;
    Systems::Get<AssemblyPanelVersionSystem>()->SwitchMode(panel);
    return Task<>::Completed();
}

Task<> LineBoostTestConfiguration::CleanTest() {
    const Ref<AssemblyPanelVersionSystem> panel = Systems::Get<AssemblyPanelVersionSystem>();
    panel->SwitchMode(panel->DefaultMode());
    return Task<>::Completed();
}

std::string LineBoostTestConfiguration::SetupValidationString() const {
    return "Line boost version: " + Enum::Name(Systems::Get<AssemblyPanelVersionSystem>()->CurrentMode());
}

// ---- A company's balance

Task<> RemoteConfigTestConfiguration::InitializeTest(AbTestEntry description, int group) {
    const Ref<RemoteConfigSettings> settings = _company ? _company->Settings()->RemoteConfig.Get() : nullptr;
    if (!settings) co_return;
    BridgeLog::Log(fmt::format("Start initialize AB test {}", Enum::Name(description.key)), LogMessageType::AB_TESTS);
    if (group != 0 && group != 1) co_return;
    BridgeLog::Log(fmt::format("Test {} group {}", Enum::Name(description.key), group == 0 ? "A" : "B"),
                   LogMessageType::AB_TESTS);
    settings->SetCurrentConfigurationType(group == 0 ? ConfigType::ProductionTestGroupA
                                                     : ConfigType::ProductionTestGroupB);
    co_await Systems::Get<RemoteConfigSystem>()->LoadRemoteConfig(_company, settings, false);
}

Task<> RemoteConfigTestConfiguration::CleanTest() {
    const Ref<RemoteConfigSettings> settings = _company ? _company->Settings()->RemoteConfig.Get() : nullptr;
    if (!settings) co_return;
    settings->SetCurrentConfigurationType(ConfigType::Production);
    co_await Systems::Get<RemoteConfigSystem>()->LoadRemoteConfig(_company, settings, false);
}

std::string RemoteConfigTestConfiguration::GetAnalyticsKey(const std::string& name, int group) const {
    if (group == 0) return name + "_v0";
    if (group == 1) return name + "_v1";
    return {};
}

}  // namespace AbTest

// ---- The billboards' adverts

Task<> GadsmeTestConfiguration::InitializeTest(AbTest::AbTestEntry, int group) {
    Systems::Get<GadsmeAdsSystem>()->SwitchMode(group > 0 ? GadsmeAdsMode::GadsmeAds : GadsmeAdsMode::Off);
    return Task<>::Completed();
}

Task<> GadsmeTestConfiguration::CleanTest() {
    const Ref<GadsmeAdsSystem> billboards = Systems::Get<GadsmeAdsSystem>();
    billboards->SwitchMode(billboards->DefaultMode());
    return Task<>::Completed();
}

std::string GadsmeTestConfiguration::SetupValidationString() const {
    return "Allow GadsMe Ads ABTest is : " +
           AbTest::Word(GameSettings::GetSetting<GadsmeSettings>()->AllowGadsmeAdsABTest);
}

// ---- The wheel of fortune

namespace {

// The wheel's system is made once the company's balance and the player's wheel have been read, which is after the
// tests: until then the chosen mode waits for it.
void SwitchWheel(WheelMode mode) {
    WheelOfFortuneSystem::State().abTestMode = mode;
    if (const Ref<WheelOfFortuneSystem> wheel = Systems::Find<WheelOfFortuneSystem>()) wheel->SwitchMode(mode);
    WheelOfFortuneSystem::WheelModeChange change;
    change.WheelMode = mode;
    EventsManager::SendEvent(change);
}

}  // namespace

Task<> LuckyWheelTestConfiguration::InitializeTest(AbTest::AbTestEntry, int group) {
    SwitchWheel(group == 2 ? WheelMode::All : group == 1 ? WheelMode::Regular : WheelMode::None);
    return Task<>::Completed();
}

Task<> LuckyWheelTestConfiguration::CleanTest() {
    SwitchWheel(WheelMode::None);
    return Task<>::Completed();
}

std::string LuckyWheelTestConfiguration::SetupValidationString() const {
    return "Wheel of Fortune AB version: " + Enum::Name(WheelOfFortuneSystem::State().currentWheelMode);
}
