"""An event's ranks. Claiming a rank's last mission ranks it up by itself; the last rank-up wins the event.

Levels and earnings carry over, so each goal must lie beyond those of the rank before, and none may come twice.
Every rank needs a chest: only the reload that follows it shows the new stages.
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
    upgrade,
    upgrade_line,
    upgrade_manager,
)
from event.clubs import LADDERS
from main import lines

BAR, VAULT = Element.Train, Element.Crane


def western(top):
    saloon, canyon = 1, 2
    return [
        [
            build_line(saloon, 1) | cash(40),
            upgrade_line(saloon, 1, 10) | chest("Wood"),
            produce(saloon, 1, 15) | cash(200),
            build_line(saloon, 2) | chest("Wood"),
            earn(top(1) * 10) | research(20),
        ],
        [
            upgrade_line(saloon, 2, 25) | chest("Wood"),
            upgrade(saloon, BAR, 5) | research(20),
            build_line(saloon, 3) | chest("Stone"),
            upgrade(saloon, VAULT, 10) | chest("Wood"),
            earn(top(2) * 50) | gold(5),
        ],
        [
            upgrade_line(saloon, 3, 25) | chest("Wood"),
            upgrade(saloon, BAR, 25) | research(40),
            upgrade_manager(saloon, 1, 2) | chest("Wood"),
            build_line(saloon, 4) | chest("Stone"),
            upgrade_line(saloon, 4, 15) | chest("Stone"),
            earn(top(3) * 80) | gold(5),
        ],
        [
            build_line(canyon, 1) | chest("Stone"),
            produce_in_site(canyon, 60) | research(60),
            upgrade(saloon, VAULT, 60) | chest("Wood"),
            build_line(canyon, 2) | chest("Stone"),
            upgrade(canyon, BAR, 15) | chest("Stone"),
            earn(top(4) * 40) | gold(10),
        ],
        [
            upgrade_line(canyon, 1, 50) | chest("Stone"),
            collect(Stat.EarnResearchPoints, 60) | chest("Wood"),
            upgrade(canyon, VAULT, 40) | research(100),
            build_line(canyon, 3) | chest("Iron"),
            upgrade_line(canyon, 3, 15) | chest("Stone"),
            earn(top(5) * 60) | gold(10),
        ],
        [
            upgrade_line(saloon, 1, 225) | chest("Stone"),
            upgrade(canyon, BAR, 90) | research(150),
            upgrade_line(canyon, 3, 40) | chest("Iron"),
            build_line(canyon, 4) | chest("Iron"),
            upgrade_line(canyon, 4, 10) | research(200),
            earn(top(6) * 50) | gold(20),
        ],
    ]


def japan(top):
    house, court = 1, 2
    return [
        [
            build_line(house, 1) | cash(60),
            produce_in_site(house, 12) | chest("Wood"),
            buy_levels(Element.Line, 12) | cash(300),
            build_line(house, 2) | chest("Wood"),
            upgrade_line(house, 2, 10) | research(20),
        ],
        [
            upgrade_line(house, 1, 50) | chest("Wood"),
            upgrade(house, VAULT, 5) | research(20),
            build_line(house, 3) | chest("Stone"),
            upgrade(house, BAR, 10) | chest("Wood"),
            earn(top(2) * 50) | gold(5),
        ],
        [
            upgrade_line(house, 3, 30) | chest("Wood"),
            upgrade(house, VAULT, 25) | research(40),
            build_line(court, 1) | chest("Stone"),
            produce(court, 1, 40) | chest("Wood"),
            upgrade_line(court, 1, 25) | chest("Stone"),
            earn(top(3) * 80) | gold(5),
        ],
        [
            upgrade(court, BAR, 20) | chest("Stone"),
            upgrade_manager(court, 1, 2) | research(60),
            build_line(court, 2) | chest("Stone"),
            upgrade_line(house, 2, 125) | chest("Wood"),
            build_line(court, 3) | chest("Stone"),
            earn(top(4) * 40) | gold(10),
        ],
        [
            upgrade_line(court, 2, 60) | chest("Stone"),
            upgrade(court, VAULT, 70) | research(100),
            produce_in_site(court, 900) | chest("Wood"),
            build_line(court, 4) | chest("Iron"),
            upgrade_line(court, 4, 15) | chest("Stone"),
            earn(top(5) * 60) | gold(10),
        ],
        [
            upgrade_line(court, 1, 125) | chest("Stone"),
            upgrade(court, BAR, 125) | research(150),
            upgrade_line(court, 4, 40) | chest("Iron"),
            build_line(court, 5) | chest("Iron"),
            upgrade_line(court, 5, 10) | research(200),
            earn(top(6) * 50) | gold(20),
        ],
    ]


MISSIONS = {"WesternComp": western, "JapanComp": japan}
RANK_UP_CHESTS = ["Stone", "Stone", "Iron", "Iron", "Silver", "Gold"]


def first_stage_of(company, rank):
    site = next(site for site, ranks in enumerate(company.line_ranks) if rank in ranks)
    return site + 1, company.line_ranks[site].index(rank) + 1


def section(company):
    rungs = LADDERS[company.name]
    missions = MISSIONS[company.name](lambda rank: rungs[rank][0])
    return rank_table(
        [missions[rank - 1] for rank in company.ranks],
        [0],
        RANK_UP_CHESTS,
        [first_stage_of(company, rank) for rank in company.ranks[1:]],
        [lines.stage(company, 0, 0, rungs)["cost_initial"]],
    )
