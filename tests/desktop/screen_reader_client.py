# SPDX-FileCopyrightText: 2026 the Pippanook developers
# SPDX-License-Identifier: MIT

"""Reads the game over the AT-SPI bus, as a screen reader does: listens,
then starts the program under test (as a screen reader runs before the
programs it reads), finds the application "Pippanook", presses its start
button through its action, hears the count drop and reads it beside its
heading, finds the hidden button offering no press, has the program end the
round and then play to the final panel (SIGUSR1 each), and reads the
percentage and the final panel's message. Prints one FAIL line and exits 1
on the first thing missing or wrong.
Usage: screen_reader_client.py PROGRAM"""

import os
import signal
import subprocess
import sys
import time
import warnings

import gi

gi.require_version("Atspi", "2.0")
from gi.repository import Atspi, GLib  # noqa: E402

# Atspi names get_action_name deprecated; what replaces it came after Debian 12's.
warnings.simplefilter("ignore", DeprecationWarning)

BUTTON = "Let the Squirrel-killing BEGIN!"
FINAL = "Congratulations!  You have achieved Zen!"
LEVEL_UP = "Congrats!  You've reached the next level!"

names_heard = []  # accessible-name changes, in the order the bus sent them
texts_heard = []  # text put into a label, in the order the bus sent it


def fail(message):
    print(f"FAIL: {message}", file=sys.stderr)
    sys.exit(1)


def wait_for(what, seconds, check):
    """Runs the bus's events until check() gives a value, for up to seconds."""
    deadline = time.monotonic() + seconds
    context = GLib.MainContext.default()
    while True:
        while context.pending():
            context.iteration(False)
        found = check()
        if found:
            return found
        if time.monotonic() > deadline:
            fail(f"{what() if callable(what) else what} within {seconds} s")
        time.sleep(0.02)


def children(accessible):
    accessible.clear_cache()
    return [accessible.get_child_at_index(i) for i in range(accessible.get_child_count())]


def showing(accessible):
    return accessible.get_state_set().contains(Atspi.StateType.SHOWING)


def find_application():
    for application in children(Atspi.get_desktop(0)):
        if application.get_name() == "Pippanook":
            return application
    return None


def headings(accessible):
    """The names of what labels it, as a screen reader reads them before its own."""
    return [target.get_name()
            for relation in accessible.get_relation_set()
            if relation.get_relation_type() == Atspi.RelationType.LABELLED_BY
            for target in (relation.get_target(i) for i in range(relation.get_n_targets()))]


def reading(accessible):
    return " ".join(headings(accessible) + [accessible.get_name()])


def showing_labels(window):
    return [c.get_name() for c in children(window) if c.get_role() == Atspi.Role.LABEL and showing(c)]


def label_reading(window, prefix):
    """The reading, heading first, of the one showing label read with that prefix."""
    readings = [reading(c) for c in children(window) if c.get_role() == Atspi.Role.LABEL and showing(c)]
    matches = [text for text in readings if text.startswith(prefix)]
    return matches[0] if len(matches) == 1 else None


def pictures(window):
    """The window's images by name, each with whether it shows."""
    return {c.get_name(): showing(c) for c in children(window) if c.get_role() == Atspi.Role.IMAGE}


HOLES = {f"Hole {k}": True for k in range(1, 10)}


def heard(name):
    names_heard.append(name)


def main(program):
    listener = Atspi.EventListener.new(lambda event: heard(event.source.get_name()))
    listener.register("object:property-change:accessible-name")
    text_listener = Atspi.EventListener.new(lambda event: texts_heard.append(event.any_data))
    text_listener.register("object:text-changed:insert")
    with subprocess.Popen([program]) as game:
        try:
            read_game(game.pid)
        finally:
            game.kill()


def read_game(pid):

    application = wait_for('no application "Pippanook" on the bus', 30, find_application)
    frames = [c for c in children(application) if c.get_role() == Atspi.Role.FRAME]
    if len(frames) != 1 or frames[0].get_name() != "Pippanook":
        fail(f"the application's window is not one frame named Pippanook: "
             f"{[(c.get_role_name(), c.get_name()) for c in children(application)]}")
    window = frames[0]

    # The nine holes and the hidden squirrel are images with names.
    if pictures(window) != {**HOLES, "Squirrel": False}:
        fail(f"the window's images are not the nine holes and the hidden squirrel: {pictures(window)}; "
             f"its children: {[(c.get_role_name(), c.get_name()) for c in children(window)]}")

    buttons = [c for c in children(window) if c.get_role() == Atspi.Role.PUSH_BUTTON]
    if [b.get_name() for b in buttons] != [BUTTON]:
        fail(f"the window's buttons read {[b.get_name() for b in buttons]}, not [{BUTTON!r}]")
    button = buttons[0]
    actions = [button.get_action_name(i) for i in range(button.get_n_actions())]
    if "Press" not in actions:
        fail(f"the start button offers no Press action: {actions}")
    button.do_action(actions.index("Press"))

    wait_for("the start button still shows after its Press action", 10, lambda: not showing(button))
    # A round's first tick shows 50; each next one a number less, announced.
    for left in (50, 49, 48):
        wait_for(lambda: f'no count of "{left}" was announced (heard: {names_heard})', 10,
                 lambda: str(left) in names_heard)
    # A name changes only with what it says: no label's name is set again at
    # each tick, and no value's name repeats its heading.
    if any(not name.isdigit() and name != "Round started" for name in names_heard):
        fail(f"in a round, names other than the count's changed: {names_heard}")
    # The hidden button is neither focused nor pressed by a screen reader.
    button.clear_cache()
    if showing(button) or button.get_state_set().contains(Atspi.StateType.FOCUSED) or \
            "Press" in [button.get_action_name(i) for i in range(button.get_n_actions())]:
        fail(f"in a round the hidden start button is focused or offers a press: "
             f"{button.get_state_set().get_states()}, {button.get_n_actions()} actions")
    # In a round the squirrel shows as it does on screen, until the round ends.
    wait_for(lambda: f"the squirrel does not show in a round: {pictures(window)}", 10,
             lambda: pictures(window) == {**HOLES, "Squirrel": True})
    if not (count_reading := label_reading(window, "Squirrels left: ")) or not count_reading[16:].isdigit():
        fail(f"no label reads the count with its heading: {showing_labels(window)}")
    if label_reading(window, "Your % hit is: ") != "Your % hit is: ":
        fail(f"in a round the percentage does not read its heading alone: {showing_labels(window)}")
    # Each label offers its caption as text, and its changes come as text.
    count = [c for c in children(window) if headings(c) == ["Squirrels left:"]][0]
    if count.get_text_iface() is None:
        fail("the count's label offers no text")
    wait_for(lambda: f"the count's label does not offer its number as text: {Atspi.Text.get_text(count, 0, -1)!r}",
             5, lambda: Atspi.Text.get_text(count, 0, -1) == count.get_name())
    if not {"50", "49", "48"} <= set(texts_heard):
        fail(f"the count's changes were not heard as text: {texts_heard}")

    if application.get_process_id() != pid:
        fail(f"the application Pippanook on the bus is not the program started (pid {pid})")
    os.kill(pid, signal.SIGUSR1)  # ends the round, with no hit
    wait_for("the start button did not show again after the round", 10, lambda: showing(button))
    if pictures(window) != {**HOLES, "Squirrel": False}:
        fail(f"after the round the squirrel is not hidden: {pictures(window)}")
    if label_reading(window, "Your % hit is: ") != "Your % hit is: 0":
        fail(f"after a round with no hit the percentage does not read "
             f'"Your % hit is: 0": {showing_labels(window)}')

    os.kill(pid, signal.SIGUSR1)  # plays every round after it, every pop-up hit
    wait_for("the final panel did not show", 20, lambda: FINAL in showing_labels(window))
    if showing_labels(window) != [FINAL]:
        fail(f"beside the final panel other labels read: {showing_labels(window)}")
    if LEVEL_UP not in names_heard or "100" not in names_heard:
        fail(f'no "{LEVEL_UP}" and "100" were announced: {sorted(set(names_heard))}')
    print("the bus read:", " | ".join([BUTTON, "Squirrels left: 50", "Your % hit is: 0", f"{LEVEL_UP} 100", FINAL]))


main(sys.argv[1])
