"""The wheel of fortune: the regular wheel, the VIP wheel that one of its fields leads to, and the prizes for a number
of spins. Every prize on a field also drops gold into the piggy bank, which the player can buy out.

Fields are listed in the order in which they sit around the wheel. A weight is a share of the draw: a field of
weight 20 on a wheel whose weights add up to 100 comes up one spin in five.
"""

from enum import IntEnum

Prize = IntEnum(
    "Prize",
    """Gold LegendaryCards CommonCards EpicCards TimeWarp15m TimeWarp1h TimeWarp4h TimeWarp24h SilverChest GoldChest
    DiamondChest Chips Research VipSpin RareCards""",
    start=0,
)
Field = IntEnum("Field", "Common Rare Epic Mythic Legendary VipSpin", start=0)

HOUR = 3600

GENERAL = {
    "wheel_id": "nights_wheel_1",
    "start_rank": 4,
    "free_spin_cooldown": 8 * HOUR,
    "piggy_capacity": 600,
    "loop_special_rewards": 1,
    "free_spins_amount": 1,
    "ad_spins_amount": 3,
}

# (prize, amount, field, weight, piggy gold, doubles for a video)
REGULAR = [
    (Prize.Gold, 5, Field.Common, 20, 4, False),
    (Prize.CommonCards, 10, Field.Common, 16, 4, True),
    (Prize.TimeWarp1h, 1, Field.Rare, 10, 8, False),
    (Prize.Research, 60, Field.Common, 20, 4, True),
    (Prize.SilverChest, 1, Field.Epic, 8, 12, False),
    (Prize.Chips, 2, Field.Rare, 10, 8, False),
    (Prize.RareCards, 5, Field.Epic, 12, 12, True),
    (Prize.VipSpin, 1, Field.VipSpin, 4, 0, False),
]

VIP = [
    (Prize.Gold, 25, Field.Rare, 20, 20, False),
    (Prize.EpicCards, 4, Field.Epic, 14, 25, True),
    (Prize.TimeWarp4h, 1, Field.Epic, 14, 25, False),
    (Prize.GoldChest, 1, Field.Mythic, 12, 30, False),
    (Prize.Chips, 5, Field.Rare, 16, 20, False),
    (Prize.Gold, 60, Field.Mythic, 10, 30, False),
    (Prize.DiamondChest, 1, Field.Legendary, 6, 50, False),
    (Prize.LegendaryCards, 1, Field.Legendary, 8, 50, True),
]

# (spins, prize, amount): each unlocks when the spins since the set began reach its number.
SPECIAL = [
    (5, Prize.Gold, 10),
    (15, Prize.SilverChest, 1),
    (30, Prize.Chips, 5),
    (50, Prize.GoldChest, 1),
]


def field(prize, amount, kind, weight, piggy, doubles):
    return {
        "reward_id": prize,
        "reward_amount": amount,
        "field_id": kind,
        "weight": weight,
        "piggy_amount": piggy,
        "double_rewards": int(doubles),
    }


def section(company):
    return {
        "lucky_wheel_config": {
            "general_settings": GENERAL,
            "rewards_regular": [field(*row) for row in REGULAR],
            "rewards_vip": [field(*row) for row in VIP],
            "special_rewards": [
                {"spins_required": spins, "reward_id": prize, "reward_amount": amount} for spins, prize, amount in SPECIAL
            ],
        }
    }
