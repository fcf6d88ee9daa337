"""The store's packs and free chests, and the tables that its daily deals are drawn from."""

from enum import IntEnum

from document import Box, Rarity

Deal = IntEnum("Deal", "ManagerCard Chest Gold Research Trophies", start=0)

GOLD_PACKS = [100, 550, 1200, 2600, 7000, 15000]
# Gold, and the research it buys. Missing research is priced along these too.
RESEARCH_PACKS = [(30, 150), (150, 900), (600, 4200)]
# Hours, and their price in gold.
TIME_WARPS = [(1, 40), (4, 120), (24, 500)]

# The cards of a deal at rank 1 (few, some, many), and the price of one card in research and in gold.
CARDS = {
    Rarity.Common: ((4, 6, 10), 6, 2),
    Rarity.Rare: ((2, 3, 5), 30, 8),
    Rarity.Epic: ((1, 2, 3), 220, 40),
    Rarity.Legendary: ((1, 1, 2), 2200, 200),
}
CARD_WEIGHTS = [5, 3, 1]
CARDS_PER_RANK = {Rarity.Common: 0.5, Rarity.Rare: 0.35, Rarity.Epic: 0.15, Rarity.Legendary: 0.05}
# A video buys this share of a paid deal's cards.
VIDEO_SHARE = 0.6


def cards(rarity, weight, video=False):
    return {"weight": weight, "ad_required": video, "item_type": Deal.ManagerCard, "rarity": rarity}


def chest(box, weight):
    return {"weight": weight, "item_type": Deal.Chest, "boxRarity": box}


def video(kind, weight):
    return {"weight": weight, "ad_required": True, "item_type": kind}


# A rarity that the rank has no manager of drops out of the draw, so every slot ends in something that is always there.
SLOTS = [
    [cards(Rarity.Common, 40, True), cards(Rarity.Rare, 15, True), video(Deal.Research, 25), video(Deal.Gold, 20)],
    [cards(Rarity.Common, 99), chest(Box.Wood, 1)],
    [cards(Rarity.Common, 60), cards(Rarity.Rare, 39), chest(Box.Wood, 1)],
    [cards(Rarity.Rare, 80), cards(Rarity.Common, 19), chest(Box.Stone, 1)],
    [cards(Rarity.Epic, 50), cards(Rarity.Legendary, 10), cards(Rarity.Rare, 39), chest(Box.Iron, 1)],
    [chest(Box.Stone, 35), chest(Box.Iron, 45), chest(Box.Silver, 20)],
]


def amounts(ranks, share):
    return [
        {
            "rarity": rarity,
            "dropAmountOptions": [
                {
                    "rankRange": {"startValue": rank, "endValue": rank},
                    "dropAmountOptions": [
                        max(1, round(count * share * (1 + CARDS_PER_RANK[rarity] * (rank - 1)))) for count in counts
                    ],
                }
                for rank in ranks
            ],
        }
        for rarity, (counts, _, _) in CARDS.items()
    ]


def ad_drop(ranks):
    return {
        "researchAdDropOptions": [
            {"rarityMultiplierBase": Box.Wood, "woodChestAmountMultiplier": share, "weight": weight}
            for share, weight in [(2, 5), (3, 3), (5, 1)]
        ],
        "goldAdDropOptions": [{"amount": gold, "weight": weight} for gold, weight in [(5, 5), (10, 3), (20, 1)]],
        "cardAdDropOptions": [{"rarity": rarity, "dropAmountOptions": CARD_WEIGHTS} for rarity in CARDS],
        "cardAdDropAmountOptions": amounts(ranks, VIDEO_SHARE),
    }


def card_draw(ranks):
    return {
        "cardDrawAmountOptionsWeights": [{"ManagerRarity": rarity, "weights": CARD_WEIGHTS} for rarity in CARDS],
        "cardCostOptions": [
            {
                "rarity": rarity,
                "researchRatePerCard": research,
                "researchWeight": 3 - rarity,
                "goldRatePerCard": gold,
                "goldWeight": 1 + rarity,
            }
            for rarity, (_, research, gold) in CARDS.items()
        ],
        "chestCostOptions": [{"rarity": box, "researchWeight": 1, "goldWeight": 2} for box in Box if box <= Box.Silver],
        "cardDrawAmountOptions": amounts(ranks, 1),
    }


def section(company):
    shop = {
        "FreeChestBox": 2,
        "FreeChestAdBox": 1,
        "FreeChestHours": 4,
        "GoldPacks": [{"Identifier": f"Gold{i}", "Gold": gold} for i, gold in enumerate(GOLD_PACKS, 1)],
        "ResearchPacks": [
            {"Identifier": f"Research{i}", "Gold": gold, "ResearchPoints": research}
            for i, (gold, research) in enumerate(RESEARCH_PACKS, 1)
        ],
        "TimeWarps": [{"Identifier": f"TimeWarp{hours}H", "Gold": gold, "Hours": hours} for hours, gold in TIME_WARPS],
        "slots": [{"templates": templates} for templates in SLOTS],
        "adDrop": ad_drop(company.ranks),
        "cardDraw": card_draw(company.ranks),
    }
    return {"shop": shop}
