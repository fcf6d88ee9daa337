"""The boosts that videos buy. Each video moves a boost up a tier, which sets the minutes left and the multiplier."""

GLOBAL_TIERS = [(15, 2), (30, 2), (60, 3), (120, 3), (240, 4)]
LINE_TIERS = [(5, 2), (10, 3), (20, 4)]


def tiers(table):
    return [{"AddTime": minutes, "DisplayAd": 1, "Multiplier": multiplier} for minutes, multiplier in table]


def section(company):
    return {"booster_config": {"GlobalBoosterData": tiers(GLOBAL_TIERS), "LineBoosterData": tiers(LINE_TIERS)}}
