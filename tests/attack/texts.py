"""Texts from a stranger that the databases or other players meet: a NUL in whatever reaches a table, and names on
the boards that others read."""

import json

from _client import Client, Player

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


def names_that_other_players_read(service):
    # A name shows on the boards of everyone else, a player's or a character's: characters that turn, hide or
    # break the text around them are refused, whichever way the name comes in; a name in any script, with emoji joined into one, is kept.
    player = Player(service, "namer").login()
    stranger = Client(service)
    for name in ("\u202eevil", "ab\u2066cd\u2069", "\u200b\u200b\u200b", "Zo\ufeffe", "ab\u007fc", "ab\u0085c",
                 "a\u2028b"):
        status, _, answer = player.playfab("UpdateUserTitleDisplayName", {"DisplayName": name}, player.ticket)
        assert status == 400 and answer.get("error") == INVALID_PARAMS, f"the name {name!r}: HTTP {status} {answer}"
        status, _, answer = stranger.post("/gameservices/ServerAuthCode", json.dumps(
            {"PlayerId": "g_NAMER", "DisplayName": name, "Secret": "s" * 32}).encode(), "application/json")
        assert status == 400, f"the game-services name {name!r} was taken: HTTP {status} {answer[:120]!r}"
        # Characters stand on their own boards under their names, whether granted or made by the board function.
        status, _, answer = player.playfab("GrantCharacterToUser", {"CharacterName": name, "ItemId": "cat"},
                                           player.ticket)
        assert status == 400 and answer.get("error") == INVALID_PARAMS, \
            f"the character name {name!r}: HTTP {status} {answer}"
        status, _, answer = player.playfab("ExecuteFunction", {
            "FunctionName": "UpdateCharacterStatistics",
            "FunctionParameter": {"CharacterName": name, "StatisticsList": {"Laps": 1}}}, player.ticket)
        assert status == 400, f"the board function made a character named {name!r}: HTTP {status} {answer}"
    honest = "Zo\u00eb \U0001f469\u200d\U0001f467 \u0645\u0647\u200c\u0631"
    status, _, answer = player.playfab("UpdateUserTitleDisplayName", {"DisplayName": honest}, player.ticket)
    assert status == 200 and answer.get("DisplayName") == honest, f"an honest name was refused: HTTP {status} {answer}"
    status, _, answer = player.playfab("UpdatePlayerStatistics",
                                       {"Statistics": [{"StatisticName": "Names", "Value": 2_000_000_000}]}, player.ticket)
    assert status == 200, f"a score was refused: HTTP {status} {answer}"
    status, _, answer = player.playfab("GrantCharacterToUser", {"CharacterName": honest, "ItemId": "cat"},
                                       player.ticket)
    assert status == 200, f"an honest character name was refused: HTTP {status} {answer}"
    status, _, answer = player.playfab("GetAllUsersCharacters", {}, player.ticket)
    assert [c["CharacterName"] for c in answer.get("Characters", [])] == [honest], f"the characters are {answer}"
    reader = Player(service, "reader").login()
    status, _, board = reader.playfab("GetLeaderboard", {"StatisticName": "Names"}, reader.ticket)
    shown = [row["DisplayName"] for row in board.get("Leaderboard", [])
             if row["PlayFabId"] == player.login_answer["PlayFabId"]]
    assert shown == [honest], f"the board shows the name as {shown}"


CASES = [
    ("a NUL in every text that is kept", a_nul_in_every_text_that_is_kept),
    ("names that other players read", names_that_other_players_read),
]
