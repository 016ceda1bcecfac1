#!/usr/bin/env bash
# Starts the editor from the build folder given as $1 (further arguments go to
# the editor). With no device attached and no port named in KDM_Q410T_PORT,
# the device simulator stands in for the device on a pseudo-terminal and is
# stopped when the editor ends.
set -euo pipefail
build=${1:-build}
shift || true
bin="$build/bin"

device_attached() {
  local ids
  for ids in /sys/class/tty/*/device/../../idVendor /sys/class/tty/*/device/../idVendor; do
    [ -r "$ids" ] || continue
    local dir=${ids%/idVendor}
    if [ "$(cat "$ids")" = "1f3b" ] && [ "$(cat "$dir/idProduct" 2>/dev/null)" = "0266" ]; then
      return 0
    fi
  done
  return 1
}

if [ -z "${DISPLAY:-}${WAYLAND_DISPLAY:-}" ] && [ -z "${QT_QPA_PLATFORM:-}" ]; then
  echo "No display found: set DISPLAY (or QT_QPA_PLATFORM=offscreen to run without one)." >&2
  exit 1
fi

if [ -z "${KDM_Q410T_PORT:-}" ] && ! device_attached; then
  echo "No device found: the device simulator stands in for it"
  exec "$(dirname "$0")/with-simulator.sh" "$build" "$bin/kdm-q410t-manager" "$@"
fi

"$bin/kdm-q410t-manager" "$@"
