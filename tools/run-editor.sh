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
  fifo=$(mktemp -u)
  mkfifo "$fifo"
  # The simulator serves until its standard input closes or it is stopped.
  "$bin/devicesim" --version 1.30 --pace <"$fifo" >"$fifo.out" &
  sim=$!
  exec 3>"$fifo"
  trap 'exec 3>&-; kill "$sim" 2>/dev/null || true; wait "$sim" 2>/dev/null || true; rm -f "$fifo" "$fifo.out"' EXIT
  for _ in $(seq 50); do
    [ -s "$fifo.out" ] && break
    sleep 0.1
  done
  export KDM_Q410T_PORT=$(head -n 1 "$fifo.out")
  echo "No device found: the device simulator answers on $KDM_Q410T_PORT"
fi

"$bin/kdm-q410t-manager" "$@"
