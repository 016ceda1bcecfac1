#!/usr/bin/env bash
# The editor on line against the device simulator paced at 9600 baud, on its
# BLOCK screen, in an optimised build without sanitizers: the cost of one
# status reply (decoding, the screen's renewal and the repaint of what it
# touched), and the processor time the program takes idling on line.
#   bench/screens/screen_status_bench.sh [IDLE_SECONDS]   (default 30)
set -euo pipefail
cd "$(dirname "$0")/../.."
build=build-bench
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DKDM_TESTS=OFF -DKDM_BENCHMARKS=ON >/dev/null
cmake --build "$build" --target screen_status_bench >/dev/null
QT_QPA_PLATFORM=${QT_QPA_PLATFORM:-offscreen} "$build/bin/screen_status_bench" --idle "${1:-30}"
