#!/usr/bin/env bash
# Builds the emulator (Release) and starts it. Arguments go to the program.
set -euo pipefail
cd "$(dirname "$0")"
. tools/deps.sh
cmake -S . -B build-release -G Ninja -DCMAKE_BUILD_TYPE=Release \
      -DZINTAL_TESTS=OFF -DZINTAL_BENCH=OFF >/dev/null
cmake --build build-release --target zintal
exec ./build-release/zintal "$@"
