#!/usr/bin/env bash
# Start-up time of the program: from process start to its main window shown
# and painted, measured by running it with ZINTAL_EXIT_AFTER_SHOW=1 (it
# quits right after the first exposure of the window). Runs N times on Qt's
# offscreen platform and, when Xvfb is installed, on a virtual X display;
# prints the median and the worst run in milliseconds. Not part of the tests.
#
# usage: tools/startup_time.sh [path/to/zintal] [runs]
set -euo pipefail

exe=${1:-build/zintal}
runs=${2:-15}
[[ -x $exe ]] || { echo "no program at $exe" >&2; exit 1; }

measure() {  # label, then the environment for the runs
    local label=$1; shift
    local times=()
    for ((i = 0; i < runs; i++)); do
        local t0 t1
        t0=$(date +%s%N)
        env "$@" ZINTAL_EXIT_AFTER_SHOW=1 "$exe" >/dev/null 2>&1
        t1=$(date +%s%N)
        times+=($(((t1 - t0) / 1000000)))
    done
    local sorted
    sorted=$(printf '%s\n' "${times[@]}" | sort -n)
    local median worst
    median=$(sed -n "$(((runs + 1) / 2))p" <<<"$sorted")
    worst=$(tail -n 1 <<<"$sorted")
    printf '%-10s median %4d ms   worst %4d ms   (%d runs)\n' "$label" "$median" "$worst" "$runs"
}

measure offscreen QT_QPA_PLATFORM=offscreen

if command -v Xvfb >/dev/null; then
    display=:$((RANDOM % 400 + 100))
    Xvfb "$display" -screen 0 1400x900x24 -nolisten tcp >/dev/null 2>&1 &
    xvfb_pid=$!
    trap 'kill $xvfb_pid 2>/dev/null || true' EXIT
    sleep 1
    measure Xvfb QT_QPA_PLATFORM=xcb DISPLAY="$display"
fi
