# shellcheck shell=sh
# What test.sh, test-build.sh and test-package.sh share; each sets
# $settings, the build's settings file that it was given, and $case, and
# sources this.
# - setting NAME prints the build's setting NAME (see needs.cmake), as it
#   was written, and fails where there is none (setting -oNAME prints
#   nothing then): every fact of the build that a test runs with is
#   there, and nowhere else. A test takes from it what to run (a tool, the
#   program, a reason to skip), never what to expect.
# - A test that runs the program (one that sets $runs_program) fails where
#   a cross build has no emulator to run it with, giving the reason.
# - A test that cannot run here exits 77, giving the reason that
#   configuring found (the setting skip_CASE, with _ for -).
# - fail MESSAGE ends the test with status 1, wherever it is called: in a
#   command substitution or a pipeline too, whose subshell signals the
#   script.
# - tool NAME prints the path at which configuring found the tool NAME
#   (the setting COUNTDOWN_NAME), and fails, naming it, where it has gone
#   since.
# - $tmp is a new temporary folder in the build folder's, removed at exit.
# - $strict_umask is the strictest umask under which this user can install
#   and pack, so that a file or folder that takes its mode from the umask
#   shows: 0177 for root, which takes even the owner's execute bits away,
#   and 077 for another user, who could not enter a folder made under 0177.
# - $emu is the emulator that runs the program in a cross build, with its
#   arguments (split at spaces), or empty.
# - build_state FILE writes what the build folder holds (each file's path,
#   inode, size, time, mode and owner, each folder's path, mode and owner),
#   but for the tests' own folder Testing, the install lists and the folder
#   where cpack keeps them aside, which the tests that install or pack
#   check one by one: the same before a test and after it, as no test
#   changes what the build made.

# The caller's environment changes no result: the variables that change
# what GNU tools, make and CMake do are not handed on, a stage of the
# caller's is not the tests' own, and the tools speak the C locale, with
# UTF-8 (C.UTF-8), in which cpack can name a file whose path is not ASCII.
unset POSIXLY_CORRECT TAR_OPTIONS GZIP GREP_OPTIONS GREP_COLOR GREP_COLORS \
	QUOTING_STYLE TIME_STYLE BLOCK_SIZE BLOCKSIZE TIME CDPATH \
	MAKEFLAGS MFLAGS MAKELEVEL GNUMAKEFLAGS DESTDIR CLICOLOR_FORCE \
	CMAKE_GENERATOR CMAKE_GENERATOR_PLATFORM CMAKE_GENERATOR_TOOLSET \
	CMAKE_BUILD_TYPE CMAKE_CONFIGURATION_TYPES CMAKE_TOOLCHAIN_FILE \
	CMAKE_INSTALL_PREFIX CMAKE_INSTALL_MODE LANGUAGE
LC_ALL=C.UTF-8
export LC_ALL
# ctest runs a test in the build folder with the caller's PWD, which may
# name it through a symlink; CMake would then name the paths below it
# through the symlink too, for the test's own files in the build folder
# among them: the tests work in the folder by its real path.
cd -P . || exit 1

trap 'exit 1' USR1
# Messages are printed as they are: dash's echo would take a \n of od's
# for a line ending.
fail()
{
	printf 'FAIL: %s\n' "$*" >&2
	kill -USR1 $$
	exit 1
}

# shellcheck disable=SC2154 # $settings and $case are the including script's
[ -r "$settings" ] || fail "no settings at $settings"
setting()
{
	awk -v name="${1#-o}" 'index($0, name "=") == 1 {
		print substr($0, length(name) + 2)
		found = 1
		exit
	}
	END { exit !found }' "$settings" || [ "$1" != "${1#-o}" ] ||
		fail "the build's settings ($settings) have no $1"
}

# A cross build's program that cannot run here fails every test that runs
# it, before any skip.
no_emulator=$(setting no_emulator)
if [ -n "${runs_program-}" ] && [ -n "$no_emulator" ]; then
	fail "$no_emulator"
fi
# shellcheck disable=SC2154 # $case is the including script's
skip=$(setting "skip_$(printf '%s' "$case" | tr -c 'A-Za-z0-9_' _)")
if [ -n "$skip" ]; then
	printf '%s\n' "$skip" >&2
	exit 77
fi

tool()
{
	tool_var=COUNTDOWN_$(printf '%s' "$1" | tr 'a-z-' 'A-Z_')
	tool_path=$(setting "$tool_var")
	[ -n "$tool_path" ] ||
		fail "$1 was not found when configuring (the setting $tool_var is empty)"
	[ -x "$tool_path" ] ||
		fail "$1 is gone: configuring found it at $tool_path"
	printf '%s\n' "$tool_path"
}

# The tests' temporary files are in the build folder. By its real path:
# strace, given a path through a symlink, says so on the traced program's
# standard error.
TMPDIR=$(setting test_tmp)
export TMPDIR
tmp=$(mktemp -d) && tmp=$(cd "$tmp" && pwd -P) || exit 1
trap 'rm -rf "$tmp"' EXIT

# shellcheck disable=SC2034 # for the including script
if [ "$(id -u)" -eq 0 ]; then strict_umask=0177; else strict_umask=077; fi

emu=$(setting emulator)
[ -z "$emu" ] || [ -x "${emu%% *}" ] ||
	fail "the emulator ${emu%% *} is gone: configuring found it there"

build_state()
{
	(cd "$(setting build)" && find . \( -path ./Testing -o \
		-path ./CMakeFiles/countdown-lists \) -prune -o \
		-name 'install_manifest*.txt' -o \
		-type d -printf '%p %m %u\n' -o \
		-printf '%p %i %s %T@ %m %u\n' | LC_ALL=C sort) >"$1"
}
