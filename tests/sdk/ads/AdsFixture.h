#pragma once

#include <functional>
#include <map>
#include <stdexcept>
#include <string>
#include <thread>

#include "engine/core/Time.h"
#include "platform/ads/Mediation.h"
#include "sdk/SdkFixture.h"
#include "sdk/ads/AdProviderCatalog.h"
#include "sdk/ads/AdUnitController.h"
#include "sdk/ads/IAdUnitProvider.h"
#include "sdk/firebase/FirebaseRemoteConfigService.h"

namespace AdsTesting {

using namespace Helvanta::Advertisements;

inline constexpr std::string_view ScriptedResult = "IScriptedAdResult";

// A provider that does what the test tells it: it notes each Prepare and Show, and reports the states it is given.
class ScriptedProvider : public StateEventBase {
public:
    std::string_view ResultType() const override { return ScriptedResult; }
    std::string ClassName() const override { return "ScriptedProvider"; }
    AdResult CurrentResult() override {
        if (!result) result = std::make_shared<RewardedAdResult>("scripted");
        return result;
    }
    void Initialize() override {}
    void Deinitialize() override {}
    void Prepare(const std::string& placement) override {
        prepares.push_back(Time::RealTime());
        if (onPrepare) onPrepare(*this);
    }
    void Show(const std::string& placement) override {
        ++shows;
        result = std::make_shared<RewardedAdResult>(placement);
        if (throwOnShow) throw std::runtime_error("the network is gone");
        SetState(AdState::WillShow);
        if (onShow) onShow(*this);
    }
    bool IsReady() const override { return ready; }
    double ExpectedRevenue() const override { return revenue; }

    void Report(AdState state) {
        if (state == AdState::Ready) ready = true;
        if (state == AdState::PrepareFailed || state == AdState::Finished) ready = false;
        SetState(state);
    }
    // Shows to the end and closes.
    void Watch() {
        Report(AdState::Showing);
        result->WasSuccess = true;
        Report(AdState::Hidden);
        Report(AdState::Finished);
    }

    bool ready = false;
    double revenue = 0;
    bool throwOnShow = false;
    int shows = 0;
    std::vector<double> prepares;
    AdResult result;
    std::function<void(ScriptedProvider&)> onPrepare;
    std::function<void(ScriptedProvider&)> onShow;
    // A report still to come.
    Task<> later;
    Subscription report;
};

// The maker's cross-promotion, as far as the selectors see it.
class ScriptedCrossPromoProvider : public ScriptedProvider, public ICrossPromoProvider {
public:
    std::string ClassName() const override { return "ScriptedCrossPromoProvider"; }
    void AddTrackingParameter(const std::string& key, const std::string& value) override { tracking[key] = value; }

    std::map<std::string, std::string> tracking;
};

// An ad unit of its own result type, served by the providers that a test puts into the catalog.
class ScriptedController : public AdUnitController {
public:
    ScriptedController() : AdUnitController(std::string(ScriptedResult)) {}
    std::string ClassName() const override { return "ScriptedController"; }
    AdResult GetDefaultResult() const override { return std::make_shared<RewardedAdResult>(CurrentPlacement()); }
};

// A remote configuration that answers each fetch as the test says: from a thread of its own, or never.
class ScriptedRemoteConfig final : public Object, public Helvanta::Firebase::IFirebaseRemoteConfigService {
public:
    using Parameters = Helvanta::Firebase::RemoteParameters;

    bool IsInitialized() const override { return true; }
    void Initialize() override {}
    void Deinitialize() override {}
    Event<>& FirebaseRemoteConfigInitializedSuccessful() override { return _initialized; }
    Event<Parameters>& RemoteConfigLoadingSucceeded() override { return _loaded; }
    Event<>& RemoteConfigLoadingFailed() override { return _failed; }
    Event<Parameters, std::vector<std::string>>& RemoteConfigUpdated() override { return _updated; }
    bool IsRemoteConfigInitialized() const override { return true; }
    bool IsRemoteConfigLoaded() const override { return false; }
    bool IsFetching() const override { return false; }
    const Parameters& RemoteConfig() const override { return values; }
    void FetchRemoteConfig() override {}
    void FetchRemoteConfig(Helvanta::Firebase::ParametersCallback succeeded, std::function<void()>) override {
        if (answers) std::thread([this, succeeded] { succeeded(values); }).join();
    }
    Task<std::optional<Parameters>> FetchRemoteConfigAsync() override {
        return Task<std::optional<Parameters>>::FromResult(std::nullopt);
    }

    Parameters values;
    bool answers = true;

private:
    Event<> _initialized, _failed;
    Event<Parameters> _loaded;
    Event<Parameters, std::vector<std::string>> _updated;
};

// The mediation here starts at once, as on a device where the player has answered about the advertising id and
// attribution has started; waiting for those two is the launch's business, and tested there.
inline constexpr std::string_view Config = R"({
    "servicesFacade": {"servicesConfig": {"updateHostServiceType": "Helvanta.UpdateHostService"}},
    "core_time": {"useNtpServerDateTimeRequest": false, "httpsRequestProcessor": "Helvanta.ServerTime.SystemClockTimeRequest"},
    "AdvertisementsConfigNode": {"adUnitConfigs": [
        {"adUnitName": "Scripted", "adUnitResultType": "IScriptedAdResult", "selectorType": "FirstReadySelector", "autoPrepare": true}
    ], "timeoutPrepareAfterMs": 2000},
    "ZyvikSelectorConfigNode": {"importFirebaseConfig": false, "waitBeforeRetry": 100,
        "rewardedVideoConfiguration": {"mediationTimeout": 15000, "retryCount": 3, "cpAdInterval": 0},
        "interstitialConfiguration": {"mediationTimeout": 15000, "retryCount": 3, "cpAdInterval": 0},
        "bannerConfiguration": {"mediationTimeout": 15000, "retryCount": 3, "cpAdInterval": 0}},
    "AlmaxConfigNode": {"videoId": "rewarded", "interstitialId": "interstitial", "bannerId": "banner",
        "waitForAdvertisingIdConsent": false, "waitForAttribution": false}
})";

// A started core with the advertising service, and the catalog's scripted providers.
class AdsFixture : public SdkFixture {
protected:
    AdsFixture() {
        ShipConfig(Config);
        Engine::Get<Mediation>().SetCreatives({"house_test"});
        EXPECT_TRUE(StartCore());
    }

    // The controller makes its providers from the catalog; these hand out the test's instances.
    template <class Provider>
    std::shared_ptr<Provider> Offer(std::string className) {
        auto provider = std::make_shared<Provider>();
        AdProviderCatalog::Current().Add(
            {std::move(className), std::string(ScriptedResult), false, [provider] { return provider; }});
        return provider;
    }
};

}  // namespace AdsTesting
