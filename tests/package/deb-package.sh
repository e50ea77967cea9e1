#!/usr/bin/env bash
# deb-package.sh CPACK BUILD_DIR SOURCE_DIR: builds the .deb as `make package`
# does, lints it, installs it into this machine with dpkg -i, checks its files
# and runs the installed program headless, then purges it and checks it gone.
# Exits 77 (skipped) with the reason where dpkg cannot run.
set -euo pipefail
cpack=$1 build=$2 source=$3
. "$source/tests/package/common.sh"

skip() { echo "SKIPPED: $*"; exit 77; }
command -v dpkg >/dev/null || skip "no dpkg on this system"
command -v dpkg-shlibdeps >/dev/null || skip "dpkg-shlibdeps is missing (package dpkg-dev)"
[ "$(id -u)" -eq 0 ] || skip "installing a package needs root"
# Never replace a Quillex the machine already has installed.
if dpkg-query -W -f='${Status}' quillex 2>/dev/null | grep -q 'ok installed'; then
    skip "a quillex package is installed already"
fi

make_sandbox
work="$SANDBOX/deb"
# A test machine: the package database and the MIME cache need not survive a
# power cut, and skipping the syncs saves most of dpkg's time.
export PKGSYSTEM_ENABLE_FSYNC=0
dpkg=(dpkg --force-unsafe-io)
cleanup() {
    if dpkg-query -W -f='${Status}' quillex 2>/dev/null | grep -q 'ok installed'; then
        "${dpkg[@]}" -P quillex >/dev/null 2>&1 || true
    fi
    rm -rf "$SANDBOX"
}
trap cleanup EXIT

(cd "$build" && "$cpack" -G DEB -B "$work" >"$SANDBOX/cpack.log" 2>&1) \
    || { cat "$SANDBOX/cpack.log"; fail "cpack could not build the package"; }
deb=$(ls "$work"/quillex_*.deb)
dpkg-deb -f "$deb" Depends | grep -q 'libqt6widgets6' \
    || fail "the dependencies were not read off the program: $(dpkg-deb -f "$deb" Depends)"

if command -v lintian >/dev/null; then
    lintian --fail-on error,warning --tag-display-limit 0 "$deb" >"$SANDBOX/lintian.log" 2>&1 \
        || { cat "$SANDBOX/lintian.log"; fail "lintian finds errors or warnings"; }
    # Its notes too, where they have an answer: the hardening flags, the menu's
    # keywords, a licence.
    lintian --display-info --tag-display-limit 0 "$deb" >"$SANDBOX/lintian-info.log" 2>&1 || true
    # The sanitizers' build leaves _FORTIFY_SOURCE out on purpose.
    fortify='|fortify-functions'
    [ "${QUILLEX_SANITIZE:-OFF}" = ON ] && fortify=''
    if grep -E "hardening-no-(bindnow${fortify}|relro)|desktop-entry-lacks-keywords-entry|copyright-" \
            "$SANDBOX/lintian-info.log"; then
        fail "lintian still notes the above"
    fi
else
    echo "lintian is missing: the package is not linted"
fi

"${dpkg[@]}" -i "$deb" >"$SANDBOX/dpkg.log" 2>&1 || { cat "$SANDBOX/dpkg.log"; fail "dpkg -i failed"; }
files=$(dpkg -L quillex)
for f in /usr/bin/quillex /usr/share/quillex/Quil1.dat /usr/share/quillex/Quil2.dat \
         /usr/share/quillex/Quillex.rtf /usr/share/applications/quillex.desktop \
         /usr/share/mime/packages/quillex.xml /usr/share/icons/hicolor/48x48/apps/quillex.png \
         /usr/share/man/man6/quillex.6.gz /usr/share/doc/quillex/copyright \
         /usr/bin/quildata /usr/share/man/man1/quildata.1.gz \
         /usr/share/doc/quillex/examples/nights-of-glass.toml; do
    grep -qx "$f" <<<"$files" || fail "dpkg -L quillex lacks $f"
    [ -e "$f" ] || fail "$f is listed but missing"
done
grep -q '^/usr/share/metainfo/.*\.metainfo\.xml$' <<<"$files" || fail "no metainfo in the package"
# The post-install script refreshed the MIME cache: .qvx is known.
if command -v update-mime-database >/dev/null; then
    grep -q 'application/x-quillex:\*\.qvx' /usr/share/mime/globs \
        || fail "the MIME cache does not know .qvx after installing"
fi

check_installed_program /usr/bin/quillex "$source" /usr/share/quillex /usr/bin/quillex

"${dpkg[@]}" -P quillex >"$SANDBOX/dpkg.log" 2>&1 || { cat "$SANDBOX/dpkg.log"; fail "dpkg -P failed"; }
# Purged: dpkg keeps no record of it at all.
! dpkg-query -W quillex >/dev/null 2>&1 || fail "dpkg still knows quillex after dpkg -P"
for f in /usr/bin/quillex /usr/share/quillex /usr/share/applications/quillex.desktop \
         /usr/share/mime/packages/quillex.xml; do
    [ ! -e "$f" ] || fail "$f is left after removing the package"
done
if command -v update-mime-database >/dev/null; then
    ! grep -q 'application/x-quillex' /usr/share/mime/globs \
        || fail "the MIME cache still knows .qvx after removing"
fi
echo "package: built, linted, installed, run, removed"
