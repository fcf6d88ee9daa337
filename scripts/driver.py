"""What kills, faults, monkey, damage and bench share: a running playtest, profiles to start it on, and a service."""

import argparse
import base64
import http.client
import json
import os
import random
import re
import shutil
import socket
import sqlite3
import ssl
import subprocess
import sys
import tempfile
import threading
import time
import zlib
from collections import Counter
from concurrent.futures import ThreadPoolExecutor
from datetime import datetime, timedelta
from pathlib import Path

ROOT = Path(__file__).resolve().parent.parent
FIRST_LAUNCH = datetime(2027, 1, 4, 12)
SANITIZER_REPORT = re.compile(r"Sanitizer|runtime error:")


def read_offline_errors(path=ROOT / "src/engine/core/OfflineErrors.txt"):
    """The error lines of a sound start without the service, as the game's log takes them: each whole, with "{}" for
    any text."""
    lines = [line for line in path.read_text().splitlines() if line and not line.startswith("#")]
    return [re.compile(".*".join(map(re.escape, line.split("{}"))), re.DOTALL) for line in lines]


OFFLINE_ERRORS = read_offline_errors()


def is_fault(line):
    """An error line of the game, or a sanitizer's report, that no start without the service explains."""
    if SANITIZER_REPORT.search(line):
        return True
    return line.startswith("error: ") and not any(rule.fullmatch(line[len("error: "):]) for rule in OFFLINE_ERRORS)


class Failure(Exception):
    """The game did not hold."""


class Ended(Failure):
    """The process ended instead of answering."""


def require(condition, message):
    if not condition:
        raise Failure(message)


class Profile:
    """A data folder with a wall clock of its own, which runs on from one launch to the next."""

    def __init__(self, folder, tutorial=False):
        self.folder = Path(folder)
        self.tutorial = tutorial
        self.now = FIRST_LAUNCH
        self.store = self.folder / "store.db"

    def copy(self, name):
        twin = Profile(self.folder.with_name(name), self.tutorial)
        twin.now = self.now
        shutil.copytree(self.folder, twin.folder)
        return twin


class Game:
    """One launch of playtest. Leaving its `with` block kills what has not quit."""

    def __init__(self, program, profile, seed=1, on_journal=None, prefix=(), options=(), on_log=None, journal=True,
                 environment=None):
        self.profile = profile
        self.log = []
        self.journal = []
        self._launched = profile.now
        self._on_journal = on_journal
        self._on_log = on_log
        command = [*prefix, program, "--profile", profile.folder, "--seed", str(seed), *(["--journal"] if journal else []),
                   "--now", profile.now.isoformat(timespec="seconds"), *options]
        # SIGXFSZ stays ignored, so that a limit on the size of files acts as a full disk.
        self.process = subprocess.Popen(command + ([] if profile.tutorial else ["--no-tutorial"]), text=True,
                                        errors="replace", restore_signals=False, stdin=subprocess.PIPE,
                                        stdout=subprocess.PIPE, stderr=subprocess.PIPE,
                                        env=dict(os.environ, **environment) if environment else None)
        self._listener = threading.Thread(target=self._listen)
        self._listener.start()

    def __enter__(self):
        return self

    def __exit__(self, *_):
        self.process.kill()
        self._wait()

    def run(self, *lines):
        """Returns the last line's answer."""
        for line in lines:
            try:
                print(line, file=self.process.stdin, flush=True)
            except BrokenPipeError:
                pass
            text = self.process.stdout.readline()
            if not text.endswith("\n"):
                raise Ended(f"ended with status {self._wait()} during '{line}'\n{self._last_words()}")
            answer = json.loads(text)
            require("error" not in answer,
                    "\n".join([f"'{line}': {answer.get('error')}", *self.errors()[:5], "the last lines:",
                               *[text[:240] for text in self.log[-12:]]]))
            self._note_time(answer)
        return answer

    def quit(self):
        self.run("state")
        self.process.stdin.close()
        require(self._wait() == 0, f"did not quit in order\n{self._last_words()}")

    def errors(self):
        return [line for line in self.log if is_fault(line)]

    def require_no_errors(self):
        errors = self.errors()
        if errors:
            first = self.log.index(errors[0])
            before = [line[:240] for line in self.log[max(0, first - 4):first]]
            raise Failure("\n".join([*list(dict.fromkeys(errors))[:10], "before the first:", *before]))

    def _listen(self):
        for line in self.process.stderr:
            if not line.startswith("journal: "):
                self.log.append(line.rstrip())
                if self._on_log:
                    self._on_log(self, line)
            elif line.endswith("\n"):
                entry = json.loads(line.removeprefix("journal: "))
                self.journal.append(entry)
                self._note_time(entry.get("state") or {})
                if self._on_journal:
                    self._on_journal(self, entry)

    def _note_time(self, state):
        self.profile.now = max(self.profile.now, self._launched + timedelta(seconds=state.get("seconds", 0) + 2))

    def _wait(self):
        self._listener.join()
        return self.process.wait()

    def _last_words(self):
        report = next((at for at, line in enumerate(self.log) if SANITIZER_REPORT.search(line)), None)
        return "\n".join(line[:240] for line in (self.log[-10:] if report is None else self.log[report:report + 25]))


def lasting_port():
    """A free loopback port for a service that is stopped and started again on it. The kernel hands the ports of its
    ephemeral range to every outgoing connection on the machine, so one of those could hold such a port while the
    service is away, and the service could not listen on it again: this one lies outside that range."""
    try:
        low, high = map(int, Path("/proc/sys/net/ipv4/ip_local_port_range").read_text().split())
    except (OSError, ValueError):
        low, high = 32768, 60999
    ports = [port for port in range(10000, 65536) if not low <= port <= high]
    dice = random.Random()
    for _ in range(100):
        port = dice.choice(ports)
        with socket.socket() as probe:
            try:
                probe.bind(("127.0.0.1", port))
            except OSError:
                continue
        return port
    raise Failure("no free loopback port outside the ephemeral range")


class Service:
    """lurvan-server on a port of its own, with a data folder that outlives a kill of it."""

    def __init__(self, program, folder, port=None):
        self.program, self.folder = program, folder
        self.port = port or lasting_port()
        self.url = f"https://127.0.0.1:{self.port}"
        self.process = None
        # Called with each line that it writes, from a thread of its own: one a request, as it answers.
        self.on_line = None
        self.log = []
        self.start()

    def start(self):
        self.process = subprocess.Popen([self.program, "--data", self.folder, "--listen", f"127.0.0.1:{self.port}"],
                                        stdout=subprocess.PIPE, stderr=subprocess.STDOUT, text=True, errors="replace")
        # It tells when it answers.
        for line in self.process.stdout:
            self.log.append(line.rstrip())
            if "answers on" in line:
                break
        else:
            raise Failure(f"the service did not start: {self.log[-5:]}")
        threading.Thread(target=self._listen, args=[self.process], daemon=True).start()

    def _listen(self, process):
        for line in process.stdout:
            self.log.append(line.rstrip())
            if self.on_line:
                self.on_line(line)

    def errors(self):
        return [line for line in self.log if line.startswith(("error", "Error")) or SANITIZER_REPORT.search(line)]

    def kill(self):
        self.process.kill()
        self.process.wait()

    def stop(self):
        """In order: it answers what it has in hand first."""
        self.process.terminate()
        self.process.wait()

    def running(self):
        return self.process.poll() is None

    def options(self):
        return ("--server", self.url, "--trust", str(self.folder / "service-certificate.pem"))

    def cloud_gold(self):
        """The gold of the cloud's copy of the player's save, or None while it holds none."""
        connection = sqlite3.connect(f"file:{self.folder / 'service.db'}?mode=ro", uri=True)
        try:
            rows = connection.execute(
                "SELECT d.contents FROM datapoints d JOIN datapoint_aliases a ON a.datapoint = d.id").fetchall()
        finally:
            connection.close()
        require(len(rows) <= 1, f"the player's identity leads to {len(rows)} cloud saves")
        return container_gold(json.loads(rows[0][0]) if rows else {})

    def __enter__(self):
        return self

    def __exit__(self, *_):
        self.kill()


def container_gold(chunks):
    """The gold of the player's save in a cloud container's chunks, or None while they hold none. The container's
    records are its chunks in order, a Base64 text of the deflated JSON."""
    if not chunks:
        return None
    text = "".join(chunks[key] for key in sorted(chunks, key=lambda key: int(key.rsplit("_", 1)[1])))
    records = json.loads(zlib.decompress(base64.b64decode(text), -15))
    inventory = next((record for key, record in records.items() if key.endswith("PlayerInventory")), None)
    return json.loads(inventory["Property"]["value"])["HardCurrency"]["value"] if inventory else None


class Line:
    """Between the game and the service: TLS with the service's own certificate on both sides, and a fault at will."""

    def __init__(self, service, dice):
        self.service, self._dice, self._lock = service, random.Random(dice.getrandbits(32)), threading.Lock()
        self.fault = None
        # Called with the method and path of each request once the service has it, before it answers.
        self.on_forwarded = None
        self._server = ssl.SSLContext(ssl.PROTOCOL_TLS_SERVER)
        # What the service itself presents: its certificate and the authority's, or a certificate of the operator's.
        chain = service.folder / "service-chain.pem"
        if chain.exists():
            self._server.load_cert_chain(chain, service.folder / "service-chain-key.pem")
        else:
            self._server.load_cert_chain(service.folder / "service-certificate.pem", service.folder / "service-key.pem")
        self._client = ssl.create_default_context(cafile=service.folder / "service-certificate.pem")
        self._listener = socket.create_server(("127.0.0.1", 0))
        self.url = f"https://127.0.0.1:{self._listener.getsockname()[1]}"
        self.tally = Counter()
        # The connections that it holds: a game that has ended may have left a request on its way to the service.
        self._open = 0
        self._idle = threading.Condition(self._lock)
        threading.Thread(target=self._accept, daemon=True).start()

    def options(self):
        return "--server", self.url, "--trust", str(self.service.folder / "service-certificate.pem")

    def quiet(self, seconds=60):
        """Waits until what the games sent has reached the service or failed on the way."""
        with self._idle:
            require(self._idle.wait_for(lambda: self._open == 0, seconds),
                    f"{self._open} connections to the service still open after {seconds} s")

    def _roll(self):
        with self._lock:
            return self._dice.random(), self._dice.uniform(1, 8)

    def _garbage(self, size):
        with self._lock:
            return self._dice.randbytes(size)

    def _accept(self):
        while True:
            connection, _ = self._listener.accept()
            with self._lock:
                self._open += 1
            threading.Thread(target=self._serve, args=[connection], daemon=True).start()

    def _serve(self, connection):
        try:
            self._pass_all(connection)
        finally:
            with self._idle:
                self._open -= 1
                self._idle.notify_all()

    def _pass_all(self, connection):
        with connection:
            if self.fault == "no TLS":
                self.tally["no TLS"] += 1
                connection.sendall(self._garbage(300))
                return
            try:
                with self._server.wrap_socket(connection, server_side=True) as secure:
                    reader = secure.makefile("rb")
                    while self._pass_one(secure, reader):
                        pass
            except (OSError, ssl.SSLError, ValueError):
                pass

    def _pass_one(self, secure, reader):
        """One request and its answer; whether the connection goes on."""
        head = reader.readline(65537)
        if not head.strip():
            return False
        method, path, _ = head.decode("latin-1").split(" ", 2)
        headers = []
        while (line := reader.readline(65537).decode("latin-1").rstrip("\r\n")):
            name, _, value = line.partition(":")
            headers.append((name.strip(), value.strip()))
        length = int(next((value for name, value in headers if name.lower() == "content-length"), 0))
        if any(name.lower() == "expect" for name, _ in headers):
            secure.sendall(b"HTTP/1.1 100 Continue\r\n\r\n")
        body = reader.read(length) if length else None
        fault = self.fault
        if fault == "closed":
            self.tally["closed"] += 1
            return False
        upstream = http.client.HTTPSConnection("127.0.0.1", self.service.port, context=self._client, timeout=30)
        try:
            upstream.putrequest(method, path, skip_host=True, skip_accept_encoding=True)
            for name, value in headers:
                if name.lower() not in ("connection", "keep-alive", "content-length", "expect"):
                    upstream.putheader(name, value)
            if body is not None:
                upstream.putheader("Content-Length", str(len(body)))
            upstream.endheaders(body)
            if self.on_forwarded:
                self.on_forwarded(method, path)
            answer = upstream.getresponse()
            status, reply, kind = answer.status, answer.read(), answer.getheader("Content-Type", "text/plain")
        except (OSError, http.client.HTTPException):
            # The service is away, or went away in the middle of its answer: so is the answer.
            return False
        finally:
            upstream.close()
        odds, seconds = self._roll()
        if fault == "slow":
            self.tally["slow"] += 1
            time.sleep(seconds)
        elif fault == "garbage" or (fault == "cut short" and odds < 0.5):
            self.tally["garbage"] += 1
            status, reply = 200, self._garbage(int(odds * 400) + 1)
        elif fault == "error page":
            self.tally["error page"] += 1
            status, reply, kind = 502, b"<html><body>Bad gateway</body></html>", "text/html"
        head = f"HTTP/1.1 {status} Whatever\r\nContent-Type: {kind}\r\nContent-Length: {len(reply)}\r\n\r\n"
        if fault == "cut short" and odds >= 0.5:
            self.tally["cut short"] += 1
            secure.sendall(head.encode() + reply[:len(reply) // 2])
            return False
        secure.sendall(head.encode() + reply)
        return True


def reload(game):
    game.run("cheat ReloadGameplay", "wait 0.2", "until ready", "wait 2")


def skip_to_rank(game, rank):
    """Cheats the club up to that rank, with what a player would have put by."""
    while game.run("until ready", "state")["rank"] < rank:
        game.run("cheat IncreasePrestige true", "wait 0.5")
        for _ in range(200):
            if game.run("state")["state"] != "READY":
                break
            # Through the show and the chest, up to the reload.
            game.run("tap 270 850", "key Escape")
    if rank > 1:
        game.run("wait 1", f"cheat SetCash {1000 ** rank}", f"cheat SetGold {200 * rank}",
                 f"cheat SetResearch {500 * rank}")


def parser(description, preset):
    options = argparse.ArgumentParser(description=description, formatter_class=argparse.RawDescriptionHelpFormatter)
    options.add_argument("--playtest", type=Path, default=ROOT / "build" / preset / "bin/playtest",
                         help=f"the program to run (the {preset} preset's)")
    return options


def run_cases(cases, jobs):
    """Runs the named functions, prints what each returns or why it failed, and counts the failures."""
    def attempt(name):
        try:
            print(f"ok      {name}: {cases[name]()}", flush=True)
            return 0
        except Failure as failure:
            print(f"FAILED  {name}: {failure}", flush=True)
            return 1

    with ThreadPoolExecutor(jobs) as pool:
        return sum(pool.map(attempt, cases))


def main(check, options):
    """Calls check(options, scratch folder), which counts its failures. The folder is kept if there are any."""
    if not options.playtest.exists():
        sys.exit(f"{options.playtest} is not built yet: run ./test first.")
    scratch = Path(tempfile.mkdtemp(prefix="lurvan-"))
    try:
        failures = check(options, scratch)
    except Failure as failure:
        sys.exit(f"FAILED  {failure}\nThe profiles are in {scratch}")
    if failures:
        sys.exit(f"{failures} failed. The profiles are in {scratch}")
    shutil.rmtree(scratch)


if __name__ == "__main__":
    # For the shell scripts: passes on the lines of a log but the error lines of a start without the service.
    for text in sys.stdin:
        if not text.startswith("error: ") or is_fault(text.rstrip("\n")):
            print(text, end="")
