# A toolchain file for building countdown for 64-bit ARM Linux on another
# machine, with Debian's cross compiler; the tests run the program through
# qemu-user, which takes a dynamically linked program's loader and
# libraries from the cross compiler's folder for the target.
# apt-get install g++-aarch64-linux-gnu qemu-user-static, then
#   cmake -B build-aarch64 -DCMAKE_TOOLCHAIN_FILE=aarch64-linux-gnu.cmake
set(CMAKE_SYSTEM_NAME Linux)
set(CMAKE_SYSTEM_PROCESSOR aarch64)
set(CMAKE_CXX_COMPILER aarch64-linux-gnu-g++)
# qemu-user's program is qemu-aarch64-static up to Debian 13, and
# qemu-aarch64 after it.
find_program(COUNTDOWN_QEMU_AARCH64 NAMES qemu-aarch64-static qemu-aarch64)
if(COUNTDOWN_QEMU_AARCH64)
	set(CMAKE_CROSSCOMPILING_EMULATOR ${COUNTDOWN_QEMU_AARCH64}
		-L /usr/aarch64-linux-gnu)
else()
	message(STATUS "countdown: no qemu-aarch64-static or qemu-aarch64 here "
		"to run the aarch64 program (Debian package qemu-user-static)")
endif()
