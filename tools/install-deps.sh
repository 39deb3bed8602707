#!/usr/bin/env bash
# Installs every Debian package the build, the programs and the tests need.
# Idempotent; runs apt-get directly as root, through sudo otherwise.
set -euo pipefail

packages=(
  build-essential cmake pkg-config ninja-build
  googletest libgtest-dev libgmock-dev libbenchmark-dev
  libcurl4-openssl-dev libjsoncpp-dev libpugixml-dev libzip-dev zip
  libgtk-3-dev libwebkit2gtk-4.1-dev libgl-dev
  libmosquitto-dev mosquitto mosquitto-clients
  libssl-dev libarchive-dev libasound2-dev libopus-dev libx11-dev libxext-dev libxtst-dev libjpeg-dev
  libavformat-dev libavcodec-dev libswscale-dev libswresample-dev
  fonts-wqy-microhei
  unicode-data fonts-noto-color-emoji
  xvfb xauth x11-utils xdotool imagemagick openbox
  python3 python3-aiohttp python3-cryptography xz-utils curl openssl
)

as_root() {
  if [ "$(id -u)" -eq 0 ]; then "$@"; else sudo "$@"; fi
}

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done

if [ ${#missing[@]} -gt 0 ]; then
  export DEBIAN_FRONTEND=noninteractive
  as_root apt-get update -q
  as_root env DEBIAN_FRONTEND=noninteractive apt-get install -y -q --no-install-recommends "${missing[@]}"
fi
