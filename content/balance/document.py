"""The vocabulary of a balance document: its enumerations, builders for rewards and missions, and the ranks' section.

Sites and lines count from 1 here, as players count them.
"""

from enum import IntEnum

Rarity = IntEnum("Rarity", "Common Rare Epic Legendary", start=0)
Box = IntEnum("Box", "Wood Stone Iron Silver Gold Diamond Epic Legendary WelcomeOfferSmall WelcomeOfferBig", start=0)
Element = IntEnum("Element", "Line Train Crane", start=0)
Scope = IntEnum("Scope", "Company Factory Assembly", start=0)
Reward = IntEnum("Reward", "Chest ResearchPoints Gold Coins FromData TimeWarp RemoveAds RemoveAnalytics ManagerCards")
Mission = IntEnum(
    "Mission", "Collection UpgradeElement UpgradeManager ReachProduction BuildLine ProduceInSite EventRank ReachBoost"
)
Stat = IntEnum(
    "Stat",
    """TrainTransported CraneTransported SpendResearchPoints EarnResearchPoints SpendSoftCurrency EarnSoftCurrency
    BuildProductionLines UpgradeManagers GetManagerCards UpgradeAssemblyType ProduceVehicles UpgradeAssemblyId
    EarnResearchPointsFromId EarnSoftCurrencyFromId CollectDrones CollectFreeChest SellVehiclesForSoftCurrency
    CollectCashFromDrones CollectResearchFromDrones CollectManagerCardsFromDrones CollectChests CollectNumDronesWithCash
    CollectNumDronesWithResearch CollectNumDronesWithCards CollectCardsFromDailyDeals CollectObjectivesMain
    CollectObjectivesEvent CollectCommonCards CollectEpicCards CollectRareCards CollectLegendaryCards UseTimeWarp
    CollectFreeGifts""",
    start=2,
)


def tidy(number, digits=2):
    """Rounds to a figure that looks designed."""
    return float(f"{number:.{digits}g}")


# Rewards of missions.


def chest(box):
    return {"reward_type": Reward.Chest, "reward_box_type": Box[box].name}


def research(amount):
    return {"reward_type": Reward.ResearchPoints, "reward_amount": amount}


def gold(amount):
    return {"reward_type": Reward.Gold, "reward_amount": amount}


def cash(amount):
    return {"reward_type": Reward.Coins, "reward_amount": tidy(amount)}


# Goals of missions. Join one with its reward: upgrade_line(1, 2, 25) | gold(5).


def collect(stat, amount, **details):
    """Counts from the moment the mission is shown."""
    return {"mission_type": Mission.Collection, "collection_key": stat, "target_value": amount, **details}


def total(stat, amount):
    """For amounts of cash: counts from the start of the rank."""
    return collect(stat, tidy(amount), initial_value_type=1)


def earn(amount):
    return total(Stat.EarnSoftCurrency, amount)


def buy_levels(element, levels):
    return collect(Stat.UpgradeAssemblyType, levels, assembly_type=element)


def produce(site, line, units):
    return collect(Stat.ProduceVehicles, units, production_type=100 * (site - 1) + line - 1)


def produce_in_site(site, units):
    return {"mission_type": Mission.ProduceInSite, "production_category": 2**site, "target_value": units}


def build_line(site, line):
    return {"mission_type": Mission.BuildLine, "production_type": 100 * (site - 1) + line - 1, "target_value": 1}


def upgrade(site, element, level, line=1):
    target = {"manager_scope": Scope.Assembly, "factory_number": site, "assembly_type": element, "line_number": line}
    return {"mission_type": Mission.UpgradeElement, "target_value": level, **target}


def upgrade_line(site, line, level):
    return upgrade(site, Element.Line, level, line)


def upgrade_manager(site, line, level):
    return upgrade_line(site, line, level) | {"mission_type": Mission.UpgradeManager}


# The ranks.


def by_rank(missions):
    """Numbers missions as the game orders them: `missions` holds a list for each rank from the first."""
    return [
        {"mission_rank": rank, "mission_rank_order": order, **mission}
        for rank, goals in enumerate(missions, 1)
        for order, mission in enumerate(goals, 1)
    ]


def rank_table(missions, optional, rank_up_chests, guaranteed, starting_cash):
    """The section of a company's ranks. `guaranteed` holds the (site, line) of the manager in the chest that leads to
    each rank from the second."""
    return {
        "missions": by_rank(missions),
        "optionalMissions": optional,
        "rankUpRewards": rank_up_chests,
        "guaranteedCards": [{"FactoryIndex": site, "LineIndex": line} for site, line in guaranteed],
        "startingCash": starting_cash,
    }
