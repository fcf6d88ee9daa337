"""Estimates how long each rank takes, in seconds of computing: python3 content/balance/pace.py [COMPANY]

The player it imagines never pays, watches no video and catches no drone. They open the chests that missions and
rank-ups give, tap stages without a manager about half the time, and buy whatever pays back soonest.
"""

import math
import random
import sys
from collections import Counter

from company import Company
from document import Element, Mission, Rarity, Reward, Stat
from generate import build

SECONDS_PER_PURCHASE = 2
TAPPING = 0.5
# Cash is this many seconds on its way from a stage to the counter.
DELAY = 10
SHOWN_MISSIONS = [1, 2, 3]
FIRST_RANK_WITH_CARRIERS = 3
# The floor plan: the waiters' round grows with every open stage.
ROUND, ROUND_PER_STAGE = 60, 72


class Staff:
    """The managers, who stay from rank to rank."""

    def __init__(self, company, document):
        self.document, self.managers = document, company.managers
        self.cards, self.levels, self.research = Counter(), Counter(), 0
        self.random = random.Random(1)

    def table(self, manager):
        return self.document["researchers_progression"][manager["Rarity"].lower() + "_entries"]

    def open_chest(self, box, rank, guaranteed=None):
        chests, key = self.document["chests"], "Wooden" if box == "Wood" else box
        drop, growth = chests["base_drops"][key], chests["multipliers"][key][rank - 1]
        self.research += drop["Science"] * growth["research_points"]
        counts = [int(drop[kind] + self.random.random()) for kind in ("Rares", "Epics", "Legendaries")]
        for rarity, count in zip(Rarity, [int(drop["Cards"] * growth["cards"]) - sum(counts), *counts]):
            pool = [m["ExportID"] for m in self.managers if m["Rarity"] == rarity.name and m["Rank"] <= rank]
            # Chests favour the managers of whom the player has few cards.
            pool.sort(key=lambda m: (m != guaranteed, self.random.random() * (self.cards[m] + self.levels[m] + 0.5)))
            slots = pool[: chests["min_max_card_slots"][key][rarity.name.lower()][1]]
            self.cards.update(slots[card % len(slots)] for card in range(count if slots else 0))
        self.promote()

    def promote(self):
        for manager in sorted(self.managers, key=lambda m: (self.levels[m["ExportID"]], -m["Rank"])):
            name = manager["ExportID"]
            for step in self.table(manager)[self.levels[name] :]:
                if self.cards[name] < step["required_cards"] or self.research < step["required_research_points"]:
                    break
                self.cards[name] -= step["required_cards"]
                self.research -= step["required_research_points"]
                self.levels[name] += 1

    def bonus(self, kind, site, element, line=0):
        """The product of all that applies to the element, and whether its own manager is hired."""
        product, hired = 1, False
        for manager in self.managers:
            own = manager["scope"] == "Assembly"
            place = (manager.get("assemblyType", "Line"), manager.get("lineIndex", 0))
            level = self.levels[manager["ExportID"]]
            if level and manager["BonusType"] == kind and manager.get("factoryIndex", site) == site:
                if not own or place == (element.name, line):
                    bonuses = self.table(manager)[level - 1]["bonuses"]
                    product *= next(b["bonus_amount"] for b in bonuses if b["bonus_type"] == kind)
                    hired |= own
        return product, hired


class Part:
    """A stage, a bar or a vault."""

    def __init__(self, document, site, element, line=0):
        self.site, self.element, self.line = site, element, line
        if element == Element.Line:
            self.data = next(d for d in document["lines"] if (d["factory_id"], d["line_id"]) == (site, line))
            self.milestones = dict(zip(document["milestone_levels"], self.data["generators_milestone_multipliers"]))
        else:
            self.data = document["transport"][site][element.name.lower()]
            multipliers = self.data["transport_milestone_multipliers"]
            self.milestones = dict(zip(document["transport_milestone_multipliers"], multipliers))
        rewards = document["milestone_rewards"][element.name.lower() + "_rewards"]
        self.reward = next(r["Reward"] for r in rewards if (r["FactoryIdx"], r.get("LineIdx", 0)) == (site, line))
        self.schedule = document["upgrade_schedule"]
        self.level = 0 if element == Element.Line else 1

    def hire(self, staff):
        place = (self.site, self.element, self.line)
        self.discount = staff.bonus("Discount", *place)[0]
        self.loading = staff.bonus("LoadingSpeed", *place)[0]
        self.boost, hired = staff.bonus("ProductionBoost" if self.element == Element.Line else "Capacity", *place)
        self.busy = 1 if hired else TAPPING

    def price(self, level):
        growth = self.data["cost_coef"]
        return self.data["cost_initial"] * (growth**level - growth**self.level) / (growth - 1) / self.discount

    def next_milestone(self):
        return next(level for level in self.milestones if level > self.level)

    def milestone_bonus(self, level):
        return math.prod(factor for at, factor in self.milestones.items() if at <= level)

    def units(self):
        return min(self.milestone_bonus(self.level) / self.data["time_initial"], 1) * self.busy * (self.level > 0)

    def output(self, level, stages=0):
        data, bonus = self.data, self.milestone_bonus(level) * self.boost
        if self.element == Element.Line:
            value = data["value_initial"] * data["value_coef"] ** (level - 1) if level else 0
            return value * bonus * self.busy / data["time_initial"]
        rows = self.schedule[:level]
        capacity = data["capacity_initial"] * data["capacity_coef"] ** (level - 1) * bonus
        loading = data["capacity_initial"] * self.boost / data["loading_initial"] / self.loading
        speed = data["movement_initial"] + data["movement_coef"] * sum(row["movement_speed"] for row in rows)
        if self.element == Element.Crane:
            return capacity / (2 * max(loading, 0.5) + 2 / speed)
        waiters = 1 + sum(row["num_carriages"] for row in rows)
        return capacity * waiters / ((ROUND + ROUND_PER_STAGE * stages) / speed + loading)


class Club:
    def __init__(self, document, site, lines):
        self.stages = [Part(document, site, Element.Line, line) for line in range(lines)]
        self.carriers = [Part(document, site, element) for element in (Element.Train, Element.Crane)]

    def open_stages(self):
        return sum(stage.level > 0 for stage in self.stages)

    def flows(self):
        carried = [carrier.output(carrier.level, self.open_stages()) for carrier in self.carriers]
        return sum(stage.output(stage.level) for stage in self.stages), carried

    def offers(self, rank):
        """(part, level, gain in income) of each purchase worth a thought."""
        earned, carried = self.flows()
        if earned > min(carried) and rank >= FIRST_RANK_WITH_CARRIERS:
            part = self.carriers[carried.index(min(carried))]
            for level in range(part.level + 1, part.level + 6):
                yield part, level, part.output(level, self.open_stages()) - min(carried)
            return
        for part in self.stages[: self.open_stages() + 1]:
            for level in {part.level + 1, part.level + 5, part.next_milestone()}:
                yield part, level, part.output(level) - part.output(part.level)


class Rank:
    def __init__(self, company, document, staff, rank):
        self.staff, self.rank = staff, rank
        counts = [sum(at <= rank for at in ranks) for ranks in company.line_ranks]
        self.clubs = [Club(document, site, lines) for site, lines in enumerate(counts) if lines]
        self.cash, self.under_way, self.stats = document["startingCash"][:rank][-1], 0, Counter()
        self.seconds = self.last_action = self.longest_wait = 0
        self.waiting = [dict(mission) for mission in document["missions"] if mission["mission_rank"] == rank]
        self.hire()

    def carry_over(self, previous):
        """An event's rank-up resets nothing."""
        self.cash, self.stats["cash"] = previous.cash, previous.stats["cash"]
        for club, old in zip(self.clubs, previous.clubs):
            club.stages[: len(old.stages)], club.carriers = old.stages, old.carriers
        self.hire()

    def hire(self):
        self.staff.promote()
        for club in self.clubs:
            for part in club.stages + club.carriers:
                part.hire(self.staff)

    def goal(self, mission):
        """A (part, level) to reach, or the key of a statistic, or None for what this player does not track."""
        kind, stat = mission["mission_type"], mission.get("collection_key")
        if kind == Mission.BuildLine:
            site, line = divmod(mission["production_type"], 100)
            return self.clubs[site].stages[line], 1
        if kind == Mission.UpgradeElement:
            club, element = self.clubs[mission["factory_number"] - 1], mission["assembly_type"]
            part = club.carriers[element - 1] if element else club.stages[mission["line_number"] - 1]
            return part, mission["target_value"]
        if kind == Mission.ProduceInSite:
            return f"site {mission['production_category']}"
        if stat == Stat.ProduceVehicles:
            return f"line {mission['production_type']}"
        if stat == Stat.UpgradeAssemblyType:
            return mission["assembly_type"].name
        if stat in (Stat.EarnResearchPoints, Stat.BuildProductionLines):
            return stat.name
        return "cash" if mission.get("initial_value_type") else None

    def is_done(self, mission):
        goal = self.goal(mission)
        if isinstance(goal, tuple):
            return goal[0].level >= goal[1]
        start = 0 if goal == "cash" else mission.setdefault("start", self.stats[goal])
        return goal is None or self.stats[goal] - start >= mission["target_value"]

    def claim(self, mission):
        self.waiting.remove(mission)
        kind, amount = mission["reward_type"], mission.get("reward_amount", 0)
        if kind == Reward.Chest:
            self.staff.open_chest(mission["reward_box_type"], self.rank)
        self.staff.research += amount * (kind == Reward.ResearchPoints)
        self.cash += amount * (kind == Reward.Coins)
        self.hire()

    def buy(self, part, level):
        self.cash -= part.price(level)
        research = part.reward * sum(part.level < at <= level for at in part.milestones)
        self.staff.research += research
        self.stats.update(
            {part.element.name: level - part.level, "EarnResearchPoints": research, "BuildProductionLines": part.level == 0}
        )
        part.level = level

    def can_open(self, part):
        return part.line <= self.clubs[part.site].open_stages()

    def act(self, shown, income):
        """Claims or buys one thing, or saves up. False when there is nothing to claim and nothing within reach."""
        for mission in shown:
            if self.is_done(mission):
                self.claim(mission)
                return True
        wanted = [goal for goal in map(self.goal, shown) if isinstance(goal, tuple) and self.can_open(goal[0])]
        offers = [offer for club in self.clubs for offer in club.offers(self.rank)]
        best = min(offers, key=lambda o: o[0].price(o[1]) / o[2] + max(o[0].price(o[1]) - self.cash, 0) / (income + 1e-9))
        for part, level in [*wanted, best[:2]]:
            if part.price(level) <= self.cash:
                self.buy(part, level)
                return True
        return any(part.price(level) <= self.cash for part, level, _ in offers)

    def earn(self, seconds):
        income = 0
        for site, club in enumerate(self.clubs):
            earned, carried = club.flows()
            income += min(earned, *carried)
            for stage in club.stages:
                units = stage.units() * seconds
                self.stats.update({f"line {100 * site + stage.line}": units, f"site {2 ** (site + 1)}": units})
        self.under_way += income * seconds
        arrived = self.under_way * seconds / DELAY
        self.under_way -= arrived
        self.cash += arrived
        self.stats["cash"] += arrived
        self.seconds += seconds
        return income

    def play(self):
        while self.waiting:
            income = self.earn(SECONDS_PER_PURCHASE)
            if self.act(self.waiting[: SHOWN_MISSIONS[min(self.rank, len(SHOWN_MISSIONS)) - 1]], income):
                self.longest_wait = max(self.longest_wait, self.seconds - self.last_action)
                self.last_action = self.seconds


def main():
    company = Company(sys.argv[1] if len(sys.argv) > 1 else "MainComp")
    document = build(company)
    staff, minutes, rank = Staff(company, document), 0, None
    print("| rank | minutes | in all | longest wait, s | cash earned | managers |\n|---|---|---|---|---|---|")
    for number in company.ranks:
        if number > 1:
            box = document["rankUpRewards"][: number - 1][-1]
            card = document["guaranteedCards"][number - 2]
            place = (card["FactoryIndex"] - 1, card["LineIndex"] - 1)
            manager = next(m for m in company.managers if (m.get("factoryIndex"), m.get("lineIndex")) == place)
            staff.open_chest(box, number, manager["ExportID"])
        previous, rank = rank, Rank(company, document, staff, number)
        if previous and company.is_event:
            rank.carry_over(previous)
        rank.play()
        minutes += rank.seconds / 60
        print(
            f"| {number} | {rank.seconds / 60:.1f} | {minutes:.0f} | {rank.longest_wait} | {rank.stats['cash']:.0e} "
            f"| {len(+staff.levels)} |",
            flush=True,
        )


if __name__ == "__main__":
    main()
