"""What comes for nothing: the drones over the club, and the season pass's free gifts and gifts for videos.

A drone brings seconds of the club's income or a handful of research points, and rarely a few cards for a video. The
amounts grow with the rank; later ranks keep the last one.
"""

from document import Reward

# Seconds of production, and research points, by rank.
CASH_FOR_VIDEO = [120, 150, 180, 240, 300, 360, 420, 480, 540, 600]
CASH_FOR_FREE = [30, 40, 50, 60, 75, 90, 105, 120, 135, 150]
RESEARCH_FOR_VIDEO = [10, 15, 20, 30, 40, 55, 70, 90, 110, 130]
RESEARCH_FOR_FREE = [3, 5, 7, 10, 14, 18, 24, 30, 36, 42]
# Weights of the kinds, which need not add up to 1.
CHANCES = {"cashProductionForAd": 0.3, "cashProductionForFree": 0.25, "researchPointForAd": 0.15,
           "researchPointForFree": 0.15, "randomCardForAd": 0.15}
# Seconds before the first drone of a launch, and between two drones after a video or a refusal: least and most.
FIRST, AFTER_VIDEO, AFTER_REFUSAL = [60, 120], [60, 120], [30, 90]


def drops():
    return {"adDrops": {
        "cashProductionForAd": CASH_FOR_VIDEO, "cashProductionForFree": CASH_FOR_FREE,
        "researchPointsForAd": RESEARCH_FOR_VIDEO, "researchPointsForFree": RESEARCH_FOR_FREE,
        **{f"{kind}Chance": chance for kind, chance in CHANCES.items()},
        "delayBeforeFirstAd": FIRST, "delayAdWatched": AFTER_VIDEO, "delayAdDismissed": AFTER_REFUSAL,
        "enableInterstitials": 1,
    }}


def gift(kind, amount=1, box=""):
    return {"RewardType": kind, "RewardAmount": amount, "BoxTypeId": box}


# Three free gifts per range of ranks, one every three hours; a second cycle varies them. Time warps are in hours.
FREE_GIFTS = [
    (1, 3, 0, 10, [gift(Reward.ResearchPoints, 15), gift(Reward.Gold, 5), gift(Reward.Chest, box="Wood")]),
    (1, 3, 1, 10, [gift(Reward.Gold, 5), gift(Reward.ResearchPoints, 20), gift(Reward.TimeWarp, 0.5)]),
    (4, 6, 0, 15, [gift(Reward.ResearchPoints, 40), gift(Reward.Gold, 10), gift(Reward.Chest, box="Stone")]),
    (4, 6, 1, 15, [gift(Reward.TimeWarp, 1), gift(Reward.ResearchPoints, 50), gift(Reward.Gold, 10)]),
    (7, 99, 0, 20, [gift(Reward.ResearchPoints, 90), gift(Reward.Gold, 15), gift(Reward.Chest, box="Iron")]),
    (7, 99, 1, 20, [gift(Reward.TimeWarp, 2), gift(Reward.ResearchPoints, 120), gift(Reward.Gold, 15)]),
]

# The row of gifts for videos, and the chest that ten videos open; the row starts over every day.
SUB_GIFTS = [(gift(Reward.ResearchPoints, 20), 10), (gift(Reward.Gold, 5), 10), (gift(Reward.TimeWarp, 0.5), 15),
             (gift(Reward.Chest, box="Stone"), 20), (gift(Reward.Gold, 10), 25)]


def gifts_for_videos():
    return {"Cooldown": 24, "MainPrizeChestType": "Silver", "MainPrizePoints": 50,
            "SubRewards": [{**reward, "Points": points} for reward, points in SUB_GIFTS]}


def section(company):
    free = [{"RankFrom": low, "RankTo": high, "Cycle": cycle, "CooldownHours": 3, "Points": points, "Gifts": gifts}
            for low, high, cycle, points, gifts in FREE_GIFTS]
    return drops() | {"free_gifts": {"Entries": free}, "gifts_for_ads": gifts_for_videos()}
