#!/usr/bin/env bash
# Installs every Debian package the project builds, tests or runs with.
# Idempotent: only what is missing is installed, and the package lists are
# refreshed only when something is missing.
set -euo pipefail

packages=(
  # toolchain
  cmake ninja-build ccache g++ make pkg-config
  # tests and benchmarks
  libgtest-dev libgmock-dev libbenchmark-dev
  # runtime facilities
  libpcre2-dev libsimdjson-dev libpugixml-dev
  # images, fonts and vector drawing
  libpng-dev zlib1g-dev libcairo2-dev libfreetype-dev libfontconfig-dev fonts-dejavu-core
  # window, GL and audio
  libsdl2-dev libepoxy-dev libgl1-mesa-dri libopenal-dev libvorbis-dev libogg-dev
  # the X server's times of key events; XTest sends keys in the input timing tests
  libx11-dev libxtst-dev
  # scripting and video (the base plugins hold libvlc's demuxers and decoders)
  libluajit-5.1-dev libvlc-dev vlc-plugin-base
  # vlc-cache-gen: its trigger keeps the plugin cache, without which every
  # libvlc instance loads all plugins to look at them (seconds, not milliseconds)
  libvlc-bin
  # encodes the generated cut-scene clip
  ffmpeg
  # headless display for tests that need a window
  xvfb xauth
  # the fuzz targets (make fuzz) build with clang's libFuzzer, and the test
  # build runs clang's front end over their sources
  clang
)


missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done

if [ ${#missing[@]} -eq 0 ]; then
  exit 0
fi

echo "Installing: ${missing[*]}"
SUDO=""
if [ "$(id -u)" -ne 0 ]; then SUDO="sudo"; fi
export DEBIAN_FRONTEND=noninteractive
$SUDO apt-get update -qq
$SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}"
