#!/usr/bin/env bash
# Builds the fuzzers in a separate clang build (models and machine
# instrumented with ASan, UBSan and coverage) and runs each for N seconds
# (first argument, default 5) from its seed corpus. Exits non-zero when a
# fuzzer finds a crash; the input that caused it is kept in the build's
# fuzz-artifacts folder. New inputs found go to a scratch folder, so the
# committed seeds stay as they are.
set -euo pipefail
seconds=${1:-5}
repo=$(cd "$(dirname "$0")/.." && pwd)
build=${ZINTAL_FUZZ_BUILD:-$repo/build-fuzz}
jobs=${ZINTAL_JOBS:-$(nproc)}
flags="-fsanitize=address,undefined,fuzzer-no-link -fno-omit-frame-pointer -fno-sanitize-recover=all"

CC=clang CXX=clang++ cmake -S "$repo" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DZINTAL_FUZZ=ON -DZINTAL_GUI=OFF -DZINTAL_TESTS=OFF -DZINTAL_BENCH=OFF \
    -DCMAKE_CXX_FLAGS="$flags" >/dev/null
cmake --build "$build" -j "$jobs" --target fuzz_memory_image fuzz_tape_file fuzz_hex_entry >/dev/null

artifacts="$build/fuzz-artifacts"
mkdir -p "$artifacts"
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT

status=0
for target in memory_image:9000 tape_file:70000 hex_entry:96; do
    name=${target%%:*}
    max_len=${target##*:}
    mkdir -p "$scratch/$name"
    log="$scratch/$name.log"
    if "$build/fuzz/fuzz_$name" -max_total_time="$seconds" -max_len="$max_len" \
           -artifact_prefix="$artifacts/$name-" -print_final_stats=1 \
           "$scratch/$name" "$repo/fuzz/corpus/$name" >"$log" 2>&1; then
        runs=$(grep -o 'stat::number_of_executed_units: *[0-9]*' "$log" | grep -o '[0-9]*$' || true)
        echo "fuzz_$name: ok (${runs:-?} runs in ${seconds}s)"
    else
        echo "fuzz_$name: FAILED"
        tail -n 40 "$log"
        status=1
    fi
done
exit $status
