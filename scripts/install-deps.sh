#!/usr/bin/env bash
# Installs the Debian packages the project needs, and only those missing:
#   install-deps.sh run [PACKAGE...]   what building and running the program
#                                      needs, and the packages named
#   install-deps.sh test               that and everything the tests,
#                                      benchmarks and the other builds need
#                                      (the default)
set -euo pipefail

run_packages=(
    cmake ninja-build g++ pkg-config
    qt6-base-dev libgl-dev libxcb1-dev
    fonts-dejavu-core qt6-wayland qt6-translations-l10n
)
test_packages=(
    libgtest-dev libbenchmark-dev
    xvfb xdotool x11-utils x11-apps wmctrl openbox
    binutils-mingw-w64-x86-64 g++-mingw-w64-x86-64 wine wine64 nsis
    weston qt6-gtk-platformtheme
    desktop-file-utils appstream dpkg-dev file lintian python3
    dbus-daemon at-spi2-core dbus-bin dbus-x11
    clang libclang-rt-14-dev clang-format
    imagemagick
)

case "${1:-test}" in
run) packages=("${run_packages[@]}" "${@:2}") ;;
test) packages=("${run_packages[@]}" "${test_packages[@]}") ;;
*)
    echo "usage: $0 [run|test]" >&2
    exit 2
    ;;
esac

missing=()
for package in "${packages[@]}"; do
    if ! dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q '^install ok installed$'; then
        missing+=("$package")
    fi
done

if ((${#missing[@]} > 0)); then
    echo "Installing: ${missing[*]}"
    if [[ $(id -u) -ne 0 ]]; then
        sudo=sudo
    else
        sudo=
    fi
    $sudo apt-get update -qq
    DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi
