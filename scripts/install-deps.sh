#!/usr/bin/env bash
# Installs the Debian 12 packages the game and its tests need (with sudo when not run as root).
set -euo pipefail

packages=(
  build-essential cmake ninja-build pkg-config
  libsdl2-dev libsdl2-mixer-dev libsdl2-ttf-dev libepoxy-dev libgl1-mesa-dri fonts-dejavu-core fonts-material-design-icons-iconfont libstb-dev
  libbullet-dev librecast-dev libsqlite3-dev
  nlohmann-json3-dev libvalijson-dev libcli11-dev libspdlog-dev libfmt-dev libglm-dev
  libgtest-dev libgmock-dev libbenchmark-dev
  xvfb xauth xdotool
  clang-14 libclang-rt-14-dev locales
)

sudo_cmd=()
if [ "$(id -u)" -ne 0 ]; then sudo_cmd=(sudo); fi

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ "${#missing[@]}" -gt 0 ]; then
  echo "Installing: ${missing[*]}"
  "${sudo_cmd[@]}" apt-get update -qq
  DEBIAN_FRONTEND=noninteractive "${sudo_cmd[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi
