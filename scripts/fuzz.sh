#!/usr/bin/env bash
# Builds the fuzz targets with clang and runs each for a bounded time
# (FUZZ_SECONDS, 30 by default). Skips when clang is not installed.
set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")/.."

if ! command -v clang++ >/dev/null; then
    echo "fuzz: clang++ not found, skipped"
    exit 0
fi
seconds=${FUZZ_SECONDS:-30}
build=build/fuzz

cmake --preset fuzz >/dev/null
cmake --build --preset fuzz -j2

# New inputs go to a corpus in the build folder; the committed seeds stay as they are.
mkdir -p "$build/corpus/integer_text"
"$build/tests/fuzz/integer_text_fuzz" "$build/corpus/integer_text" tests/fuzz/corpus/integer_text \
    -dict=tests/fuzz/integer_text.dict -max_len=64 -max_total_time="$seconds" \
    -artifact_prefix="$build/" -print_final_stats=1 2>&1 | tail -n 15
echo "fuzz: integer_text passed"
