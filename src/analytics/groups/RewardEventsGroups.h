#pragma once

#include <string>
#include <vector>

#include "analytics/IEventsGroup.h"
#include "economy/inventory/GainType.h"
#include "rewards/wheel/WheelOfFortuneConfig.h"
#include "rewards/wheel/WheelOfFortuneSystem.h"
#include "windows/managers/ManagerViewData.h"

struct AwardEvent;

namespace Analytics {

// "reward_get_event" for whatever the player is given, the store's items included.
class AwardEventsGroupV2 : public IEventsGroup {
public:
    std::string_view Name() const override { return "AwardEventsGroupV2"; }
    void Initialize() override;

private:
    static void Report(const AwardEvent& award);
};

// Manager upgrades made from the windows, and the first cards of each manager, with a record per manager.
class ManagerEventsGroupV2 : public IEventsGroup {
public:
    std::string_view Name() const override { return "ManagerEventsGroupV2"; }
    void Initialize() override;
    std::string Serialize() override;
    void Deserialize(std::string_view text) override;

private:
    struct ManagerData {
        std::string Id;
        std::string Name;
        int Level = 0;
        GainType FirstCardSource = GainType::None;
        GainType CurrSource = GainType::None;
        ManagerUpgradePlacement UpgradePlacement = ManagerUpgradePlacement::None;
    };

    ManagerData* Find(const std::string& id);

    std::vector<ManagerData> _managers;
};

// Every spin of the wheel for the SDK's analytics, with lifetime counts.
class LuckyWheelEventsGroupV2 : public IEventsGroup {
public:
    std::string_view Name() const override { return "LuckyWheelEventsGroupV2"; }
    void Initialize() override;
    std::string Serialize() override;
    void Deserialize(std::string_view text) override;

private:
    struct Data {
        WheelOfFortuneConfig::WheelType wheelType = WheelOfFortuneConfig::WheelType::Regular;
        int totalSpinsRegular = 0;
        int totalSpinsVip = 0;
        WheelOfFortuneSystem::ActionType spinType = WheelOfFortuneSystem::ActionType::Opened;
        std::string rewardType;
        int totalWheelAdsWatched = 0;
    };

    Data _data;
};

// "wheel_of_fortune" for each of the wheel's own reports, with the player's balances and lifetime counts.
class LuckyWheelEventsGroup : public IEventsGroup {
public:
    std::string_view Name() const override { return "LuckyWheelEventsGroup"; }
    void Initialize() override;
    std::string Serialize() override;
    void Deserialize(std::string_view text) override;

private:
    struct Data {
        int totalWheelAdsWatched = 0;
        int totalSpinsRegular = 0;
        int totalSpinsVip = 0;
        int regularChipsOffersBought = 0;
        int mixChipsOffersBought = 0;
    };

    Data _data;
};

}  // namespace Analytics
