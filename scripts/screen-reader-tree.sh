#!/usr/bin/env bash
# Prints what a screen reader finds in a running program's windows: every control the keyboard
# reaches with its role, name, description and the label related to it, read through the
# accessibility bus as a screen reader reads it. A hand check on a display with a window manager:
#   scripts/screen-reader-tree.sh build/apps/vendix-wizard/vendix-wizard
#   scripts/screen-reader-tree.sh build/apps/vendix-editor/vendix-editor page.html
# WAIT is how long the program gets to open its window (seconds, default 6). Needs at-spi2-core
# and python3-pyatspi.
set -euo pipefail
[ $# -ge 1 ] || { echo "usage: $0 PROGRAM [ARGUMENT...]" >&2; exit 2; }
export VENDIX_TREE_WAIT="${WAIT:-6}"
exec dbus-run-session -- bash -c '
  /usr/libexec/at-spi-bus-launcher --launch-immediately &
  sleep 1
  QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 "$@" &
  program=$!
  sleep "$VENDIX_TREE_WAIT"
  /usr/bin/python3 - "$(basename "$1")" <<"EOF"
import sys
import pyatspi

def label_of(node):
    for relation in node.getRelationSet():
        if relation.getRelationType() == pyatspi.RELATION_LABELLED_BY:
            return relation.getTarget(0).name
    return ""

def walk(node, depth):
    role = node.getRoleName()
    states = node.getState()
    if node.getRole() in (pyatspi.ROLE_FRAME, pyatspi.ROLE_DIALOG, pyatspi.ROLE_ALERT):
        print("%s%s \"%s\"" % ("  " * depth, role, node.name))
    elif states.contains(pyatspi.STATE_FOCUSABLE):
        line = "%s%s \"%s\"" % ("  " * depth, role, node.name)
        if node.description:
            line += " description \"%s\"" % node.description
        if label_of(node):
            line += " labelled by \"%s\"" % label_of(node)
        print(line)
    if node.getRole() in (pyatspi.ROLE_TABLE, pyatspi.ROLE_LIST, pyatspi.ROLE_TREE, pyatspi.ROLE_COMBO_BOX,
                          pyatspi.ROLE_MENU_BAR, pyatspi.ROLE_PAGE_TAB_LIST):
        return
    for child in node:
        if child is not None:
            walk(child, depth + 1)

for app in pyatspi.Registry.getDesktop(0):
    if app is not None and app.name == sys.argv[1]:
        walk(app, 0)
EOF
  kill "$program"
' bash "$@"
