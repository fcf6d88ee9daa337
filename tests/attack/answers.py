"""One player who asks for the biggest answers the service gives, on many connections at once and over and over: their
files by download address, and their records. The neighbours' calls are timed before and during the burst."""

import http.client
import os
import statistics
import threading
import time

from _client import Client, Player

# What the service sends one address or account in a burst before it paces them, as it ships.
ANSWER_BURST_BYTES = 96 << 20
BURST_SECONDS = 8
READERS = 48


def _beats(service, seconds):
    """Seconds that each of a neighbour's beats (session, save, read) took, one after another, from an address of
    its own."""
    neighbour = Player(service, f"neighbour-{time.monotonic_ns()}", source="127.0.0.3").login()
    took = []
    until = time.monotonic() + seconds
    while time.monotonic() < until:
        started = time.monotonic()
        neighbour.play_a_beat()
        took.append(time.monotonic() - started)
        time.sleep(0.05)
    return took


def _p90(values):
    return statistics.quantiles(values, n=10)[8] if len(values) >= 2 else values[0]


def _hoarder(service, name):
    """A player who keeps about all that one may keep: a 7.9 MB file and 3.2 MB of records."""
    player = Player(service, name).login()
    entity = player.login_answer["EntityToken"]["Entity"]
    _, _, upload = player.playfab("InitiateFileUploads", {"Entity": entity, "FileNames": ["hoard"]}, player.ticket)
    player.http.request("PUT", upload["UploadDetails"][0]["UploadUrl"], body=os.urandom(7_900_000))
    answer = player.http.getresponse()
    answer.read()
    assert answer.status == 200, f"the hoarder's file was refused: HTTP {answer.status}"
    status, _, done = player.playfab("FinalizeFileUploads", {"Entity": entity, "FileNames": ["hoard"]}, player.ticket)
    assert status == 200, f"the hoarder's file was not kept: HTTP {status} {done}"
    for call in range(4):
        status, _, kept = player.playfab(
            "UpdateUserData", {"Data": {f"r{call}-{i}": "x" * 270_000 for i in range(3)}}, player.ticket)
        assert status == 200, f"the hoarder's records were refused: HTTP {status} {kept}"
    return player, entity


def one_player_asks_for_the_largest_answers_again_and_again(service):
    player, entity = _hoarder(service, "heavy-reader")
    _, _, files = player.playfab("GetFiles", {"Entity": entity}, player.ticket)
    address = files["Metadata"]["hoard"]["DownloadUrl"]
    # An honest device's sync: its file and its records, whole, and a HEAD that sends the size alone.
    player.http.request("HEAD", address)
    head = player.http.getresponse()
    assert head.status == 200 and head.read() == b"" and head.getheader("Content-Length") == "7900000", \
        f"a HEAD of a download answered {head.status} {head.getheaders()}"
    status, _, data = player.playfab("GetUserData", {}, player.ticket)
    assert status == 200 and len(data["Data"]) == 12, f"an honest read of the records failed: HTTP {status}"
    before = _beats(service, 2)

    requests = [("GET", address, None), ("POST", "/playfab/GetUserData", b"{}")]
    sent = {"bytes": 0, "answers": 0, "paced": 0, "unpaced_refusals": []}
    lock = threading.Lock()
    until = time.monotonic() + BURST_SECONDS

    def read(index):
        client = Client(service, timeout=30)
        method, path, body = requests[index % len(requests)]
        while time.monotonic() < until:
            try:
                client.http.request(method, path, body=body,
                                    headers={"X-Session-Ticket": player.ticket, "Content-Type": "application/json"})
                answer = client.http.getresponse()
                received = answer.read()
            except (http.client.HTTPException, OSError):
                # The listener cut off a connection whose answer would wait past its share: a new one asks again.
                client.close()
                client = Client(service, timeout=30)
                continue
            with lock:
                if answer.status == 200:
                    sent["bytes"] += len(received)
                    sent["answers"] += 1
                elif answer.status == 429 and answer.getheader("Retry-After"):
                    sent["paced"] += 1
                else:
                    sent["unpaced_refusals"].append(f"HTTP {answer.status} {received[:80]!r}")
        client.close()

    readers = [threading.Thread(target=read, args=(index,), daemon=True) for index in range(READERS)]
    for reader in readers:
        reader.start()
    during = _beats(service, BURST_SECONDS - 1)
    for reader in readers:
        reader.join(60)

    calm, busy = _p90(before), _p90(during)
    figures = (f"{sent['answers']} answers ({sent['bytes'] >> 20} MB) sent, {sent['paced']} paced; a neighbour's "
               f"beat p90 {calm * 1000:.0f} ms before, {busy * 1000:.0f} ms during")
    print("    " + figures)
    assert not sent["unpaced_refusals"], f"the burst was refused without a wait: {sent['unpaced_refusals'][:3]}"
    assert sent["paced"] > 0 and sent["bytes"] <= ANSWER_BURST_BYTES + (16 << 20), f"unpaced: {figures}"
    assert busy < max(0.25, 3 * calm), f"the neighbour waited: {figures}"


# On PostgreSQL the database's client keeps, for each of its connections, a buffer as large as the largest row it
# read (the file here), which the growth counts as well.
CASES = [
    ("one player asks for the largest answers again and again",
     one_player_asks_for_the_largest_answers_again_and_again, {"seconds": 60, "memory": 384 << 20}),
]
