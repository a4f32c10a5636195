#!/usr/bin/env bash
# Builds everything and runs every test: the whole suite through CTest, then
# the whole suite again, widgets included (on Qt's offscreen platform), under
# AddressSanitizer, LeakSanitizer and UndefinedBehaviorSanitizer, and a short
# run of each fuzzer. Benchmarks are built here but run by hand (see README).
# Every build here treats a warning as an error, the artwork generator's and
# the fuzzers' too: that is the builds' default (ZINTAL_WERROR).
set -euo pipefail
cd "$(dirname "$0")"
. tools/deps.sh
jobs=$(nproc)

echo "== build"
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build -j "$jobs"

echo "== artwork generator"
cmake -S tools/artgen -B build-artgen -G Ninja >/dev/null
cmake --build build-artgen -j "$jobs"

echo "== tests"
(cd build && QT_QPA_PLATFORM=offscreen ctest --output-on-failure -j "$jobs")

echo "== every suite under ASan/UBSan"
cmake -S . -B build-san -G Ninja -DCMAKE_BUILD_TYPE=Debug -DZINTAL_GUI=ON \
      -DZINTAL_BENCH=OFF -DZINTAL_SANITIZE=ON >/dev/null
cmake --build build-san -j "$jobs"
(cd build-san && QT_QPA_PLATFORM=offscreen ctest --output-on-failure -j "$jobs")

if [ -x fuzz/run.sh ]; then
    echo "== fuzzers"
    fuzz/run.sh "${ZINTAL_FUZZ_SECONDS:-5}"
fi
echo "== all tests passed"
