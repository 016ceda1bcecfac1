#!/usr/bin/env bash
# Installs, from Debian's packages only, whatever the build and the tests need and is missing.
set -euo pipefail
packages=(cmake ninja-build g++ clang libclang-rt-dev make pkg-config
          qt6-base-dev qt6-base-dev-tools qt6-base-private-dev qt6-serialport-dev libgl-dev
          libgtest-dev libgmock-dev fonts-dejavu-core xvfb xauth openbox x11-xserver-utils libxcb1-dev)
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0
if [ "$(id -u)" -ne 0 ]; then
  echo "Missing packages: ${missing[*]} (run as root, or install them with apt-get)" >&2
  exit 1
fi
export DEBIAN_FRONTEND=noninteractive
apt-get update -qq
apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
