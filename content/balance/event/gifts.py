"""The row of gifts for videos is one for the whole game: an event club's document carries the main club's row, which
every document sets again."""

from main.gifts import gifts_for_videos


def section(company):
    return {"gifts_for_ads": gifts_for_videos()}
