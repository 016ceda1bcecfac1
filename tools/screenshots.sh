#!/usr/bin/env bash
# screenshots.sh BUILD OUTDIR: a PNG of every screen and dialog of the editor,
# on line against the device simulator, under a virtual X server so that the
# pictures show what a real display would.
set -euo pipefail
build=${1:-build}
out=${2:-screenshots}

# The pictures come from a real X server, as on a user's display, not from
# the offscreen platform the tests use.
unset QT_QPA_PLATFORM
# The X and D-Bus client libraries keep some allocations until the process
# ends, which the leak checker of the sanitised build would count as a failure.
export ASAN_OPTIONS=detect_leaks=0
exec "$(dirname "$0")/with-simulator.sh" "$build" \
  xvfb-run -a -s "-screen 0 1280x1024x24" "$build/bin/kdm-screenshots" "$out"
