"""The ranks: their missions, the cash they start with and the chest they end with.

The tutorial finds the missions of ranks 1 to 3 by id and relies on their kinds, order and groups. From rank 4 on two
missions are optional (fewer at a few ranks, see OPTIONAL_MISSIONS), and no rank has more than two that need luck, drones
or the store.
"""

from document import (
    Element,
    Stat,
    build_line,
    buy_levels,
    cash,
    chest,
    collect,
    earn,
    gold,
    produce,
    produce_in_site,
    rank_table,
    research,
    tidy,
    total,
    upgrade,
    upgrade_line,
    upgrade_manager,
)
from main import lines

NEON, BRASS, CHROME, FRONTIER, LANTERN = 1, 2, 3, 4, 5
BAR, VAULT = Element.Train, Element.Crane


def tutorial(name, group=0, auto_claim=False):
    return {"custom_id": f"prestige_{name}", "custom_group": group, "auto_claim": auto_claim}


def top(rank):
    """The price of the rank's dearest stage."""
    return lines.LADDER[rank][0]


MISSIONS = {
    1: [
        produce(NEON, 1, 4) | cash(15) | tutorial("1_produce_hatchback", auto_claim=True),
        upgrade_line(NEON, 1, 3) | cash(20) | tutorial("1_upgrade_first_line", auto_claim=True),
        earn(120) | cash(50) | tutorial("1_earn_small", auto_claim=True),
        build_line(NEON, 2) | research(10) | tutorial("1_build_prod_type_car_sedan"),
        produce_in_site(NEON, 10) | gold(5) | tutorial("1_build_cars"),
        earn(1000) | gold(10) | tutorial("1_earn_big"),
    ],
    2: [
        upgrade_line(NEON, 1, 10) | chest("Wood") | tutorial("2_upgrade_hatchback", group=1),
        upgrade_manager(NEON, 1, 2) | gold(5) | tutorial("2_upgrade_manager", group=2),
        collect(Stat.EarnResearchPoints, 4) | cash(500) | tutorial("2_earn_research", group=2),
        collect(Stat.CollectFreeChest, 1) | research(15) | tutorial("2_collect_chest", group=3),
        produce_in_site(NEON, 200) | gold(5) | tutorial("2_produce_cars", group=3),
        produce(NEON, 3, 30) | chest("Wood") | tutorial("2_produce_jeep", group=3),
    ],
    3: [
        upgrade(NEON, BAR, 5) | chest("Wood") | tutorial("3_upgrade_train"),
        produce(NEON, 3, 5) | research(15) | tutorial("3_produce_jeep"),
        collect(Stat.EarnResearchPoints, 6) | gold(5) | tutorial("3_earn_research"),
        upgrade(NEON, VAULT, 10) | chest("Wood") | tutorial("3_upgrade_crane"),
        upgrade_line(NEON, 2, 50) | research(20),
        build_line(NEON, 4) | chest("Stone"),
        upgrade(NEON, BAR, 25) | gold(5),
        upgrade_line(NEON, 4, 20) | chest("Wood"),
        earn(top(3) * 150) | gold(10),
    ],
    4: [
        buy_levels(Element.Line, 60) | research(20),
        build_line(NEON, 4) | chest("Wood"),
        collect(Stat.CollectChests, 2) | gold(5),
        upgrade(NEON, VAULT, 25) | chest("Wood"),
        build_line(NEON, 5) | chest("Stone"),
        collect(Stat.UpgradeManagers, 2) | research(30),
        upgrade_line(NEON, 3, 75) | gold(5),
        build_line(NEON, 6) | chest("Stone"),
        upgrade(NEON, BAR, 100) | research(40),
        upgrade_line(NEON, 6, 10) | chest("Wood"),
        earn(top(4) * 40) | gold(10),
    ],
    5: [
        upgrade_line(NEON, 2, 50) | research(30),
        collect(Stat.GetManagerCards, 20) | gold(5),
        upgrade(NEON, BAR, 50) | chest("Wood"),
        build_line(BRASS, 1) | chest("Stone"),
        produce_in_site(BRASS, 60) | research(40),
        collect(Stat.CollectChests, 3) | chest("Wood"),
        upgrade(BRASS, BAR, 10) | gold(5),
        build_line(BRASS, 3) | chest("Stone"),
        build_line(NEON, 7) | chest("Wood"),
        upgrade_line(BRASS, 3, 15) | research(60),
        upgrade_line(NEON, 7, 10) | chest("Iron"),
        earn(top(5) * 40) | gold(15),
    ],
    6: [
        produce(NEON, 4, 50) | research(40),
        collect(Stat.UpgradeManagers, 3) | chest("Wood"),
        upgrade(NEON, VAULT, 75) | gold(5),
        upgrade_line(BRASS, 1, 25) | chest("Stone"),
        build_line(BRASS, 4) | chest("Wood"),
        collect(Stat.CollectChests, 4) | research(60),
        upgrade(BRASS, VAULT, 50) | gold(10),
        build_line(BRASS, 6) | chest("Stone"),
        build_line(NEON, 8) | chest("Stone"),
        upgrade_line(BRASS, 6, 15) | research(80),
        upgrade_line(NEON, 8, 10) | chest("Iron"),
        total(Stat.TrainTransported, top(6) * 40) | gold(15),
    ],
    7: [
        buy_levels(BAR, 60) | research(50),
        upgrade_manager(BRASS, 1, 3) | chest("Stone"),
        upgrade_line(NEON, 5, 75) | chest("Wood"),
        produce(BRASS, 4, 60) | gold(10),
        build_line(BRASS, 7) | chest("Stone"),
        collect(Stat.CollectDrones, 5) | research(80),
        upgrade(BRASS, BAR, 100) | chest("Wood"),
        build_line(BRASS, 9) | chest("Iron"),
        build_line(NEON, 9) | chest("Stone"),
        upgrade_line(BRASS, 9, 15) | research(110),
        upgrade_line(NEON, 9, 10) | chest("Iron"),
        total(Stat.SpendSoftCurrency, top(7) * 40) | gold(20),
    ],
    8: [
        produce_in_site(NEON, 1500) | research(70),
        collect(Stat.CollectRareCards, 6) | gold(10),
        upgrade(NEON, BAR, 150) | chest("Stone"),
        upgrade_line(BRASS, 5, 75) | chest("Stone"),
        build_line(BRASS, 10) | chest("Iron"),
        collect(Stat.SpendResearchPoints, 400) | chest("Wood"),
        upgrade_line(NEON, 8, 75) | research(110),
        build_line(BRASS, 12) | chest("Stone"),
        build_line(NEON, 10) | chest("Iron"),
        upgrade_line(BRASS, 12, 15) | research(150),
        upgrade_line(NEON, 10, 10) | chest("Iron"),
        total(Stat.CraneTransported, top(8) * 40) | gold(20),
    ],
    9: [
        collect(Stat.BuildProductionLines, 12) | research(100),
        collect(Stat.CollectFreeChest, 1) | gold(10),
        buy_levels(VAULT, 250) | chest("Stone"),
        upgrade_line(NEON, 1, 150) | chest("Stone"),
        upgrade_line(BRASS, 10, 50) | research(150),
        collect(Stat.UpgradeManagers, 5) | chest("Iron"),
        build_line(BRASS, 13) | chest("Stone"),
        produce(BRASS, 13, 100) | gold(15),
        build_line(NEON, 11) | chest("Iron"),
        upgrade_line(BRASS, 14, 15) | research(200),
        upgrade_line(NEON, 11, 10) | chest("Silver"),
        earn(top(9) * 40) | gold(25),
    ],
    10: [
        buy_levels(Element.Line, 600) | research(130),
        collect(Stat.GetManagerCards, 100) | gold(15),
        upgrade(BRASS, VAULT, 150) | chest("Stone"),
        upgrade(NEON, BAR, 250) | chest("Iron"),
        upgrade_line(BRASS, 13, 50) | research(200),
        collect(Stat.CollectDrones, 8) | chest("Stone"),
        build_line(BRASS, 15) | chest("Iron"),
        build_line(BRASS, 16) | chest("Silver"),
        build_line(NEON, 12) | chest("Silver"),
        upgrade_line(BRASS, 16, 15) | research(300),
        upgrade_line(NEON, 12, 10) | chest("Gold"),
        earn(top(10) * 40) | gold(50),
    ],
    11: [
        buy_levels(Element.Line, 500) | research(150),
        upgrade(NEON, BAR, 150) | chest("Stone"),
        collect(Stat.UpgradeManagers, 4) | gold(15),
        upgrade_line(BRASS, 8, 50) | chest("Iron"),
        collect(Stat.CollectChests, 4) | research(200),
        build_line(BRASS, 16) | chest("Silver"),
        build_line(CHROME, 1) | chest("Iron"),
        produce_in_site(CHROME, 200) | research(250),
        build_line(CHROME, 3) | chest("Silver"),
        upgrade(CHROME, BAR, 25) | chest("Stone"),
        upgrade_line(CHROME, 3, 40) | research(350),
        earn(top(11) * 400) | gold(50),
    ],
    12: [
        collect(Stat.GetManagerCards, 120) | research(150),
        upgrade(BRASS, BAR, 200) | chest("Stone"),
        upgrade_line(NEON, 6, 150) | gold(15),
        produce(BRASS, 5, 200) | chest("Iron"),
        collect(Stat.SpendResearchPoints, 800) | chest("Stone"),
        build_line(CHROME, 2) | research(250),
        upgrade_line(CHROME, 1, 100) | gold(20),
        upgrade(CHROME, VAULT, 50) | chest("Iron"),
        build_line(CHROME, 4) | chest("Silver"),
        build_line(CHROME, 6) | chest("Silver"),
        upgrade_line(CHROME, 6, 15) | research(400),
        total(Stat.TrainTransported, top(12) * 15) | gold(50),
    ],
    13: [
        collect(Stat.BuildProductionLines, 15) | research(200),
        upgrade(NEON, VAULT, 200) | chest("Stone"),
        upgrade_line(BRASS, 12, 100) | gold(20),
        collect(Stat.CollectDrones, 6) | chest("Iron"),
        upgrade(CHROME, BAR, 50) | research(250),
        upgrade_line(CHROME, 2, 75) | chest("Stone"),
        build_line(CHROME, 7) | chest("Silver"),
        produce(CHROME, 7, 100) | research(300),
        collect(Stat.UpgradeManagers, 5) | chest("Iron"),
        build_line(CHROME, 9) | chest("Gold"),
        upgrade_line(CHROME, 9, 15) | research(450),
        total(Stat.CraneTransported, top(13) * 40) | gold(60),
    ],
    14: [
        buy_levels(Element.Train, 200) | research(200),
        collect(Stat.CollectRareCards, 8) | gold(20),
        upgrade_line(NEON, 12, 100) | chest("Stone"),
        upgrade(BRASS, VAULT, 200) | chest("Iron"),
        produce_in_site(CHROME, 2000) | research(300),
        upgrade(CHROME, VAULT, 100) | chest("Stone"),
        upgrade_line(CHROME, 4, 75) | chest("Iron"),
        build_line(CHROME, 10) | chest("Silver"),
        collect(Stat.SpendResearchPoints, 1500) | research(350),
        build_line(CHROME, 12) | chest("Gold"),
        upgrade_line(CHROME, 12, 15) | research(500),
        total(Stat.SpendSoftCurrency, top(14) * 40) | gold(60),
    ],
    15: [
        buy_levels(Element.Line, 800) | research(250),
        upgrade(CHROME, BAR, 100) | chest("Stone"),
        collect(Stat.UpgradeManagers, 5) | gold(20),
        upgrade_line(CHROME, 6, 100) | chest("Iron"),
        build_line(FRONTIER, 1) | chest("Silver"),
        produce_in_site(FRONTIER, 300) | research(300),
        upgrade(FRONTIER, BAR, 25) | chest("Iron"),
        build_line(FRONTIER, 2) | research(350),
        collect(Stat.CollectChests, 5) | chest("Stone"),
        build_line(FRONTIER, 3) | chest("Gold"),
        upgrade_line(FRONTIER, 3, 25) | research(550),
        earn(top(15) * 40) | gold(70),
    ],
    16: [
        upgrade(NEON, BAR, 300) | research(250),
        upgrade_line(BRASS, 16, 100) | chest("Stone"),
        upgrade(FRONTIER, VAULT, 50) | gold(20),
        collect(Stat.GetManagerCards, 150) | chest("Iron"),
        upgrade_line(CHROME, 10, 50) | chest("Silver"),
        upgrade_line(FRONTIER, 1, 100) | research(350),
        produce(FRONTIER, 2, 200) | chest("Stone"),
        build_line(FRONTIER, 4) | chest("Silver"),
        collect(Stat.SpendResearchPoints, 2000) | research(400),
        build_line(FRONTIER, 6) | chest("Gold"),
        upgrade_line(FRONTIER, 6, 15) | research(600),
        total(Stat.TrainTransported, top(16) * 80) | gold(70),
    ],
    17: [
        collect(Stat.BuildProductionLines, 25) | research(300),
        upgrade(CHROME, VAULT, 150) | chest("Iron"),
        collect(Stat.CollectRareCards, 10) | gold(25),
        upgrade_line(FRONTIER, 2, 100) | chest("Stone"),
        upgrade_line(CHROME, 11, 50) | chest("Silver"),
        upgrade(FRONTIER, BAR, 100) | research(400),
        collect(Stat.CollectDrones, 8) | chest("Iron"),
        build_line(FRONTIER, 7) | chest("Gold"),
        produce_in_site(FRONTIER, 3000) | research(450),
        build_line(FRONTIER, 9) | chest("Gold"),
        upgrade_line(FRONTIER, 9, 15) | research(650),
        total(Stat.CraneTransported, top(17) * 40) | gold(80),
    ],
    18: [
        buy_levels(Element.Crane, 300) | research(300),
        upgrade_line(CHROME, 9, 100) | chest("Iron"),
        collect(Stat.UpgradeManagers, 6) | gold(25),
        upgrade(FRONTIER, VAULT, 150) | chest("Stone"),
        upgrade_line(FRONTIER, 8, 50) | chest("Silver"),
        build_line(LANTERN, 1) | chest("Gold"),
        produce(LANTERN, 1, 100) | research(450),
        upgrade(LANTERN, BAR, 25) | chest("Iron"),
        build_line(LANTERN, 2) | research(500),
        build_line(LANTERN, 3) | chest("Gold"),
        upgrade_line(LANTERN, 3, 25) | research(700),
        earn(top(18) * 40) | gold(90),
    ],
    19: [
        collect(Stat.GetManagerCards, 200) | research(350),
        upgrade(CHROME, BAR, 300) | chest("Stone"),
        upgrade_line(FRONTIER, 8, 75) | gold(25),
        collect(Stat.CollectChests, 6) | chest("Iron"),
        upgrade_line(CHROME, 12, 50) | chest("Gold"),
        upgrade_line(FRONTIER, 9, 50) | chest("Silver"),
        upgrade_line(LANTERN, 1, 100) | research(500),
        upgrade(LANTERN, VAULT, 50) | chest("Iron"),
        build_line(LANTERN, 4) | chest("Gold"),
        build_line(LANTERN, 6) | chest("Gold"),
        upgrade_line(LANTERN, 6, 15) | research(800),
        total(Stat.SpendSoftCurrency, top(19) * 40) | gold(100),
    ],
    20: [
        buy_levels(Element.Line, 1500) | research(400),
        upgrade(FRONTIER, BAR, 250) | chest("Iron"),
        collect(Stat.CollectEpicCards, 3) | gold(30),
        upgrade_line(CHROME, 12, 100) | chest("Silver"),
        build_line(FRONTIER, 10) | chest("Gold"),
        produce_in_site(LANTERN, 2000) | research(550),
        upgrade_line(LANTERN, 6, 50) | chest("Gold"),
        upgrade(LANTERN, BAR, 100) | chest("Silver"),
        build_line(LANTERN, 7) | chest("Diamond"),
        build_line(LANTERN, 8) | chest("Diamond"),
        upgrade_line(LANTERN, 8, 25) | research(1000),
        earn(top(20) * 40) | gold(150),
    ],
}

# In the lists by rank, the last entry serves all later ranks. At ranks 11 and 14 any ten missions take under an hour;
# with one optional they ask for one of the last two as well. Ranks 12 and 13 ask for all twelve: at rank 12 the others
# are done within the hour on some seeds, and the waiters' sum takes the rest.
OPTIONAL_MISSIONS = [0, 0, 0, 2, 2, 2, 2, 2, 2, 2, 1, 0, 0, 1, 2]
RANK_UP_CHESTS = [
    "Wood", "Stone", "Stone", "Iron", "Iron", "Silver", "Silver", "Gold", "Gold", "Diamond",
    "Gold", "Diamond", "Epic", "Diamond", "Epic", "Diamond", "Legendary", "Epic", "Legendary",
]
# The stage whose manager is in the chest that leads to each rank, from rank 2 on.
GUARANTEED_MANAGERS = [
    (NEON, 1), (NEON, 4), (NEON, 5), (BRASS, 1), (NEON, 8), (NEON, 9), (NEON, 10), (NEON, 11), (NEON, 12),
    (CHROME, 1), (CHROME, 4), (CHROME, 7), (CHROME, 10),
    (FRONTIER, 1), (FRONTIER, 4), (FRONTIER, 7), (LANTERN, 1), (LANTERN, 4), (LANTERN, 7),
]


def starting_cash(company, rank):
    """The first stage; and from rank 3 on a head start, so that the opening is not replayed every time."""
    first_stage = lines.stage(company, 0, 0)["cost_initial"]
    return first_stage if rank < 3 else tidy(first_stage * 10 ** (rank - 2), 1)


def section(company):
    return rank_table(
        [MISSIONS[rank] for rank in company.ranks],
        OPTIONAL_MISSIONS,
        RANK_UP_CHESTS,
        GUARANTEED_MANAGERS,
        [starting_cash(company, rank) for rank in company.ranks],
    )
