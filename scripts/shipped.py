"""The shipped program in a real window: a display of its own under Xvfb, launches, taps and pictures through X."""

import os
import subprocess
import time
from contextlib import contextmanager

import driver

# Where a new club's first stage is for sale, in a window of 540x960 (playtest's `see` gives it).
UNLOCK_BUTTON = (123, 625)


@contextmanager
def display():
    """Yields an environment for the game on a virtual display of its own, with software GL and no sound card."""
    with subprocess.Popen(["Xvfb", "-displayfd", "1", "-screen", "0", "1280x1024x24"], stdout=subprocess.PIPE,
                          stderr=subprocess.DEVNULL, text=True) as server:
        try:
            yield dict(os.environ, DISPLAY=":" + server.stdout.readline().strip(), SDL_VIDEODRIVER="x11",
                       LIBGL_ALWAYS_SOFTWARE="1", ALSOFT_DRIVERS="null")
        finally:
            server.terminate()


class Shipped:
    """One launch of the shipped program, READY when made. Leaving its `with` block kills what is left of it."""

    def __init__(self, program, environment, *arguments):
        self.environment = environment
        # A fresh profile would wait at the privacy question.
        self.process = subprocess.Popen([program, "--consent-given", *arguments], env=environment, text=True,
                                        stderr=subprocess.PIPE)
        for line in self.process.stderr:
            if "Total loading time" in line:
                break
        else:
            raise driver.Failure(f"the game ended with status {self.process.wait()} before it was READY")
        self.window = self.xdotool("search", "--sync", "--name", "Lurvan Nights").split()[0]

    def __enter__(self):
        return self

    def __exit__(self, *_):
        self.process.kill()
        self.process.wait()

    def xdotool(self, *arguments):
        return subprocess.run(["xdotool", *arguments], env=self.environment, check=True, text=True,
                              stdout=subprocess.PIPE).stdout.strip()

    def click(self, x, y):
        self.xdotool("mousemove", "--window", self.window, str(x), str(y), "click", "1")
        # The press and the release land in frames of their own, and a slow build under load draws ten a second.
        time.sleep(1)

    def picture(self, path):
        """Writes what the window shows now, as the X server has it."""
        subprocess.run(["import", "-window", self.window, str(path)], env=self.environment, check=True)

    def end(self, ending):
        """Ends it with that signal, and requires that it quits in order."""
        self.process.send_signal(ending)
        self.process.stderr.read()
        driver.require(self.process.wait() == 0, f"{ending.name} did not end the game in order: "
                                                 f"status {self.process.returncode}")
