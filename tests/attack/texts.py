"""Texts from a stranger that the databases or other players meet: a NUL in whatever reaches a table, and names on
the boards that others read."""

import json

from _client import Player

INVALID_REQUEST = 100
INVALID_PARAMS = 1000


def a_nul_in_every_text_that_is_kept(service):
    # PostgreSQL holds no NUL in a text, SQLite does: either way the caller hears the endpoint's own answer, and
    # what was kept reads back as it was sent.
    player = Player(service, "nul").login()
    entity = player.login_answer["EntityToken"]["Entity"]
    calls = [
        ("UpdateUserData", {"Data": {"note": "a\u0000b"}}),
        ("UpdateUserData", {"Data": {"no\u0000te": "ab"}}),
        ("InitiateFileUploads", {"Entity": entity, "FileNames": ["a\u0000b"]}),
    ]
    for operation, body in calls:
        status, _, answer = player.playfab(operation, body, player.ticket)
        assert status == 200 or (status == 400 and answer.get("error") == INVALID_PARAMS), \
            f"{operation} with a NUL answered HTTP {status} {answer}"
    status, _, kept = player.playfab("GetUserData", {}, player.ticket)
    assert status == 200, f"the player's records could not be read after a NUL: HTTP {status}"
    for key, value in kept["Data"].items():
        assert (key, value["Value"]) in (("note", "a\u0000b"), ("no\u0000te", "ab")), f"a record came back as {key!r}"

    aliases = json.dumps([{"DataPointXType": "a\u0000", "DataPointXId": "b"}])
    for name, fields in (("GetDatapointsInfo", [("DataPointsData", aliases)]),
                         ("ManageDatapointAlias", [("DataPoint", player.point), ("DataPointXType", "x\u0000"),
                                                   ("DataPointXId", "y"), ("UpdateMode", "Add")])):
        envelope = player.document(name, fields)
        assert envelope["Ss"] or envelope["Err"] in (INVALID_REQUEST, 814), f"{name} with a NUL: {envelope}"
    player.play_a_beat()


CASES = [
    ("a NUL in every text that is kept", a_nul_in_every_text_that_is_kept),
]
