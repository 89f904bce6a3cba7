#!/bin/sh
# Tests of how countdown builds, installs and is released, one case a run:
#   test-build.sh SETTINGS CASE
# for the cases install, subproject, source-release, space-path, folders,
# man-page, changelog, changelog-dates, gone-tool, lists-before and
# lists-after. SETTINGS is the build's settings file (see test-common.sh).
# Exits 0 on a pass, 77 when the case cannot run here, 1 on a failure.
# The tree cases configure trees of their own with this build's generator,
# make program, compiler, toolchain file and link. The install folders
# (bindir, man1dir, docdir) are each relative to the prefix or absolute.
# The programs that the cases install are checked with test.sh, which runs
# them through the emulator.
set -u

settings=$1 case=$2
case $case in
install | subproject) runs_program=yes ;;
esac
here=$(cd "$(dirname "$0")" && pwd)
. "$here/test-common.sh"

# runs PROGRAM WHAT: PROGRAM writes the countdown and nothing else.
runs()
{
	sh "$here/test.sh" "$settings" output "$1" ||
		fail "$2 does not run as it should"
}

# under PREFIX DIR: where the install puts a file of DIR, a folder relative
# to PREFIX or absolute.
under()
{
	case $2 in
	/*) echo "$2" ;;
	.) echo "$1" ;;
	*) echo "$1/$2" ;;
	esac
}

# check_installed ROOT PREFIX WHAT: ROOT holds countdown's four files,
# installed with PREFIX, and nothing else, in $bindir, $man1dir and $docdir;
# the program is 0755, the other files 0644, and every folder 0755.
check_installed()
{
	docs=$(under "$2" "$docdir")
	prog=$1$(under "$2" "$bindir")/countdown
	(cd "$1" && find . ! -type d | LC_ALL=C sort) >"$tmp/files"
	printf '.%s\n' "$(under "$2" "$bindir")/countdown" \
		"$(under "$2" "$man1dir")/countdown.1.gz" \
		"$docs/changelog.gz" "$docs/copyright" | LC_ALL=C sort >"$tmp/want"
	cmp -s "$tmp/want" "$tmp/files" || fail "$3: the files are not as expected:
$(cat "$tmp/files")"
	find "$1" -type d ! -perm 755 >"$tmp/folders"
	[ ! -s "$tmp/folders" ] || fail "$3: folders that are not 0755:
$(ls -ld $(cat "$tmp/folders"))"
	find "$1" ! -type d \( -path "$prog" ! -perm 755 -o ! -path "$prog" \
		! -perm 644 \) >"$tmp/modes"
	[ ! -s "$tmp/modes" ] || fail "$3: files of the wrong mode:
$(ls -l $(cat "$tmp/modes"))"
}

src=$source_dir gen=$generator make=$make_program
static=OFF
[ "$link" = dynamic ] || static=ON

# settings_of BUILD: the settings file of a tree configured like this
# build, which with several configurations is the configuration's.
settings_of()
{
	for f in "$1/countdown-settings.sh" "$1/countdown-settings-$config.sh"; do
		[ ! -f "$f" ] || {
			echo "$f"
			return
		}
	done
	fail "no settings file in $1"
}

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
	tool gzip
	umask "$strict_umask"
	# Each install writes install_manifest.txt in the build folder: the
	# list of the files that an install of the user's own put in place,
	# which says what to remove, is moved aside (it may be root's, from a
	# sudo install) and put back as it was.
	manifest=$build/install_manifest.txt
	if [ -e "$manifest" ]; then
		mv "$manifest" "$tmp/manifest" ||
			fail "cannot move $manifest aside"
		trap 'mv -f "$tmp/manifest" "$manifest"; rm -rf "$tmp"' EXIT
	else
		trap 'rm -f "$manifest"; rm -rf "$tmp"' EXIT
	fi
	# Files in an absolute folder go there: they are installed in a stage
	# only.
	case $bindir:$man1dir:$docdir in
	/* | *:/*) ;;
	*)
		"$cmake" --install "$build" --config "$config" \
			--prefix "$tmp/prefix" >/dev/null ||
			fail "install with --prefix failed"
		check_installed "$tmp/prefix" "" "installed with --prefix"
		# A relative prefix is taken from the folder the install runs in,
		# as CMake takes it, and the install ends.
		mkdir "$tmp/rel-prefix"
		(cd "$tmp/rel-prefix" && timeout 120 "$cmake" --install "$build" \
			--config "$config" --prefix here) >"$tmp/log" 2>&1 ||
			fail "install with the relative prefix 'here' failed or did" \
				"not end: $(cat "$tmp/log")"
		check_installed "$tmp/rel-prefix/here" "" \
			"installed with a relative prefix"
		;;
	esac
	# So is a relative DESTDIR, and the list names the staged files by
	# their absolute paths.
	mkdir "$tmp/rel-stage"
	(cd "$tmp/rel-stage" && DESTDIR=stage timeout 120 "$cmake" --install \
		"$build" --config "$config" --prefix /opt/cd) >"$tmp/log" 2>&1 ||
		fail "install with the relative DESTDIR 'stage' failed or did not" \
			"end: $(cat "$tmp/log")"
	check_installed "$tmp/rel-stage/stage" /opt/cd \
		"installed with a relative DESTDIR"
	[ -s "$manifest" ] &&
		! grep -v "^$tmp/rel-stage/stage/" "$manifest" >/dev/null ||
		fail "the install with a relative DESTDIR lists other files:
$(cat "$manifest")"
	# Both relative: the prefix is made absolute first, then put in the
	# stage.
	(cd "$tmp/rel-stage" && DESTDIR=both timeout 120 "$cmake" --install \
		"$build" --config "$config" --prefix here) >"$tmp/log" 2>&1 ||
		fail "install with the relative DESTDIR 'both' and prefix 'here'" \
			"failed or did not end: $(cat "$tmp/log")"
	check_installed "$tmp/rel-stage/both" "$tmp/rel-stage/here" \
		"installed with a relative DESTDIR and prefix"
	DESTDIR=$tmp/stage "$cmake" --install "$build" --config "$config" \
		--prefix /opt/cd >/dev/null || fail "install with DESTDIR failed"
	# The list names the staged files, so that removing what it names
	# removes nothing outside the stage.
	[ -s "$manifest" ] && ! grep -v "^$tmp/stage/" "$manifest" >/dev/null ||
		fail "the staged install lists files outside the stage:
$(cat "$manifest")"
	check_installed "$tmp/stage" /opt/cd "installed with DESTDIR"
	runs "$tmp/stage$(under /opt/cd "$bindir")/countdown" \
		"the installed program"
	"$gzip" -dc "$tmp/stage$(under /opt/cd "$man1dir")/countdown.1.gz" |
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
	bindir=bin man1dir=share/man/man1 docdir=share/doc/countdown
	check_installed "$tmp/alone" "" "the countdown component"
	tool readelf
	LC_ALL=C "$readelf" -S "$tmp/alone/bin/countdown" >"$tmp/elf" 2>&1 &&
		! grep -q ' \.symtab ' "$tmp/elf" ||
		fail "--strip leaves countdown's program unstripped"
	;;
source-release | space-path)
	# The source tree copied under a folder named "build", in a path with a
	# space, beside files that are not the project's, as a distribution's
	# build chroot or a user's ~/build has it.
	if [ "$case" = source-release ]; then
		# Each file that MANIFEST lists is tracked; its mode in the release
		# is as git has it. (That MANIFEST lists every tracked file is a
		# release check of CI's: a packager's tree tracks files of its own,
		# such as debian/.)
		tool git
		while IFS= read -r f; do
			mode=$("$git" --literal-pathspecs -C "$src" ls-files -s -- "$f")
			case $mode in
			"100755 "*) echo "-rwxr-xr-x 0/0 $f" ;;
			"100644 "*) echo "-rw-r--r-- 0/0 $f" ;;
			*) fail "MANIFEST lists $f, which git does not track as a file" ;;
			esac
		done <"$src/MANIFEST" >"$tmp/listed"
		LC_ALL=C sort -k 3 "$tmp/listed" >"$tmp/want"
		cut -d ' ' -f 3- "$tmp/want" >"$tmp/files"
	fi
	tool tar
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
		"$tar" -tzf "$1" | sed -n 's|^countdown-[^/]*/||p' |
			grep -v -e '/$' -e '^$' | LC_ALL=C sort
	}
	if [ "$case" = source-release ]; then
		configure_build "$tree" "$tree/build" package_source
		released "$tree/build" >"$tmp/packed"
		cmp -s "$tmp/files" "$tmp/packed" ||
			fail "the source release is not the files that MANIFEST lists:
$(diff "$tmp/files" "$tmp/packed")"
		# Safe to unpack as root, whoever made it under whatever umask:
		# owned by root, programs (as git has them) and folders 0755, the
		# rest 0644; and in name order, each folder followed by what it
		# holds.
		release=$(echo "$tree"/build/countdown-*.tar.gz)
		"$tar" -tvzf "$release" | awk '{
			mode = $1; owner = $2
			sub(/^[^ ]+ +[^ ]+ +[^ ]+ +[^ ]+ +[^ ]+ +[^\/]*\/?/, "")
			if (mode !~ /^d/) print mode, owner, $0
			else if (mode != "drwxr-xr-x" || owner != "0/0") print "folder", $0
		}' | LC_ALL=C sort -k 3 >"$tmp/modes"
		cmp -s "$tmp/want" "$tmp/modes" ||
			fail "the source release's owners and modes are not as expected:
$(diff "$tmp/want" "$tmp/modes")"
		"$tar" -tzf "$release" | tr / '\001' | LC_ALL=C sort -c 2>/dev/null ||
			fail "the source release's entries are not in name order:
$("$tar" -tzf "$release")"
		# Made again from the unpacked release, which has no .git.
		mkdir "$tmp/release" &&
			"$tar" -xzf "$tree"/build/countdown-*.tar.gz -C "$tmp/release" ||
			fail "cannot unpack the source release"
		set -- "$tmp"/release/countdown-*
		configure_build "$1" "$1/build" package_source
		released "$1/build" >"$tmp/again"
		cmp -s "$tmp/files" "$tmp/again" ||
			fail "made from the unpacked release, the source release differs:
$(diff "$tmp/files" "$tmp/again")"
	else
		configure_build "$tree" "$tree/build" package
		cp "$tmp/log" "$tmp/package.log"
		ls "$tree/build" >"$tmp/made"
		grep -q '^countdown-.*-Linux-.*\.tar\.gz$' "$tmp/made" ||
			fail "no tarball is made: $(cat "$tmp/made")"
		# The Debian package, where this build makes one; no RPM, and
		# configuring says why.
		if (. "$(settings_of "$tree/build")" &&
			case " $generators " in *" DEB "*) ;; *) false ;; esac); then
			grep -q '^countdown_.*\.deb$' "$tmp/made" ||
				fail "no Debian package is made: $(cat "$tmp/made")"
		fi
		! grep -q '\.rpm$' "$tmp/made" || fail "an RPM is made"
		[ -z "${COUNTDOWN_RPMBUILD-}" ] ||
			grep -q 'rpmbuild cannot build in .*space' "$tmp/package.log" ||
			fail "configuring does not say why no RPM is made:
$(cat "$tmp/package.log")"
	fi
	;;
folders)
	# The Debian package and the RPM are made only with folders that
	# lintian and rpmlint accept; for others configuring names the folder,
	# and only the tarball is made. Each row is the -D settings, on top of
	# the prefix /usr/local and GNUInstallDirs' own folders, and the folder
	# that configuring names, or nothing where the packages are made as
	# with the defaults (the first row).
	b=$tmp/build
	while IFS='|' read -r dirs named; do
		# shellcheck disable=SC2086 # the -D settings are split at spaces
		like_this_build "$src" "$b" -DBUILD_TESTING=OFF \
			-DCOUNTDOWN_STATIC="$static" -DCMAKE_INSTALL_PREFIX=/usr/local \
			-DCMAKE_INSTALL_BINDIR=bin -DCMAKE_INSTALL_MANDIR=share/man \
			-DCMAKE_INSTALL_DOCDIR=share/doc/countdown $dirs \
			>"$tmp/log" 2>&1 || fail "'$dirs' does not configure:
$(cat "$tmp/log")"
		made=$(. "$(settings_of "$b")" && echo "$generators")
		[ -n "${default-}" ] || default=$made
		said=$(grep "is not one that lintian and rpmlint accept" "$tmp/log")
		if [ -n "$named" ]; then
			[ "$made" = TGZ ] || fail "'$dirs': the packages made are" \
				"'$made', want the tarball alone"
			case $said in
			*"$named is not one"*) ;;
			*) fail "'$dirs': configuring does not name $named:
$(cat "$tmp/log")" ;;
			esac
		else
			[ "$made" = "$default" ] && [ -z "$said" ] ||
				fail "'$dirs': the packages made are '$made', want" \
					"'$default'; configuring says: $said"
		fi
	done <<-EOF
	|
	-DCMAKE_INSTALL_BINDIR=games|
	-DCMAKE_INSTALL_PREFIX=/usr -DCMAKE_INSTALL_BINDIR=/usr/bin|
	-DCMAKE_INSTALL_BINDIR=sbin|the program's folder /usr/sbin
	-DCMAKE_INSTALL_BINDIR=/bin|the program's folder /bin
	-DCMAKE_INSTALL_BINDIR=/opt/countdown/bin|the program's folder /opt/countdown/bin
	-DCMAKE_INSTALL_PREFIX=/usr -DCMAKE_INSTALL_BINDIR=/usr/local/bin|the program's folder /usr/local/bin
	-DCMAKE_INSTALL_BINDIR=.|the program's folder /usr
	-DCMAKE_INSTALL_BINDIR=lib/countdown|the program's folder /usr/lib/countdown
	-DCMAKE_INSTALL_BINDIR=libexec/countdown|the program's folder /usr/libexec/countdown
	-DCMAKE_INSTALL_MANDIR=man|the man page's folder /usr/man/man1
	-DCMAKE_INSTALL_DOCDIR=doc|the docs' folder /usr/doc
	-DCMAKE_INSTALL_DOCDIR=share/doc|the docs' folder /usr/share/doc
	EOF
	;;
man-page)
	page=$man_page
	tool groff
	"$groff" -man -ww -z "$page" 2>"$tmp/warnings" || fail "groff failed"
	[ ! -s "$tmp/warnings" ] || fail "groff warns: $(cat "$tmp/warnings")"
	# Dated as the changelog's newest entry.
	grep -q "^\.TH COUNTDOWN 1 $date " "$page" ||
		fail "the man page is not dated $date: $(grep '^\.TH' "$page")"
	;;
changelog)
	# The changelog's newest entry, as the build read it, is this version.
	[ "$logged_version" = "$version" ] || fail "the changelog's newest" \
		"entry is '$logged_version', the project's version '$version'"
	;;
changelog-dates)
	# The changelog's reading, on changelogs of one entry, against times
	# that GNU date gave: offsets on both sides of UTC that move the date
	# across a day, a month or a year, leap days (2000 has one, 2100 none),
	# and the epoch itself. Each row is a trailer line's date, then what
	# the reading must give: the version, the date as written and the
	# seconds since the epoch, or "error" and the words of its message.
	script=$source_dir/changelog.cmake
	while IFS='|' read -r when want; do
		printf '%s\n' "countdown (1.2.3) unstable; urgency=medium" "" \
			"  * A change." "" \
			" -- A Packager <a@example.org>  $when" >"$tmp/changelog"
		"$cmake" -DCHANGELOG="$tmp/changelog" -P "$script" >"$tmp/read" 2>&1
		status=$?
		# CMake wraps its messages' lines.
		got=$(tr -s '\n ' '  ' <"$tmp/read")
		got=${got% }
		[ "$status" -eq 0 ] || got="error: $got"
		case $want in
		"error "*) pattern="error: *${want#error }*" ;;
		*) pattern=$want ;;
		esac
		case $got in
		$pattern) ;;
		*) fail "'$when': the changelog reads as '$got', want '$want'" ;;
		esac
	done <<-EOF
	Thu, 01 Jan 1970 00:00:00 +0000|1.2.3 1970-01-01 0
	Mon, 21 Dec 2026 06:09:16 +0000|1.2.3 2026-12-21 1797833356
	Thu, 29 Feb 2024 23:30:00 -0130|1.2.3 2024-02-29 1709254800
	Sun, 31 Dec 2028 23:59:59 -1200|1.2.3 2028-12-31 1861963199
	Fri, 01 Jan 2027 00:15:00 +1400|1.2.3 2027-01-01 1798712100
	Sat, 01 Jan 2000 05:45:00 +0545|1.2.3 2000-01-01 946684800
	Tue, 29 Feb 2000 12:00:00 +0000|1.2.3 2000-02-29 951825600
	Mon, 01 Mar 2100 00:00:00 +0000|1.2.3 2100-03-01 4107542400
	Mon, 29 Feb 2100 00:00:00 +0000|error does not give a real date
	Sun, 31 Apr 2033 00:00:00 +0000|error does not give a real date
	Mon, 22 Dec 2026 06:09:16 +0000|error 22 Dec 2026 is a Tue
	Mon, 21 Dex 2026 06:09:16 +0000|error does not give a real date
	Mon, 21 Dec 2026 06:09:16 +01|error is not in Debian's form
	EOF
	;;
lists-before | lists-after)
	# The install lists that CMake writes in the build folder are a user's
	# own: the tests that install or pack, which run between these two,
	# leave each as it was (there or not, the same file, untouched), even
	# one that a sudo install left unreadable.
	saved=$TMPDIR/install-lists
	for f in install_manifest.txt install_manifest_countdown.txt \
		install_manifest_debian.txt; do
		if [ -e "$build/$f" ]; then
			stat -c '%n %i %s %Y %U %a' "$build/$f"
		else
			echo "$build/$f none"
		fi
	done >"$tmp/lists"
	if [ "$case" = lists-before ]; then
		cp "$tmp/lists" "$saved" || fail "cannot write $saved"
	else
		[ -f "$saved" ] || fail "lists-before has not run"
		cmp -s "$saved" "$tmp/lists" ||
			fail "the tests changed the build folder's install lists:
before: $(cat "$saved")
after: $(cat "$tmp/lists")"
		rm -f "$saved"
	fi
	;;
gone-tool)
	# A tool that configuring found fails the test that runs it, naming it,
	# where it has gone since, and is run where it is still there.
	# A build's settings of its own, which name the tool.
	path=$tmp/bin/countdown-probe
	mkdir "$tmp/bin"
	printf "%s='%s'\n" COUNTDOWN_COUNTDOWN_PROBE "$path" test_tmp "$tmp" \
		emulator "" no_emulator "" >"$tmp/settings"
	for now in gone there; do
		if [ $now = there ]; then
			printf '#!/bin/sh\necho probe\n' >"$path"
			chmod 755 "$path"
		fi
		settings=$tmp/settings case=probe sh -c \
			'. "$1" && tool countdown-probe && "$countdown_probe"' \
			sh "$here/test-common.sh" >"$tmp/out" 2>&1
		status=$?
		case $now:$status in
		gone:1)
			grep -q "countdown-probe is gone: configuring found it at $path" \
				"$tmp/out" || fail "tool does not name the gone tool:" \
				"$(cat "$tmp/out")"
			;;
		there:0)
			[ "$(cat "$tmp/out")" = probe ] ||
				fail "tool does not run the tool: $(cat "$tmp/out")"
			;;
		*) fail "with the tool $now, tool exits $status: $(cat "$tmp/out")" ;;
		esac
	done
	;;
*)
	fail "no such case: $case"
	;;
esac
exit 0
