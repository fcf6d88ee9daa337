/*
 * Pays for a stretch of time, held in seconds, by one of two routes. With visuals the reward hands
 * itself to TimeWarpClaim, which pays later; without them the site system warps on the spot. The
 * remaining methods turn the seconds into minutes or hours for the text, the icons and the item
 * id.
 */
#include "rewards/kinds/TimeWarpReward.h"

#include "economy/company/AssemblyCompanySettings.h"
#include "economy/systems/AssemblySiteSystem.h"
#include "engine/core/NumberFormat.h"
#include "engine/core/reflection/Describe.h"
#include "framework/systems/Systems.h"
#include "rewards/kinds/TimeWarpClaim.h"
#include "ui/localization/Localize.h"

namespace {

constexpr double Minute = 60;
constexpr double Hour = 3600;

std::string Rounded(double value) { return NumberFormat::Format(value, "F0"); }

}  // namespace

DESCRIBE(TimeWarpReward) {
    type.Base<Reward>()
        .Field("_warpTime", &TimeWarpReward::_warpTime)
        .Saved("_warpTime")
        .Field("_enableDoubleIncome", &TimeWarpReward::_enableDoubleIncome);
}

std::shared_ptr<TimeWarpReward> TimeWarpReward::CreateReward(float warpTime, bool enableDoubleIncome) {
    auto reward = std::make_shared<TimeWarpReward>();
    reward->_warpTime = warpTime;
    reward->_enableDoubleIncome = enableDoubleIncome;
    return reward;
}

void TimeWarpReward::ClaimReward(const ClaimVisuals& visualsData, GainType) {
    // The claim shares ownership of the reward, because it still reads the warp time after this
    // call has returned.
    if (visualsData) return TimeWarpClaim::Start(Shared<TimeWarpReward>(), visualsData->OnFinished);
    Systems::Get<AssemblySiteSystem>()->TimeWarp(_warpTime, false, true);
}

std::string TimeWarpReward::Name() const { return Localize::Text("time_warp"); }

std::string TimeWarpReward::Quantity() const {
    // Exactly one hour matches neither test and gets the singular text: 1800 gives 30 minutes,
    // 3600 the single hour, 7200 gives 2 hours.
    if (_warpTime < Hour) return Localize::Text("time_minutes", {{"NUM", Rounded(_warpTime / Minute)}});
    if (_warpTime > Hour) return Localize::Text("time_hours", {{"NUM", Rounded(_warpTime / Hour)}});
    return Localize::Text("time_hour");
}

RewardLook TimeWarpReward::Look() const {
    RewardLook look{.Color = {1, 1, 1, 1}};
    // The visuals are looked up by whole minutes, so 14400 seconds asks for 240. Without a match
    // the look keeps just its white color.
    if (const auto* visuals = TemplateSettings().Icons->GetTimeWarp(std::trunc(_warpTime / 60))) {
        look.Portrait = visuals->Portrait;
        look.Icon = visuals->Icon;
        look.Background = visuals->Background;
        look.NormalFrame = look.StatsFrame = visuals->Frame;
    }
    return look;
}

std::string TimeWarpReward::ItemId() const { return "time_warp_" + Rounded(_warpTime / Hour) + "_hours"; }
