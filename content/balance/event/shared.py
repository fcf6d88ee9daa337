"""What an event has in common with the main game."""

from main import boosters, managers, wheel


def section(company):
    return boosters.section(company) | managers.section(company) | wheel.section(company)
