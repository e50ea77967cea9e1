#!/usr/bin/env bash
# Installs the Debian packages Quillex needs, and nothing that is already there.
#   install-deps.sh        what building and running the program needs
#   install-deps.sh test   that, and what the tests and benchmarks need
#   install-deps.sh package  that, and what building the .deb needs
set -euo pipefail

# Building and running: the compiler and build tools, Qt (its CMake files want
# the GL and Vulkan headers), toml++ (house books are read with it) and the
# four fonts the program ships.
packages=(
  cmake ninja-build g++ make pkg-config
  qt6-base-dev qt6-base-dev-tools qt6-qpa-plugins libgl-dev libvulkan-dev
  libtomlplusplus-dev
  fonts-lobstertwo fonts-gamaliel fonts-liberation2 fonts-prociono
)

# Building the .deb: dpkg-shlibdeps (dpkg-dev) reads the dependencies off the
# program; CPack's DEB generator finds the program's binaries with file.
package_tools=(dpkg-dev file)

case "${1:-run}" in
  run) ;;
  package) packages+=("${package_tools[@]}") ;;
  test)
    # GoogleTest and Google Benchmark; poppler's tools read the printed PDFs
    # back; cups and its PDF queue let the print tests print for real.
    packages+=(libgtest-dev libbenchmark-dev poppler-utils cups printer-driver-cups-pdf)
    # The package tests build the .deb and check what is installed: lintian
    # lints the package, appstreamcli and desktop-file-validate check the
    # metainfo and the menu entry, shared-mime-info builds the MIME cache the
    # tests look .qvx up in.
    packages+=("${package_tools[@]}" lintian appstream desktop-file-utils shared-mime-info)
    ;;
  *) echo "usage: $0 [run|test|package]" >&2; exit 2 ;;
esac

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'ok installed' || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0

echo "Installing: ${missing[*]}"
sudo=""
if [ "$(id -u)" -ne 0 ]; then
  command -v sudo >/dev/null || { echo "Please run as root or install sudo." >&2; exit 1; }
  sudo=sudo
fi
export DEBIAN_FRONTEND=noninteractive
$sudo apt-get update -qq
$sudo apt-get install -y --no-install-recommends "${missing[@]}"
