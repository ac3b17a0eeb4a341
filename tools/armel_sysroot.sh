#!/usr/bin/env bash
# Makes the handheld build's target libraries: a Debian 12 armel root
# under build/armel-sysroot holding the -dev packages the program and its
# tests link (SDL 1.2 through sdl12-compat, SDL_image 1.2, libpng, zlib,
# minizip, LZ4 for the rewind buffer, GoogleTest, the libretro API header
# of retroarch-dev), with C and C++ libraries matching Debian's
# arm-linux-gnueabi cross compiler.
#
# debootstrap's first stage (--foreign) resolves the packages and their
# dependencies and downloads them; it needs no ARM code to run. The
# packages are then unpacked with dpkg-deb, which is all a sysroot needs:
# nothing of the target is ever configured or run. The host's own package
# set stays untouched (no foreign architecture is added to it).
#
# A finished sysroot is kept: a second run returns at once. Remove
# build/armel-sysroot to make a new one.
set -eu
cd "$(dirname "$0")/.."
root=${ARMEL_SYSROOT:-$PWD/build/armel-sysroot}
suite=bookworm
mirror=${ARMEL_MIRROR:-http://deb.debian.org/debian}
packages=(
  libc6-dev libstdc++-12-dev
  libsdl1.2-compat-dev libsdl-image1.2-dev libsdl2-2.0-0
  libpng-dev zlib1g-dev libminizip-dev liblz4-dev
  libgtest-dev libgmock-dev
  retroarch-dev
)

stamp="${packages[*]} (without run-time folders)"
if [ -f "$root/.complete" ] && [ "$(cat "$root/.complete")" = "$stamp" ]; then
  exit 0
fi
rm -rf "$root"
mkdir -p "$root"
list=$(IFS=,; echo "${packages[*]}")
echo "armel sysroot: downloading Debian $suite armel packages into $root"
debootstrap --foreign --arch=armel --variant=minbase --include="$list" \
  "$suite" "$root" "$mirror" >"$root.log" 2>&1 || {
  tail -n 20 "$root.log"
  exit 1
}
for deb in "$root"/var/cache/apt/archives/*.deb; do
  dpkg-deb -x "$deb" "$root"
done
rm -f "$root"/var/cache/apt/archives/*.deb
# Only the files the compiler, the linker and the target's loader read. qemu
# looks up every absolute path in the sysroot first, so the system's
# run-time folders must not be there: /tmp, /dev and the like come from
# this machine.
rm -rf "$root"/{boot,debootstrap,dev,home,proc,root,run,sys,tmp,var}

# Library links that point at absolute paths would leave the sysroot: make
# them relative to it.
find "$root" -type l -lname '/*' | while read -r link; do
  target=$(readlink "$link")
  ln -sfn "$(realpath -m -s --relative-to="$(dirname "$link")" "$root$target")" "$link"
done
echo "$stamp" >"$root/.complete"
echo "armel sysroot: ready"
