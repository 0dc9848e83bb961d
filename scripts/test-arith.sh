#!/usr/bin/env bash
# The arithmetic beyond the two preset runs: its tests once per kernel set
# (so the baseline and AVX2 kernels run on an AVX-512 machine too; the tests'
# own main reads RUNDREIM_ARITH_KERNEL, the program never does) and its fuzz
# target; the windows preset runs them under wine. Expects the release build of
# scripts/test.sh; builds arith_tests there if it is missing.
set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")/.."

release=build/release
cmake --build "$release" --target arith_tests -j2

for kernel in baseline avx2 avx512; do
    echo "arith_tests with RUNDREIM_ARITH_KERNEL=$kernel"
    RUNDREIM_ARITH_KERNEL=$kernel "$release/tests/arith/arith_tests" --gtest_brief=1
done

scripts/fuzz.sh
