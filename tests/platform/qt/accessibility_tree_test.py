#!/usr/bin/env python3
"""The Qt program as a screen reader meets it, read through AT-SPI.

Starts an Xvfb display of its own with the window manager openbox, and the program on it, with Qt's accessibility bridge always on,
and reads the program's accessibility tree with pyatspi: every text field and selector is named by
its own label, the picture and the start window's selectors are named, Tab announces each field by
its label, and the link's action opens the settings window. Run inside a D-Bus session of its own
(dbus-run-session), which starts the accessibility bus and its registry on demand.
"""

import argparse
import os
import select
import subprocess
import sys
import tempfile
import time

import x_display
from waiting import PATIENCE_S, Failure, wait_for


START_WINDOW = "Camera Setting Tool"
SETTINGS_WINDOW = "GPRS SETTINGS"

# The settings window's text fields and selectors, each by the label beside it; the two "Port" and
# two "Password" fields by their server too.
SETTINGS_FIELDS = [
    "Wireless Mode", "Setting Mode", "Country", "Operators",
    "APN", "Account", "Password (GPRS)",
    "URL", "IP", "Port (MMS server)",
    "Server", "Port (mail server)", "Email", "Password (mail server)", "SSL",
    "Phone 1", "Phone 2", "Phone 3", "Phone 4", "Phone 5",
    "Email 1", "Email 2", "Email 3", "Email 4", "Email 5",
    "Path",
]
SETTINGS_FRAMES = ["MMS Setting", "GPRS Setting", "Server Setting", "Phone Setting", "Email Setting"]

# What Tab visits in the settings window as it opens ("Auto" mode), from "Exit" on.
TAB_ORDER = [
    "Generate", "Email 1", "Email 2", "Email 3", "Email 4", "Email 5",
    "Phone 1", "Phone 2", "Phone 3", "Phone 4", "Phone 5", "Country", "Operators", "Setting Mode",
    "Path", "Choose folder", "Port (mail server)", "Server", "Email", "Password (mail server)", "Exit",
]


def start_display(log):
    """An Xvfb on a display number that the server picks itself and reports."""
    read_end, write_end = os.pipe()
    xvfb = subprocess.Popen(
        ["Xvfb", "-displayfd", str(write_end), "-screen", "0", "1280x1024x24", "-nolisten", "tcp"],
        pass_fds=(write_end,), stdout=log, stderr=log)
    os.close(write_end)
    number = b""
    deadline = time.monotonic() + PATIENCE_S
    while not number.endswith(b"\n"):
        ready, _, _ = select.select([read_end], [], [], max(0.0, deadline - time.monotonic()))
        chunk = os.read(read_end, 16) if ready else b""
        if not chunk:
            xvfb.kill()
            xvfb.wait()
            raise Failure("Xvfb reported no display number")
        number += chunk
    os.close(read_end)
    return xvfb, ":" + number.decode().strip()


def stop(process):
    if process.poll() is None:
        process.terminate()
        try:
            process.wait(timeout=10)
        except subprocess.TimeoutExpired:
            process.kill()
            process.wait()


def descendants(accessible):
    for index in range(accessible.childCount):
        child = accessible.getChildAtIndex(index)
        if child is None:
            continue
        yield child
        yield from descendants(child)


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("program")
    args = parser.parse_args()
    if "DBUS_SESSION_BUS_ADDRESS" not in os.environ:
        print("accessibility_tree_test: run it inside dbus-run-session", file=sys.stderr)
        return 2

    failures = []

    def check(condition, message):
        if not condition:
            failures.append(message)

    with tempfile.TemporaryDirectory(prefix="qx410-atspi.") as work:
        log = open(os.path.join(work, "log"), "w")
        xvfb, display = start_display(log)
        program = window_manager = None
        try:
            os.environ["DISPLAY"] = display
            # A desktop has a window manager, which gives the window that opens the focus.
            window_manager = subprocess.Popen(["openbox", "--sm-disable"], stdout=log, stderr=log)
            wait_for("openbox to manage the display", lambda: x_display.has_window_manager(display))
            environment = dict(os.environ, QT_LINUX_ACCESSIBILITY_ALWAYS_ON="1", QT_QPA_PLATFORM="xcb")
            program = subprocess.Popen([args.program], cwd=work, env=environment, stdout=log, stderr=log)

            # Imported only now: the library finds the accessibility bus through this display's
            # session.
            import pyatspi
            from gi.repository import Atspi

            desktop = pyatspi.Registry.getDesktop(0)

            def application():
                if program.poll() is not None:
                    raise Failure(f"the program ended with status {program.returncode}")
                for index in range(desktop.childCount):
                    app = desktop.getChildAtIndex(index)
                    if app is not None and app.get_process_id() == program.pid:
                        return app
                return None

            app = wait_for("the program on the accessibility bus", application)
            # Every question goes to the program itself: a cached state would miss the focus moving.
            app.set_cache_mask(Atspi.Cache.NONE)

            def window(title):
                def showing():
                    for index in range(app.childCount):
                        frame = app.getChildAtIndex(index)
                        if (frame is not None and frame.name == title
                                and frame.getState().contains(pyatspi.STATE_SHOWING)):
                            return frame
                    return None
                return wait_for(f'the window "{title}" shown', showing)

            def named(root, role, name):
                return [node for node in descendants(root) if node.getRole() == role and node.name == name]

            start = window(START_WINDOW)
            for name in ["Language", "Camera"]:
                selectors = named(start, pyatspi.ROLE_COMBO_BOX, name)
                check(len(selectors) == 1, f'start window: {len(selectors)} selectors named "{name}"')
                for selector in selectors:
                    check(not selector.getState().contains(pyatspi.STATE_ENABLED),
                          f'start window: the selector "{name}" is enabled')
            check(len(named(start, pyatspi.ROLE_IMAGE, "Registered trademark")) == 1,
                  'start window: no picture named "Registered trademark"')
            links = named(start, pyatspi.ROLE_LINK, "MMS/SMTP Settings")
            if len(links) != 1:
                raise Failure(f'start window: {len(links)} links named "MMS/SMTP Settings"')
            link = links[0]
            check(start.getRole() == pyatspi.ROLE_FRAME, f"start window: its role is {start.getRoleName()}, not frame")
            check(link.getState().contains(pyatspi.STATE_FOCUSABLE), "start window: the link cannot take the focus")
            action = link.queryAction()
            check(action.nActions == 1, f"the link offers {action.nActions} actions, not one")

            action.doAction(0)
            settings = window(SETTINGS_WINDOW)
            wait_for("the start window hidden", lambda: not start.getState().contains(pyatspi.STATE_SHOWING))

            # A selector's edit part is the selector's own, and speaks under its name.
            fields = []
            for node in descendants(settings):
                if node.getRole() not in (pyatspi.ROLE_TEXT, pyatspi.ROLE_ENTRY, pyatspi.ROLE_COMBO_BOX):
                    continue
                if node.parent.getRole() == pyatspi.ROLE_COMBO_BOX:
                    check(node.name == node.parent.name,
                          f'settings window: the edit part of "{node.parent.name}" is named "{node.name}"')
                else:
                    fields.append(node.name)
            for name in SETTINGS_FIELDS:
                check(fields.count(name) == 1, f'settings window: {fields.count(name)} fields named "{name}"')
            check(len(fields) == len(SETTINGS_FIELDS),
                  f"settings window: {len(fields)} fields, not {len(SETTINGS_FIELDS)}: {sorted(fields)}")
            frame_names = [node.name for node in descendants(settings)
                           if node.getRole() in (pyatspi.ROLE_PANEL, pyatspi.ROLE_GROUPING)]
            for name in SETTINGS_FRAMES:
                check(name in frame_names, f'settings window: no frame named "{name}"')

            # A field is labelled first by the label beside it, not by the frame around both.
            for node in descendants(settings):
                if node.name != "Phone 1" or node.getRole() not in (pyatspi.ROLE_TEXT, pyatspi.ROLE_ENTRY):
                    continue
                labels = [relation.getTarget(0) for relation in node.getRelationSet()
                          if relation.getRelationType() == pyatspi.RELATION_LABELLED_BY]
                check(bool(labels) and labels[0].getRole() == pyatspi.ROLE_LABEL and labels[0].name == "Phone 1",
                      f'settings window: "Phone 1" is labelled by {[(l.getRoleName(), l.name) for l in labels]}')

            def focused_name():
                # The current item of a selector's closed list counts as focused inside that list
                # (Qt 6.8); Tab never goes to an item of a list.
                for node in descendants(settings):
                    if node.getRole() != pyatspi.ROLE_LIST_ITEM and node.getState().contains(pyatspi.STATE_FOCUSED):
                        return node.name
                return None

            wait_for('the focus on "Exit"', lambda: focused_name() == "Exit")
            for name in TAB_ORDER:
                subprocess.run(["xdotool", "key", "--clearmodifiers", "Tab"], check=True, env=os.environ)
                try:
                    wait_for(f'Tab to "{name}"', lambda: focused_name() == name)
                except Failure as failure:
                    failures.append(f"{failure} (the focus is on \"{focused_name()}\")")
                    break
        except Failure as failure:
            failures.append(str(failure))
        finally:
            if program is not None:
                stop(program)
            if window_manager is not None:
                stop(window_manager)
            stop(xvfb)
            log.close()
        if failures:
            with open(os.path.join(work, "log")) as output:
                sys.stderr.write(output.read())

    for failure in failures:
        print(f"FAILED: {failure}", file=sys.stderr)
    if not failures:
        print("accessibility_tree_test: every name, the link's action and the Tab order as a screen reader hears them")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
