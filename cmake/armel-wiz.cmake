# Cross build for the handheld: an ARM926EJ-S (ARMv5TE, no floating-point
# unit, soft-float EABI) with Debian's arm-linux-gnueabi compiler and the
# armel libraries that tools/armel_sysroot.sh unpacks.
#
#   cmake -S . -B build/wiz-arm -DCMAKE_TOOLCHAIN_FILE=cmake/armel-wiz.cmake \
#         -DCV_HANDHELD=ON -DCV_HOST_TOOLS=<a build for this machine>
#
# Programs the build runs (the test lists, the tests themselves) run under
# qemu-arm emulating that very CPU, so an instruction the Wiz lacks stops
# them. The generators the build runs on this machine (the pictures and
# skins) come from CV_HOST_TOOLS, a build for this machine.
set(CMAKE_SYSTEM_NAME Linux)
set(CMAKE_SYSTEM_PROCESSOR arm)

set(CV_ARM_TRIPLE arm-linux-gnueabi)
if(DEFINED ENV{CV_ARM_SYSROOT})
  set(CV_ARM_SYSROOT $ENV{CV_ARM_SYSROOT})
else()
  get_filename_component(CV_ARM_SYSROOT ${CMAKE_CURRENT_LIST_DIR}/../build/armel-sysroot ABSOLUTE)
endif()
if(NOT EXISTS ${CV_ARM_SYSROOT}/usr/include/SDL/SDL.h)
  message(FATAL_ERROR "No armel sysroot in ${CV_ARM_SYSROOT}: run tools/armel_sysroot.sh")
endif()

set(CMAKE_C_COMPILER ${CV_ARM_TRIPLE}-gcc)
set(CMAKE_CXX_COMPILER ${CV_ARM_TRIPLE}-g++)
set(CMAKE_SYSROOT ${CV_ARM_SYSROOT})

# Directory entries and file offsets in 64 bits, as on a 64-bit system: the
# 32-bit readdir fails (EOVERFLOW) on a file system whose inode numbers or
# entry offsets do not fit 32 bits (ext4's hashed offsets, overlay mounts,
# NFS), so a folder there would list as empty.
set(cv_arm_cpu "-march=armv5te -mtune=arm926ej-s -mfloat-abi=soft -D_FILE_OFFSET_BITS=64")
set(CMAKE_C_FLAGS_INIT "${cv_arm_cpu}")
set(CMAKE_CXX_FLAGS_INIT "${cv_arm_cpu}")
# The linker follows the libraries' own dependencies (libpng on zlib, SDL
# on its helpers) inside the sysroot.
set(cv_arm_libdirs "${CV_ARM_SYSROOT}/usr/lib/${CV_ARM_TRIPLE}:${CV_ARM_SYSROOT}/lib/${CV_ARM_TRIPLE}")
set(CMAKE_EXE_LINKER_FLAGS_INIT "-Wl,-rpath-link,${cv_arm_libdirs}")
set(CMAKE_SHARED_LINKER_FLAGS_INIT "-Wl,-rpath-link,${cv_arm_libdirs}")

# Libraries, headers and CMake packages from the sysroot only; programs
# (z80asm, pkg-config) from this machine.
set(CMAKE_FIND_ROOT_PATH ${CV_ARM_SYSROOT})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)
set(CMAKE_LIBRARY_ARCHITECTURE ${CV_ARM_TRIPLE})

set(ENV{PKG_CONFIG_SYSROOT_DIR} ${CV_ARM_SYSROOT})
set(ENV{PKG_CONFIG_LIBDIR}
    "${CV_ARM_SYSROOT}/usr/lib/${CV_ARM_TRIPLE}/pkgconfig:${CV_ARM_SYSROOT}/usr/share/pkgconfig")
set(ENV{PKG_CONFIG_PATH} "")

# The Wiz's CPU: qemu stops at any ARMv6 or later instruction.
find_program(CV_QEMU_ARM qemu-arm REQUIRED)
set(CMAKE_CROSSCOMPILING_EMULATOR ${CV_QEMU_ARM} -cpu arm926 -L ${CV_ARM_SYSROOT})
