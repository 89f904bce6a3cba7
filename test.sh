#!/bin/sh
# Black-box tests of the countdown program, one case a run:
#   test.sh CASE BINARY [MORE...]
# Exits 0 on a pass, 77 when the case cannot run here, 1 on a failure.
# In a cross build the program runs through $COUNTDOWN_EMULATOR (a command
# and its arguments, split at spaces); $COUNTDOWN_CANNOT_RUN, if set, says
# why the program cannot run here at all.
set -u

case=$1
bin=$2
shift 2
emu=${COUNTDOWN_EMULATOR-}
case $case in
man-page | changelog) ;;
*)
	if [ -n "${COUNTDOWN_CANNOT_RUN-}" ]; then
		echo "$COUNTDOWN_CANNOT_RUN" >&2
		exit 77
	fi
	;;
esac

tmp=$(mktemp -d) || exit 1
trap 'rm -rf "$tmp"' EXIT
out=$tmp/out
err=$tmp/err
printf '10, 9, 8, 7, 6, 5, 4, 3, 2, 1, 0' >"$tmp/expected"

fail()
{
	echo "FAIL: $*" >&2
	exit 1
}

# The run just made exited 0, wrote exactly the countdown (no line ending,
# no stray space) and left standard error empty.
check_ok()
{
	[ "$1" -eq 0 ] || fail "$2: exit status $1, want 0"
	cmp -s "$tmp/expected" "$out" ||
		fail "$2: standard output is not the countdown:
$(od -An -c "$out")"
	[ ! -s "$err" ] || fail "$2: standard error is not empty: $(cat "$err")"
}

# The run just made exited 1 with the one-line write error for cause $2.
check_write_error()
{
	[ "$1" -eq 1 ] || fail "exit status $1, want 1"
	printf 'countdown: write error: %s\n' "$2" >"$tmp/want"
	cmp -s "$tmp/want" "$err" ||
		fail "standard error is not the write error for '$2': $(cat "$err")"
}

# check_installed PREFIX WHAT: PREFIX holds countdown's four files and
# nothing else.
check_installed()
{
	(cd "$1" && find . ! -type d | LC_ALL=C sort) >"$tmp/files"
	cat >"$tmp/want" <<-EOF
	./bin/countdown
	./share/doc/countdown/changelog.gz
	./share/doc/countdown/copyright
	./share/man/man1/countdown.1.gz
	EOF
	cmp -s "$tmp/want" "$tmp/files" || fail "$2: the files are not as expected:
$(cat "$tmp/files")"
}

# The cases that configure a tree of their own (subproject, source-release,
# space-path) are run as
#   test.sh CASE SOURCE_DIR CMAKE CXX GENERATOR MAKE_PROGRAM CONFIG \
#       [TOOLCHAIN_FILE]
# and configure it as this build is configured.
case $case in
subproject | source-release | space-path)
	src=$bin cmake=$1 cxx=$2 gen=$3 make=$4 config=$5 toolchain=${6-}
	;;
esac

# like_this_build SOURCE BUILD [ARG...]: configures SOURCE in BUILD with this
# build's generator, make program, compiler and toolchain file.
like_this_build()
{
	s=$1 b=$2
	shift 2
	"$cmake" -S "$s" -B "$b" -G "$gen" -DCMAKE_MAKE_PROGRAM="$make" \
		-DCMAKE_CXX_COMPILER="$cxx" \
		${toolchain:+-DCMAKE_TOOLCHAIN_FILE="$toolchain"} "$@"
}

# A pipe with no reader left: the write end stays open on fd 4.
open_broken_pipe()
{
	mkfifo "$tmp/fifo" || exit 1
	# Opening read-write first keeps the write-only open from blocking.
	exec 3<>"$tmp/fifo" 4>"$tmp/fifo"
	exec 3<&-
}

# Skips the case unless strace is installed and can trace here (a
# container's seccomp profile may not permit ptrace).
need_strace()
{
	command -v strace >/dev/null || {
		echo "strace is not installed" >&2
		exit 77
	}
	strace -o /dev/null true 2>"$tmp/why" || {
		echo "strace cannot trace here: $(cat "$tmp/why")" >&2
		exit 77
	}
}

# The program under strace, tracing its closes.
traced()
{
	# LeakSanitizer cannot run under ptrace; leaks are not what this checks.
	ASAN_OPTIONS=detect_leaks=0 strace -e trace=close "$@" </dev/null
}

# close_fails ERRNO FD: one run in which the close of standard output fails
# with ERRNO; standard output goes to $out (fd 4), standard error to $err
# (fd 5) or, with FD 4, to $out as well. Sets status. strace -P injects the
# error into the closes of $out alone, so the closes that the loader, the
# emulator or a sanitizer make of their own files go through.
close_fails()
{
	exec 4>"$out" 5>"$err"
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
	$emu "$bin" >"$out" 2>"$err"
	check_ok $? "no arguments"
	;;
arguments)
	for arg in --help --version -h -n 5 - -- ''; do
		$emu "$bin" "$arg" >"$out" 2>"$err"
		check_ok $? "argument '$arg'"
	done
	$emu "$bin" --help -n 3 '' - -- x y >"$out" 2>"$err"
	check_ok $? "many arguments"
	;;
stdin-ignored)
	printf 'waiting\n' >"$tmp/in"
	exec 3<"$tmp/in"
	$emu "$bin" <&3 >"$out" 2>"$err"
	check_ok $? "input waiting"
	# The program shares fd 3's offset: if it had read, the text is gone.
	[ "$(cat <&3)" = waiting ] || fail "standard input was read"
	;;
stdin-closed)
	$emu "$bin" <&- >"$out" 2>"$err"
	check_ok $? "standard input closed"
	;;
environment)
	env -i $emu "$bin" >"$out" 2>"$err"
	check_ok $? "empty environment"
	# The locale changes neither the output nor the error's text.
	for loc in C C.UTF-8 POSIX de_DE.UTF-8 en_US.UTF-8 fr_FR.UTF-8; do
		env LC_ALL="$loc" LANG="$loc" LANGUAGE=de $emu "$bin" >"$out" 2>"$err"
		check_ok $? "locale $loc"
		env LC_ALL="$loc" LANG="$loc" LANGUAGE=de $emu "$bin" >&- 2>"$err"
		check_write_error $? "Bad file descriptor"
	done
	;;
one-write)
	need_strace
	# LeakSanitizer cannot run under ptrace; leaks are not what this checks.
	ASAN_OPTIONS=detect_leaks=0 strace -o "$tmp/trace" \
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
	need_strace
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
	[ "$status" -eq 1 ] && cmp -s "$tmp/want" "$out" ||
		fail "with 2>&1: exit status $status, and in the file:
$(cat "$out")"
	;;
closed-stdout)
	$emu "$bin" >&- 2>"$err"
	check_write_error $? "Bad file descriptor"
	;;
full-disk)
	# A build chroot may have no /dev/full; a redirection would make one.
	[ -c /dev/full ] || {
		echo "/dev/full is not a character device here" >&2
		exit 77
	}
	$emu "$bin" >/dev/full 2>"$err"
	check_write_error $? "No space left on device"
	;;
broken-pipe)
	open_broken_pipe
	(
		trap '' PIPE
		exec $emu "$bin" >&4 2>"$err"
	)
	check_write_error $? "Broken pipe"
	;;
sigpipe-default)
	# A broken pipe ends the program by SIGPIPE, silently, like cat or seq.
	# A shell cannot give back a signal that it was started ignoring; env
	# can, from coreutils 8.31 on.
	env --default-signal=PIPE true 2>/dev/null || {
		echo "env has no --default-signal (coreutils 8.31 or later)" >&2
		exit 77
	}
	open_broken_pipe
	env --default-signal=PIPE $emu "$bin" >&4 2>"$err"
	status=$?
	[ "$status" -eq $((128 + 13)) ] ||
		fail "exit status $status, want death by SIGPIPE (141)"
	[ ! -s "$err" ] || fail "standard error is not empty: $(cat "$err")"
	;;
install)
	# test.sh install BINARY BUILD_DIR CMAKE CONFIG
	build=$1 cmake=$2 config=$3
	"$cmake" --install "$build" --config "$config" --prefix "$tmp/prefix" \
		>/dev/null || fail "install with --prefix failed"
	check_installed "$tmp/prefix" "installed with --prefix"
	$emu "$tmp/prefix/bin/countdown" >"$out" 2>"$err"
	check_ok $? "installed program"
	gzip -dc "$tmp/prefix/share/man/man1/countdown.1.gz" |
		grep -q '^\.TH COUNTDOWN 1 ' || fail "the man page is not gzipped"
	DESTDIR=$tmp/stage "$cmake" --install "$build" --config "$config" \
		--prefix /opt/cd >/dev/null || fail "install with DESTDIR failed"
	[ -x "$tmp/stage/opt/cd/bin/countdown" ] &&
		[ -s "$tmp/stage/opt/cd/share/man/man1/countdown.1.gz" ] ||
		fail "DESTDIR was not honoured"
	;;
subproject)
	# A larger tree that takes countdown in with add_subdirectory. It has
	# docs of its own in GNUInstallDirs' folders, which countdown must leave
	# alone, and countdown must add nothing to its cache but its own names.
	mkdir "$tmp/parent"
	cat >"$tmp/parent/CMakeLists.txt" <<-EOF
	cmake_minimum_required(VERSION 3.20)
	project(parent LANGUAGES CXX)
	include(GNUInstallDirs)
	install(FILES copyright DESTINATION \${CMAKE_INSTALL_DOCDIR})
	option(PARENT_WITH_COUNTDOWN "Take countdown in" OFF)
	if(PARENT_WITH_COUNTDOWN)
		add_subdirectory("$src" countdown)
	endif()
	EOF
	echo "the parent's licence" >"$tmp/parent/copyright"
	touch -t 200001010000 "$tmp/parent/copyright"
	# The cache's entries, without countdown and then with it. The second
	# time only countdown is added, so that the -D settings given the first
	# time are not given again (which changes their types).
	cache()
	{
		grep -v -e '^#' -e '^//' -e '^$' "$tmp/build/CMakeCache.txt" |
			LC_ALL=C sort
	}
	like_this_build "$tmp/parent" "$tmp/build" >"$tmp/log" 2>&1 &&
		cache >"$tmp/cache-before" &&
		"$cmake" -S "$tmp/parent" -B "$tmp/build" \
			-DPARENT_WITH_COUNTDOWN=ON >>"$tmp/log" 2>&1 &&
		cache >"$tmp/cache-after" ||
		fail "the parent project does not configure: $(cat "$tmp/log")"
	# Entries of the parent's that countdown changed, and new ones that are
	# neither countdown's nor CMake's own.
	# (comm marks the lines of the second file with a tab.)
	t=$(printf '\t')
	LC_ALL=C comm -3 "$tmp/cache-before" "$tmp/cache-after" | grep -v \
		-e "^$t*PARENT_WITH_COUNTDOWN:" -e "^$t*CMAKE_[A-Za-z0-9_]*:INTERNAL=" \
		-e "^$t\\(COUNTDOWN_\\|countdown_\\|CMAKE_\\)" >"$tmp/changed"
	[ ! -s "$tmp/changed" ] || fail "countdown changed the parent's cache" \
		"(a tab marks its own entries, none the parent's):
$(cat "$tmp/changed")"
	{
		"$cmake" --build "$tmp/build" --config "$config" &&
			"$cmake" --install "$tmp/build" --config "$config" \
				--prefix "$tmp/prefix"
	} >"$tmp/log" 2>&1 || fail "the parent project does not build:
$(cat "$tmp/log")"
	[ "$(cat "$tmp/prefix/share/doc/parent/copyright")" = \
		"the parent's licence" ] ||
		fail "countdown's install overwrote the parent's copyright file"
	$emu "$tmp/prefix/bin/countdown" >"$out" 2>"$err"
	check_ok $? "installed by the parent project"
	[ -s "$tmp/prefix/share/man/man1/countdown.1.gz" ] ||
		fail "the parent project's install has no man page"
	[ ! -e "$tmp/build/CPackConfig.cmake" ] ||
		fail "the subproject set up CPack for the parent project"
	# countdown's component alone: its four files, the program stripped.
	"$cmake" --install "$tmp/build" --config "$config" --strip \
		--component countdown --prefix "$tmp/alone" >"$tmp/log" 2>&1 ||
		fail "cannot install the countdown component: $(cat "$tmp/log")"
	check_installed "$tmp/alone" "the countdown component"
	if command -v readelf >/dev/null; then
		LC_ALL=C readelf -S "$tmp/alone/bin/countdown" >"$tmp/elf" 2>&1 &&
			! grep -q ' \.symtab ' "$tmp/elf" ||
			fail "--strip leaves countdown's program unstripped"
	fi
	;;
source-release | space-path)
	# The source tree copied under a folder named "build", in a path with a
	# space, beside files that are not the project's, as a distribution's
	# build chroot or a user's ~/build has it.
	if [ "$case" = source-release ]; then
		command -v git >/dev/null || {
			echo "git is not installed, so the source's tracked files are" \
				"not known" >&2
			exit 77
		}
		[ "$(git -C "$src" rev-parse --show-toplevel 2>/dev/null)" = \
			"$(cd "$src" && pwd -P)" ] || {
			echo "the source is not a git work tree, so its tracked files" \
				"are not known" >&2
			exit 77
		}
		git -C "$src" ls-files | LC_ALL=C sort >"$tmp/tracked"
		LC_ALL=C sort "$src/MANIFEST" | cmp -s "$tmp/tracked" - ||
			fail "MANIFEST is not the tracked files:
$(LC_ALL=C sort "$src/MANIFEST" | diff "$tmp/tracked" -)"
	fi
	tree="$tmp/build/a b/countdown"
	mkdir -p "$tree/obj-x86_64-linux-gnu"
	(cd "$src" && tar -cf - $(cat MANIFEST)) | (cd "$tree" && tar -xf -) ||
		fail "cannot copy the source tree"
	echo notes >"$tree/notes.txt"
	echo debhelper >"$tree/obj-x86_64-linux-gnu/file"
	# configure_build SOURCE BUILD TARGET: configures and builds TARGET.
	configure_build()
	{
		{
			like_this_build "$1" "$2" -DBUILD_TESTING=OFF &&
				"$cmake" --build "$2" --config "$config" --target "$3"
		} >"$tmp/log" 2>&1 || fail "$3 fails in $2: $(cat "$tmp/log")"
	}
	# released BUILD: the files in BUILD's source release.
	released()
	{
		set -- "$1"/countdown-*.tar.gz
		[ -f "$1" ] || fail "no source release is made"
		tar -tzf "$1" | sed -n 's|^countdown-[^/]*/||p' |
			grep -v -e '/$' -e '^$' | LC_ALL=C sort
	}
	if [ "$case" = source-release ]; then
		configure_build "$tree" "$tree/build" package_source
		released "$tree/build" >"$tmp/packed"
		cmp -s "$tmp/tracked" "$tmp/packed" ||
			fail "the source release is not the tracked files:
$(diff "$tmp/tracked" "$tmp/packed")"
		# Safe to unpack as root, whoever made it under whatever umask:
		# owned by root, programs (as git has them) and folders 0755, the
		# rest 0644.
		git -C "$src" ls-files -s | awk '{
			print ($1 == "100755" ? "-rwxr-xr-x" : "-rw-r--r--"), "0/0", $4
		}' | LC_ALL=C sort -k 3 >"$tmp/want"
		tar -tvzf "$tree"/build/countdown-*.tar.gz | awk '{
			sub("^[^/]*/", "", $6)
			if ($1 !~ /^d/) print $1, $2, $6
			else if ($1 != "drwxr-xr-x" || $2 != "0/0") print "folder", $0
		}' | LC_ALL=C sort -k 3 >"$tmp/modes"
		cmp -s "$tmp/want" "$tmp/modes" ||
			fail "the source release's owners and modes are not as expected:
$(diff "$tmp/want" "$tmp/modes")"
		# Made again from the unpacked release, which has no .git.
		mkdir "$tmp/release" &&
			tar -xzf "$tree"/build/countdown-*.tar.gz -C "$tmp/release" ||
			fail "cannot unpack the source release"
		set -- "$tmp"/release/countdown-*
		configure_build "$1" "$1/build" package_source
		released "$1/build" >"$tmp/again"
		cmp -s "$tmp/tracked" "$tmp/again" ||
			fail "made from the unpacked release, the source release differs:
$(diff "$tmp/tracked" "$tmp/again")"
	else
		configure_build "$tree" "$tree/build" package
		cp "$tmp/log" "$tmp/package.log"
		ls "$tree/build" >"$tmp/made"
		grep -q '^countdown-.*-Linux-.*\.tar\.gz$' "$tmp/made" ||
			fail "no tarball is made: $(cat "$tmp/made")"
		if grep -q 'no Debian package' "$tmp/package.log"; then
			echo "note: no Debian package is made for this architecture" >&2
		else
			grep -q '^countdown_.*\.deb$' "$tmp/made" ||
				fail "no Debian package is made: $(cat "$tmp/made")"
		fi
		! command -v rpmbuild >/dev/null ||
			grep -q 'rpmbuild.*space' "$tmp/package.log" ||
			fail "configuring does not say why no RPM is made:
$(cat "$tmp/package.log")"
	fi
	;;
man-page)
	# test.sh man-page GROFF PAGE
	"$bin" -man -ww -z "$1" 2>"$err" || fail "groff failed"
	[ ! -s "$err" ] || fail "groff warns: $(cat "$err")"
	;;
changelog)
	# test.sh changelog CHANGELOG VERSION: the newest entry is this version.
	first=$(sed -n '1s/^countdown (\([^)]*\)) .*/\1/p' "$bin")
	[ "$first" = "$1" ] ||
		fail "the changelog's newest entry is '$first', the project's version '$1'"
	;;
*)
	fail "no such case: $case"
	;;
esac
exit 0
