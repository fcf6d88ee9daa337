"""An event's stages, bars and vaults: those of the main game, on a ladder of its own.

Nothing is reset at an event's rank-up, so the ladder is steeper, and made to last a long weekend of short visits.
"""

from main import lines, transport

# As main.lines.LADDER.
LADDERS = {
    "WesternComp": [(1, 3), (400, 8), (2e5, 40), (2e8, 300), (3e11, 1500), (1e14, 6000), (3e16, 20000)],
    "JapanComp": [(2, 3), (600, 8), (3e5, 40), (3e8, 200), (5e11, 1500), (2e14, 6000), (5e16, 20000)],
}


def section(company):
    rungs = LADDERS[company.name]
    return lines.section(company, rungs) | transport.section(company, rungs)
