#!/bin/sh
# Tests of how countdown builds, installs and is released, one case a run:
#   test-build.sh install BUILD_DIR CMAKE CONFIG DOCDIR
#   test-build.sh subproject|source-release|space-path SOURCE_DIR CMAKE CXX \
#       GENERATOR MAKE_PROGRAM CONFIG STATIC [TOOLCHAIN_FILE]
#   test-build.sh man-page GROFF PAGE
#   test-build.sh changelog CHANGELOG VERSION
# Exits 0 on a pass, 77 when the case cannot run here, 1 on a failure.
# The tree cases configure trees of their own with this build's generator,
# make program, compiler, toolchain file and link (STATIC is ON or OFF).
# The programs that the cases install are checked with test.sh, which runs
# them through $COUNTDOWN_EMULATOR; where $COUNTDOWN_CANNOT_RUN says that
# the program cannot run here, the cases that run it are skipped.
set -u

case=$1
shift
here=$(cd "$(dirname "$0")" && pwd)
case $case in
install | subproject)
	if [ -n "${COUNTDOWN_CANNOT_RUN-}" ]; then
		echo "$COUNTDOWN_CANNOT_RUN" >&2
		exit 77
	fi
	;;
esac

tmp=$(mktemp -d) || exit 1
trap 'rm -rf "$tmp"' EXIT

fail()
{
	echo "FAIL: $*" >&2
	exit 1
}

# runs PROGRAM WHAT: PROGRAM writes the countdown and nothing else.
runs()
{
	sh "$here/test.sh" output "$1" || fail "$2 does not run as it should"
}

# check_installed ROOT PREFIX WHAT: ROOT holds countdown's four files,
# installed with PREFIX, and nothing else, the docs in $docdir (relative to
# PREFIX or absolute), and every folder is 0755.
check_installed()
{
	case $docdir in
	/*) docs=$docdir ;;
	*) docs=$2/$docdir ;;
	esac
	(cd "$1" && find . ! -type d | LC_ALL=C sort) >"$tmp/files"
	printf '.%s\n' "$2/bin/countdown" "$2/share/man/man1/countdown.1.gz" \
		"$docs/changelog.gz" "$docs/copyright" | LC_ALL=C sort >"$tmp/want"
	cmp -s "$tmp/want" "$tmp/files" || fail "$3: the files are not as expected:
$(cat "$tmp/files")"
	find "$1" -type d ! -perm 755 >"$tmp/folders"
	[ ! -s "$tmp/folders" ] || fail "$3: folders that are not 0755:
$(ls -ld $(cat "$tmp/folders"))"
}

case $case in
subproject | source-release | space-path)
	src=$1 cmake=$2 cxx=$3 gen=$4 make=$5 config=$6 static=$7
	toolchain=${8-}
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

case $case in
install)
	build=$1 cmake=$2 config=$3 docdir=$4
	# Docs in an absolute folder go there: they are installed in a stage
	# only.
	case $docdir in
	/*) ;;
	*)
		"$cmake" --install "$build" --config "$config" \
			--prefix "$tmp/prefix" >/dev/null ||
			fail "install with --prefix failed"
		check_installed "$tmp/prefix" "" "installed with --prefix"
		;;
	esac
	DESTDIR=$tmp/stage "$cmake" --install "$build" --config "$config" \
		--prefix /opt/cd >/dev/null || fail "install with DESTDIR failed"
	check_installed "$tmp/stage" /opt/cd "installed with DESTDIR"
	runs "$tmp/stage/opt/cd/bin/countdown" "the installed program"
	gzip -dc "$tmp/stage/opt/cd/share/man/man1/countdown.1.gz" |
		grep -q '^\.TH COUNTDOWN 1 ' || fail "the man page is not gzipped"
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
			-DPARENT_WITH_COUNTDOWN=ON -DCOUNTDOWN_STATIC="$static" \
			>>"$tmp/log" 2>&1 &&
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
	runs "$tmp/prefix/bin/countdown" "the program installed by the parent"
	[ -s "$tmp/prefix/share/man/man1/countdown.1.gz" ] ||
		fail "the parent project's install has no man page"
	[ ! -e "$tmp/build/CPackConfig.cmake" ] ||
		fail "the subproject set up CPack for the parent project"
	# countdown's component alone: its four files, the program stripped.
	"$cmake" --install "$tmp/build" --config "$config" --strip \
		--component countdown --prefix "$tmp/alone" >"$tmp/log" 2>&1 ||
		fail "cannot install the countdown component: $(cat "$tmp/log")"
	docdir=share/doc/countdown
	check_installed "$tmp/alone" "" "the countdown component"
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
		git -C "$src" ls-files -z | tr '\0' '\n' | LC_ALL=C sort \
			>"$tmp/tracked"
		LC_ALL=C sort "$src/MANIFEST" | cmp -s "$tmp/tracked" - ||
			fail "MANIFEST is not the tracked files:
$(LC_ALL=C sort "$src/MANIFEST" | diff "$tmp/tracked" -)"
	fi
	tree="$tmp/build/a b/countdown"
	mkdir -p "$tree/obj-x86_64-linux-gnu"
	while IFS= read -r f; do
		mkdir -p "$tree/$(dirname "$f")" && cp "$src/$f" "$tree/$f" ||
			fail "cannot copy $f, which MANIFEST lists, into $tree"
	done <"$src/MANIFEST"
	echo notes >"$tree/notes.txt"
	echo debhelper >"$tree/obj-x86_64-linux-gnu/file"
	# configure_build SOURCE BUILD TARGET: configures and builds TARGET.
	configure_build()
	{
		{
			like_this_build "$1" "$2" -DBUILD_TESTING=OFF \
				-DCOUNTDOWN_STATIC="$static" &&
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
		git -C "$src" ls-files -s -z | tr '\0' '\n' | awk '{
			mode = $1
			sub(/^[^\t]*\t/, "")
			print (mode == "100755" ? "-rwxr-xr-x" : "-rw-r--r--"), "0/0", $0
		}' | LC_ALL=C sort -k 3 >"$tmp/want"
		tar -tvzf "$tree"/build/countdown-*.tar.gz | awk '{
			mode = $1; owner = $2
			sub(/^[^ ]+ +[^ ]+ +[^ ]+ +[^ ]+ +[^ ]+ +[^\/]*\/?/, "")
			if (mode !~ /^d/) print mode, owner, $0
			else if (mode != "drwxr-xr-x" || owner != "0/0") print "folder", $0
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
	groff=$1 page=$2
	"$groff" -man -ww -z "$page" 2>"$tmp/warnings" || fail "groff failed"
	[ ! -s "$tmp/warnings" ] || fail "groff warns: $(cat "$tmp/warnings")"
	;;
changelog)
	# The newest entry is this version.
	changelog=$1 version=$2
	first=$(sed -n '1s/^countdown (\([^)]*\)) .*/\1/p' "$changelog")
	[ "$first" = "$version" ] || fail "the changelog's newest entry is" \
		"'$first', the project's version '$version'"
	;;
*)
	fail "no such case: $case"
	;;
esac
exit 0
