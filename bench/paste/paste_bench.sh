#!/usr/bin/env bash
# One paste of 100,000 characters by Ctrl+V into a name box and into SCENE's
# information box, of characters the code page holds and of ones it cannot
# hold, in an optimised build without sanitizers. Prints medians.
#   bench/paste/paste_bench.sh [ROUNDS]
set -euo pipefail
cd "$(dirname "$0")/../.."
rounds=${1:-21}
build=build-bench
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DKDM_TESTS=OFF -DKDM_BENCHMARKS=ON >/dev/null
cmake --build "$build" --target paste_bench >/dev/null
export QT_QPA_PLATFORM=${QT_QPA_PLATFORM:-offscreen}
out=$("$build/bin/paste_bench" "$rounds")
for box in name info; do
  for text in held unheld; do
    printf '%-5s box, %-7s text: %s ms (median of %s; aim < 5 ms)\n' "$box" "$text" \
      "$(awk -v key="${box}_${text}_ms" '$1 == key {print $2}' <<<"$out")" "$rounds"
  done
done
