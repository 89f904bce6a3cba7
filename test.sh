#!/bin/sh
# Black-box tests of the countdown program's behaviour, one case a run:
#   test.sh SETTINGS CASE [PROGRAM]
# SETTINGS is the build's settings file; PROGRAM is the build's program
# unless given, such as an installed one. Exits 0 on a pass, 77 when the
# case cannot run here, 1 on a failure (see test-common.sh, which also
# gives the emulator that runs the program in a cross build).
# Every case on a program, such as an installed one, with no build folder:
#   test.sh PROGRAM
# prints "PASS: CASE", "SKIP: CASE: WHY" or "FAIL: CASE: WHAT" for each
# case, the lines of a failure's message after the first indented by a
# tab, and exits 0 when all passed, 1 when any failed, and 77 when some
# were skipped and none failed. A relative PROGRAM is taken from the
# current folder; where there is no program, it exits 2, saying so.
set -u

here=$(cd "$(dirname "$0")" && pwd)

# all_cases PROGRAM: every case of this script's on PROGRAM, as above,
# with settings of its own in a temporary folder, AUTOPKGTEST_TMP's where
# that is set, TMPDIR's or /tmp otherwise. What a case needs that this machine
# lacks is looked for as configuring looks for it (tests.cmake), and the
# case is skipped with the same words.
all_cases()
{
	prog=$1
	case $1 in
	/*) ;;
	*) prog=$(pwd) && prog=${prog%/}/$1 ;;
	esac
	hint=
	case $1 in
	*/*) ;;
	*) hint=" (to test the $1 on PATH: sh test.sh \"\$(command -v $1)\")" ;;
	esac
	if [ ! -f "$prog" ] || [ ! -x "$prog" ]; then
		printf 'test.sh: %s is not a program that can be run%s\n' "$prog" \
			"$hint" >&2
		exit 2
	fi
	cases=$(sed -n 's/^\([a-z0-9][a-z0-9-]*\))$/\1/p' "$here/test.sh")
	[ -n "$cases" ] || {
		printf 'test.sh: no cases in %s\n' "$here/test.sh" >&2
		exit 1
	}
	dir=$(TMPDIR=${AUTOPKGTEST_TMP:-${TMPDIR:-/tmp}} mktemp -d) &&
		dir=$(cd "$dir" && pwd -P) || exit 1
	trap 'rm -rf "$dir"' EXIT
	trap 'exit 1' HUP INT TERM

	# A tool that the shell finds as a builtin or a function is none.
	strace=$(command -v strace) || strace=
	env=$(command -v env) || env=
	case $strace in */*) ;; *) strace= ;; esac
	case $env in */*) ;; *) env= ;; esac
	no_strace='' no_ptrace='' no_proc='' no_full='' no_env='' no_signal=''
	if [ -z "$strace" ]; then
		no_strace="strace: not installed (Debian package strace). "
	elif ! why=$("$strace" -o /dev/null true 2>&1 >/dev/null); then
		# A container's seccomp profile may not permit it.
		no_ptrace="ptrace: $(printf '%s' "${why:-strace cannot trace}" |
			tr '\n;' ' ,'). "
	fi
	[ -d /proc/self/fd ] || no_proc="/proc: not mounted, so strace cannot \
tell which file a descriptor is. "
	[ -c /dev/full ] || no_full="/dev/full: not a character device here. "
	if [ -z "$env" ]; then
		no_env="env: not installed (Debian package coreutils). "
	elif ! "$env" --default-signal=PIPE true >/dev/null 2>&1; then
		no_signal="env --default-signal: not in this env (coreutils 8.31 \
or later). "
	fi
	{
		printf '%s\n' "program=$prog" emulator= no_emulator= \
			"test_tmp=$dir" "COUNTDOWN_STRACE=$strace" "COUNTDOWN_ENV=$env"
		for c in $cases; do
			case $c in
			one-write) why=$no_strace$no_ptrace ;;
			close-error) why=$no_strace$no_ptrace$no_proc ;;
			full-disk) why=$no_full ;;
			environment) why=$no_env ;;
			sigpipe-default) why=$no_env$no_signal ;;
			*) why= ;;
			esac
			printf 'skip_%s=%s\n' "$(printf '%s' "$c" | tr -c 'A-Za-z0-9_' _)" \
				"${why% }"
		done
	} >"$dir/settings" || exit 1

	failed='' skipped=''
	tab=$(printf '\t')
	for c in $cases; do
		said=$(sh "$here/test.sh" "$dir/settings" "$c" 2>&1)
		status=$?
		case $status in
		0) echo "PASS: $c" ;;
		77)
			printf 'SKIP: %s: %s\n' "$c" "$said"
			skipped=yes
			;;
		*)
			said=$(printf '%s\n' "$said" | sed -e '/^$/d' -e '1s/^FAIL: //' \
				-e "2,\$s/^/$tab/")
			printf 'FAIL: %s: %s\n' "$c" "${said:-exit status $status}"
			failed=yes
			;;
		esac
	done
	[ -z "$failed" ] || exit 1
	[ -z "$skipped" ] || exit 77
	exit 0
}

case $# in
1) all_cases "$1" ;;
2 | 3) ;;
*)
	echo "usage: test.sh SETTINGS CASE [PROGRAM], or test.sh PROGRAM" >&2
	exit 2
	;;
esac
settings=$1 case=$2
runs_program=yes
# shellcheck source=test-common.sh
. "$here/test-common.sh"
bin=${3:-$(setting program)}
out=$tmp/out
err=$tmp/err
printf '10, 9, 8, 7, 6, 5, 4, 3, 2, 1, 0' >"$tmp/expected"

# countdown ARG...: the program under test, through the emulator in a
# cross build.
countdown()
{
	# shellcheck disable=SC2086 # the emulator and its arguments, split
	$emu "$bin" "$@"
}

# The run just made exited 0, wrote exactly the countdown (no line ending,
# no stray space) and left standard error empty.
check_ok()
{
	[ "$1" -eq 0 ] || fail "$2: exit status $1, want 0; standard error:
$(cat "$err")"
	cmp -s "$tmp/expected" "$out" ||
		fail "$2: standard output is not the countdown:
$(od -An -c "$out")"
	[ ! -s "$err" ] || fail "$2: standard error is not empty: $(cat "$err")"
}

# The run just made exited 1 with the one-line write error for cause $2.
check_write_error()
{
	[ "$1" -eq 1 ] || fail "exit status $1, want 1; standard error:
$(cat "$err")"
	printf 'countdown: write error: %s\n' "$2" >"$tmp/want"
	cmp -s "$tmp/want" "$err" ||
		fail "standard error is not the write error for '$2': $(cat "$err")"
}

# A pipe with no reader left: the write end stays open on fd 4.
open_broken_pipe()
{
	mkfifo "$tmp/fifo" || exit 1
	# Opening read-write first keeps the write-only open from blocking.
	# shellcheck disable=SC2094 # a fifo's two ends, opened on purpose
	exec 3<>"$tmp/fifo" 4>"$tmp/fifo"
	exec 3<&-
}

# can_trace: strace is still there and can still trace, as when
# configuring; sets $strace to its path.
can_trace()
{
	strace=$(tool strace)
	"$strace" -o /dev/null true 2>"$tmp/strace.err" ||
		fail "strace cannot trace here now: $(cat "$tmp/strace.err")"
}

# The program under strace, tracing its closes. Its standard error holds
# strace's own messages too.
traced()
{
	# LeakSanitizer cannot run under ptrace; leaks are not what this checks.
	ASAN_OPTIONS=detect_leaks=0 "$strace" -e trace=close "$@" </dev/null
}

# close_fails ERRNO FD: one run in which the close of standard output fails
# with ERRNO; standard output goes to $out (fd 4), standard error to $err
# (fd 5) or, with FD 4, to $out as well. Sets status. strace -P injects the
# error into the closes of $out alone, so the closes that the loader, the
# emulator or a sanitizer make of their own files go through.
close_fails()
{
	exec 4>"$out" 5>"$err"
	# shellcheck disable=SC2086 # the emulator and its arguments, split
	traced -o "$tmp/trace" -P "$out" -e inject=close:error="$1" \
		$emu "$bin" >&4 2>&"$2"
	status=$?
	exec 4>&- 5>&-
	grep -q '^close(1) .*(INJECTED)$' "$tmp/trace" ||
		fail "the close of standard output was not made to fail:
$(cat "$tmp/trace")"
}

case $case in
output)
	countdown >"$out" 2>"$err"
	check_ok $? "no arguments"
	;;
arguments)
	for arg in --help --version -h -n 5 - -- ''; do
		countdown "$arg" >"$out" 2>"$err"
		check_ok $? "argument '$arg'"
	done
	countdown --help -n 3 '' - -- x y >"$out" 2>"$err"
	check_ok $? "many arguments"
	;;
stdin-ignored)
	printf 'waiting\n' >"$tmp/in"
	exec 3<"$tmp/in"
	countdown <&3 >"$out" 2>"$err"
	check_ok $? "input waiting"
	# The program shares fd 3's offset: if it had read, the text is gone.
	[ "$(cat <&3)" = waiting ] || fail "standard input was read"
	;;
stdin-closed)
	countdown <&- >"$out" 2>"$err"
	check_ok $? "standard input closed"
	;;
environment)
	env=$(tool env)
	# shellcheck disable=SC2086 # the emulator and its arguments, split
	"$env" -i $emu "$bin" >"$out" 2>"$err"
	check_ok $? "empty environment"
	# The locale changes neither the output nor the error's text.
	for loc in C C.UTF-8 POSIX de_DE.UTF-8 en_US.UTF-8 fr_FR.UTF-8; do
		# shellcheck disable=SC2086 # the emulator and its arguments, split
		"$env" LC_ALL="$loc" LANG="$loc" LANGUAGE=de $emu "$bin" \
			>"$out" 2>"$err"
		check_ok $? "locale $loc"
		# shellcheck disable=SC2086 # the emulator and its arguments, split
		"$env" LC_ALL="$loc" LANG="$loc" LANGUAGE=de $emu "$bin" >&- 2>"$err"
		check_write_error $? "Bad file descriptor"
	done
	;;
one-write)
	can_trace
	# LeakSanitizer cannot run under ptrace; leaks are not what this checks.
	# shellcheck disable=SC2086 # the emulator and its arguments, split
	ASAN_OPTIONS=detect_leaks=0 "$strace" -o "$tmp/trace" \
		-e trace=write,writev,pwrite64,pwritev,pwritev2 \
		$emu "$bin" >"$out" 2>"$err"
	check_ok $? "under strace"
	grep -E '^(write|writev|pwrite64|pwritev|pwritev2)\(1,' "$tmp/trace" \
		>"$tmp/writes"
	printf '%s\n' 'write(1, "10, 9, 8, 7, 6, 5, 4, 3, 2, 1, 0", 32) = 32' |
		cmp -s - "$tmp/writes" ||
		fail "want one write of 32 bytes to fd 1, got:
$(cat "$tmp/writes")"
	;;
close-error)
	# Some file systems report a failed write only when the file is closed.
	can_trace
	[ -d /proc/self/fd ] ||
		fail "/proc is not mounted now, as when configuring: strace needs it"
	# shellcheck disable=SC2086 # the emulator and its arguments, split
	traced -o "$tmp/trace" $emu "$bin" >"$out" 2>"$err"
	check_ok $? "under strace"
	while IFS=: read -r name text; do
		close_fails "$name" 5
		check_write_error "$status" "$text"
		cmp -s "$tmp/expected" "$out" ||
			fail "$name: the output file does not hold the countdown"
	done <<-EOF
	EIO:Input/output error
	EDQUOT:Disk quota exceeded
	ENOSPC:No space left on device
	EOF
	# Standard error shares the file: the line still follows the countdown.
	close_fails EIO 4
	{
		cat "$tmp/expected"
		echo "countdown: write error: Input/output error"
	} >"$tmp/want"
	{ [ "$status" -eq 1 ] && cmp -s "$tmp/want" "$out"; } ||
		fail "with 2>&1: exit status $status, and in the file:
$(cat "$out")"
	;;
closed-stdout)
	countdown >&- 2>"$err"
	check_write_error $? "Bad file descriptor"
	;;
full-disk)
	# Were it gone, the redirection would make a file there.
	[ -c /dev/full ] ||
		fail "/dev/full is not a character device now, as when configuring"
	countdown >/dev/full 2>"$err"
	check_write_error $? "No space left on device"
	;;
broken-pipe)
	open_broken_pipe
	(
		trap '' PIPE
		countdown >&4 2>"$err"
	)
	check_write_error $? "Broken pipe"
	;;
sigpipe-default)
	# A broken pipe ends the program by SIGPIPE, silently, like cat or seq.
	# A shell cannot give back a signal that it was started ignoring; env
	# can.
	env=$(tool env)
	open_broken_pipe
	# shellcheck disable=SC2086 # the emulator and its arguments, split
	"$env" --default-signal=PIPE $emu "$bin" >&4 2>"$err"
	status=$?
	[ "$status" -eq $((128 + 13)) ] ||
		fail "exit status $status, want death by SIGPIPE (141)"
	[ ! -s "$err" ] || fail "standard error is not empty: $(cat "$err")"
	;;
*)
	fail "no such case: $case"
	;;
esac
exit 0
