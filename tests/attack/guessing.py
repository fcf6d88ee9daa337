"""Guessers of secrets that a login or a code stands on: held off longer with each miss, and logged once a burst."""

import hashlib
import threading
import time
import urllib.parse
from datetime import datetime, timezone

from _client import Client, Player

RATE_LIMITED = 1199


def assert_held_off(tries, what):
    """`tries` gives (held_off, retry_after) per try; the first ten are free, the twentieth is held off."""
    results = [tries(number) for number in range(25)]
    free = [held for held, _ in results[:10]]
    assert not any(free), f"{what}: one of the first ten tries was held off"
    held = [(h, after) for h, after in results[10:] if h]
    assert len(held) >= 10, f"{what}: only {len(held)} of 15 tries after ten misses were held off"
    assert all(after and int(after) > 0 for _, after in held), f"{what}: a try held off names no Retry-After"


def log_lines(service, text):
    return sum(1 for line in service.log_text().splitlines() if text in line)


def referral_codes(service):
    player = Player(service, "referral-guesser").login()

    def attempt(number):
        status, headers, answer = player.playfab(
            "ExecuteFunction", {"FunctionName": "ReferralCodeUsage", "FunctionParameter": {"Code": f"ZZ{number:06d}"}},
            player.ticket)
        return status == 429 and answer.get("error") == RATE_LIMITED, headers.get("Retry-After")

    assert_held_off(attempt, "friends' codes")
    assert log_lines(service, "Friends' codes failed") <= 2, "every miss of a burst was logged"


def redeem_codes(service):
    client = Client(service)
    key = service.settings["redeemCodeKey"]

    def attempt(number):
        hour = datetime.now(timezone.utc)
        bucket = f"{hour.year}-{hour.month}-{hour.day}-{hour.hour}"
        code = f"GUESS{number:05d}"
        signature = hashlib.md5(f"{key}_{code}_{bucket}".encode()).hexdigest()
        query = urllib.parse.urlencode({"code": code, "t": bucket, "r": signature, "user": "guesser"})
        status, headers, _ = client.get(f"/redeem_codes/controller/redeem_code?{query}")
        return status == 429, headers.get("Retry-After")

    assert_held_off(attempt, "redeem codes")
    assert log_lines(service, "Redeem codes failed") <= 2, "every miss of a burst was logged"


def device_logins(service):
    client = Client(service)

    def attempt(number):
        status, headers, answer = client.playfab("LoginWithAndroidDeviceID", {"AndroidDeviceId": f"guess-{number}"})
        return status == 429 and answer.get("error") == RATE_LIMITED, headers.get("Retry-After")

    assert_held_off(attempt, "device logins")
    # The guesser's address is held off, not the players of other addresses.
    other = Player(service, "innocent", source="127.0.0.3")
    other.login()


def device_logins_at_once(service):
    """Fifty guesses sent at once get no further than fifty one after another: the ten free misses and one more."""
    answers, lock = [], threading.Lock()
    barrier = threading.Barrier(50)

    def guess(number):
        client = Client(service)
        barrier.wait(timeout=30)
        status, _, answer = client.playfab("LoginWithAndroidDeviceID", {"AndroidDeviceId": f"burst-{number}"})
        with lock:
            answers.append((status, answer.get("error")))

    threads = [threading.Thread(target=guess, args=(number,)) for number in range(50)]
    for thread in threads:
        thread.start()
    for thread in threads:
        thread.join(timeout=60)
    missed = sum(1 for status, _ in answers if status != 429)
    held = sum(1 for status, error in answers if status == 429 and error == RATE_LIMITED)
    assert len(answers) == 50, f"only {len(answers)} of 50 guesses were answered"
    assert missed <= 11, f"{missed} of 50 guesses sent at once were tried, past the ten free ones"
    assert held == 50 - missed, f"guesses were answered {sorted(set(answers))}"


CASES = [
    ("friends' codes", referral_codes),
    ("redeem codes", redeem_codes),
    ("device logins", device_logins),
    ("device logins at once", device_logins_at_once),
]
