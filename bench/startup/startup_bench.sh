#!/usr/bin/env bash
# Launch time to the main window (off line) and peak memory, in an optimised
# build without sanitizers. Prints the median of RUNS launches.
#   bench/startup/startup_bench.sh [RUNS]
set -euo pipefail
cd "$(dirname "$0")/../.."
runs=${1:-9}
build=build-bench
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DKDM_TESTS=OFF -DKDM_BENCHMARKS=ON >/dev/null
cmake --build "$build" --target startup_bench >/dev/null
export QT_QPA_PLATFORM=${QT_QPA_PLATFORM:-offscreen}
export KDM_Q410T_PORT=/nonexistent/kdm-q410t # off line: no device, no simulator
times=(); mems=()
for _ in $(seq "$runs"); do
  out=$(KDM_BENCH_T0=$(date +%s%N) "$build/bin/startup_bench")
  times+=("$(awk '/launch_to_main_window_ms/ {print $2}' <<<"$out")")
  mems+=("$(awk '/peak_rss_mb/ {print $2}' <<<"$out")")
done
median() { printf '%s\n' "$@" | sort -n | awk '{a[NR]=$1} END {print a[int((NR+1)/2)]}'; }
echo "launch to main window: $(median "${times[@]}") ms (median of $runs; aim < 300 ms)"
echo "peak memory:           $(median "${mems[@]}") MB (aim < 80 MB)"
