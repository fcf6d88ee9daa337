"""An event's store: the packs of the main store, and daily deals that are shares of a chest."""

from document import Box, Rarity
from main import shop
from main.shop import Deal

MAIN_DEAL_TABLES = {"slots", "adDrop", "cardDraw"}


def deal(kind, weights, video=False, **details):
    """With a weight for each slot."""
    return {"item_type": kind, "ad_required": video, "weights": weights, **details}


DEALS = [
    deal(Deal.ManagerCard, [50, 0, 0], video=True, rarity=Rarity.Common),
    deal(Deal.Research, [30, 0, 0], video=True),
    deal(Deal.Gold, [20, 0, 0], video=True),
    deal(Deal.ManagerCard, [0, 99, 30], rarity=Rarity.Common),
    deal(Deal.ManagerCard, [0, 0, 50], rarity=Rarity.Rare),
    deal(Deal.Chest, [0, 1, 20], boxRarity=Box.Stone),
]


def shares(box, *multipliers):
    """The larger, the rarer."""
    return [
        {"rarity_to_multiply": box, "amount_multiplier": multiplier, "weight": len(multipliers) - index}
        for index, multiplier in enumerate(multipliers)
    ]


def costs(rarity):
    _, research, gold = shop.CARDS[rarity]
    return [
        {"currency": "ResearchPoints", "rate_per_card": research, "weight": 2},
        {"currency": "HardCurrency", "rate_per_card": gold, "weight": 1},
    ]


def section(company):
    packs = {key: value for key, value in shop.section(company)["shop"].items() if key not in MAIN_DEAL_TABLES}
    deals = {
        "custom_items": DEALS,
        "card_amount_draw": {"common": shares(Box.Wood, 1, 1.5, 2), "rare": shares(Box.Iron, 1, 2)},
        "cost_draw": {"common": costs(Rarity.Common), "rare": costs(Rarity.Rare)},
        "ad_draw": {
            "common": shares(Box.Wood, 0.7, 1),
            "research": shares(Box.Wood, 2, 3, 5),
            "gold": [{"amount": 5, "weight": 3}, {"amount": 10, "weight": 1}],
        },
    }
    return {"event_store": packs | deals}
