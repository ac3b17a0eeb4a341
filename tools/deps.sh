#!/usr/bin/env bash
# Installs the Debian packages a job needs and are missing:
#   bash tools/deps.sh        everything: the build, the tests, the benchmarks,
#                             the fuzz targets and the handheld cross build
#   bash tools/deps.sh run    only what building and running the program need
#                             (what tools/run.sh asks for)
#   bash tools/deps.sh --list [run]   prints the set, one package a line
set -eu
# Building the program and its program folder: the compiler, CMake, the Z80
# assembler for our boot ROM and demo, and the libraries it links.
run_packages=(
  build-essential cmake pkg-config
  z80asm
  zlib1g-dev libminizip-dev libpng-dev liblz4-dev
  libsdl2-dev libsdl2-image-dev
)
# The rest of the full set: tests, benchmarks, the reference CPU, the fuzz
# targets (clang), the end-to-end runs and the ARM cross build.
test_packages=(
  libgtest-dev libgmock-dev libbenchmark-dev
  libz80ex-dev
  clang libclang-rt-14-dev
  xvfb xdotool imagemagick
  retroarch-dev retroarch dbus
  gcc-arm-linux-gnueabi g++-arm-linux-gnueabi qemu-user debootstrap
)
list_only=0
if [ "${1:-}" = --list ]; then list_only=1; shift; fi
case "${1:-all}" in
  run) packages=("${run_packages[@]}") ;;
  all) packages=("${run_packages[@]}" "${test_packages[@]}") ;;
  *) echo "usage: tools/deps.sh [--list] [run]" >&2; exit 2 ;;
esac
if [ $list_only = 1 ]; then
  printf '%s\n' "${packages[@]}"
  exit 0
fi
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
