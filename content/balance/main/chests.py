"""What chests hold and cost. Their cards and research decide how fast managers grow: check changes with pace.py."""

from document import Box

# At rank 1: research points, cards, and how many of those are rare, epic and legendary on average; then the least
# and the most different managers; then the price in gold. A card of a rarity that the rank has no manager of is paid
# in research (200 for an epic, 2000 for a legendary), so the chests of the first ranks hold few or none.
CHESTS = {
    Box.Wood: (12, 6, 0.4, 0, 0, (2, 3), 20),
    Box.Stone: (25, 10, 1, 0.12, 0, (3, 4), 40),
    Box.Iron: (50, 16, 2, 0.4, 0.04, (4, 6), 80),
    Box.Silver: (90, 26, 4, 1, 0.12, (5, 7), 150),
    Box.Gold: (180, 45, 8, 2, 0.35, (6, 8), 300),
    Box.Diamond: (400, 90, 18, 5, 1, (7, 9), 650),
    Box.Epic: (250, 50, 10, 8, 0.3, (6, 8), 500),
    Box.Legendary: (500, 80, 16, 6, 2, (7, 9), 900),
    Box.WelcomeOfferSmall: (150, 30, 5, 1, 0, (5, 7), 200),
    Box.WelcomeOfferBig: (400, 70, 14, 4, 1, (7, 9), 600),
}
# Added for each further rank, as a share of the above.
RESEARCH_PER_RANK = 0.4
CARDS_PER_RANK = 0.2
RESEARCH_PER_GOLD = 5
LAST_RANK = 99


def slots(least, most, epics, legendaries):
    """A rarity that was drawn keeps a slot even when the chest is crowded: without one its cards would be lost."""
    return {
        "common": [2, most - 1],
        "rare": [1, max(1, most // 3)],
        "epic": [1, 1] if epics else [0, 0],
        "legendary": [1, 1] if legendaries else [0, 0],
        "total": [least, most],
    }


def growth(rank):
    return {"research_points": 1 + RESEARCH_PER_RANK * (rank - 1), "cards": 1 + CARDS_PER_RANK * (rank - 1)}


def prices(ranks, gold):
    """Gold buys a better chest at each rank; the price in research keeps pace with the research inside."""
    return [
        {
            "rankRange": {"startValue": rank, "endValue": LAST_RANK if rank == ranks[-1] else rank},
            "researchPrice": round(gold * RESEARCH_PER_GOLD * growth(rank)["research_points"]),
            "goldPrice": gold,
        }
        for rank in ranks
    ]


def section(company, table=CHESTS, trophies=None):
    chests = {"multipliers": {}, "base_drops": {}, "min_max_card_slots": {}, "chestsPrices": []}
    for box, (research, cards, rares, epics, legendaries, (least, most), gold) in table.items():
        key = "Wooden" if box == Box.Wood else box.name
        chests["multipliers"][key] = [growth(rank) for rank in company.ranks]
        chests["base_drops"][key] = {
            "Science": research, "Cards": cards, "Rares": rares, "Epics": epics, "Legendaries": legendaries,
        }
        if trophies and box in trophies:
            chests["base_drops"][key]["Trophies"] = trophies[box]
        chests["min_max_card_slots"][key] = slots(least, most, epics, legendaries)
        chests["chestsPrices"].append({"boxRarity": box.name, "currencyPrices": prices(company.ranks, gold)})
    return {"chests": chests}
