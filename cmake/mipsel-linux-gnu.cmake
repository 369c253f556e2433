# The handheld's build: 32-bit little-endian MIPS with Debian's cross
# compiler, against the mipsel sysroot that scripts/setup-device unpacks.
# Its programs run here under qemu-mipsel (ctest starts them through it).
set(CMAKE_SYSTEM_NAME Linux)
set(CMAKE_SYSTEM_PROCESSOR mipsel)
set(CMAKE_C_COMPILER mipsel-linux-gnu-gcc)
set(CMAKE_CXX_COMPILER mipsel-linux-gnu-g++)

# 64-bit file offsets and inode numbers: with 32-bit ones, readdir and stat
# fail with EOVERFLOW on file systems whose inode numbers or directory
# offsets do not fit (large SD cards, and any 64-bit host under qemu-user).
set(CMAKE_C_FLAGS_INIT "-D_FILE_OFFSET_BITS=64")
set(CMAKE_CXX_FLAGS_INIT "-D_FILE_OFFSET_BITS=64")

get_filename_component(QUORN_SYSROOT "${CMAKE_CURRENT_LIST_DIR}/../build/sysroot-mipsel" ABSOLUTE)
set(CMAKE_FIND_ROOT_PATH "${QUORN_SYSROOT}")
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

# The shared libraries of SDL name their own dependencies, which the linker
# must find inside the sysroot.
set(CMAKE_EXE_LINKER_FLAGS_INIT
    "-Wl,-rpath-link,${QUORN_SYSROOT}/lib/mipsel-linux-gnu -Wl,-rpath-link,${QUORN_SYSROOT}/usr/lib/mipsel-linux-gnu -Wl,-rpath-link,${QUORN_SYSROOT}/usr/lib/mipsel-linux-gnu/pulseaudio")

# -L lets the emulator find the dynamic loader and the shared libraries of
# the sysroot for the one program that needs them. A build with the device
# option maps the real clock registers through /dev/mem: it is made only to
# be copied onto the card and is never started here, so it gets no emulator.
if(NOT QUORN_DEVICE)
  set(CMAKE_CROSSCOMPILING_EMULATOR qemu-mipsel -L "${QUORN_SYSROOT}")
endif()
set(QUORN_DEVICE_TOOLCHAIN ON)
