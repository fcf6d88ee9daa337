"""A full disk under the service: it stays up, reads go on, writes answer their own errors, logins of players that
exist go on, and its database stays whole."""

import hashlib
import json
import os
import urllib.parse
from datetime import datetime, timezone

from _client import Player

SERVICE_UNAVAILABLE = 503


def fill(folder):
    """Fills the file system of the folder to its last byte; gives the filler to remove."""
    filler = folder / "filler"
    with open(filler, "wb", buffering=0) as out:
        for size in (1 << 20, 4096, 512, 1):
            try:
                while True:
                    out.write(b"\0" * size)
            except OSError:
                pass
    return filler


def redeem(player, code):
    """(status, headers, JSON or None) of the game's redeem call for that code."""
    hour = datetime.now(timezone.utc)
    bucket = f"{hour.year}-{hour.month}-{hour.day}-{hour.hour}"
    signature = hashlib.md5(f"{player.service.settings['redeemCodeKey']}_{code}_{bucket}".encode()).hexdigest()
    query = urllib.parse.urlencode({"code": code, "t": bucket, "r": signature, "user": player.device})
    status, headers, body = player.get(f"/redeem_codes/controller/redeem_code?{query}")
    try:
        return status, headers, json.loads(body)
    except ValueError:
        return status, headers, None


def a_full_disk(service):
    player = Player(service, "before-the-flood").login()
    assert player.save({"gold": 7})["Ss"]
    status, _, _ = player.playfab("UpdatePlayerStatistics",
                                  {"Statistics": [{"StatisticName": "Disk", "Value": 5}]}, player.ticket)
    assert status == 200
    filler = fill(service.data_dir)
    try:
        # Writes: the envelope's own error over HTTP 200, and the account service's over its JSON.
        envelope = player.save({"gold": 8, "pad": "z" * 200_000})
        assert not envelope["Ss"] and envelope["Err"] == SERVICE_UNAVAILABLE, f"a save on a full disk: {envelope}"
        status, headers, answer = player.playfab("UpdateUserData", {"Data": {"k": "v" * 100_000}}, player.ticket)
        assert status == 503 and answer.get("error") == 1123, f"a write on a full disk: HTTP {status} {answer}"
        # A player that exists logs in, reads its save and the board.
        again = Player(service, "before-the-flood")
        status, _, login = again.playfab("LoginWithAndroidDeviceID", {"AndroidDeviceId": "before-the-flood"})
        assert status == 200, f"a login of an existing account on a full disk: HTTP {status} {login}"
        status, _, board = again.playfab("GetLeaderboardAroundPlayer", {"StatisticName": "Disk"},
                                         login["SessionTicket"])
        own = [row for row in board.get("Leaderboard", []) if row["PlayFabId"] == login["PlayFabId"]]
        assert status == 200 and own and own[0]["StatValue"] == 5, f"a board read: HTTP {status} {board}"
        read = player.document("GetDatapoint", [("DataPoint", player.point)])
        assert read["Ss"] and read["Data"]["Contents"] == {"gold": 7}, f"the save read back: {read}"
        # A new player cannot be made, and is told so in the service's own words.
        status, _, answer = again.playfab("LoginWithAndroidDeviceID", {"AndroidDeviceId": "new", "CreateAccount": True})
        assert status == 503 and answer.get("error") == 1123, f"a new account on a full disk: HTTP {status} {answer}"
        # A code is answered as not taken yet, in the codes' own form, and pays once there is room again.
        status, headers, answer = redeem(player, "NIGHTOWL")
        assert status == 503 and answer and not answer["success"] and int(headers.get("Retry-After", "0")) > 0, \
            f"a redeem code on a full disk: HTTP {status} {answer}"
    finally:
        os.remove(filler)
    # Room again: everything goes on where it stood.
    saved = player.save({"gold": 9})
    assert saved["Ss"], f"a save once the disk had room again: {saved}"
    read = player.document("GetDatapoint", [("DataPoint", player.point)])
    assert read["Data"]["Contents"] == {"gold": 9}, f"the save after the disk had room: {read}"
    status, _, answer = redeem(player, "NIGHTOWL")
    assert status == 200 and answer["success"], f"a redeem code once the disk had room again: HTTP {status} {answer}"


CASES = [
    ("a full disk", a_full_disk, {"disk": "48m", "bystander_saves": False, "sqlite_only": True}),
]
