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
         share/man/man6/quillex.6.gz share/doc/quillex/copyright; do
    [ -f "$prefix/$f" ] || fail "$f is not installed"
done
[ -x "$prefix/bin/quillex" ] || fail "bin/quillex is not executable"
metainfo=$(ls "$prefix"/share/metainfo/*.metainfo.xml 2>/dev/null | head -1)
[ -n "$metainfo" ] || fail "no AppStream metainfo file"
# Nothing of the build's tools or tests goes along.
extra=$(find "$prefix/bin" -type f ! -name quillex)
[ -z "$extra" ] || fail "more than the program in bin: $extra"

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
    symbols=$(readelf --dyn-syms -W "$prefix/bin/quillex")
    grep -qE '__[a-z]+_chk@' <<<"$symbols" \
        || fail "the program calls no fortified functions (no _FORTIFY_SOURCE)"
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
