# Shared by the install and package tests: failing with a reason, and running
# the installed program headless with HOME and every XDG folder in $SANDBOX.

fail() { echo "FAIL: $*" >&2; exit 1; }

# A home of its own for the program: nothing of the user's is read or written.
make_sandbox() {
    SANDBOX=$(mktemp -d)
    mkdir -p "$SANDBOX/home" "$SANDBOX/run" "$SANDBOX/tmp"
    chmod 700 "$SANDBOX/run"
    export HOME="$SANDBOX/home"
    export XDG_DATA_HOME="$SANDBOX/data" XDG_CONFIG_HOME="$SANDBOX/config"
    export XDG_CACHE_HOME="$SANDBOX/cache" XDG_STATE_HOME="$SANDBOX/state"
    export XDG_RUNTIME_DIR="$SANDBOX/run" TMPDIR="$SANDBOX/tmp"
    export XDG_DATA_DIRS=/usr/share XDG_CONFIG_DIRS=/etc/xdg
    export QT_QPA_PLATFORM=offscreen
}

# check_installed_program PROGRAM SOURCE_DIR TREE...: the installed program
# prints its version, exports a character with the installed game data, and on a
# first start writes its template into XDG_DATA_HOME and its scratch file into
# XDG_RUNTIME_DIR, never into the TREEs (the installed files).
check_installed_program() {
    local program=$1 source=$2
    shift 2
    local before after
    before=$(find "$@" -printf '%p %s %T@\n' | sort)

    "$program" --version | grep -qx 'Quillex [0-9.]*' || fail "--version printed no version"
    "$program" --export-text "$SANDBOX/out.md" "$source/tests/files/cases/current-full.qvx" \
        || fail "the installed program could not export a character"
    # The blood pool of the 11th generation comes from the game data.
    grep -q '^- Blood pool 12, 1 per turn' "$SANDBOX/out.md" \
        || fail "the export lacks what the installed game data says"

    # A first start of the window: it writes the template, then waits for the
    # user; it is stopped once the template is there.
    "$program" &
    local pid=$! waited=0
    while [ ! -s "$XDG_DATA_HOME/Quillex/Template.qvx" ] && kill -0 $pid 2>/dev/null \
          && [ $waited -lt 600 ]; do
        sleep 0.1; waited=$((waited + 1))
    done
    local scratch
    scratch=$(ls "$XDG_RUNTIME_DIR" | grep -c '^Quil[0-9]*\.tmp$' || true)
    kill $pid 2>/dev/null; wait $pid 2>/dev/null || true
    [ -s "$XDG_DATA_HOME/Quillex/Template.qvx" ] \
        || fail "no template in \$XDG_DATA_HOME/Quillex after a first start"
    [ "$scratch" = 1 ] || fail "the scratch file is not in \$XDG_RUNTIME_DIR"

    after=$(find "$@" -printf '%p %s %T@\n' | sort)
    [ "$before" = "$after" ] || fail "the program wrote into the installed tree:
$(diff <(echo "$before") <(echo "$after"))"
    echo "installed program: version, export, template and scratch file in the user's folders"
}
