"""Numbers from the wire past what their field holds: refused, never wrapped, clamped or read as zero."""

import json

from _client import Player

INVALID_REQUEST = 100
UPDATE_BLOCKED = 812
INVALID_PARAMS = 1000


def save_stamps_out_of_bounds(service):
    player = Player(service, "stamper").login()
    for stamp in ("9223372036854775808", "18446744073709551617", "-1", "1e9", "0x10", " 5", ""):
        envelope = player.document("UpdateDatapoint", [("DataPoint", player.point), ("UpdateMode", "full"),
                                                       ("TimeStamp", stamp), ("Contents", json.dumps({"s": stamp}))])
        assert not envelope["Ss"] and envelope["Err"] == INVALID_REQUEST, f"the stamp {stamp!r}: {envelope}"
    read = player.document("GetDatapoint", [("DataPoint", player.point)])
    assert read["Data"]["DataPointLastSave"] == "0", f"a refused stamp was kept: {read['Data']}"


def a_stamp_that_goes_backwards(service):
    player = Player(service, "time-traveller").login()
    # A clock that runs behind still moves the last save on, as an honest phone's may.
    assert player.save({"gold": 1}, stamp=638_000_000_000_000_000)["Ss"]
    behind = player.save({"gold": 2}, stamp=5)
    assert behind["Ss"] and behind["Data"]["DataPointLastSave"] == "638000000000000001", behind
    # The largest stamp ends the rise: what follows it is blocked, never stamped with a number that wrapped.
    assert player.save({"gold": 3}, stamp=2**63 - 1)["Ss"]
    for stamp in (1, 2**63 - 1):
        envelope = player.save({"gold": 0}, stamp=stamp)
        assert not envelope["Ss"] and envelope["Err"] == UPDATE_BLOCKED, f"a save stamped {stamp}: {envelope}"
    read = player.document("GetDatapoint", [("DataPoint", player.point)])
    assert read["Data"]["Contents"] == {"gold": 3}, f"a blocked save replaced the one before: {read}"
    assert read["Data"]["DataPointLastSave"] == str(2**63 - 1), read


def board_values_out_of_bounds(service):
    player = Player(service, "overflow").login()
    for value in (2**31, -(2**31) - 1, 2**63, 2**64 + 5, -(2**64), 1.5, 1e30, "7", True):
        status, _, answer = player.playfab("UpdatePlayerStatistics",
                                           {"Statistics": [{"StatisticName": "Wrap", "Value": value}]}, player.ticket)
        assert status == 400 and answer.get("error") == INVALID_PARAMS, f"the value {value!r}: HTTP {status} {answer}"
    status, _, board = player.playfab("GetLeaderboard", {"StatisticName": "Wrap"}, player.ticket)
    assert status == 200 and not [r for r in board["Leaderboard"] if r["PlayFabId"] == player.login_answer["PlayFabId"]], \
        f"a refused value reached the board: {board}"
    for field, value in (("StartPosition", 2**63), ("MaxResultsCount", 2**64), ("StartPosition", -1)):
        status, _, answer = player.playfab("GetLeaderboard", {"StatisticName": "Wrap", field: value}, player.ticket)
        assert status == 400 and answer.get("error") == INVALID_PARAMS, f"{field} {value}: HTTP {status} {answer}"


CASES = [
    ("save stamps out of bounds", save_stamps_out_of_bounds),
    ("a stamp that goes backwards", a_stamp_that_goes_backwards),
    ("board values out of bounds", board_values_out_of_bounds),
]
