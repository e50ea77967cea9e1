#!/bin/sh
# Runs tools/reader-walk.py on a virtual screen with a private D-Bus session,
# so the accessibility bus is the walk's own. Usage: tools/reader-walk.sh [build/bin]
here=$(dirname "$0")
exec xvfb-run -a -s "-screen 0 1280x1024x24" \
    dbus-run-session -- /usr/bin/python3 "$here/reader-walk.py" "${1:-build/bin}"
