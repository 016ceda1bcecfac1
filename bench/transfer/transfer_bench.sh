#!/usr/bin/env bash
# A whole Upload and a whole Download of an image with all twenty scenes
# stored, against the device simulator pacing its line at 9600 baud 8O1, for
# each firmware generation, in an optimised build without sanitizers. Each is
# printed beside its wire-time bound (the bytes both ways x 11 bits / 9600
# baud, plus the 300 ms pause an upload must make) and the ratio of the two.
# About a minute per generation.
#   bench/transfer/transfer_bench.sh [VERSION...]   (default: 1.02 1.15 1.30)
set -euo pipefail
cd "$(dirname "$0")/../.."
versions=("$@")
[ ${#versions[@]} -gt 0 ] || versions=(1.02 1.15 1.30)
build=build-bench
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DKDM_TESTS=OFF -DKDM_BENCHMARKS=ON >/dev/null
cmake --build "$build" --target transfer_bench >/dev/null
for version in "${versions[@]}"; do
  "$build/bin/transfer_bench" --version "$version"
  echo
done
echo "aim: every ratio within 1.05 (no idle gap between a reply and the next command)"
