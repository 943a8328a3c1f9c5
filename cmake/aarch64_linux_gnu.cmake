# Cross build for 64-bit ARM Linux (the phones' CPU) with Debian's cross compiler and the :arm64
# libraries installed beside the native ones (scripts/setup --arm). Programs and tests run through
# qemu's user-mode emulator; Qt's code generators are the native ones.
set(CMAKE_SYSTEM_NAME Linux)
set(CMAKE_SYSTEM_PROCESSOR aarch64)
set(CMAKE_CXX_COMPILER aarch64-linux-gnu-g++)
set(CMAKE_LIBRARY_ARCHITECTURE aarch64-linux-gnu)
set(CMAKE_CROSSCOMPILING_EMULATOR qemu-aarch64)
