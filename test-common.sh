# What test.sh, test-build.sh and test-package.sh share; each sets
# $settings, the build's settings file that it was given, and $case, and
# sources this.
# - The settings (see needs.cmake) are read: every fact of the build that
#   a test needs is there, and nowhere else.
# - A test that runs the program (one that sets $runs_program) fails where
#   a cross build has no emulator to run it with, giving $no_emulator.
# - A test that cannot run here exits 77, giving the reason that
#   configuring found ($skip_CASE, with _ for -).
# - fail MESSAGE ends the test with status 1, wherever it is called: in a
#   command substitution or a pipeline too, whose subshell signals the
#   script.
# - tool NAME sets $NAME (with _ for -) to the path at which configuring
#   found the tool NAME (the setting COUNTDOWN_NAME), and fails, naming it,
#   where it has gone since.
# - $tmp is a new temporary folder in the build folder's, removed at exit.
# - $strict_umask is the strictest umask under which this user can install
#   and pack, so that a file or folder that takes its mode from the umask
#   shows: 0177 for root, which takes even the owner's execute bits away,
#   and 077 for another user, who could not enter a folder made under 0177.
# - $emu is the emulator that runs the program in a cross build, with its
#   arguments (split at spaces), or empty.

# A stage of the caller's is not the tests' own.
unset DESTDIR
[ -r "$settings" ] || {
	echo "FAIL: no settings at $settings" >&2
	exit 1
}
. "$settings"

# A cross build's program that cannot run here fails every test that runs
# it, before any skip.
if [ -n "${runs_program-}" ] && [ -n "$no_emulator" ]; then
	echo "FAIL: $no_emulator" >&2
	exit 1
fi
eval "skip=\${skip_$(printf '%s' "$case" | tr -c 'A-Za-z0-9_' _)-}"
if [ -n "$skip" ]; then
	echo "$skip" >&2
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

# The tests' temporary files are in the build folder. By its real path:
# strace, given a path through a symlink, says so on the traced program's
# standard error.
TMPDIR=$test_tmp
export TMPDIR
tmp=$(mktemp -d) && tmp=$(cd "$tmp" && pwd -P) || exit 1
trap 'rm -rf "$tmp"' EXIT

strict_umask=077
[ "$(id -u)" -ne 0 ] || strict_umask=0177

emu=$emulator
[ -z "$emu" ] || [ -x "${emu%% *}" ] ||
	fail "the emulator ${emu%% *} is gone: configuring found it there"
