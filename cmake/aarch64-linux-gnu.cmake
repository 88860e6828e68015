# Cross-building the game for 64-bit ARM Linux with Debian's cross compiler (g++-aarch64-linux-gnu)
# against Debian's multi-arch arm64 libraries (scripts/setup arm64 installs both).
# The programs it builds run here under qemu-aarch64, as ctest runs the tests.
set(CMAKE_SYSTEM_NAME Linux)
set(CMAKE_SYSTEM_PROCESSOR aarch64)
set(CMAKE_C_COMPILER aarch64-linux-gnu-gcc)
set(CMAKE_CXX_COMPILER aarch64-linux-gnu-g++)
# Libraries and package files come from the arm64 folders first (/usr/lib/aarch64-linux-gnu).
set(CMAKE_LIBRARY_ARCHITECTURE aarch64-linux-gnu)
set(ENV{PKG_CONFIG_LIBDIR} /usr/lib/aarch64-linux-gnu/pkgconfig:/usr/share/pkgconfig)
set(ENV{PKG_CONFIG_PATH} "")
# The programs find the multi-arch arm64 loader and libraries where an arm64 Debian has them
# (/lib/ld-linux-aarch64.so.1); qemu's -L /usr/aarch64-linux-gnu would mix in the cross
# toolchain's copies, with which a second thread never starts.
set(CMAKE_CROSSCOMPILING_EMULATOR qemu-aarch64)
