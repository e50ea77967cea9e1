#!/bin/sh
# Runs tools/reader-walk.py on a virtual screen with a private D-Bus session,
# so the accessibility bus is the walk's own. Usage: tools/reader-walk.sh [build/bin]
here=$(dirname "$0")
# (A display number of its own, so that walks and screenshots of others running
# at the same time do not race for the first free one.)
exec xvfb-run -a -n "$(( 100 + $$ % 500 ))" -s "-screen 0 1280x1024x24" \
    dbus-run-session -- /usr/bin/python3 "$here/reader-walk.py" "${1:-build/bin}"
