/*
 * Builds the reward that a balance row's type asks for, using just those fields of the row that
 * the type needs. Amounts for rewards that count in int are limited to its range first, and card
 * rewards go through a helper that turns bad data into a logged error. Callers must expect null,
 * both for None and for a row that could not be used.
 */
#include "config/JsonRewardTypeExtension.h"

#include <algorithm>
#include <limits>

#include "engine/core/Random.h"
#include "framework/log/BridgeLog.h"
#include "rewards/cards/ManagerReward.h"
#include "rewards/cards/RandomCardsOfRarityReward.h"
#include "rewards/chests/BoxReward.h"
#include "rewards/kinds/CurrencyRewards.h"
#include "rewards/kinds/EntitlementRewards.h"
#include "rewards/kinds/TimeWarpReward.h"

namespace {

int WholeAmount(double amount) {
    // Converting a double outside int's range is undefined, so the limit comes first: 3e9 becomes
    // 2147483647, while 3.9 is cut to 3.
    return static_cast<int>(
        std::clamp<double>(amount, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

// One bad row must not stop the whole balance from loading.
std::shared_ptr<Reward> CreateCards(int cards, const std::string& cardTypeId, const std::string& managerExportId) {
    try {
        // A named manager wins, and the card type is then ignored.
        if (!managerExportId.empty()) return ManagerReward::CreateReward(managerExportId, cards);
        return RandomCardsOfRarityReward::CreateReward(cards, Random::Range(2, 6), cardTypeId);
    } catch (const DataError& error) {
        BridgeLog::LogError(std::string("A card reward was left out: ") + error.what());
        return nullptr;
    }
}

}  // namespace

std::shared_ptr<Reward> JsonRewardTypeExtension::CreateRewardInstance(JsonRewardType rewardType, double amount,
                                                                      const std::string& companyName,
                                                                      const std::string& boxTypeId,
                                                                      const std::string& cardTypeId,
                                                                      const std::string& managerExportId) {
    switch (rewardType) {
        case JsonRewardType::None: return nullptr;
        case JsonRewardType::Chest: return BoxReward::CreateReward(boxTypeId, companyName);
        case JsonRewardType::ResearchPoints: return ResearchReward::CreateReward(WholeAmount(amount));
        case JsonRewardType::Gold: return HardCurrencyReward::CreateReward(WholeAmount(amount));
        // Coins skip WholeAmount, so amounts above int's range are not cut down to it.
        case JsonRewardType::Coins: return CashReward::CreateReward(BigValue(amount));
        // An amount of 1.5 is passed on as 5400.
        case JsonRewardType::TimeWarp: return TimeWarpReward::CreateReward(static_cast<float>(amount * 3600), false);
        case JsonRewardType::RemoveAds: return std::make_shared<RemoveAdsReward>();
        case JsonRewardType::ManagerCards: return CreateCards(WholeAmount(amount), cardTypeId, managerExportId);
        // FromData, RemoveAnalytics, AbTest, RankUp and Rank also end here, since no case above
        // builds them.
        default: BridgeLog::LogError("Argument out of range."); return nullptr;
    }
}
