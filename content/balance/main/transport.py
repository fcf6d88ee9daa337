"""The bar with its waiters, and the vault with its bodyguards."""

from document import tidy
from main import lines

# The tutorial teaches the bar at rank 3, so its level 1 is made to carry what rank 2 earns; stages levelled far enough
# outgrow it, and then the bar is handed over early.
FIRST_CLUB_STEP = 2
# What level 1 carries, in multiples of what a new stage at that step of the ladder earns; and what level 2 costs,
# in multiples of that stage's price.
HEADROOM = 10
PRICE = 0.75

PRICE_GROWTH = 1.14
CAPACITY_GROWTH = 1.11
FIRST_MILESTONES = [10, 25]
MILESTONE_GAP = 50
# Besides the first. The club has room for four more waiters and four more bodyguards.
WAITER_LEVELS = [5, 20, 50, 100]
BODYGUARDS_AT_MILESTONES = [2, 3, 4, 5]
# Walking gets faster every few levels, up to a point.
SPEED_LEVELS = range(3, 151, 3)


def milestone_levels(company):
    return FIRST_MILESTONES + list(range(MILESTONE_GAP, company.max_transport_level + 1, MILESTONE_GAP))


def carrier(company, site, rungs, round_trip, handover, speed, speed_gain):
    """The round trip and the handover of a full load are in seconds."""
    price, payback = lines.ladder(max(lines.even_step(company, site, 0), FIRST_CLUB_STEP), rungs)
    capacity = tidy(price / payback * HEADROOM * round_trip)
    return {
        "cost_initial": tidy(price * PRICE),
        "cost_coef": PRICE_GROWTH,
        "capacity_initial": capacity,
        "capacity_coef": CAPACITY_GROWTH,
        "loading_initial": capacity / handover,
        "loading_coef": CAPACITY_GROWTH,
        "movement_initial": speed,
        "movement_coef": speed_gain,
        "transport_milestone_multipliers": [1.5 if level in FIRST_MILESTONES else 2 for level in milestone_levels(company)],
    }


def section(company, rungs=lines.LADDER):
    milestones = milestone_levels(company)
    return {
        "transport_milestone_multipliers": milestones,
        "worker_amount": (BODYGUARDS_AT_MILESTONES + BODYGUARDS_AT_MILESTONES[-1:] * len(milestones))[: len(milestones)],
        "transport": [
            {
                # Waiters walk in floor units a second, bodyguards in shares of their way.
                "train": carrier(company, site, rungs, round_trip=8, handover=0.4, speed=36, speed_gain=0.7),
                "crane": carrier(company, site, rungs, round_trip=4, handover=0.5, speed=0.85, speed_gain=0.005),
            }
            for site in range(len(company.line_ranks))
        ],
        "upgrade_schedule": [
            {
                "capacity": int(level > 1),
                "loading_speed": int(level > 1),
                "num_carriages": int(level in WAITER_LEVELS),
                "movement_speed": int(level in SPEED_LEVELS),
            }
            for level in range(1, company.max_transport_level + 1)
        ],
    }
