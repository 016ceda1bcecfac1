#!/usr/bin/env bash
# The equaliser graph's costs, in an optimised build without sanitizers: one
# drag step (one band on every graph column, the two sums, the picture
# redrawn) and a whole recompute of eleven bands. Prints medians.
#   bench/eq/eq_bench.sh [ROUNDS]
set -euo pipefail
cd "$(dirname "$0")/../.."
rounds=${1:-2000}
build=build-bench
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DKDM_TESTS=OFF -DKDM_BENCHMARKS=ON >/dev/null
cmake --build "$build" --target eq_bench >/dev/null
export QT_QPA_PLATFORM=${QT_QPA_PLATFORM:-offscreen}
out=$("$build/bin/eq_bench" "$rounds")
echo "one drag step:             $(awk '/drag_step_ms/ {print $2}' <<<"$out") ms (median of $rounds; aim < 2 ms)"
echo "whole recompute, 11 bands: $(awk '/recompute_11_bands_ms/ {print $2}' <<<"$out") ms (median of $rounds; aim < 0.3 ms)"
