#!/usr/bin/env bash
# Installs what is missing, then builds and runs every test: once optimised,
# once under AddressSanitizer and UndefinedBehaviorSanitizer.
set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")/.."

scripts/install-deps.sh
cmake --workflow --preset release
cmake --workflow --preset asan

# The arithmetic per kernel set, its fuzz target and its Windows build.
scripts/test-arith.sh
