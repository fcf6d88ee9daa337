"""Sessions and tickets that nobody has used for a while are no longer good."""

import time

from _client import Player

INVALID_SESSION = 105
INVALID_TICKET = 1074
IDLE = 3


def an_unseen_session_expires(service):
    kept = Player(service, "keeps-playing").login()
    left = Player(service, "walks-away").login()
    deadline = time.monotonic() + IDLE * 2.5
    # One player goes on playing across the time, the other one comes back after it.
    while time.monotonic() < deadline:
        checked = kept.api("ValidateSession", session=kept.session)
        assert checked["Ss"], f"a session in use expired: {checked}"
        status, _, answer = kept.playfab("GetPlayerProfile", {"PlayFabId": kept.login_answer["PlayFabId"]},
                                         kept.ticket)
        assert status == 200, f"a ticket in use expired: {answer}"
        time.sleep(0.5)
    checked = left.api("ValidateSession", session=left.session)
    assert not checked["Ss"] and checked["Err"] == INVALID_SESSION, f"an unseen session still answers: {checked}"
    status, _, answer = left.playfab("GetPlayerProfile", {"PlayFabId": left.login_answer["PlayFabId"]}, left.ticket)
    assert status == 401 and answer.get("error") == INVALID_TICKET, f"an unseen ticket still answers: {answer}"
    # A new session in the forgotten one's place goes on where it stood: its save is no other device's.
    forgotten = left.session
    started = left.api("StartSession", [("prevsessid", forgotten)])
    left.session = started["Data"]["sessid"]
    saved = left.save({"back": True})
    assert saved["Ss"], f"the session that took the forgotten one's place could not save: {saved}"
    # The forgotten id is gone for good, and hands nothing over twice.
    again = left.api("StartSession", [("prevsessid", forgotten)])
    other = left.document("UpdateDatapoint", [("DataPoint", left.point), ("UpdateMode", "full"),
                                             ("TimeStamp", str(left.stamp + 1)), ("Contents", "{}")])
    assert again["Ss"] and left.api("ValidateSession", session=forgotten)["Err"] == INVALID_SESSION
    assert other["Ss"], other


CASES = [
    ("an unseen session expires", an_unseen_session_expires,
     {"settings": {"limits": {"sessionIdleSeconds": IDLE, "ticketIdleSeconds": IDLE}}}),
]
