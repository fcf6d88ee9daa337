#pragma once

#include <gmock/gmock.h>

#include <nlohmann/json.hpp>

#include "engine/core/Engine.h"
#include "engine/storage/KeyValueStore.h"
#include "framework/systems/Systems.h"
#include "platform/analytics/AnalyticsJournal.h"
#include "save/SaveSystem.h"
#include "sdk/businesslogic/BusinessLogicService.h"
#include "sdk/core/Core.h"
#include "sdk/firebase/FirebaseService.h"
#include "support/game/LaunchFixture.h"

// The real game, and what its analytics sent in this run: as the journal has it, and for the analytics SDK as its
// device side collected it, with the player's consent.
class AnalyticsGameTest : public LaunchFixture {
protected:
    void LaunchToReady(double secondsLater = 1) {
        Launch(secondsLater);
        // The player agrees as soon as the analytics side can hear it, before the first events.
        auto& firebase = Helvanta::Firebase::FirebaseWrapper::Firebase();
        for (int frames = 0; frames < 600 && !firebase.IsInitialized(); ++frames) game->Run("wait 0.03");
        firebase.SetConsent(true);
        game->Run("until ready");
    }

    // The analytics' saved text, which a kill before the next save leaves on the disk as it is written here.
    static void StoreAnalytics(const std::string& text) {
        Systems::Get<SaveSystem>()->SaveString(PrefsKeysEnum::Analytics, PrefsTypeEnum::Analytics, text);
        ASSERT_TRUE(Engine::Get<KeyValueStore>().Flush());
    }
    static nlohmann::json StoredAnalytics() {
        return nlohmann::json::parse(Systems::Get<SaveSystem>()->GetString(PrefsKeysEnum::Analytics));
    }

    // An ad shown, as the mediation reports its revenue.
    void Impression(double revenue) {
        using namespace Helvanta::BusinessLogic;
        const auto service = Core::GetService<IBusinessLogicService>();
        ASSERT_TRUE(service);
        service->TrackCustomAdImpression(CustomAdImpressionInfo(Helvanta::Attribution::AdRevenueMediation::AppLovinMax,
                                                                "rewarded_chest", revenue, "network", "REWARDED",
                                                                "unit"));
        game->Wait(0.1);
    }

    static std::vector<AnalyticsJournal::Entry> Sent(std::string_view outlet, std::string_view name = {}) {
        std::vector<AnalyticsJournal::Entry> sent;
        for (const auto& entry : Engine::Get<AnalyticsJournal>().RecordedThisRun())
            if (entry.outlet == outlet && (name.empty() || entry.name == name)) sent.push_back(entry);
        return sent;
    }
    static std::vector<std::string> Names(std::string_view outlet) {
        std::vector<std::string> names;
        for (const auto& entry : Sent(outlet)) names.push_back(entry.name);
        return names;
    }
    static AnalyticsValue Value(const AnalyticsJournal::Entry& entry, std::string_view key) {
        for (const auto& [name, value] : entry.parameters)
            if (name == key) return value;
        ADD_FAILURE() << entry.name << " has no " << key;
        return std::string("(none)");
    }
    static std::size_t Count(std::string_view outlet, std::string_view name) { return Sent(outlet, name).size(); }
};
