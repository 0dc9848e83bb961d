#!/usr/bin/env bash
# Installs what is missing, builds the program and starts it.
set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")/.."
root=$PWD

# Before installing and building: without a display all that would be wasted.
if [[ -z "${DISPLAY:-}" && -z "${WAYLAND_DISPLAY:-}" ]]; then
    printf -v deps '%q' "$root/scripts/install-deps.sh"
    printf -v run '%q' "$root/scripts/run.sh"
    cat >&2 <<MESSAGE
The program needs a display, and this session has none (neither DISPLAY nor WAYLAND_DISPLAY is set).
Start it on a virtual display instead (from any directory):
    bash $deps run xvfb && xvfb-run -a -s "-screen 0 1280x1024x24" bash $run
MESSAGE
    exit 1
fi

scripts/install-deps.sh run
cmake --preset program >/dev/null
cmake --build --preset program
exec "$root/build/program/app/prundreim"
