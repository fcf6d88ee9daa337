"""What the attack cases share: a standalone service to attack, and a client that speaks to it as the game does."""

import hashlib
import http.client
import json
import os
import random
import re
import shutil
import socket
import ssl
import subprocess
import time
import urllib.parse
from pathlib import Path

ROOT = Path(__file__).resolve().parent.parent.parent
TICKS_TO_UNIX_EPOCH = 621_355_968_000_000_000
SHIPPED = json.loads((ROOT / "content/server/service.json").read_text())


class Cluster:
    """A throwaway PostgreSQL cluster (scripts/postgres) that hands each case a database of its own."""

    def __init__(self, file):
        self.file = file
        self.count = 0
        address, *place = file.read_text().splitlines()
        self.missing = address[len("missing: "):] if address.startswith("missing: ") else None
        if not self.missing:
            self.address = address
            self.environment = {**os.environ, "PGPASSFILE": place[1]}

    @classmethod
    def start(cls, file):
        subprocess.run([ROOT / "scripts/postgres", "start", file], check=True, stdout=subprocess.DEVNULL)
        return cls(file)

    def fresh_database(self):
        self.count += 1
        name = f"attack_{self.count}"
        psql = shutil.which("psql") or next(iter(sorted(Path("/usr/lib/postgresql").glob("*/bin/psql"))), "psql")
        subprocess.run([psql, "-q", self.address, "-c", f"CREATE DATABASE {name}"], check=True,
                       env=self.environment, stdout=subprocess.DEVNULL)
        base, _, rest = self.address.partition("?")
        address = base.rsplit("/", 1)[0] + "/" + name + ("?" + rest if rest else "")
        return ("postgresql", address, self.environment)

    def stop(self):
        subprocess.run([ROOT / "scripts/postgres", "stop", self.file], check=False)


class Service:
    """One lurvan-server process on a free loopback port, over its own data folder."""

    def __init__(self, process, data_dir, log, port):
        self.process = process
        self.pid = process.pid
        self.data_dir = Path(data_dir)
        self.log = log
        self.host = "127.0.0.1"
        self.port = port
        self.url = f"https://{self.host}:{port}"
        self.cert = self.data_dir / "service-certificate.pem"
        self.settings = {**SHIPPED, **self.local_settings()}

    def local_settings(self):
        file = self.data_dir / "settings.json"
        return json.loads(file.read_text()) if file.exists() else {}

    @classmethod
    def start(cls, program, data_dir, storage, log):
        command = [str(program), "--data", str(data_dir), "--listen", "127.0.0.1:0"]
        environment = None
        if isinstance(storage, tuple):
            _, address, environment = storage
            command += ["--database", address]
        out = open(log, "w")
        process = subprocess.Popen(command, stdout=subprocess.PIPE, stderr=out, text=True, env=environment)
        line = process.stdout.readline()
        found = re.search(r"https://127\.0\.0\.1:(\d+)", line)
        if not found:
            process.kill()
            raise RuntimeError(f"The service did not start: {line!r}: {Path(log).read_text()[-2000:]}")
        # The rest of what it prints goes nowhere, so that a full pipe never holds it.
        threading_drain(process.stdout)
        return cls(process, data_dir, log, int(found.group(1)))

    def alive(self):
        return self.process.poll() is None

    def stop(self):
        if self.alive():
            self.process.terminate()
            try:
                self.process.wait(timeout=30)
            except subprocess.TimeoutExpired:
                self.process.kill()
                self.process.wait()

    def _status(self, field):
        try:
            for line in Path(f"/proc/{self.pid}/status").read_text().splitlines():
                if line.startswith(field + ":"):
                    return int(line.split()[1]) * 1024
        except OSError:
            pass
        return 0

    def memory(self):
        """Resident bytes now."""
        return self._status("VmRSS")

    def peak_memory(self):
        return self._status("VmHWM")

    def disk(self):
        """Bytes of the data folder."""
        return sum(f.stat().st_size for f in self.data_dir.rglob("*") if f.is_file())

    def log_tail(self, characters=3000):
        try:
            return Path(self.log).read_text(errors="replace")[-characters:]
        except OSError:
            return ""

    def log_text(self):
        return Path(self.log).read_text(errors="replace")

    def context(self):
        context = ssl.create_default_context(cafile=str(self.cert))
        return context

    def connection(self, timeout=10, source=None):
        """A connection from `source`, a loopback address of the client's own (127.0.0.1 when none is given)."""
        return http.client.HTTPSConnection(self.host, self.port, context=self.context(), timeout=timeout,
                                           source_address=(source, 0) if source else None)

    def raw(self, data, timeout=5, read=True):
        """Sends bytes over a TLS connection of its own; gives what came back until the service closed it or the
        time ran out."""
        with socket.create_connection((self.host, self.port), timeout=timeout) as plain:
            with self.context().wrap_socket(plain, server_hostname=self.host) as tls:
                tls.sendall(data)
                if not read:
                    return b""
                answer = b""
                try:
                    while True:
                        piece = tls.recv(65536)
                        if not piece:
                            break
                        answer += piece
                except (socket.timeout, ssl.SSLError, ConnectionError):
                    pass
                return answer


def threading_drain(stream):
    import threading

    def drain():
        for _ in stream:
            pass

    threading.Thread(target=drain, daemon=True).start()


class Client:
    """The game's calls over one keep-alive connection."""

    def __init__(self, service, timeout=10, source=None):
        self.service = service
        self.timeout = timeout
        self.source = source
        self.http = service.connection(timeout, source)
        self.nonce = random.Random()

    def close(self):
        self.http.close()

    def post(self, path, body, content_type, headers=None):
        """(status, headers, body) of one POST; the connection is opened again once if the service had closed it."""
        all_headers = {"Content-Type": content_type, **(headers or {})}
        for attempt in (1, 2):
            try:
                self.http.request("POST", path, body=body, headers=all_headers)
                response = self.http.getresponse()
                return response.status, dict(response.getheaders()), response.read()
            except (http.client.RemoteDisconnected, ConnectionResetError, BrokenPipeError,
                    http.client.CannotSendRequest):
                self.http.close()
                self.http = self.service.connection(self.timeout, self.source)
                if attempt == 2:
                    raise
        raise AssertionError("unreachable")

    def get(self, path, headers=None):
        self.http.request("GET", path, headers=headers or {})
        response = self.http.getresponse()
        return response.status, dict(response.getheaders()), response.read()

    def sign(self, fields):
        settings = self.service.settings
        nonce = "%016x" % self.nonce.getrandbits(64)
        text = settings["authenticationStringFormat"].replace("{0}", settings["authenticationSecretKey"])
        return [*fields, ("r", nonce), ("auth", hashlib.md5(text.replace("{1}", nonce).encode()).hexdigest())]

    def api(self, name, fields=(), session=None, app_id=False):
        """The envelope of "POST /api/<name>"; AssertionError unless it is HTTP 200 with an envelope."""
        fields = list(fields)
        if app_id:
            fields.append(("AppID", self.service.settings["appId"]))
        if session:
            fields.append(("sessid", session))
        status, _, body = self.post(f"/api/{name}", urllib.parse.urlencode(self.sign(fields)).encode(),
                                    "application/x-www-form-urlencoded")
        assert status == 200, f"{name} answered HTTP {status} ({body[:120]!r}), not the envelope"
        envelope = json.loads(body)
        assert set(envelope) >= {"Ss", "Err", "Data"}, f"{name} answered {body[:120]!r}, not the envelope"
        return envelope

    def playfab(self, operation, body, ticket=None, headers=None):
        """(status, headers, JSON) of "POST /playfab/<operation>"."""
        extra = dict(headers or {})
        if ticket:
            extra["X-Session-Ticket"] = ticket
        status, answer_headers, answer = self.post(f"/playfab/{operation}", json.dumps(body, ensure_ascii=False).encode(),
                                                   "application/json", extra)
        try:
            parsed = json.loads(answer)
        except ValueError:
            raise AssertionError(f"{operation} answered HTTP {status} with no JSON: {answer[:120]!r}") from None
        return status, answer_headers, parsed


class Player(Client):
    """An honest player: a device's login, a backend session and a cloud save."""

    def __init__(self, service, device, timeout=10, source=None):
        super().__init__(service, timeout, source)
        self.device = device
        self.ticket = self.session = self.point = None
        self.saves = 0

    def login(self):
        status, _, answer = self.playfab("LoginWithAndroidDeviceID", {"AndroidDeviceId": self.device,
                                                                      "CreateAccount": True})
        assert status == 200, f"an honest login was refused: HTTP {status} {answer}"
        self.login_answer = answer
        self.ticket = answer["SessionTicket"]
        self.start_session()
        return self

    def start_session(self):
        envelope = self.api("StartSession")
        assert envelope["Ss"], f"an honest session start was refused: {envelope}"
        self.session = envelope["Data"]["sessid"]
        point = self.document("GetDatapoint")
        assert point["Ss"], f"an honest save could not be made: {point}"
        self.point = point["Data"]["DataPoint"]

    def document(self, name, fields=()):
        return self.api(name, fields, session=self.session, app_id=True)

    def save(self, contents, stamp=None):
        """A save stamped as the game stamps it (100-nanosecond ticks since the year 1), each later than the last."""
        self.saves += 1
        if stamp is None:
            self.stamp = stamp = max(TICKS_TO_UNIX_EPOCH + time.time_ns() // 100, getattr(self, "stamp", 0) + 1)
        return self.document("UpdateDatapoint", [("DataPoint", self.point), ("UpdateMode", "full"),
                                                 ("TimeStamp", str(stamp)), ("Contents", json.dumps(contents))])

    def play_a_beat(self, saves=True):
        """Three calls as a playing game makes them (two without the save); AssertionError when one fails."""
        checked = self.api("ValidateSession", session=self.session)
        assert checked["Ss"], f"an honest session check failed: {checked}"
        if saves:
            saved = self.save({"gold": self.saves, "clubs": [{"level": 3}] * 4})
            assert saved["Ss"], f"an honest save failed: {saved}"
        status, _, board = self.playfab("GetLeaderboardAroundPlayer", {"StatisticName": "EventTrophies",
                                                                       "MaxResultsCount": 10}, self.ticket)
        assert status == 200, f"an honest board read failed: HTTP {status} {board}"
