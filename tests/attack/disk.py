"""A full disk under the service: it stays up, reads go on, writes answer their own errors, logins of players that
exist go on, and its database stays whole."""

import os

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
    finally:
        os.remove(filler)
    # Room again: everything goes on where it stood.
    saved = player.save({"gold": 9})
    assert saved["Ss"], f"a save once the disk had room again: {saved}"
    read = player.document("GetDatapoint", [("DataPoint", player.point)])
    assert read["Data"]["Contents"] == {"gold": 9}, f"the save after the disk had room: {read}"


CASES = [
    ("a full disk", a_full_disk, {"disk": "48m", "bystander_saves": False, "sqlite_only": True}),
]
