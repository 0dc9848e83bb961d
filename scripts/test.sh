#!/usr/bin/env bash
# Installs what is missing, checks the formatting, then builds and runs every
# test: once optimised, once under AddressSanitizer and
# UndefinedBehaviorSanitizer, and the Windows program under wine (its
# end-to-end cases use the optimised build's driver).
set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")/.."

scripts/install-deps.sh test
scripts/check-format.sh
cmake --workflow --preset release
cmake --workflow --preset asan

# The arithmetic per kernel set and its fuzz target.
scripts/test-arith.sh

# The Windows program, its installer and zip, and their tests under wine.
cmake --workflow --preset windows
(cd build/windows && cpack >/dev/null)
