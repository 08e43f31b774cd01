#!/usr/bin/env python3
# SPDX-FileCopyrightText: 2026 The Padrune Team
# SPDX-License-Identifier: GPL-3.0-or-later
"""Prints the AT-SPI tree of one application, as a screen reader reads it over the
accessibility bus: one JSON object a line, for each object of the application's windows.

    atspi_tree.py PID

Each line: path (indices from the application down), role (AT-SPI's role name), name,
showing (whether it is on screen); for objects on the screen relations ([type, target role,
target name]), and for objects with text caret (the caret's offset) and text (their
characters). What is not on the screen is not read further.
Exits 2 when the application is not on the bus within 10 seconds.
"""
import json
import sys
import time

import gi

gi.require_version("Atspi", "2.0")
from gi.repository import Atspi  # noqa: E402


def relations(node):
    found = []
    for relation in node.get_relation_set() or []:
        kind = relation.get_relation_type().value_nick
        for i in range(relation.get_n_targets()):
            target = relation.get_target(i)
            found.append([kind, target.get_role_name(), target.get_name()])
    return found


def walk(node, path):
    showing = path == [] or node.get_state_set().contains(Atspi.StateType.SHOWING)
    entry = {"path": path, "role": node.get_role_name(), "name": node.get_name(), "showing": showing}
    if not showing:
        # What is not on the screen (closed menus, hidden rows) is not read further.
        print(json.dumps(entry))
        return
    entry["relations"] = relations(node)
    text = node.get_text_iface()
    if text is not None:
        count = text.get_character_count()
        entry["caret"] = text.get_caret_offset()
        entry["text"] = text.get_text(0, count)
    print(json.dumps(entry))
    for i in range(node.get_child_count()):
        child = node.get_child_at_index(i)
        if child is not None:
            walk(child, path + [i])


def application_of(pid):
    desktop = Atspi.get_desktop(0)
    for i in range(desktop.get_child_count()):
        application = desktop.get_child_at_index(i)
        if application is not None and application.get_process_id() == pid:
            return application
    return None


def main():
    pid = int(sys.argv[1])
    # An application registers on the bus a moment after it starts.
    deadline = time.monotonic() + 10
    application = application_of(pid)
    while application is None and time.monotonic() < deadline:
        time.sleep(0.1)
        application = application_of(pid)
    if application is None:
        print("no application of process %d on the accessibility bus" % pid, file=sys.stderr)
        return 2
    walk(application, [])
    return 0


if __name__ == "__main__":
    sys.exit(main())
