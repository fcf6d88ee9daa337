"""What managers give and cost at each level, and the research points that milestones pay towards it."""

from document import Rarity, tidy

LEVELS = range(1, 14)


def times(first, growth):
    return [tidy(first * growth ** (level - 1)) for level in LEVELS]


def plus(first, gain):
    return [round(first + gain * (level - 1), 2) for level in LEVELS]


STAFF = [2, 3, 4, 6, 9, 14, 20, 30, 45, 70, 100, 150, 250]
CHEST_BONUSES = [f"Bonus{what}{box}" for what in ("Card", "Research") for box in ("Wood", "Stone", "Iron")]
BONUSES = {
    Rarity.Common: {"ProductionBoost": STAFF, "Capacity": STAFF},
    Rarity.Rare: {
        "ProductionBoost": times(1.5, 1.3),
        "LoadingSpeed": STAFF,
        "CriticalChance": plus(0.05, 0.03),
        "CriticalValue": plus(3, 1),
    },
    Rarity.Epic: {"Discount": times(1.5, 1.3), **dict.fromkeys(CHEST_BONUSES, plus(0.2, 0.1))},
    Rarity.Legendary: {"ProductionBoost": times(2, 1.5), "Discount": times(2, 1.4)},
}

# To reach each level. The first card hires a manager, free of research.
CARDS = {
    Rarity.Common: [1, 2, 5, 10, 20, 35, 60, 100, 160, 250, 400, 600, 1000],
    Rarity.Rare: [1, 2, 4, 8, 14, 22, 35, 50, 75, 110, 160, 230, 330],
    Rarity.Epic: [1, 2, 3, 5, 8, 12, 18, 25, 35, 50, 70, 100, 140],
    Rarity.Legendary: [1, 1, 2, 3, 4, 6, 8, 11, 15, 20, 26, 33, 40],
}
FIRST_RESEARCH = {Rarity.Common: 10, Rarity.Rare: 40, Rarity.Epic: 120, Rarity.Legendary: 300}
RESEARCH_GROWTH = 2.5


def level_table(rarity):
    research = [0] + times(FIRST_RESEARCH[rarity], RESEARCH_GROWTH)
    return [
        {
            "level": level,
            "bonuses": [{"bonus_type": kind, "bonus_amount": values[index]} for kind, values in BONUSES[rarity].items()],
            "required_cards": CARDS[rarity][index],
            "required_research_points": int(research[index]),
        }
        for index, level in enumerate(LEVELS)
    ]


def section(company):
    clubs = list(enumerate(company.line_ranks))
    transport_rewards = [{"FactoryIdx": site, "Reward": 4 + ranks[0]} for site, ranks in clubs]
    return {
        "managers_unlock_rank": [
            {"export_id": manager["ExportID"], "unlock_rank": manager["Rank"], "rarity": Rarity[manager["Rarity"]]}
            for manager in company.managers
        ],
        "researchers_progression": {f"{rarity.name.lower()}_entries": level_table(rarity) for rarity in Rarity},
        "milestone_rewards": {
            "line_rewards": [
                {"FactoryIdx": site, "LineIdx": line, "Reward": 1 + rank}
                for site, ranks in clubs
                for line, rank in enumerate(ranks)
            ],
            "train_rewards": transport_rewards,
            "crane_rewards": transport_rewards,
        },
    }
