#!/usr/bin/env bash
# Installs what is missing, builds the program and starts it.
set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")/.."

scripts/install-deps.sh
cmake --preset release >/dev/null
cmake --build --preset release --target prundreim
if [[ -z "${DISPLAY:-}" && -z "${WAYLAND_DISPLAY:-}" ]]; then
    cat >&2 <<'MESSAGE'
The program needs a display, and this session has none (DISPLAY is not set).
Start it on a virtual display instead:
    xvfb-run -a -s "-screen 0 1280x1024x24" build/release/app/prundreim
MESSAGE
    exit 1
fi
exec build/release/app/prundreim
