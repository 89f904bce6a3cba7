# What test.sh, test-build.sh and test-package.sh share; each sources it
# once it has read its arguments.
# - A test that runs the program fails where a cross build has no emulator
#   to run it with, giving $COUNTDOWN_NO_EMULATOR (see tests.cmake).
# - A test that cannot run here exits 77, giving the reason that
#   configuring found and put in $COUNTDOWN_SKIP.
# - fail MESSAGE ends the test with status 1, wherever it is called: in a
#   command substitution or a pipeline too, whose subshell signals the
#   script.
# - tool NAME sets $NAME (with _ for -) to the path at which configuring
#   found the tool NAME (the environment's $COUNTDOWN_NAME, see
#   needs.cmake), and fails, naming it, where it has gone since.
# - $tmp is a new temporary folder, removed at exit.
# - $strict_umask is the strictest umask under which this user can install
#   and pack, so that a file or folder that takes its mode from the umask
#   shows: 0177 for root, which takes even the owner's execute bits away,
#   and 077 for another user, who could not enter a folder made under 0177.
# - $emu is the emulator that runs the program in a cross build, with its
#   arguments (split at spaces), or empty.

# A cross build's program that cannot run here fails every test that runs
# it, before any skip (see tests.cmake).
if [ -n "${COUNTDOWN_NO_EMULATOR-}" ]; then
	echo "FAIL: $COUNTDOWN_NO_EMULATOR" >&2
	exit 1
fi
if [ -n "${COUNTDOWN_SKIP-}" ]; then
	echo "$COUNTDOWN_SKIP" >&2
	exit 77
fi

trap 'exit 1' USR1
fail()
{
	echo "FAIL: $*" >&2
	kill -USR1 $$
	exit 1
}

tool()
{
	tool_var=COUNTDOWN_$(printf '%s' "$1" | tr 'a-z-' 'A-Z_')
	eval "tool_path=\${$tool_var-}"
	[ -n "$tool_path" ] ||
		fail "$1 was not found when configuring (\$$tool_var is not set)"
	[ -x "$tool_path" ] ||
		fail "$1 is gone: configuring found it at $tool_path"
	eval "$(printf '%s' "$1" | tr - _)=\$tool_path"
}

# By its real path: strace, given a path through a symlink, says so on the
# traced program's standard error.
tmp=$(mktemp -d) && tmp=$(cd "$tmp" && pwd -P) || exit 1
trap 'rm -rf "$tmp"' EXIT

strict_umask=077
[ "$(id -u)" -ne 0 ] || strict_umask=0177

emu=${COUNTDOWN_EMULATOR-}
[ -z "$emu" ] || [ -x "${emu%% *}" ] ||
	fail "the emulator ${emu%% *} is gone: configuring found it there"
