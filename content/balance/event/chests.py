"""An event's chests. It has few managers and no legendary ones, so they hold fewer kinds of card. They hold the
event's trophies, its score on the board: the better the chest, the more."""

from document import Box
from main import chests

MOST_MANAGERS = 6


def for_event(research, cards, rares, epics, legendaries, managers, gold):
    return research, cards, rares, epics + legendaries, 0, tuple(min(n, MOST_MANAGERS) for n in managers), gold


# At rank 1; they grow with the research inside.
TROPHIES = {
    Box.Wood: 4, Box.Stone: 8, Box.Iron: 15, Box.Silver: 25, Box.Gold: 45, Box.Diamond: 90, Box.Epic: 60,
    Box.Legendary: 120, Box.WelcomeOfferSmall: 30, Box.WelcomeOfferBig: 80,
}


def section(company):
    return chests.section(company, {box: for_event(*row) for box, row in chests.CHESTS.items()}, TROPHIES)
