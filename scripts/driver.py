"""What kills, monkey, damage and bench share: a running playtest, and profiles to start it on."""

import argparse
import json
import re
import shutil
import subprocess
import sys
import tempfile
import threading
from concurrent.futures import ThreadPoolExecutor
from datetime import datetime, timedelta
from pathlib import Path

ROOT = Path(__file__).resolve().parent.parent
FIRST_LAUNCH = datetime(2027, 1, 4, 12)
SANITIZER_REPORT = re.compile(r"Sanitizer|runtime error:")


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

    def __init__(self, program, profile, seed=1, on_journal=None, prefix=(), options=()):
        self.profile = profile
        self.log = []
        self.journal = []
        self._launched = profile.now
        self._on_journal = on_journal
        command = [*prefix, program, "--profile", profile.folder, "--seed", str(seed), "--journal",
                   "--now", profile.now.isoformat(timespec="seconds"), *options]
        # SIGXFSZ stays ignored, so that a limit on the size of files acts as a full disk.
        self.process = subprocess.Popen(command + ([] if profile.tutorial else ["--no-tutorial"]), text=True,
                                        errors="replace", restore_signals=False, stdin=subprocess.PIPE,
                                        stdout=subprocess.PIPE, stderr=subprocess.PIPE)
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
            require("error" not in answer, "\n".join([f"'{line}': {answer.get('error')}", *self.errors()[:5]]))
            self._note_time(answer)
        return answer

    def quit(self):
        self.run("state")
        self.process.stdin.close()
        require(self._wait() == 0, f"did not quit in order\n{self._last_words()}")

    def errors(self):
        return [line for line in self.log if line.startswith("error: ") or SANITIZER_REPORT.search(line)]

    def require_no_errors(self):
        require(not self.errors(), "\n".join(list(dict.fromkeys(self.errors()))[:10]))

    def _listen(self):
        for line in self.process.stderr:
            if not line.startswith("journal: "):
                self.log.append(line.rstrip())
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
