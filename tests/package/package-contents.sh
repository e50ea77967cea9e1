#!/usr/bin/env bash
# package-contents.sh SOURCE_DIR BUILD_DIR: make package and make install build
# what the package holds and nothing else, and installing builds nothing more:
# no test, benchmark or fuzz target is among what they build.
set -euo pipefail
source=$1 build=$2
. "$source/tests/package/common.sh"

# The build commands the two make targets would run (make -n runs nothing).
for target in package install; do
    builds=$(make -n -C "$source" BUILD="$build" "$target" | grep 'cmake --build' || true)
    [ -n "$builds" ] || fail "make $target builds nothing"
    while read -r line; do
        grep -q -- '--target package_contents' <<<"$line" \
            || fail "make $target builds more than the package: $line"
    done <<<"$builds"
done

command -v ninja >/dev/null || { echo "ninja is missing: the build graph is not read"; exit 0; }
inputs=$(ninja -C "$build" -t inputs package_contents)
grep -q 'Quillex.dir/main.cpp.o' <<<"$inputs" || fail "package_contents lacks the program"
extra=$(grep -E '(^|/)(tests|bench|fuzz)/' <<<"$inputs" || true)
[ -z "$extra" ] || fail "package_contents builds what the package does not hold: $(head -3 <<<"$extra")"
# Installing (and so cpack) builds nothing on its own: not the whole tree.
if rule=$(ninja -C "$build" -t query CMakeFiles/install.util 2>/dev/null); then
    ! grep -qx '    all' <<<"$rule" || fail "installing builds the whole tree first"
fi
echo "make package and make install build only what the package holds"
