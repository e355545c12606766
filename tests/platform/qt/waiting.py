"""Waiting on a condition with a deadline, for the tests that drive the built program from outside."""

import time

# Far longer than a busy machine needs for anything the tests wait on.
PATIENCE_S = 60.0


class Failure(Exception):
    """A check that did not hold; its text names what was expected."""


def wait_for(what, probe, patience=PATIENCE_S):
    """Polls `probe` until it returns something true, and returns that; fails naming `what`."""
    deadline = time.monotonic() + patience
    while True:
        found = probe()
        if found:
            return found
        if time.monotonic() > deadline:
            raise Failure(f"{what}: not within {patience:.0f} s")
        time.sleep(0.05)
