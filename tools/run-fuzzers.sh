#!/usr/bin/env bash
# Runs every fuzz target of the build folder $1 for $2 seconds each, keeping its corpus.
set -euo pipefail
build=${1:-build}
seconds=${2:-300}
export ASAN_OPTIONS=detect_leaks=0
for fuzzer in "$build"/bin/*_fuzz; do
  corpus="$build/fuzz/$(basename "$fuzzer")-corpus"
  mkdir -p "$corpus"
  cp -n "$build"/bin/*.i4t "$corpus"/ 2>/dev/null || true
  echo "== $(basename "$fuzzer") for ${seconds}s"
  "$fuzzer" -max_total_time="$seconds" -max_len=120000 -rss_limit_mb=4096 "$corpus"
done
