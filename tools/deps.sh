#!/usr/bin/env bash
# Installs every Debian package the build, the tests and the benchmarks need.
set -eu
packages=(
  build-essential cmake pkg-config
  libgtest-dev libgmock-dev libbenchmark-dev
  z80asm libz80ex-dev
  zlib1g-dev libminizip-dev libpng-dev liblz4-dev
  libsdl1.2-compat-dev libsdl-image1.2-dev
  clang libclang-rt-14-dev
  xvfb xdotool imagemagick
  gcc-arm-linux-gnueabi g++-arm-linux-gnueabi qemu-user debootstrap
)
sudo=""
if [ "$(id -u)" != 0 ]; then sudo="sudo"; fi
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  $sudo apt-get update
  DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y --no-install-recommends "${missing[@]}"
fi
