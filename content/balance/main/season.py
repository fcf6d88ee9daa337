"""The season pass: the ladders of its reward sets, its missions by slot, and its general values.

Medals come from missions (and from gifts and gold). A player who claims about seven missions a day reaches the top tier of
the ladder in about three weeks; the premium side pays on the same tiers, about three times as much.
"""

from document import Box, Element, Mission, Rarity, Reward, Stat, by_rank, collect

TIERS = 30
# The medals of one tier: a little more with every step.
FIRST_STEP, STEP_GROWTH = 60, 3


def required(tier):
    return sum(FIRST_STEP + STEP_GROWTH * (step - 1) for step in range(1, tier + 1))


def unlock_price(tier):
    return 30 + 3 * tier


def chest(box):
    return {"RewardType": Reward.Chest, "BoxTypeId": Box[box].name}


def gold(amount):
    return {"RewardType": Reward.Gold, "RewardAmount": amount}


def research(amount):
    return {"RewardType": Reward.ResearchPoints, "RewardAmount": amount}


def warp(hours):
    return {"RewardType": Reward.TimeWarp, "RewardAmount": hours}


def cards(rarity, amount):
    return {"RewardType": Reward.ManagerCards, "RewardAmount": amount, "CardTypeId": Rarity[rarity].name}


def free_reward(tier):
    if tier % 10 == 0:
        return chest("Silver")
    if tier % 5 == 0:
        return warp(1)
    if tier % 3 == 0:
        return chest("Wood")
    if tier % 2 == 0:
        return gold(5 + tier // 5 * 5)
    return research(20 + 10 * (tier // 4))


def premium_reward(tier, deluxe):
    if tier % 10 == 0:
        return chest("Diamond" if deluxe and tier == TIERS else "Gold")
    if tier % 5 == 0:
        return warp(4)
    if tier % 4 == 0:
        return cards("Epic" if deluxe else "Rare", 2)
    if tier % 3 == 0:
        return chest("Iron")
    if tier % 2 == 0:
        return gold(20 + tier // 5 * 5)
    return cards("Rare", 3)


def ladder(deluxe):
    return [
        {
            "Tier": tier,
            "RequiredPoints": required(tier),
            "UnlockWithGoldCost": unlock_price(tier),
            "NormalReward": free_reward(tier),
            "PremiumReward": premium_reward(tier, deluxe),
        }
        for tier in range(1, TIERS + 1)
    ]


# The sets of content/settings/SeasonPassSettings.json, by id, with the value their premium side is advertised at.
REWARD_SETS = [("nightlife", 8, False), ("neon_nights", 10, True), ("velvet_lounge", 10, True)]


def mission(slot, name, goal, medals, reward=None):
    return {"slot_id": slot, "custom_id": f"season_{name}", "medals": medals, **goal, **(reward or {})}


def reach_event_rank(rank):
    return {"mission_type": Mission.EventRank, "target_value": rank}


def small_gold(amount):
    return {"reward_type": Reward.Gold, "reward_amount": amount}


def small_research(amount):
    return {"reward_type": Reward.ResearchPoints, "reward_amount": amount}


# Slots 0 to 2 show one mission each; the premium slot 3 shows two. Missions count wherever the player plays, so none
# names a stage of one company. The event missions of slot 0 come first while an event runs.
MISSIONS = [
    mission(0, "event_rank_2", reach_event_rank(2), 25, small_gold(5)),
    mission(0, "event_rank_3", reach_event_rank(3), 35, small_gold(10)),
    mission(0, "event_rank_4", reach_event_rank(4), 50, small_gold(15)),
    mission(0, "stage_levels", collect(Stat.UpgradeAssemblyType, 40, assembly_type=Element.Line), 15),
    mission(0, "bar_levels", collect(Stat.UpgradeAssemblyType, 25, assembly_type=Element.Train), 15),
    mission(0, "vault_levels", collect(Stat.UpgradeAssemblyType, 25, assembly_type=Element.Crane), 15),
    mission(0, "build_stages", collect(Stat.BuildProductionLines, 3), 20, small_research(15)),
    mission(1, "drones", collect(Stat.CollectDrones, 3), 15),
    mission(1, "free_chest", collect(Stat.CollectFreeChest, 1), 10),
    mission(1, "chests", collect(Stat.CollectChests, 3), 20, small_research(20)),
    mission(1, "time_warp", collect(Stat.UseTimeWarp, 1), 15),
    mission(1, "cards", collect(Stat.GetManagerCards, 15), 15),
    mission(2, "earn_research", collect(Stat.EarnResearchPoints, 30), 15),
    mission(2, "spend_research", collect(Stat.SpendResearchPoints, 50), 15),
    mission(2, "upgrade_managers", collect(Stat.UpgradeManagers, 2), 20, small_gold(5)),
    mission(2, "rank_missions", collect(Stat.CollectObjectivesMain, 4), 20),
    mission(2, "stage_levels_big", collect(Stat.UpgradeAssemblyType, 120, assembly_type=Element.Line), 25),
    mission(3, "premium_stage_levels", collect(Stat.UpgradeAssemblyType, 80, assembly_type=Element.Line), 30),
    mission(3, "premium_drones", collect(Stat.CollectDrones, 6), 30),
    mission(3, "premium_chests", collect(Stat.CollectChests, 5), 35, small_gold(10)),
    mission(3, "premium_research", collect(Stat.EarnResearchPoints, 80), 30),
    mission(3, "premium_managers", collect(Stat.UpgradeManagers, 4), 35),
    mission(3, "premium_cards", collect(Stat.CollectRareCards, 4), 35, small_gold(10)),
]

CONFIG = {
    "RequiredRank": 5,
    "NumberOfCurrentMissions": 3,
    "PremiumPassExtraSlots": 2,
    "RefillTime": 0,
    "GoldToMedalsConversionRate": 0,
    "RefillPrice": 20,
}


def section(company):
    return {
        "season_pass_rewards": {
            "RewardSets": [
                {"BattlePassId": name, "Value": value, "Entries": ladder(deluxe)} for name, value, deluxe in REWARD_SETS
            ]
        },
        "season_pass_missions": by_rank([MISSIONS]),
        "season_pass_config": CONFIG,
    }
