#!/usr/bin/env bash
# on-desktop.sh [--screen WxH] -- COMMAND [ARGS...]
# Runs COMMAND on a desktop of its own, as a user's runs the program: a
# private virtual X server with a window manager (openbox) that frames,
# titles and places the windows. What only a real display shows (a window's
# final size, its title, what is painted) can then be tested. Exits with
# COMMAND's status.
set -euo pipefail
screen=1280x1024
while [ $# -gt 0 ]; do
  case "$1" in
    --screen) screen=$2; shift 2 ;;
    --) shift; break ;;
    *) echo "on-desktop: unknown option $1" >&2; exit 2 ;;
  esac
done
[ $# -gt 0 ] || { echo "on-desktop: no command given" >&2; exit 2; }

work=$(mktemp -d)
xvfb= wm=
cleanup() {
  [ -n "$wm" ] && kill "$wm" 2>/dev/null || true
  [ -n "$xvfb" ] && kill "$xvfb" 2>/dev/null || true
  wait 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT

# The server picks a free display and names it once it takes connections.
mkfifo "$work/display"
Xvfb -displayfd 3 -screen 0 "${screen}x24" -nolisten tcp 3>"$work/display" >/dev/null 2>&1 &
xvfb=$!
read -r number <"$work/display" || { echo "on-desktop: the X server did not start" >&2; exit 1; }
export DISPLAY=":$number"

# openbox runs its start-up command once it manages the screen.
openbox --sm-disable --startup "touch $work/wm-ready" >/dev/null 2>&1 &
wm=$!
for _ in $(seq 600); do
  [ -e "$work/wm-ready" ] && break
  kill -0 "$wm" 2>/dev/null || break
  sleep 0.1
done
[ -e "$work/wm-ready" ] || { echo "on-desktop: the window manager did not start" >&2; exit 1; }

export QT_QPA_PLATFORM=xcb
"$@"
