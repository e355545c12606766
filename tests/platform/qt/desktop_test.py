#!/usr/bin/env python3
"""qx410-setup on a desktop people run: a compositor (GNOME's mutter or weston, nested on an Xvfb
display, with Qt's Wayland plugin) or a real X11 window manager (openbox), driven with xdotool as a
person drives it, and checked by what the screen shows.

    desktop_test.py COMPOSITOR PROGRAM      COMPOSITOR: mutter, weston or openbox

Each run checks, on a large screen: the start window shows with no title bar (so no close or
maximise button that would do nothing), moves when its bare surface is dragged, and opens the settings
window with Tab and Return; the settings window moves by its surface too, "Exit" goes back, and
Escape ends the program. On an 800 x 600 screen the settings window is drawn smaller, whole and
inside the screen. Exit status 0 when everything holds; each failure is named on standard error.
"""

import os
import shutil
import signal
import subprocess
import sys
import tempfile
import time

import x_display
from waiting import Failure, wait_for

# The start window's background, the desktop's highlight colour in Qt's own palette.
HIGHLIGHT = (48, 140, 198)
# The windows' client areas at 96 dpi, from their layouts (twips / 15).
START_SIZE = (774, 570)
SETTINGS_SIZE = (774, 718)
# A point of each window's bare surface, and the settings window's "Exit", in its pixels at 96 dpi.
START_BARE = (20, 300)
SETTINGS_BARE = (4, 20)
SETTINGS_EXIT = (630, 683)




def takes_xtest_pointer(compositor):
    """Whether the desktop follows the pointer that xdotool moves. weston 10's X11 backend takes
    xdotool's keys but not its pointer on Xvfb (it sees one motion, when its window appears), so
    under weston the pointer's checks (the drags, the click on "Exit") are left to mutter, which
    runs the same Wayland protocol requests."""
    return compositor != "weston"


class Desktop:
    """An Xvfb display with a compositor or window manager on it, and the program on that."""

    def __init__(self, compositor, program, width, height, workdir):
        self.compositor, self.width, self.height, self.workdir = compositor, width, height, workdir
        self.processes = []
        self.env = dict(os.environ)
        for name in ("WAYLAND_DISPLAY", "QT_QPA_PLATFORM", "QT_SCALE_FACTOR", "QT_FONT_DPI"):
            self.env.pop(name, None)
        runtime = os.path.join(workdir, "runtime")
        os.makedirs(runtime, mode=0o700, exist_ok=True)
        self.env["XDG_RUNTIME_DIR"] = runtime
        self.display = self._start_xvfb(workdir)
        self.env["DISPLAY"] = self.display
        self.program_env = dict(self.env)
        if compositor == "openbox":
            self._start([compositor, "--sm-disable"], "openbox")
            wait_for("openbox to manage the screen", self._window_manager_running)
            self.program_env["QT_QPA_PLATFORM"] = "xcb"
        else:
            socket = "wayland-qx410"
            if compositor == "mutter":
                env = dict(self.env, MUTTER_DEBUG_DUMMY_MODE_SPECS=f"{width}x{height}")
                self._start(["mutter", "--nested", "--wayland", "--no-x11", f"--wayland-display={socket}"],
                            "mutter", env)
            else:
                config = os.path.join(workdir, "weston.ini")
                with open(config, "w") as ini:
                    ini.write("[shell]\npanel-position=none\nbackground-color=0xff000000\n")
                self._start(["weston", "--backend=x11-backend.so", "--use-pixman", f"--width={width}",
                             f"--height={height}", f"--socket={socket}", f"--config={config}", "--idle-time=3600"],
                            "weston")
            wait_for(f"{compositor}'s Wayland socket", lambda: os.path.exists(os.path.join(runtime, socket)))
            self.program_env.update(QT_QPA_PLATFORM="wayland", WAYLAND_DISPLAY=socket)
            # A Wayland client must not fall back to the X display behind the compositor.
            self.program_env.pop("DISPLAY")
        self.program = subprocess.Popen([program], env=self.program_env, stdout=subprocess.DEVNULL,
                                        stderr=open(os.path.join(workdir, "program.log"), "w"))

    def _start_xvfb(self, workdir):
        read_end, write_end = os.pipe()
        xvfb = subprocess.Popen(["Xvfb", "-displayfd", str(write_end), "-screen", "0",
                                 f"{self.width}x{self.height}x24", "-br", "-nolisten", "tcp"],
                                pass_fds=(write_end,), stderr=open(os.path.join(workdir, "xvfb.log"), "w"))
        os.close(write_end)
        self.processes.append(xvfb)
        with os.fdopen(read_end) as reported:
            number = reported.readline().strip()
        if not number:
            raise Failure("Xvfb reported no display number")
        return f":{number}"

    def _start(self, command, name, env=None):
        log = open(os.path.join(self.workdir, f"{name}.log"), "w")
        self.processes.append(subprocess.Popen(command, env=env or self.env, stdout=log, stderr=log))

    def _window_manager_running(self):
        return x_display.has_window_manager(self.display)

    def xdotool(self, *arguments):
        subprocess.run(["xdotool", *map(str, arguments)], env=self.env, check=True,
                       stdout=subprocess.DEVNULL)

    def screen(self):
        return x_display.Screen(self.display, self.width, self.height)

    def window_box(self, size, what):
        """Waits until a window of the highlight colour and of `size` shows whole; its box."""
        def found():
            if self.program.poll() is not None:
                raise Failure(f"the program ended with status {self.program.returncode} before {what} showed")
            box = self.screen().bounds_of(HIGHLIGHT)
            return box if box and abs(box[2] - size[0]) <= 1 and abs(box[3] - size[1]) <= 1 else None
        return wait_for(f"{what} ({size[0]} x {size[1]} pixels) on the screen", found)

    def stop(self):
        for process in [self.program, *reversed(self.processes)]:
            if process.poll() is None:
                process.send_signal(signal.SIGTERM)
                try:
                    process.wait(10)
                except subprocess.TimeoutExpired:
                    process.kill()
                    process.wait()


def drag(desktop, start, by):
    """Presses the left button at `start`, moves by `by` in small steps, and lets go."""
    x, y = start
    # As a hand does, the pointer rests before the press and the press before the move: the
    # compositor starts its move once the program has asked for it.
    desktop.xdotool("mousemove", x, y)
    time.sleep(0.2)
    desktop.xdotool("mousedown", 1)
    time.sleep(0.2)
    steps = 10
    for step in range(1, steps + 1):
        desktop.xdotool("mousemove", x + by[0] * step // steps, y + by[1] * step // steps)
        time.sleep(0.03)
    desktop.xdotool("mouseup", 1)


def expect_drag_moves(desktop, box, bare, size, what):
    by = (120, 70)
    drag(desktop, (box[0] + bare[0], box[1] + bare[1]), by)
    moved = wait_for(f"{what} moved by {by} when its bare surface is dragged",
                     lambda: (lambda b: b if b and abs(b[0] - box[0] - by[0]) <= 2 and
                              abs(b[1] - box[1] - by[1]) <= 2 else None)(desktop.screen().bounds_of(HIGHLIGHT)),
                     patience=10)
    if (moved[2], moved[3]) != size:
        raise Failure(f"{what} changed its size while moving: {moved}")
    return moved


def check_large_screen(compositor, program, workdir):
    desktop = Desktop(compositor, program, 1280, 1024, workdir)
    try:
        start = desktop.window_box(START_SIZE, "the start window")
        # Exactly the client area: above it the desktop's own background goes on, as it does further
        # up, where a title bar with its buttons would stand.
        screen = desktop.screen()
        for x in range(start[0], start[0] + START_SIZE[0], 7):
            near, far = screen.pixel(x, start[1] - 2), screen.pixel(x, start[1] - 40)
            if max(abs(a - b) for a, b in zip(near, far)) > 16:
                raise Failure(f"something is drawn above the start window at {start}: {near} where the "
                              f"background further up is {far}: a title bar?")
        pointer = takes_xtest_pointer(compositor)
        if pointer:
            start = expect_drag_moves(desktop, start, START_BARE, START_SIZE, "the start window")

        # The keyboard alone opens the settings window.
        if pointer:
            desktop.xdotool("mousemove", start[0] + START_BARE[0], start[1] + START_BARE[1])
        desktop.xdotool("key", "Tab")
        desktop.xdotool("key", "Return")
        settings = desktop.window_box(SETTINGS_SIZE, "the settings window after Tab and Return")
        if pointer:
            settings = expect_drag_moves(desktop, settings, SETTINGS_BARE, SETTINGS_SIZE, "the settings window")
            desktop.xdotool("mousemove", settings[0] + SETTINGS_EXIT[0], settings[1] + SETTINGS_EXIT[1])
            desktop.xdotool("click", 1)
            back = desktop.window_box(START_SIZE, "the start window after \"Exit\"")
            if compositor == "openbox" and back[:2] != start[:2]:
                raise Failure(f"the start window came back at {back[:2]}, not where it was, {start[:2]}")
            desktop.xdotool("mousemove", back[0] + START_BARE[0], back[1] + START_BARE[1])
        desktop.xdotool("key", "Escape")
        status = wait_for("the program to end after Escape", lambda: desktop.program.poll() is not None
                          and (desktop.program.returncode,))
        if status != (0,):
            raise Failure(f"the program ended with status {status[0]} after Escape")
    finally:
        desktop.stop()


def check_small_screen(compositor, program, workdir):
    desktop = Desktop(compositor, program, 800, 600, workdir)
    try:
        # The start window keeps its size; on openbox its place too, partly off the screen.
        def start_seen():
            box = desktop.screen().bounds_of(HIGHLIGHT)
            return box if box and box[2] >= 400 else None
        start = wait_for("the start window", start_seen)
        if takes_xtest_pointer(compositor):
            desktop.xdotool("mousemove", start[0] + START_BARE[0], start[1] + START_BARE[1])
            desktop.xdotool("click", 1)
        desktop.xdotool("key", "Tab")
        desktop.xdotool("key", "Return")

        def settings_seen():
            box = desktop.screen().bounds_of(HIGHLIGHT)
            # Smaller than laid out, the layout's proportions kept, and the whole of it inside.
            if not box or box[3] >= SETTINGS_SIZE[1] or box[3] < 300:
                return None
            ratio = box[2] / box[3]
            inside = box[0] + box[2] <= desktop.width and box[1] + box[3] <= desktop.height
            return box if inside and abs(ratio - SETTINGS_SIZE[0] / SETTINGS_SIZE[1]) < 0.02 else None
        wait_for("the settings window drawn smaller, whole, inside an 800 x 600 screen", settings_seen)
    finally:
        desktop.stop()


def main():
    if len(sys.argv) != 3 or sys.argv[1] not in ("mutter", "weston", "openbox"):
        print(__doc__, file=sys.stderr)
        return 2
    compositor, program = sys.argv[1], sys.argv[2]
    for tool in ("Xvfb", "xdotool", compositor):
        if shutil.which(tool) is None:
            print(f"desktop_test: {tool} is missing: scripts/install-deps linux-test installs it", file=sys.stderr)
            return 1
    workdir = tempfile.mkdtemp(prefix="qx410-desktop-")
    try:
        check_large_screen(compositor, program, workdir)
        check_small_screen(compositor, program, workdir)
    except Failure as failure:
        print(f"desktop_test {compositor}: {failure}", file=sys.stderr)
        for log in ("program.log", f"{compositor}.log"):
            path = os.path.join(workdir, log)
            if os.path.exists(path):
                sys.stderr.write(f"--- {log}\n" + open(path).read()[-4000:])
        return 1
    finally:
        shutil.rmtree(workdir, ignore_errors=True)
    print(f"desktop_test {compositor}: every check held")
    return 0


if __name__ == "__main__":
    sys.exit(main())
