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
# By club, for the clubs that open before SHARED_FROM: the share of a step by which its stages stand lower than the
# first club's, so that the clubs take turns.
CLUB_OFFSETS = [0, 0.15, 0.30]
# By club of the main company: the steps of the stages that come with the rank that opens it, where these do not share
# that rank's step evenly. From rank 5 on, every rank climbs the Neon Club's first stages again, whose rungs from the
# fourth on stand half a step apart, 64 times the price; the Brass Club's first three stand in those gaps, about eight
# times the price above the rung below. Its bar and vault are priced from the step that its first stage would have had.
FIRST_RANK_STEPS = {1: [3.25, 3.75, 4.5]}
# From this rank on, the stages that a rank brings share its step evenly whichever clubs they stand in, in the order of
# the clubs, three to a rank: each stands a third of a step above the one before it, as in the ranks before. Two to a
# rank would leave half a step, 45 times the price, between one stage and the next, and the player waiting for it.
SHARED_FROM = 12
# The share of a step by which they stand lower, from the rank given on. The Frontier Club's first stage stands as low
# as the Chrome Club's dearest, so that it is in reach at the start of the rank that opens it.
SHARED_OFFSETS = [(12, 0.30), (15, 0.60)]

PRICE_GROWTH = 1.13
VALUE_GROWTH = 1.05
FIRST_MILESTONES = [10, 25]
MILESTONE_GAP = 25


def ladder(step, rungs=LADDER):
    """The price and the payback at a point between two ranks."""
    low = min(int(step), len(rungs) - 2)
    return tuple(a * (b / a) ** (step - low) for a, b in zip(rungs[low], rungs[low + 1]))


def step_of(company, site, line):
    """The stages that a rank brings share its step evenly, but for the first ones of FIRST_RANK_STEPS. Both indexes
    count from 0."""
    ranks = company.line_ranks[site]
    first = [] if company.is_event else FIRST_RANK_STEPS.get(site, [])
    if ranks[line] == ranks[0] and line < len(first):
        return first[line]
    return even_step(company, site, line)


def even_step(company, site, line):
    """The step that the stage's share of its rank gives it."""
    ranks = company.line_ranks[site]
    rank = ranks[line]
    if rank < SHARED_FROM:
        return rank - 1 + (line - ranks.index(rank) + 1) / ranks.count(rank) - CLUB_OFFSETS[site]
    clubs = enumerate(company.line_ranks)
    shared = [(club, stage) for club, ranks in clubs for stage, at in enumerate(ranks) if at == rank]
    offset = [offset for since, offset in SHARED_OFFSETS if rank >= since][-1]
    return rank - 1 + (shared.index((site, line)) + 1) / len(shared) - offset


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
