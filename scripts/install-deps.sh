#!/usr/bin/env bash
# Installs the Debian packages the project needs, and only those missing.
set -euo pipefail

packages=(
    cmake ninja-build g++ pkg-config
    qt6-base-dev libgl-dev
    libgtest-dev libbenchmark-dev
    xvfb xdotool x11-utils x11-apps wmctrl openbox fonts-dejavu-core
    libxcb1-dev binutils-mingw-w64-x86-64 g++-mingw-w64-x86-64 wine wine64
    qt6-wayland weston qt6-translations-l10n qt6-gtk-platformtheme
    desktop-file-utils appstream dpkg-dev file lintian python3
    dbus-daemon at-spi2-core
    clang libclang-rt-14-dev
)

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
