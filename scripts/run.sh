#!/usr/bin/env bash
# Installs what is missing, builds the program and starts it.
set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")/.."

scripts/install-deps.sh
cmake --preset release >/dev/null
cmake --build --preset release
if [[ ! -x build/release/app/prundreim ]]; then
    echo "The window of the program is not built yet; the arithmetic and its tests are." >&2
    exit 0
fi
exec build/release/app/prundreim
