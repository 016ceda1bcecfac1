#!/usr/bin/env bash
# Starts the editor from the build folder given as $1.
set -euo pipefail
build=${1:-build}
program="$build/bin/kdm-q410t-manager"
if [ ! -x "$program" ]; then
  echo "Everything is built in $build/bin (the start-up and factory files, the device simulator and the tests)."
  echo "The editor window comes with a later step of the project; there is no program to start yet."
  exit 0
fi
exec "$program" "${@:2}"
