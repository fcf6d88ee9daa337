"""An event's drones bring the same as the main game's."""

from main import gifts


def section(company):
    return gifts.drops()
