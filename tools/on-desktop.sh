#!/usr/bin/env bash
# on-desktop.sh [--screen WxH] [--xft-dpi N] [--scale-factor F]
#               [--screen-scale-factors SPEC] -- COMMAND [ARGS...]
# Runs COMMAND on a desktop of its own, as a user's runs the program: a
# private virtual X server with a window manager (openbox) that frames,
# titles and places the windows. What only a real display shows (a window's
# final size, its title, what is painted) can then be tested. Exits with
# COMMAND's status.
#
# The desktop's scale is set as desktops set it, and only as the options say:
#   --xft-dpi N                  the X resource Xft.dpi, as GNOME, Xfce, MATE
#                                and Cinnamon do (120 = 1.25, 144 = 1.5, 192 = 2)
#   --screen-scale-factors SPEC  QT_SCREEN_SCALE_FACTORS, as KDE does
#   --scale-factor F             QT_SCALE_FACTOR, a user's own setting
# Qt's scale variables of the caller's environment are cleared, and the window
# manager reads no configuration of the user's, so that a developer's own
# desktop cannot change an outcome.
set -euo pipefail
screen=1280x1024 xft_dpi= scale_factor= screen_scale_factors=
while [ $# -gt 0 ]; do
  case "$1" in
    --screen) screen=$2; shift 2 ;;
    --xft-dpi) xft_dpi=$2; shift 2 ;;
    --scale-factor) scale_factor=$2; shift 2 ;;
    --screen-scale-factors) screen_scale_factors=$2; shift 2 ;;
    --) shift; break ;;
    *) echo "on-desktop: unknown option $1" >&2; exit 2 ;;
  esac
done
[ $# -gt 0 ] || { echo "on-desktop: no command given" >&2; exit 2; }

unset QT_SCALE_FACTOR QT_SCREEN_SCALE_FACTORS QT_AUTO_SCREEN_SCALE_FACTOR QT_ENABLE_HIGHDPI_SCALING \
      QT_SCALE_FACTOR_ROUNDING_POLICY QT_USE_PHYSICAL_DPI QT_FONT_DPI QT_DEVICE_PIXEL_RATIO
[ -n "$scale_factor" ] && export QT_SCALE_FACTOR=$scale_factor
[ -n "$screen_scale_factors" ] && export QT_SCREEN_SCALE_FACTORS=$screen_scale_factors

work=$(mktemp -d)
xvfb= wm=
cleanup() {
  [ -n "$wm" ] && kill "$wm" 2>/dev/null || true
  [ -n "$xvfb" ] && kill "$xvfb" 2>/dev/null || true
  wait 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT

# The server picks a free display and names it once it takes connections. A
# new server holds no X resources.
mkfifo "$work/display"
Xvfb -displayfd 3 -screen 0 "${screen}x24" -nolisten tcp 3>"$work/display" >/dev/null 2>&1 &
xvfb=$!
read -r number <"$work/display" || { echo "on-desktop: the X server did not start" >&2; exit 1; }
export DISPLAY=":$number"

# openbox runs its start-up command once it manages the screen. With a home
# and configuration folders of its own it takes the system's configuration
# and theme, never the user's.
mkdir -p "$work/home"
HOME="$work/home" XDG_CONFIG_HOME="$work/home/.config" XDG_DATA_HOME="$work/home/.local/share" \
  openbox --sm-disable --startup "touch $work/wm-ready" >/dev/null 2>&1 &
wm=$!
for _ in $(seq 600); do
  [ -e "$work/wm-ready" ] && break
  kill -0 "$wm" 2>/dev/null || break
  sleep 0.1
done
[ -e "$work/wm-ready" ] || { echo "on-desktop: the window manager did not start" >&2; exit 1; }

# Set once the window manager is connected: an X server whose last client
# leaves drops its resources.
if [ -n "$xft_dpi" ]; then
  echo "Xft.dpi: $xft_dpi" | xrdb -nocpp -merge
fi

export QT_QPA_PLATFORM=xcb
"$@"
