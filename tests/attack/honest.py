"""The yardstick of the others: honest players alone, who must all be served."""

import threading

from _client import Player


def a_crowd_plays(service):
    troubles = []

    def play(number):
        try:
            player = Player(service, f"crowd-{number}").login()
            for _ in range(10):
                player.play_a_beat()
        except AssertionError as error:
            troubles.append(str(error))

    threads = [threading.Thread(target=play, args=(n,)) for n in range(8)]
    for thread in threads:
        thread.start()
    for thread in threads:
        thread.join()
    assert not troubles, f"{len(troubles)} of 8 honest players failed: {troubles[0]}"


CASES = [("a crowd plays", a_crowd_plays)]
