"""The stages. All of them, in every club, stand on one ladder of prices that climbs by a step each rank."""

from document import tidy

# By rank, from 0: the price of its dearest stage, and the seconds such a stage takes to earn that back at level 1
# without a manager. The payback sets the pace. Let it grow by less than the cube root of the price, or the new stage
# is a worse buy than more levels of the old ones.
LADDER = [
    (0.5, 2),
    (200, 5),
    (5e3, 14),
    (5e5, 60),
    (2e9, 350),
    (2e11, 420),
    (3e13, 520),
    (5e15, 650),
    (1e18, 800),
    (2e20, 1000),
    (4e22, 1300),
    (8e+25, 2000),
    (1.6e+29, 2700),
    (3.2e+32, 3500),
    (6.4e+35, 4300),
    (5.1e+38, 5200),
    (4.1e+41, 6200),
    (3.3e+44, 7300),
    (2.6e+47, 8500),
    (2.1e+50, 9800),
    (1.7e+53, 11200),
]
# By club, the share of a step by which its stages stand lower than the first club's, so that the clubs take turns.
# The Frontier Club opens at a rank that brings no stage of the Chrome Club, so its first stage must stand as low as
# the Chrome Club's dearest, or the player waits hours for it.
CLUB_OFFSETS = [0, 0.15, 0.30, 0.60, 0.60]
# From the rank that opens the Frontier Club, the Chrome Club's stages come one at a time. A lone stage would take a
# whole step above the rank's others and stand thousands of times dearer than anything before it; these stand with the
# Frontier Club's instead. By club: the rank from which, and the offset from then on.
LATE_OFFSETS = {2: (15, 0.60)}

PRICE_GROWTH = 1.13
VALUE_GROWTH = 1.05
FIRST_MILESTONES = [10, 25]
MILESTONE_GAP = 25


def ladder(step, rungs=LADDER):
    """The price and the payback at a point between two ranks."""
    low = min(int(step), len(rungs) - 2)
    return tuple(a * (b / a) ** (step - low) for a, b in zip(rungs[low], rungs[low + 1]))


def step_of(company, site, line):
    """The stages that a rank brings to a club share its step evenly. Both indexes count from 0."""
    ranks = company.line_ranks[site]
    rank = ranks[line]
    since, late = LATE_OFFSETS.get(site, (None, None))
    offset = late if since is not None and rank >= since else CLUB_OFFSETS[site]
    return rank - 1 + (line - ranks.index(rank) + 1) / ranks.count(rank) - offset


def milestone_levels(company):
    return FIRST_MILESTONES + list(range(FIRST_MILESTONES[-1] + MILESTONE_GAP, company.max_line_level + 1, MILESTONE_GAP))


def stage(company, site, line, rungs=LADDER):
    price, payback = ladder(step_of(company, site, line), rungs)
    seconds = 3 + line
    return {
        "factory_id": site,
        "line_id": line,
        "cost_initial": tidy(price),
        "cost_coef": PRICE_GROWTH,
        "value_initial": tidy(price / payback * seconds),
        "value_coef": VALUE_GROWTH,
        "time_initial": seconds,
        "generators_milestone_multipliers": [2] * len(milestone_levels(company)),
    }


def section(company, rungs=LADDER):
    clubs = company.line_ranks
    return {
        "milestone_levels": milestone_levels(company),
        "lines": [
            stage(company, site, line, rungs) for site, ranks in enumerate(clubs) for line in range(len(ranks))
        ],
        "line_unlock_rank": [
            # A club that has no such stage ignores its entry.
            {"line_number": line + 1, "unlock_rank": [ranks[min(line, len(ranks) - 1)] for ranks in clubs]}
            for line in range(max(map(len, clubs)))
        ],
    }
