#!/usr/bin/env bash
# install-prefix.sh CMAKE BUILD_DIR SOURCE_DIR: installs the build into a
# temporary prefix as `make install PREFIX=...` does, checks the Debian layout
# and the desktop files, and runs the installed program headless.
set -euo pipefail
cmake=$1 build=$2 source=$3
. "$source/tests/package/common.sh"

make_sandbox
trap 'rm -rf "$SANDBOX"' EXIT
prefix="$SANDBOX/prefix"
"$cmake" --install "$build" --prefix "$prefix" --strip >/dev/null || fail "cmake --install failed"

for f in bin/quillex share/quillex/Quil1.dat share/quillex/Quil2.dat share/quillex/Quil3.dat \
         share/quillex/Quil4.dat share/quillex/Quil5.dat share/quillex/Quillex.rtf \
         share/applications/quillex.desktop share/mime/packages/quillex.xml \
         share/icons/hicolor/48x48/apps/quillex.png \
         share/icons/hicolor/48x48/mimetypes/application-x-quillex.png \
         share/man/man6/quillex.6.gz share/doc/quillex/copyright \
         bin/quildata share/man/man1/quildata.1.gz \
         share/doc/quillex/examples/nights-of-glass.toml; do
    [ -f "$prefix/$f" ] || fail "$f is not installed"
done
[ -x "$prefix/bin/quillex" ] || fail "bin/quillex is not executable"
metainfo=$(ls "$prefix"/share/metainfo/*.metainfo.xml 2>/dev/null | head -1)
[ -n "$metainfo" ] || fail "no AppStream metainfo file"
# Nothing of the build's tools or tests goes along but the house-book checker.
extra=$(find "$prefix/bin" -type f ! -name quillex ! -name quildata)
[ -z "$extra" ] || fail "more than the program and quildata in bin: $extra"

# quildata started through a link in PATH finds the installed game data and the
# user's books folder, and judges a book as Quillex does.
mkdir -p "$SANDBOX/links" "$SANDBOX/data/Quillex/books"
ln -s "$prefix/bin/quildata" "$SANDBOX/links/quildata"
cp "$prefix/share/doc/quillex/examples/nights-of-glass.toml" "$SANDBOX/data/Quillex/books/"
out=$(cd / && PATH="$SANDBOX/links:$PATH" XDG_DATA_HOME="$SANDBOX/data" quildata check 2>&1) \
    || fail "quildata through a link rejects the example book: $out"
grep -qx "ok: nights-of-glass.toml, house book Nights of Glass" <<<"$out" \
    || fail "quildata through a link says: $out"
printf 'title = "Ashes"\n[[flaw]]\nname = "Iron Will"\npoints = 3\n' >"$SANDBOX/ashes.toml"
out=$(cd / && PATH="$SANDBOX/links:$PATH" XDG_DATA_HOME="$SANDBOX/data" \
      quildata check "$SANDBOX/ashes.toml" 2>&1) && fail "quildata passes a shipped merit as a flaw"
grep -q '^ashes.toml, line 3: there is already a merit called "Iron Will" (in the shipped data)' \
    <<<"$out" || fail "quildata through a link says: $out"

# The licence: GPL-3+ stated in a machine-readable copyright file, in the
# metainfo, and its text beside the sources.
copyright="$prefix/share/doc/quillex/copyright"
grep -qx 'Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/' "$copyright" \
    || fail "the copyright file is not in the machine-readable format"
grep -qx 'License: GPL-3+' "$copyright" || fail "the copyright file states no GPL-3+ licence"
grep -q '/usr/share/common-licenses/GPL-3' "$copyright" || fail "the copyright file lacks the licence's place"
grep -q '<project_license>GPL-3.0-or-later</project_license>' "$metainfo" \
    || fail "the metainfo states no project licence"
if [ -f /usr/share/common-licenses/GPL-3 ]; then
    cmp -s "$source/COPYING" /usr/share/common-licenses/GPL-3 || fail "COPYING is not the GPL's text"
fi
grep -q '^Keywords=..*;$' "$prefix/share/applications/quillex.desktop" \
    || fail "the menu entry has no Keywords"
# Hardened as Debian's packages are: bound at start-up, checked functions.
if command -v readelf >/dev/null; then
    dynamic=$(readelf -d "$prefix/bin/quillex")
    grep -qE 'BIND_NOW|FLAGS_1.*NOW' <<<"$dynamic" || fail "the program is not linked with -z now"
    # The sanitizers' build leaves _FORTIFY_SOURCE out on purpose: they check
    # the same calls their own way.
    if [ "${QUILLEX_SANITIZE:-OFF}" != ON ]; then
        symbols=$(readelf --dyn-syms -W "$prefix/bin/quillex")
        grep -qE '__[a-z]+_chk@' <<<"$symbols" \
            || fail "the program calls no fortified functions (no _FORTIFY_SOURCE)"
    fi
fi

# The desktop's own checkers, where they are installed (make test installs them).
if command -v desktop-file-validate >/dev/null; then
    desktop-file-validate "$prefix/share/applications/quillex.desktop" \
        || fail "desktop-file-validate rejects the menu entry"
else
    echo "desktop-file-validate is missing: the menu entry is not validated"
fi
if command -v appstreamcli >/dev/null; then
    appstreamcli validate --no-net "$metainfo" >"$SANDBOX/appstream.log" 2>&1 \
        || { cat "$SANDBOX/appstream.log"; fail "appstreamcli rejects $metainfo"; }
else
    echo "appstreamcli is missing: the metainfo is not validated"
fi
if command -v update-mime-database >/dev/null; then
    # The type's definition is well-formed and gives .qvx its type.
    cp -r "$prefix/share/mime" "$SANDBOX/mime"
    update-mime-database "$SANDBOX/mime" >/dev/null 2>&1 || fail "update-mime-database rejects quillex.xml"
    grep -q 'application/x-quillex:\*\.qvx' "$SANDBOX/mime/globs" \
        || fail "the MIME database does not map *.qvx"
fi

check_installed_program "$prefix/bin/quillex" "$source" "$prefix"
