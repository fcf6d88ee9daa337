/*
 * Adds the concrete reward classes to the type registry, followed by the settings and systems that
 * work with them. RegisterRewardsTypes calls it before it adds its own types.
 */
#include "rewards/RewardKindTypes.h"

#include "engine/core/reflection/TypeRegistry.h"
#include "rewards/RewardTemplates.h"
#include "rewards/bundles/OfferBundleRewards.h"
#include "rewards/cards/ManagerReward.h"
#include "rewards/cards/RandomCardsOfRarityReward.h"
#include "rewards/cards/RandomCardsSetReward.h"
#include "rewards/cards/RandomManagerReward.h"
#include "rewards/chests/BoxReward.h"
#include "rewards/chests/GatchaSettings.h"
#include "rewards/compensation/CompensationSystem.h"
#include "rewards/kinds/CurrencyRewards.h"
#include "rewards/kinds/EntitlementRewards.h"
#include "rewards/kinds/MedalsReward.h"
#include "rewards/kinds/RandomResearchReward.h"
#include "rewards/kinds/StoreItemStackReward.h"
#include "rewards/kinds/SupremePassReward.h"
#include "rewards/kinds/TimeWarpReward.h"
#include "rewards/recurring/RecurringFreeRewardSystem.h"
#include "rewards/wheel/WheelOfFortunePlayerData.h"
#include "rewards/wheel/WheelOfFortuneSystem.h"

// Being listed here does not let a stored RewardData name a class: that lookup goes through
// RewardTemplates, so a new kind needs a template there too. Reward itself has no line, as it is
// abstract and no object of it can be made.
void RegisterRewardKindTypes(TypeRegistry& types) {
    types.Add<CashReward>();
    types.Add<HardCurrencyReward>();
    types.Add<ResearchReward>();
    types.Add<RandomResearchReward>();
    types.Add<TrophyReward>();
    types.Add<TokenReward>();
    types.Add<MedalsReward>();
    types.Add<TimeWarpReward>();
    types.Add<LineBoostReward>();
    types.Add<FreeVipSpinReward>();
    types.Add<PiggyBankBreakReward>();
    types.Add<RemoveAdsReward>();
    types.Add<RemoveAnalyticsReward>();
    types.Add<SupremePassReward>();
    types.Add<StoreItemStackReward>();
    // The kinds from here down to the card sets are mostly ones that stand for other rewards or
    // draw cards.
    types.Add<SpecialOfferBundleReward>();
    types.Add<EventOfferBundleReward>();
    types.Add<BoxReward>();
    types.Add<ManagerReward>();
    types.Add<RandomManagerReward>();
    types.Add<RandomCardsOfRarityReward>();
    types.Add<RandomCardsSetReward>();

    // From here on the classes are not rewards but what serves them.
    types.Add<CompensationSystem>();
    types.Add<GatchaSettings>();
    types.Add<RecurringFreeRewardSystem>();
    // RewardData asks this setting for a blank object whenever it builds a reward.
    types.Add<RewardTemplates>();
    types.Add<WheelOfFortuneConfig>();
    types.Add<WheelOfFortunePlayerData>();
    types.Add<WheelOfFortuneSystem>();
}
