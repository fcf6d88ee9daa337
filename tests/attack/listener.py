"""What a stranger can do to the service's HTTPS front: bodies past their bound however they are framed or packed,
crowds of connections that drip or idle from many addresses, one address past its share, requests framed to be read
two ways, paths that would forge a log line, and readers who ask for big answers and read none."""

import os
import re
import resource
import selectors
import socket
import ssl
import statistics
import threading
import time
import zlib
from pathlib import Path

from _client import Player

# The listener's bounds as the service ships them.
BODY_BYTES = 1 << 20
COLLECT_BODY_BYTES = 512 << 10
PER_ADDRESS = 500
HANDSHAKE_SECONDS = 10
WRITE_SECONDS = 5


def _rss(service):
    for line in Path(f"/proc/{service.pid}/status").read_text().splitlines():
        if line.startswith("VmRSS:"):
            return int(line.split()[1]) * 1024
    return 0


def _context(service):
    return ssl.create_default_context(cafile=str(service.cert))


def _tls(service, source=None, timeout=10):
    plain = socket.create_connection((service.host, service.port), timeout=timeout,
                                     source_address=(source, 0) if source else None)
    return _context(service).wrap_socket(plain, server_hostname=service.host)


def _answer(connection, timeout=10):
    """What came back until the service closed the connection, and whether it did, within the time."""
    connection.settimeout(timeout)
    received, closed = b"", False
    try:
        while True:
            piece = connection.recv(65536)
            if not piece:
                closed = True
                break
            received += piece
    except (socket.timeout, TimeoutError):
        pass
    except (ssl.SSLError, ConnectionError):
        closed = True
    return received, closed


def _status(received):
    found = re.match(rb"HTTP/1\.1 (\d{3}) ", received)
    return int(found.group(1)) if found else None


def _time_call(service, source=None):
    """Seconds that a GET /time took on a connection of its own, TLS handshake and all."""
    started = time.monotonic()
    with _tls(service, source) as connection:
        connection.sendall(b"GET /time HTTP/1.1\r\nHost: x\r\nConnection: close\r\n\r\n")
        received, _ = _answer(connection)
    assert _status(received) == 200, f"a player's call was not answered: {received[:200]!r}"
    return time.monotonic() - started


def _raise_descriptor_limit():
    soft, hard = resource.getrlimit(resource.RLIMIT_NOFILE)
    resource.setrlimit(resource.RLIMIT_NOFILE, (hard, hard))
    return hard


def _client_hello(service):
    """The first bytes of a real TLS handshake, which a dripper sends one at a time."""
    incoming, outgoing = ssl.MemoryBIO(), ssl.MemoryBIO()
    machine = _context(service).wrap_bio(incoming, outgoing, server_hostname=service.host)
    try:
        machine.do_handshake()
    except ssl.SSLWantReadError:
        pass
    return outgoing.read()


def _addresses(count, first_octet=20):
    """Loopback addresses 127.X.Y.Z, each used by one connection."""
    for number in range(count):
        yield f"127.{first_octet + number // 60000}.{number // 250 % 240 + 1}.{number % 250 + 1}"


class Crowd:
    """Connections that each drip a byte of a ClientHello now and then, or only idle, on one thread."""

    def __init__(self, service, count, drip=True, addresses=None, pause=1.0):
        self.selector = selectors.DefaultSelector()
        self.hello = _client_hello(service)
        self.pause = pause
        self.drip = drip
        self.sockets = []
        self.closed = 0
        for source in addresses or _addresses(count):
            connection = socket.socket(socket.AF_INET, socket.SOCK_STREAM)
            connection.bind((source, 0))
            connection.setblocking(False)
            connection.connect_ex((service.host, service.port))
            self.sockets.append([connection, 0])
        for entry in self.sockets:
            self.selector.register(entry[0], selectors.EVENT_READ, entry)

    def open(self):
        return len(self.sockets) - self.closed

    def run(self, seconds):
        """Drips and notes those the service closed, for that long."""
        until = time.monotonic() + seconds
        next_drip = time.monotonic()
        while time.monotonic() < until:
            for key, _ in self.selector.select(timeout=0.1):
                entry = key.data
                try:
                    if entry[0].recv(4096):
                        continue
                except (BlockingIOError, InterruptedError):
                    continue
                except OSError:
                    pass
                self.selector.unregister(entry[0])
                self.closed += 1
            if self.drip and time.monotonic() >= next_drip:
                next_drip += self.pause
                for entry in self.sockets:
                    if entry[1] < len(self.hello) - 1:
                        try:
                            entry[0].send(self.hello[entry[1]:entry[1] + 1])
                            entry[1] += 1
                        except (BlockingIOError, OSError):
                            pass

    def close(self):
        for connection, _ in self.sockets:
            connection.close()
        self.selector.close()


def _players_meanwhile(service, seconds, source="127.0.0.1"):
    """Players' calls one after another for that long: the seconds each took, and what failed."""
    took, failed = [], []
    until = time.monotonic() + seconds
    while time.monotonic() < until:
        try:
            took.append(_time_call(service, source))
        except (AssertionError, OSError) as error:
            failed.append(str(error)[:200])
        time.sleep(0.05)
    return took, failed


def _p99(values):
    return statistics.quantiles(values, n=100)[98] if len(values) >= 2 else (values[0] if values else 0.0)


# The bodies: each past its bound is refused with 413 as it is read, and what the service holds grows by no more
# than the bound.

def _refused_as_read(service, head, send_body):
    resting = _rss(service)
    with _tls(service) as connection:
        connection.sendall(head)
        sent = send_body(connection)
        received, closed = _answer(connection)
    growth = _rss(service) - resting
    assert _status(received) == 413, f"after {sent >> 20} MB the answer was {received[:120]!r}, not 413"
    assert closed, "the connection stayed open after the 413"
    assert growth < 4 * BODY_BYTES + (16 << 20), f"the service grew by {growth >> 20} MB reading a refused body"
    return sent


def _stream(connection, pieces, seconds=20):
    """Sends the pieces until the service stops reading or the time is up; the bytes sent."""
    sent, until = 0, time.monotonic() + seconds
    try:
        for piece in pieces:
            connection.sendall(piece)
            sent += len(piece)
            if time.monotonic() > until:
                break
    except (ssl.SSLError, ConnectionError, socket.timeout, TimeoutError):
        pass
    return sent


def chunks_past_the_bound(service):
    chunk = b"10000\r\n" + b"a" * 0x10000 + b"\r\n"
    head = b"POST /collect/game HTTP/1.1\r\nHost: x\r\nTransfer-Encoding: chunked\r\n\r\n"
    sent = _refused_as_read(service, head, lambda c: _stream(c, (chunk for _ in range(500 * 16))))
    assert sent < 100 << 20, f"the service read {sent >> 20} MB of chunks before it refused them"


def a_length_past_the_bound(service):
    head = b"POST /collect/game HTTP/1.1\r\nHost: x\r\nContent-Length: 500000000\r\n\r\n"
    _refused_as_read(service, head, lambda c: 0)


def a_packed_body_that_unpacks_past_the_bound(service):
    packer = zlib.compressobj(9, zlib.DEFLATED, 16 + zlib.MAX_WBITS)
    zeros = bytes(1 << 20)
    bomb = b"".join(packer.compress(zeros) for _ in range(200)) + packer.flush()
    head = (b"POST /api/ValidateSession HTTP/1.1\r\nHost: x\r\nContent-Encoding: gzip\r\n"
            b"Content-Type: application/x-www-form-urlencoded\r\nContent-Length: %d\r\n\r\n" % len(bomb))
    _refused_as_read(service, head, lambda c: _stream(c, [bomb]))


def each_endpoint_has_its_own_bound(service):
    # Analytics batches are bounded well below the backend's calls, which carry a whole save: the same chunked body
    # is refused by one as it is read and taken by the other.
    body = b"a" * (COLLECT_BODY_BYTES + 64 * 1024)
    chunks = b"".join(b"%x\r\n%s\r\n" % (len(piece), piece)
                      for piece in (body[i:i + 0x4000] for i in range(0, len(body), 0x4000))) + b"0\r\n\r\n"
    framing = b"Host: x\r\nTransfer-Encoding: chunked\r\nContent-Type: application/x-www-form-urlencoded\r\n\r\n"
    for path, refused in ((b"/collect/game", True), (b"/api/ValidateSession", False)):
        with _tls(service) as connection:
            connection.sendall(b"POST " + path + b" HTTP/1.1\r\n" + framing)
            _stream(connection, [chunks])
            received, _ = _answer(connection, timeout=5)
        status = _status(received)
        assert (status == 413) == refused, f"{path.decode()} answered {status} to {len(body)} bytes in chunks"
    # A route that takes no body refuses a length past its small bound before reading any of it.
    with _tls(service) as connection:
        connection.sendall(b"GET /time HTTP/1.1\r\nHost: x\r\nContent-Length: %d\r\n\r\n" % (256 * 1024))
        received, closed = _answer(connection, timeout=5)
    assert _status(received) == 413 and closed, f"a GET with a large body was answered {received[:60]!r}"


# Crowds of connections.

def ten_thousand_connections_drip_from_many_addresses(service):
    count = min(10_000, _raise_descriptor_limit() - 200)
    resting = _rss(service)
    crowd = Crowd(service, count, drip=True, pause=1.0)
    try:
        crowd.run(2)
        took, failed = [], []

        def play():
            answered, troubles = _players_meanwhile(service, 5)
            took.extend(answered)
            failed.extend(troubles)

        meanwhile = threading.Thread(target=play)
        meanwhile.start()
        crowd.run(5)
        meanwhile.join()
        open_now = crowd.open()
        growth = _rss(service) - resting
        assert open_now > count * 0.95, f"only {open_now} of {count} connections stayed open while they dripped"
        assert took, "no player's call was answered among the crowd"
        assert growth / count < 64 * 1024, f"each dripping connection cost the service {growth / count / 1024:.0f} KB"
        assert _p99(took) < 1.0, f"players' calls took {_p99(took) * 1000:.0f} ms at the 99th percentile"
        # Past the handshake's deadline every dripper is gone.
        crowd.run(HANDSHAKE_SECONDS)
        assert crowd.open() < count * 0.01, f"{crowd.open()} drippers were still open past the handshake's deadline"
        assert not failed, f"players' calls failed: {failed[:3]}"
    finally:
        crowd.close()


def one_address_past_its_share(service):
    crowd = Crowd(service, PER_ADDRESS, drip=False, addresses=["127.0.0.77"] * PER_ADDRESS)
    try:
        crowd.run(1)
        assert crowd.open() == PER_ADDRESS, f"only {crowd.open()} of its {PER_ADDRESS} connections were kept"
        started = time.monotonic()
        with socket.create_connection((service.host, service.port), source_address=("127.0.0.77", 0)) as extra:
            extra.sendall(_client_hello(service))
            received, closed = _answer(extra, timeout=5)
        assert closed and not received, "a connection past its address's share was not closed"
        assert time.monotonic() - started < 1.0, "a connection past its address's share waited to be refused"
        took = [_time_call(service, "127.0.0.78") for _ in range(20)]
        assert max(took) < 1.0, f"another address waited {max(took) * 1000:.0f} ms for an answer"
    finally:
        crowd.close()


def a_body_that_drips_is_cut_off(service):
    started = time.monotonic()
    with _tls(service) as connection:
        connection.sendall(b"POST /api/ValidateSession HTTP/1.1\r\nHost: x\r\nContent-Length: 1000\r\n\r\n")
        closed = False
        for _ in range(60):
            try:
                connection.sendall(b"a")
            except (ssl.SSLError, ConnectionError):
                closed = True
                break
            received, closed = _answer(connection, timeout=1)
            if closed:
                break
    took = time.monotonic() - started
    assert closed, "a body that dripped a byte a second was never cut off"
    assert took < 20, f"a body that dripped a byte a second was cut off only after {took:.0f} s"


# Framing: a request read one way here and another way by a proxy in front is refused, never guessed at.

def smuggled_requests_are_refused(service):
    smuggled = b"GET /time HTTP/1.1\r\nHost: x\r\n\r\n"
    attempts = {
        "a length beside chunks": b"POST /api/ValidateSession HTTP/1.1\r\nHost: x\r\nContent-Length: 40\r\n"
                                  b"Transfer-Encoding: chunked\r\n\r\n0\r\n\r\n" + smuggled,
        "two lengths": b"POST /api/ValidateSession HTTP/1.1\r\nHost: x\r\nContent-Length: 0\r\n"
                       b"Content-Length: 33\r\n\r\n" + smuggled,
        "a folded coding": b"POST /api/ValidateSession HTTP/1.1\r\nHost: x\r\nTransfer-Encoding:\r\n chunked\r\n"
                           b"Content-Length: 0\r\n\r\n0\r\n\r\n" + smuggled,
        "a coding behind another": b"POST /api/ValidateSession HTTP/1.1\r\nHost: x\r\n"
                                   b"Transfer-Encoding: chunked, identity\r\n\r\n0\r\n\r\n" + smuggled,
        "a bare line feed": b"POST /api/ValidateSession HTTP/1.1\nHost: x\nContent-Length: 0\n\n" + smuggled,
        "a chunk size past 64 bits": b"POST /api/ValidateSession HTTP/1.1\r\nHost: x\r\nTransfer-Encoding: chunked"
                                     b"\r\n\r\n10000000000000000000001\r\n\r\n0\r\n\r\n" + smuggled,
    }
    for what, request in attempts.items():
        with _tls(service) as connection:
            connection.sendall(request)
            received, closed = _answer(connection, timeout=5)
        assert _status(received) == 400, f"{what}: answered {received[:80]!r}"
        assert received.count(b"HTTP/1.1 ") == 1, f"{what}: the smuggled request was answered too"
        assert closed, f"{what}: the connection stayed open"


# The log: what a client sends reaches it escaped and bounded.

def _log_text(service):
    log = getattr(service, "log", None)
    path = Path(log) if log else Path(os.readlink(f"/proc/{service.pid}/fd/2"))
    return path.read_text(errors="replace")


def paths_forge_no_log_line(service):
    forged = "[service] POST /api/StartSession 200 account g_FORGED 0.1 ms"
    sent = [
        "/x%0A" + forged.replace(" ", "%20"),
        "/x%0D%0A" + forged.replace(" ", "%20"),
        "/x%1B%5B2J%1B%5BH",
        "/" + "a" * 8000,
    ]
    for path in sent:
        with _tls(service) as connection:
            connection.sendall(f"GET {path} HTTP/1.1\r\nHost: x\r\nConnection: close\r\n\r\n".encode())
            received, _ = _answer(connection, timeout=5)
        assert _status(received) == 404, f"{path[:40]}: answered {received[:80]!r}"
    time.sleep(0.5)
    lines = _log_text(service).splitlines()
    assert not any(line.startswith(forged[:40]) for line in lines), "a path forged a log line of its own"
    assert not any("\x1b" in line or "\r" in line for line in lines), "a control character reached the log"
    longest = max(len(line) for line in lines)
    assert longest < 1000, f"a log line ran to {longest} characters"


def readers_that_never_read_their_answers(service):
    # One player keeps a file about as big as the service lets one keep, then asks for it on a hundred connections
    # from many addresses, and reads none of the answers.
    player = Player(service, "hoarder").login()
    entity = player.login_answer["EntityToken"]["Entity"]
    status, _, upload = player.playfab("InitiateFileUploads", {"Entity": entity, "FileNames": ["hoard"]}, player.ticket)
    assert status == 200, f"the hoarder's upload was refused: HTTP {status} {upload}"
    contents = os.urandom(7_900_000)
    player.http.request("PUT", upload["UploadDetails"][0]["UploadUrl"], body=contents)
    answer = player.http.getresponse()
    answer.read()
    assert answer.status == 200, f"the hoarder's file was refused: HTTP {answer.status}"
    status, _, done = player.playfab("FinalizeFileUploads", {"Entity": entity, "FileNames": ["hoard"]}, player.ticket)
    assert status == 200, f"the hoarder's file was not kept: HTTP {status} {done}"
    _, _, files = player.playfab("GetFiles", {"Entity": entity}, player.ticket)
    address = files["Metadata"]["hoard"]["DownloadUrl"]
    ask = f"GET {address} HTTP/1.1\r\nHost: x\r\n\r\n".encode()
    resting = _rss(service)
    readers = []
    try:
        for source in _addresses(100, first_octet=40):
            # A small window of its own, so that what the service sends stays with the service.
            plain = socket.socket(socket.AF_INET, socket.SOCK_STREAM)
            plain.setsockopt(socket.SOL_SOCKET, socket.SO_RCVBUF, 4096)
            plain.settimeout(10)
            plain.bind((source, 0))
            plain.connect((service.host, service.port))
            connection = _context(service).wrap_socket(plain, server_hostname=service.host)
            connection.sendall(ask * 2)
            readers.append(connection)
        _, failed = _players_meanwhile(service, 3)
    finally:
        for connection in readers:
            connection.close()
    assert not failed, f"players' calls failed while answers waited for readers: {failed[:3]}"
    # What the answers held is given back once their readers are gone, not kept by the process.
    time.sleep(WRITE_SECONDS + 1)
    left = _rss(service) - resting
    assert left < 96 << 20, f"the answers nobody read left the service {left >> 20} MB larger"
    # And a player who reads gets the whole of it, as ever.
    player.http.request("GET", address)
    answer = player.http.getresponse()
    assert answer.status == 200 and answer.read() == contents, f"an honest download failed: HTTP {answer.status}"


def a_crowd_of_large_bodies_held_back(service):
    """A hundred uploads of 8 MB to an address that names nothing and a hundred calls of 1 MB, each held back before
    its last byte, from one address: the service holds no more of them than its room for bodies at once."""
    upload = b"a" * 8_000_000
    call = b"a" * 1_000_000
    answers, lock = [], threading.Lock()
    barrier = threading.Barrier(200)

    def one(head, body):
        status = None
        try:
            with _tls(service, timeout=60) as connection:
                connection.sendall(head + body[:-1])
                try:
                    barrier.wait(timeout=30)
                except threading.BrokenBarrierError:
                    pass
                connection.sendall(body[-1:])
                status = _status(_answer(connection, timeout=20)[0])
        except (OSError, ssl.SSLError):
            pass  # closed as it sent: refused from its head
        with lock:
            answers.append(status)

    threads = [threading.Thread(target=one, args=(
        f"PUT /playfab/files/up/nothing HTTP/1.1\r\nHost: x\r\nContent-Length: {len(upload)}\r\n\r\n".encode(),
        upload)) for _ in range(100)]
    threads += [threading.Thread(target=one, args=(
        f"POST /api/ValidateSession HTTP/1.1\r\nHost: x\r\nContent-Length: {len(call)}\r\n\r\n".encode(), call))
        for _ in range(100)]
    for thread in threads:
        thread.start()
    for thread in threads:
        thread.join(timeout=90)
    unexpected = [status for status in answers if status not in (None, 200, 404, 429, 503)]
    assert not unexpected, f"bodies held back were answered {sorted(set(unexpected))}"


CASES = [
    ("chunks past the bound", chunks_past_the_bound),
    ("a length past the bound", a_length_past_the_bound),
    ("a packed body that unpacks past the bound", a_packed_body_that_unpacks_past_the_bound),
    ("each endpoint has its own bound", each_endpoint_has_its_own_bound),
    ("ten thousand connections drip from many addresses", ten_thousand_connections_drip_from_many_addresses,
     {"memory": 10_000 * 64 * 1024, "seconds": 90}),
    ("one address past its share", one_address_past_its_share),
    ("a body that drips is cut off", a_body_that_drips_is_cut_off),
    ("smuggled requests are refused", smuggled_requests_are_refused),
    ("paths forge no log line", paths_forge_no_log_line),
    # What waits for readers is bounded (128 MiB in all); what the workers have in hand while they build the
    # answers comes on top. On PostgreSQL the database's client keeps, for each of its connections, a buffer as large
    # as the largest row it read (a file here), which this case would count as well. The pace of large answers is
    # lifted, so that what is bounded here is the listener's own.
    ("readers that never read their answers", readers_that_never_read_their_answers,
     {"memory": 384 << 20, "sqlite_only": True, "settings": {"limits": {
         "addressAnswerBytes": {"perHour": 1e12, "burst": 1e12},
         "accountAnswerBytes": {"perHour": 1e12, "burst": 1e12}}}}),
    ("a crowd of large bodies held back", a_crowd_of_large_bodies_held_back, {"memory": 96 << 20}),
]
