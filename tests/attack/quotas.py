"""What one free account or one address may make the service keep, and how fast."""

import json

from _client import Client, Player

OVER_LIMIT = 1214
RATE_LIMITED = 1199
MB = 1 << 20


def records_of(player, keys):
    status, _, answer = player.playfab("GetUserData", {"Keys": keys}, player.ticket)
    assert status == 200, f"GetUserData: HTTP {status} {answer}"
    return answer["Data"]


def one_account_fills_its_records(service, codes=(OVER_LIMIT, RATE_LIMITED)):
    player = Player(service, "hoarder").login()
    before = service.disk()
    refused = None
    # Three records of 270,000 characters a call, under new keys each time: 160 MB if nothing stopped it.
    for call in range(200):
        data = {f"k{call}_{i}": "x" * 270_000 for i in range(3)}
        status, _, answer = player.playfab("UpdateUserData", {"Data": data}, player.ticket)
        if status != 200:
            refused = (call, status, answer)
            break
    assert refused, "200 calls of 800 KB each under new keys were all taken"
    call, status, answer = refused
    assert answer.get("error") in codes, f"the refusal was HTTP {status} {answer}"
    # Nothing of the refused call stays.
    assert not records_of(player, [f"k{call}_0", f"k{call}_2"]), "a refused call left some of its records"
    grown = service.disk() - before
    assert grown < 64 * MB, f"one account grew the database by {grown // MB} MB"


def a_value_past_the_envelope_limit(service):
    player = Player(service, "big-envelope").login()
    for length, fits in ((275_000, True), (275_001, False)):
        status, _, answer = player.playfab("UpdateUserData", {"Data": {"chunk": "é" * length}}, player.ticket)
        if fits:
            assert status == 200, f"a record of {length} characters was refused: {answer}"
        else:
            assert answer.get("error") == OVER_LIMIT, f"a record of {length} characters: HTTP {status} {answer}"
    assert len(records_of(player, ["chunk"])["chunk"]["Value"]) == 275_000, "the refused record replaced the one before"


def taken_until_refused(player, name, body_of, calls, each):
    """Makes the call with a new body each time until the service refuses it as over the limit; what it took."""
    taken = 0
    for call in range(calls):
        status, _, answer = player.playfab(name, body_of(call), player.ticket)
        if status != 200:
            assert answer.get("error") == OVER_LIMIT, f"HTTP {status} {answer}"
            break
        taken += each
    return taken


def one_account_posts_on_endless_boards(service):
    player = Player(service, "board-spammer").login()
    posted = taken_until_refused(player, "UpdatePlayerStatistics", lambda call: {
        "Statistics": [{"StatisticName": f"board-{call}-{i}", "Value": 1} for i in range(25)]}, 20, 25)
    assert posted <= 200, f"one account posted on {posted} boards"


def one_account_posts_on_endless_character_boards(service):
    player = Player(service, "character-spammer").login()
    status, _, granted = player.playfab("GrantCharacterToUser", {"CharacterName": "c", "ItemId": "c"}, player.ticket)
    assert status == 200, f"a character was refused: HTTP {status} {granted}"
    posted = taken_until_refused(player, "UpdateCharacterStatistics", lambda call: {
        "CharacterId": granted["CharacterId"],
        "CharacterStatistics": {f"board-{call}-{i}": 1 for i in range(25)}}, 20, 25)
    assert posted <= 200, f"one account's character posted on {posted} boards"


def one_account_makes_endless_files(service):
    player = Player(service, "file-spammer").login()
    entity = {"Id": player.login_answer["PlayFabId"], "Type": "title_player_account"}
    made = taken_until_refused(player, "InitiateFileUploads", lambda call: {
        "Entity": entity, "FileNames": [f"f{call}_{i}" for i in range(10)]}, 10, 10)
    assert made <= 50, f"one account began {made} files"


def one_session_makes_endless_documents(service):
    """Each GetDatapoint without an id makes a document, which a save then fills with a whole envelope."""
    player = Player(service, "document-hoarder").login()
    made, refusal = 1, None
    for call in range(60):
        point = player.document("GetDatapoint")
        if not point["Ss"]:
            refusal = point
            break
        made += 1
        player.point = point["Data"]["DataPoint"]
        saved = player.save({"pad": "x" * 270_000})
        assert saved["Ss"], f"a save into a new document was refused: {saved}"
    assert refusal, f"one session made {made} documents"
    assert refusal["Err"] == 812, f"the refusal was {refusal}"
    assert made <= 16, f"one session made {made} documents"


def one_address_makes_endless_accounts(service):
    client = Client(service)
    made = refused = 0
    for number in range(400):
        status, headers, answer = client.playfab("LoginWithAndroidDeviceID",
                                                 {"AndroidDeviceId": f"farm-{number}", "CreateAccount": True})
        if status == 200 and answer.get("NewlyCreated"):
            made += 1
        else:
            assert status == 429 and answer.get("error") == RATE_LIMITED, f"HTTP {status} {answer}"
            assert int(headers.get("Retry-After", "0")) > 0, "a refusal of pace names no Retry-After"
            refused += 1
    assert made <= 150, f"one address made {made} accounts in a few seconds"
    # An account that exists still logs in from there.
    status, _, answer = client.playfab("LoginWithAndroidDeviceID", {"AndroidDeviceId": "farm-0"})
    assert status == 200, f"a made account could not log in again: HTTP {status} {answer}"


def one_account_saves_flat_out(service):
    player = Player(service, "flooder").login()
    refused = 0
    for number in range(1500):
        envelope = player.save({"n": number, "pad": "y" * 2000})
        if not envelope["Ss"]:
            assert envelope["Err"] == 429, f"a flood's save was answered {envelope}"
            refused += 1
            break
    assert refused, "1500 saves in a row were all taken"


def a_flood_of_batches(service):
    client = Client(service)
    for number in range(2000):
        events = [{"id": number * 1000 + i + 1, "name": "tick", "time": 1.0} for i in range(100)]
        batch = json.dumps({"install": "flood", "events": events}).encode()
        status, headers, answer = client.post("/collect/game", batch, "application/json")
        if status == 429:
            assert int(headers.get("Retry-After", "0")) > 0, "a refusal of pace names no Retry-After"
            return
        assert status == 200, f"a batch was answered HTTP {status} {answer[:200]!r}"
    raise AssertionError("2000 batches of 100 events in a row were all taken")


def a_flood_of_tracked_ads(service):
    """Each impression of a house ad with an id of its own is a row that the service keeps for a month."""
    client = Client(service)
    for number in range(3000):
        status, headers, answer = client.get(f"/track/impression?game=velvet_harbor&unit=banner&call=flood-{number}")
        if status == 429:
            assert int(headers.get("Retry-After", "0")) > 0, "a refusal of pace names no Retry-After"
            return
        assert status == 200, f"an impression was answered HTTP {status} {answer[:200]!r}"
    raise AssertionError("3000 impressions of ids of their own in a row were all kept")


# Writes so fast that only what an account keeps bounds it.
UNPACED = {"settings": {"limits": {"accountWrites": {"perHour": 1e9, "burst": 1e9},
                                   "addressWrites": {"perHour": 1e9, "burst": 1e9}}}}

CASES = [
    ("one account fills its records", one_account_fills_its_records),
    ("one account fills its records unpaced", lambda service: one_account_fills_its_records(service, (OVER_LIMIT,)),
     UNPACED),
    ("a value past the envelope's limit", a_value_past_the_envelope_limit),
    ("one account posts on endless boards", one_account_posts_on_endless_boards),
    ("one account posts on endless character boards", one_account_posts_on_endless_character_boards),
    ("one account makes endless files", one_account_makes_endless_files),
    ("one session makes endless documents", one_session_makes_endless_documents),
    ("one address makes endless accounts", one_address_makes_endless_accounts),
    ("one account saves flat out", one_account_saves_flat_out),
    ("a flood of batches", a_flood_of_batches),
    ("a flood of tracked ads", a_flood_of_tracked_ads),
]
