#!/bin/sh
# countdown's behaviour tests, on any program: the build's, or an installed
# one, as the autopkgtest runs them.
#   sh tests/run.sh PROGRAM...               every case
#   sh tests/run.sh --case NAME PROGRAM...   one case
# PROGRAM... is the program under test, or an emulator, its arguments and
# the program; a relative path is taken from the current folder. The cases
# are the lines of the table "cases" beside this script, and the named
# cases below, which a line cannot say. Each runs in a new folder of its
# own, in AUTOPKGTEST_TMP, TMPDIR or /tmp, which is removed after it.
# One case exits 0 when it passes, 1 when it fails, saying why, and 77 when
# this machine lacks what it needs, saying what. Every case prints "PASS:
# NAME", "SKIP: NAME: WHY" or "FAIL: NAME: WHAT" for each, and exits 0 when
# all passed, 1 when any failed, and 77 when some were skipped and none
# failed. Either exits 2 where there is no program at that path.
set -u
LC_ALL=C
export LC_ALL
# script runs its command with $SHELL, which reads BASH_ENV or ENV.
SHELL=/bin/sh
export SHELL
unset BASH_ENV ENV
here=$(cd "$(dirname "$0")" && pwd)
table=$here/cases

usage()
{
	echo "usage: sh tests/run.sh [--case NAME] PROGRAM..." >&2
	exit 2
}
one=
if [ "${1-}" = --case ]; then
	[ $# -ge 3 ] || usage
	one=$2
	shift 2
fi
[ $# -ge 1 ] || usage
# The program is the last word.
for prog; do :; done
case $prog in
/*) ;;
*) prog=${PWD%/}/$prog ;;
esac
if [ ! -f "$prog" ] || [ ! -x "$prog" ]; then
	echo "run.sh: $prog is not a program that can be run" >&2
	exit 2
fi

# cases: the table's cases, a line each: name, command, status, stdout and
# stderr, separated by a unit separator, with $text put in stdout and
# stderr; the table's text is on the first line. The command is the fields
# between the name and the last three, so it may hold a "|".
cases()
{
	awk -v us="$(printf '\037')" '
	function trim(s) {
		sub(/^[ \t]+/, "", s)
		sub(/[ \t]+$/, "", s)
		return s
	}
	function put(s,  at, done) {
		done = ""
		while ((at = index(s, "$text")) > 0) {
			done = done substr(s, 1, at - 1) text
			s = substr(s, at + 5)
		}
		while ((at = index(s, "${text}")) > 0) {
			done = done substr(s, 1, at - 1) text
			s = substr(s, at + 7)
		}
		return done s
	}
	/^[ \t]*(#|$)/ { next }
	!have && /^text[ \t]*=/ {
		text = $0
		sub(/^text[ \t]*=[ \t]*/, "", text)
		have = 1
		print text
		next
	}
	{
		n = split($0, f, "|")
		name = trim(f[1])
		if (!have || n < 5 || name !~ /^[a-z0-9][a-z0-9-]*$/ ||
		    trim(f[n - 2]) !~ /^[0-9]+$/ || seen[name]++) {
			print "run.sh: line " NR " of the table is not a case: " $0 \
			    >"/dev/stderr"
			exit 1
		}
		command = f[2]
		for (i = 3; i <= n - 3; i++)
			command = command "|" f[i]
		print name us trim(command) us trim(f[n - 2]) us \
		    put(trim(f[n - 1])) us put(trim(f[n]))
	}
	END { if (!have) print "run.sh: the table has no text line" >"/dev/stderr" }
	' "$table"
}
# named: the named cases, the labels of the case statement at the end.
named()
{
	sed -n 's/^\([a-z0-9][a-z0-9-]*\))$/\1/p' "$here/run.sh"
}

if [ -z "$one" ]; then
	list=$(cases) || exit 1
	[ -n "$list" ] || exit 1
	failed='' skipped=''
	tab=$(printf '\t')
	names=$(printf '%s\n' "$list" | awk -F "$(printf '\037')" 'NR > 1 { print $1 }')
	for name in $names $(named); do
		said=$(sh "$here/run.sh" --case "$name" "$@" 2>&1)
		status=$?
		case $status in
		0) echo "PASS: $name" ;;
		77)
			printf 'SKIP: %s: %s\n' "$name" "$said"
			skipped=yes
			;;
		*)
			said=$(printf '%s\n' "$said" | sed -e '/^$/d' -e '1s/^FAIL: //' \
				-e "2,\$s/^/$tab/")
			printf 'FAIL: %s: %s\n' "$name" "${said:-exit status $status}"
			failed=yes
			;;
		esac
	done
	[ -z "$failed" ] || exit 1
	[ -z "$skipped" ] || exit 77
	exit 0
fi

# Messages are printed as they are: dash's echo would take a \n of od's
# for a line ending.
fail()
{
	printf 'FAIL: %s\n' "$*" >&2
	exit 1
}
skip()
{
	printf '%s\n' "$*" >&2
	exit 77
}
tmp=$(TMPDIR=${AUTOPKGTEST_TMP:-${TMPDIR:-/tmp}} mktemp -d) &&
	tmp=$(cd "$tmp" && pwd -P) || exit 1
trap 'rm -rf "$tmp"' EXIT
trap 'exit 1' HUP INT TERM
mkdir "$tmp/case"
# quote WORD: WORD quoted for sh.
quote()
{
	printf "'%s'" "$(printf '%s' "$1" | sed "s/'/'\\\\''/g")"
}
# The program under test is ./countdown in the case's folder: a link to it,
# or a script that runs it through the emulator.
if [ $# -eq 1 ]; then
	ln -s "$prog" "$tmp/case/countdown"
else
	{
		printf '#!/bin/sh\nexec'
		n=0
		for word; do
			n=$((n + 1))
			[ "$n" -lt $# ] || word=$prog
			printf ' %s' "$(quote "$word")"
		done
		# shellcheck disable=SC2016 # the script's own words
		printf ' "$@"\n'
	} >"$tmp/case/countdown"
	chmod 755 "$tmp/case/countdown"
fi
list=$(cases) || exit 1
text=$(printf '%s\n' "$list" | head -n 1)
printf '%s' "$text" >"$tmp/text"
out=$tmp/out err=$tmp/err

# check STATUS WANT_STATUS STDOUT_FILE STDERR_LINE WHAT: the run just made
# exited WANT_STATUS, wrote exactly STDOUT_FILE's bytes and on standard
# error the line STDERR_LINE, or nothing where that is empty.
check()
{
	if [ -n "$4" ]; then
		printf '%s\n' "$4" >"$tmp/want-err"
	else
		: >"$tmp/want-err"
	fi
	[ "$1" -eq "$2" ] || fail "$5: exit status $1, want $2; standard error:
$(cat "$err")"
	cmp -s "$3" "$out" || fail "$5: standard output is not as it should be:
$(od -An -c "$out")
want:
$(od -An -c "$3")"
	cmp -s "$tmp/want-err" "$err" ||
		fail "$5: standard error is not as it should be: $(cat "$err")"
}

# need_strace: strace is installed and can trace here; sets $strace.
need_strace()
{
	strace=$(command -v strace) || skip "strace: not installed (Debian package strace)"
	"$strace" -o /dev/null true 2>"$tmp/strace.err" ||
		skip "strace cannot trace here: $(tr '\n' ' ' <"$tmp/strace.err")"
}
# need_terminal: script can give the program a pseudo-terminal here.
need_terminal()
{
	command -v script >/dev/null 2>&1 ||
		skip "script: not installed (Debian package bsdutils)"
	script -q -e -c true /dev/null </dev/null >"$tmp/script.out" 2>&1 ||
		skip "script cannot make a pseudo-terminal here: $(tr '\n' ' ' <"$tmp/script.out")"
}
# traced ARG...: the program under strace with ARG..., in the case's
# folder. LeakSanitizer cannot run under ptrace; leaks are not what this
# checks.
traced()
{
	(cd "$tmp/case" && ASAN_OPTIONS=detect_leaks=0 "$strace" "$@" ./countdown \
		</dev/null)
}
# close_fails ERRNO FD: one run in which the close of standard output fails
# with ERRNO; standard output goes to $out (fd 4), standard error to $err
# (fd 5) or, with FD 4, to $out as well. Sets status. strace -P injects the
# error into the closes of $out alone, so the closes that the loader, the
# emulator or a sanitizer make of their own files go through.
close_fails()
{
	exec 4>"$out" 5>"$err"
	traced -o "$tmp/trace" -P "$out" -e inject=close:error="$1" >&4 2>&"$2"
	status=$?
	exec 4>&- 5>&-
	grep -q '^close(1) .*(INJECTED)$' "$tmp/trace" ||
		fail "the close of standard output was not made to fail:
$(cat "$tmp/trace")"
}

line=$(printf '%s\n' "$list" | awk -F '\037' -v n="$one" '$1 == n')
if [ -n "$line" ]; then
	us=$(printf '\037')
	IFS=$us read -r _ command want_status want_out want_err <<-EOF
	$line
	EOF
	case $command in
	*/dev/full*) [ -c /dev/full ] || skip "/dev/full: not a character device here" ;;
	esac
	case $command in
	script\ *) need_terminal ;;
	esac
	# A locale that is not installed is the C locale: the case would pass
	# whatever the program does with it.
	for word in $command; do
		case $word in
		LC_ALL=C | LC_ALL=C.* | LC_ALL=POSIX) ;;
		LC_ALL=*)
			want=$(printf '%s' "${word#LC_ALL=}" | sed 's/UTF-8$/utf8/')
			locale -a 2>/dev/null | grep -q -i -x -F "$want" ||
				skip "the locale ${word#LC_ALL=}: not installed (Debian package locales-all)"
			;;
		esac
	done
	case $command in
	*--default-signal*)
		env --default-signal=PIPE true >/dev/null 2>&1 ||
			skip "env --default-signal: not in this env (coreutils 8.31 or later)"
		;;
	esac
	printf '%s' "$want_out" >"$tmp/want-out"
	(cd "$tmp/case" && countdown=./countdown text=$text \
		timeout 60 sh -c "$command" </dev/null >"$out" 2>"$err")
	check $? "$want_status" "$tmp/want-out" "$want_err" "$command"
	exit 0
fi

case $one in
one-write)
	# The text is written whole, in one write, to standard output of every
	# kind: a regular file, a pipe, /dev/null and, where script can make
	# one, a terminal.
	need_strace
	kinds="file pipe null terminal"
	if ! (need_terminal) 2>/dev/null; then
		kinds="file pipe null"
	fi
	for kind in $kinds; do
		set -- -o "$tmp/trace" -s 4096 \
			-e trace=write,writev,pwrite64,pwritev,pwritev2
		case $kind in
		file) traced "$@" >"$out" 2>"$err" ;;
		pipe) traced "$@" 2>"$err" | cat >"$out" ;;
		null)
			traced "$@" >/dev/null 2>"$err"
			cp "$tmp/text" "$out"
			;;
		terminal)
			words=
			for word in "$strace" "$@" ./countdown; do
				words="$words $(quote "$word")"
			done
			(cd "$tmp/case" && ASAN_OPTIONS=detect_leaks=0 script -q -e \
				-c "$words" /dev/null </dev/null >"$out" 2>"$err")
			;;
		esac
		check $? 0 "$tmp/text" "" "under strace, standard output a $kind"
		grep -E '^(write|writev|pwrite64|pwritev|pwritev2)\(1,' "$tmp/trace" \
			>"$tmp/writes"
		printf 'write(1, "%s", %d) = %d\n' "$text" "${#text}" "${#text}" |
			cmp -s - "$tmp/writes" ||
			fail "standard output a $kind: want one write of the text to fd 1, got:
$(cat "$tmp/writes")"
	done
	;;
sigpipe-signal)
	# With SIGPIPE's default action, the program is killed by the signal,
	# which a shell's status 141 does not tell from an exit with 141.
	need_strace
	env --default-signal=PIPE true >/dev/null 2>&1 ||
		skip "env --default-signal: not in this env (coreutils 8.31 or later)"
	mkfifo "$tmp/fifo" || exit 1
	# shellcheck disable=SC2094 # a fifo's two ends, opened on purpose
	exec 3<>"$tmp/fifo" 4>"$tmp/fifo"
	exec 3<&-
	(cd "$tmp/case" && ASAN_OPTIONS=detect_leaks=0 env --default-signal=PIPE \
		"$strace" -o "$tmp/trace" ./countdown >&4 2>"$err" </dev/null)
	exec 4>&-
	tail -n 1 "$tmp/trace" | grep -q -x '+++ killed by SIGPIPE +++' ||
		fail "the program did not die by SIGPIPE:
$(tail -n 3 "$tmp/trace")"
	;;
close-error)
	# Some file systems report a failed write only when the file is closed.
	need_strace
	[ -d /proc/self/fd ] ||
		skip "/proc: not mounted, so strace cannot tell which file a descriptor is"
	while IFS=: read -r name why; do
		close_fails "$name" 5
		check "$status" 1 "$tmp/text" "countdown: write error: $why" \
			"close failing with $name"
	done <<-EOF
	EIO:Input/output error
	EDQUOT:Disk quota exceeded
	ENOSPC:No space left on device
	EOF
	# Standard error shares the file: the line still follows the text.
	close_fails EIO 4
	{
		cat "$tmp/text"
		echo "countdown: write error: Input/output error"
	} >"$tmp/want"
	{ [ "$status" -eq 1 ] && cmp -s "$tmp/want" "$out"; } ||
		fail "with 2>&1: exit status $status, and in the file:
$(cat "$out")"
	;;
*)
	fail "no case $one in $table or $here/run.sh"
	;;
esac
exit 0
