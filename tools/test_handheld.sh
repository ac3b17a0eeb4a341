#!/usr/bin/env bash
# Builds the handheld program for the Wiz's ARM CPU and runs its tests
# under qemu-arm. Installs the packages (tools/deps.sh, which lists the
# cross compiler, qemu-user and debootstrap too), makes the armel sysroot
# (tools/armel_sysroot.sh, kept under build/), builds the generators for
# this machine in build/host-tools, cross-builds in build/wiz-arm
# (warnings are errors) and runs CTest there. The program folder for the
# SD card is build/wiz-arm/colecowiz/. Exits non-zero when anything fails.
set -u
cd "$(dirname "$0")/.."
jobs=$(nproc)

bash tools/deps.sh || exit 1
bash tools/armel_sysroot.sh || exit 1

# The pictures and skins are drawn during the build by a program of this
# machine's own.
cmake -S . -B build/host-tools -DCMAKE_BUILD_TYPE=Release -DCV_TESTS=OFF -DCV_BENCH=OFF >/dev/null || exit 1
cmake --build build/host-tools -j "$jobs" --target make_data >/dev/null || exit 1

cmake -S . -B build/wiz-arm -DCMAKE_TOOLCHAIN_FILE="$PWD/cmake/armel-wiz.cmake" -DCV_HANDHELD=ON \
  -DCV_HOST_TOOLS="$PWD/build/host-tools" -DCV_WERROR=ON -DCV_BENCH=OFF \
  -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null || exit 1
cmake --build build/wiz-arm -j "$jobs" || exit 1

# Left out here, each for its reason:
# - the tests of the desktop's stand-ins, which a handheld build replaces
#   with the real thing: the in-memory register window (HwClock, HwLcd,
#   HwInit, and the start and exit runs that check what reached it) and
#   the scaled desktop window (PlatformScreen);
# - death tests in gtest's "threadsafe" style, which run the test program
#   again with exec: the kernel cannot start an ARM program by itself
#   (that would need a machine-wide binfmt_misc registration);
# - the end-to-end runs (label e2e), which listen to and watch the program
#   in real time, which it does not keep under the emulator (its sound
#   device writes about a sixth of real time there).
excluded='^(HwClock|HwLcd|HwInit|PlatformScreen)\.'
excluded+='|^ExitPathDeathTest\.LeavingRestoresTheClockFlushesStreamsThenStartsTheLauncher$'
excluded+='|^StartupDeathTest\.EveryFailedStartSaysWhyAndEndsInTheLauncher$'
excluded+='|^AudioOpen\.FailureIsReportedOnStandardError$'
excluded+='|^KeypadSkin\.AStartWithoutASkinEndsWithStatusOne$'

run_ctest() {
  cd build/wiz-arm && ctest --output-on-failure -j "$jobs" -LE e2e -E "$excluded" 2>&1 | tee ctest.log
  exit "${PIPESTATUS[0]}"
}

# The handheld program maps the Wiz's registers from /dev/mem; on this
# machine that would be its own physical memory. Where the device exists,
# the tests run in a mount namespace that has /dev/null in its place.
if [ -e /dev/mem ]; then
  export -f run_ctest
  export excluded jobs
  unshare --mount bash -c 'mount --bind /dev/null /dev/mem && run_ctest'
else
  (run_ctest)
fi
status=$?

# Speed on the Wiz's instruction set: ARM instructions per emulated frame,
# counted by a qemu plugin of ours in the headless tool, as the difference
# of a long and a short run of the demo cartridge (start-up cancels out),
# and per second of sound in tools' sound_cost the same way.
count_instructions() {  # frames
  qemu-arm -cpu arm926 -L build/armel-sysroot -plugin build/wiz-arm/insn_count.so -d plugin \
    build/wiz-arm/tools/cv_headless build/wiz-arm/roms/boot.rom build/wiz-arm/roms/default.rom "$1" \
    build/wiz-arm/insn_count.png 2>&1 | sed -n 's/^instructions: //p'
}
count_sound() {  # case seconds
  qemu-arm -cpu arm926 -L build/armel-sysroot -plugin build/wiz-arm/insn_count.so -d plugin \
    build/wiz-arm/tools/sound_cost "$1" "$2" 2>&1 | sed -n 's/^instructions: //p'
}
if cc -shared -fPIC -O2 -o build/wiz-arm/insn_count.so tools/qemu/insn_count.c; then
  short=$(count_instructions 60)
  long=$(count_instructions 660)
  if [ -n "$short" ] && [ -n "$long" ]; then
    echo "ARM instructions per emulated frame (demo cartridge): $(( (long - short) / 600 ))"
  else
    echo "ARM instructions per emulated frame: not counted (the qemu plugin did not report)"
  fi
  # And per second of sound for the sound cases (tools/sound_cases.cpp),
  # the difference of three seconds and one; "silent" is the idle machine
  # around the sound.
  for sound_case in silent psg_chord psg_highest ay_chord ay_fastest; do
    short=$(count_sound "$sound_case" 1)
    long=$(count_sound "$sound_case" 3)
    if [ -n "$short" ] && [ -n "$long" ]; then
      echo "ARM instructions per second of sound ($sound_case): $(( (long - short) / 2 ))"
    fi
  done
fi
exit $status
