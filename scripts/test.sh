#!/usr/bin/env bash
# Installs what is missing, checks the formatting, then builds and runs every
# test: once optimised, once under AddressSanitizer and
# UndefinedBehaviorSanitizer.
set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")/.."

scripts/install-deps.sh test
scripts/check-format.sh
cmake --workflow --preset release
cmake --workflow --preset asan

# The arithmetic per kernel set, its fuzz target and its Windows build.
scripts/test-arith.sh
