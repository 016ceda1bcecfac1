#!/usr/bin/env bash
# The editor on line against the device simulator, on its ROUTING screen, in
# an optimised build without sanitizers: the cost of one status reply
# (decoding, the 160 cells recoloured and the repaint of what changed).
#   bench/routing/routing_status_bench.sh
set -euo pipefail
cd "$(dirname "$0")/../.."
build=build-bench
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DKDM_TESTS=OFF -DKDM_BENCHMARKS=ON >/dev/null
cmake --build "$build" --target routing_status_bench >/dev/null
QT_QPA_PLATFORM=${QT_QPA_PLATFORM:-offscreen} "$build/bin/routing_status_bench"
