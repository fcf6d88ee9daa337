"""An event's chests. It has few managers and no legendary ones, so they hold fewer kinds of card."""

from main import chests

MOST_MANAGERS = 6


def for_event(research, cards, rares, epics, legendaries, managers, gold):
    return research, cards, rares, epics + legendaries, 0, tuple(min(n, MOST_MANAGERS) for n in managers), gold


def section(company):
    return chests.section(company, {box: for_event(*row) for box, row in chests.CHESTS.items()})
