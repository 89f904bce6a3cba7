#!/bin/sh
# Tests of how countdown builds, installs, uninstalls and is released, one
# case a run:
#   test-build.sh SETTINGS CASE
# for the cases install, subproject, source-release, space-path, folders,
# uninstall, settings, dates, man-page, changelog, changelog-dates,
# skips, gone-tool and installed.
# SETTINGS is the build's settings file (see test-common.sh). Exits 0 on a
# pass, 77 when the case cannot run here, 1 on a failure.
# What a case expects comes from outside the build: the README's list of
# the installed files, the changelog as dpkg reads it, and the tables of
# literal cases below. The tree cases configure trees of their own with
# this build's generator, make program, compiler, toolchain file and link.
# The programs that the cases install are checked with test.sh, which runs
# them through the emulator.
set -u

settings=$1 case=$2
case $case in
install | subproject | installed) runs_program=yes ;;
esac
here=$(cd "$(dirname "$0")" && pwd)
# shellcheck source=test-common.sh
. "$here/test-common.sh"

cmake=$(setting cmake)
src=$(setting source_dir)
build=$(setting build)
config=$(setting config)
static=ON
[ "$(setting link_asked)" = static ] || static=OFF

# runs PROGRAM WHAT: PROGRAM writes the countdown and nothing else.
runs()
{
	sh "$here/test.sh" "$settings" output "$1" ||
		fail "$2 does not run as it should"
}

# readme_installed: the files that the README says the install puts in
# place, relative to the prefix (its list is for /usr/local).
readme_installed()
{
	awk '/^#/ { on = ($0 == "## Install") }
		on && sub(/^    \/usr\/local\//, "")' "$src/README.md" >"$tmp/readme"
	[ -s "$tmp/readme" ] ||
		fail "the README's Install section lists no installed file"
	cat "$tmp/readme"
}

# check_installed ROOT PREFIX WHAT: ROOT holds countdown's four files and
# nothing else: where the build has GNUInstallDirs' own folders, at the
# paths that the README lists, under PREFIX; with other folders (which
# the test folders checks), by their names. The program is 0755, the
# other files 0644, and every folder 0755. Sets $prog and $page to the
# program's and the man page's paths.
check_installed()
{
	(cd "$1" && find . ! -type d | LC_ALL=C sort) >"$tmp/files"
	if [ -n "$readme" ]; then
		readme_installed | while IFS= read -r f; do
			printf '.%s/%s\n' "$2" "$f"
		done | LC_ALL=C sort >"$tmp/want"
		cmp -s "$tmp/want" "$tmp/files" ||
			fail "$3: the files are not those that the README lists:
$(cat "$tmp/files")"
	else
		sed 's|.*/||' "$tmp/files" | LC_ALL=C sort | tr '\n' ' ' |
			grep -qx 'changelog.gz copyright countdown countdown.1.gz ' ||
			fail "$3: the files are not countdown's four:
$(cat "$tmp/files")"
	fi
	grep -q '/man1/countdown\.1\.gz$' "$tmp/files" ||
		fail "$3: the man page is not in a folder man1"
	prog=$1/$(sed -n 's|^\./\(.*/countdown\)$|\1|p' "$tmp/files")
	page=$1/$(sed -n 's|^\./\(.*/countdown\.1\.gz\)$|\1|p' "$tmp/files")
	find "$1" -type d ! -perm 755 >"$tmp/folders"
	[ ! -s "$tmp/folders" ] || fail "$3: folders that are not 0755:
$(xargs -d '\n' ls -ld <"$tmp/folders")"
	find "$1" ! -type d \( -path "$prog" ! -perm 755 -o ! -path "$prog" \
		! -perm 644 \) >"$tmp/modes"
	[ ! -s "$tmp/modes" ] || fail "$3: files of the wrong mode:
$(xargs -d '\n' ls -l <"$tmp/modes")"
}

# settings_of BUILD: the settings file of a tree configured like this
# build, which with several configurations is the configuration's.
settings_of()
{
	for f in "$1/countdown-settings.txt" "$1/countdown-settings-$config.txt"; do
		[ ! -f "$f" ] || {
			echo "$f"
			return
		}
	done
	fail "no settings file in $1"
}

# of BUILD NAME: the setting NAME of the tree in BUILD.
of()
{
	(settings=$(settings_of "$1") && setting "$2")
}

# like_this_build SOURCE BUILD [ARG...]: configures SOURCE in BUILD with this
# build's generator, make program, compiler and toolchain file.
like_this_build()
{
	s=$1 b=$2
	shift 2
	toolchain=$(setting toolchain)
	"$cmake" -S "$s" -B "$b" -G "$(setting generator)" \
		-DCMAKE_MAKE_PROGRAM="$(setting make_program)" \
		-DCMAKE_CXX_COMPILER="$(setting cxx)" \
		${toolchain:+-DCMAKE_TOOLCHAIN_FILE="$toolchain"} "$@"
}

# copy_tree DIR: the files that MANIFEST lists, copied into DIR.
copy_tree()
{
	while IFS= read -r f; do
		{ mkdir -p "$1/$(dirname "$f")" && cp -P "$src/$f" "$1/$f"; } ||
			fail "cannot copy $f, which MANIFEST lists, into $1"
	done <"$src/MANIFEST"
}

# trailer: the date of the changelog's newest entry, as its trailer line
# writes it, without the weekday ("21 Dec 2026 17:22:57 +0000").
trailer()
{
	sed -n 's/^ -- .*  [A-Z][a-z][a-z], //p' "$src/changelog" | head -n 1
}

case $case in
install)
	gzip=$(tool gzip)
	umask "$strict_umask"
	build_state "$tmp/state-before"
	# The folders as given: GNUInstallDirs' own ones are those that the
	# README lists; an absolute one puts its files there, so they are
	# installed in a stage only.
	readme=
	absolute=
	IFS='|' read -r _ bindir mandir docdir <<-EOF
	$(setting given_dirs)
	EOF
	[ "$bindir|$mandir|$docdir" != "bin|share/man|share/doc/countdown" ] ||
		readme=yes
	case $bindir:$mandir:$docdir in
	/* | *:/*) absolute=yes ;;
	esac
	# Each install writes install_manifest.txt in the build folder: the
	# list of the files that an install of the user's own put in place,
	# which says what to uninstall, is moved aside (it may be root's, from
	# a sudo install) and put back as it was.
	manifest=$build/install_manifest.txt
	list_state()
	{
		if [ -e "$manifest" ]; then
			stat -c '%i %s %Y %U %a' "$manifest"
		else
			echo none
		fi
	}
	list_before=$(list_state)
	if [ -e "$manifest" ]; then
		mv "$manifest" "$tmp/manifest" ||
			fail "cannot move $manifest aside"
		trap 'mv -f "$tmp/manifest" "$manifest"; rm -rf "$tmp"' EXIT
	else
		trap 'rm -f "$manifest"; rm -rf "$tmp"' EXIT
	fi
	if [ -z "$absolute" ]; then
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
	fi
	# So is a relative DESTDIR, and the list names the staged files by
	# their absolute paths.
	mkdir "$tmp/rel-stage"
	(cd "$tmp/rel-stage" && DESTDIR=stage timeout 120 "$cmake" --install \
		"$build" --config "$config" --prefix /opt/cd) >"$tmp/log" 2>&1 ||
		fail "install with the relative DESTDIR 'stage' failed or did not" \
			"end: $(cat "$tmp/log")"
	check_installed "$tmp/rel-stage/stage" /opt/cd \
		"installed with a relative DESTDIR"
	{ [ -s "$manifest" ] &&
		! grep -v "^$tmp/rel-stage/stage/" "$manifest" >/dev/null; } ||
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
	{ [ -s "$manifest" ] && ! grep -v "^$tmp/stage/" "$manifest" >/dev/null; } ||
		fail "the staged install lists files outside the stage:
$(cat "$manifest")"
	check_installed "$tmp/stage" /opt/cd "installed with DESTDIR"
	runs "$prog" "the installed program"
	"$gzip" -dc "$page" | grep -q '^\.TH COUNTDOWN 1 ' ||
		fail "the man page is not gzipped"
	# The user's list, put back, is as it was, and so is the build.
	if [ -e "$tmp/manifest" ]; then
		mv -f "$tmp/manifest" "$manifest" || fail "cannot put $manifest back"
	else
		rm -f "$manifest"
	fi
	trap 'rm -rf "$tmp"' EXIT
	[ "$(list_state)" = "$list_before" ] ||
		fail "$manifest is not as it was: before, $list_before; after," \
			"$(list_state)"
	build_state "$tmp/state-after"
	cmp -s "$tmp/state-before" "$tmp/state-after" ||
		fail "the install changed the build folder:
$(diff "$tmp/state-before" "$tmp/state-after")"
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
	{ like_this_build "$tmp/parent" "$tmp/build" >"$tmp/log" 2>&1 &&
		cache >"$tmp/cache-before" &&
		"$cmake" -S "$tmp/parent" -B "$tmp/build" \
			-DPARENT_WITH_COUNTDOWN=ON -DCOUNTDOWN_STATIC="$static" \
			>>"$tmp/log" 2>&1 &&
		cache >"$tmp/cache-after"; } ||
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
	! "$cmake" --build "$tmp/build" --config "$config" --target uninstall \
		>"$tmp/log" 2>&1 ||
		fail "the subproject made an uninstall target for the parent project"
	# countdown's component alone: its four files, where the README lists
	# them, the program stripped.
	"$cmake" --install "$tmp/build" --config "$config" --strip \
		--component countdown --prefix "$tmp/alone" >"$tmp/log" 2>&1 ||
		fail "cannot install the countdown component: $(cat "$tmp/log")"
	readme=yes
	check_installed "$tmp/alone" "" "the countdown component"
	readelf=$(tool readelf)
	{ LC_ALL=C "$readelf" -S "$prog" >"$tmp/elf" 2>&1 &&
		! grep -q ' \.symtab ' "$tmp/elf"; } ||
		fail "--strip leaves countdown's program unstripped"
	;;
source-release | space-path)
	# The source tree copied under a folder named "build", in a path with a
	# space, beside files that are not the project's, as a distribution's
	# build chroot or a user's ~/build has it.
	if [ "$case" = source-release ]; then
		# Each file that MANIFEST lists is tracked; its mode in the release
		# is as git has it, and a link is a link. (That MANIFEST lists every tracked file is a
		# release check of CI's: a packager's tree tracks files of its own,
		# such as debian/.)
		git=$(tool git)
		while IFS= read -r f; do
			mode=$("$git" --literal-pathspecs -C "$src" ls-files -s -- "$f")
			case $mode in
			"100755 "*) echo "-rwxr-xr-x 0/0 $f" ;;
			"100644 "*) echo "-rw-r--r-- 0/0 $f" ;;
			# (A link's mode, which nothing reads, is a folder's.)
			"120000 "*) echo "lrwxr-xr-x 0/0 $f -> $(readlink "$src/$f")" ;;
			*) fail "MANIFEST lists $f, which git does not track as a file" ;;
			esac
		done <"$src/MANIFEST" >"$tmp/listed"
		# And the RPM build file, which configuring writes, where rpmbuild
		# -ta finds it.
		echo "-rw-r--r-- 0/0 dist/countdown.spec" >>"$tmp/listed"
		LC_ALL=C sort -k 3 "$tmp/listed" >"$tmp/want"
		cut -d ' ' -f 3- "$tmp/want" | sed 's/ -> .*//' >"$tmp/files"
	fi
	tar=$(tool tar)
	tree="$tmp/build/a b/countdown"
	mkdir -p "$tree/obj-x86_64-linux-gnu"
	copy_tree "$tree"
	echo notes >"$tree/notes.txt"
	echo debhelper >"$tree/obj-x86_64-linux-gnu/file"
	# configure_build SOURCE BUILD TARGET: configures and builds TARGET.
	# CMake before 4.3 (3.25 and 3.31 tried) writes the command of its
	# package_source target with a path that holds an apostrophe, a & or
	# a parenthesis unquoted, which the shell rejects: there, the test
	# cannot run.
	configure_build()
	{
		{
			like_this_build "$1" "$2" -DBUILD_TESTING=OFF \
				-DCOUNTDOWN_STATIC="$static" &&
				"$cmake" --build "$2" --config "$config" --target "$3"
		} >"$tmp/log" 2>&1 && return
		case $3:$2 in
		package_source:*[\'\&\(\)]*)
			! grep -q '^/bin/sh: ' "$tmp/log" || {
				echo "CMake $("$cmake" --version | sed -n 's/^cmake version //p')" \
					"cannot run its package_source target in $2, whose path" \
					"holds an apostrophe, a & or a parenthesis:" \
					"$(grep '^/bin/sh: ' "$tmp/log")" >&2
				exit 77
			}
			;;
		esac
		fail "$3 fails in $2: $(cat "$tmp/log")"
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
		{ mkdir "$tmp/release" &&
			"$tar" -xzf "$tree"/build/countdown-*.tar.gz -C "$tmp/release"; } ||
			fail "cannot unpack the source release"
		set -- "$tmp"/release/countdown-*
		configure_build "$1" "$1/build" package_source
		released "$1/build" >"$tmp/again"
		cmp -s "$tmp/files" "$tmp/again" ||
			fail "made from the unpacked release, the source release differs:
$(diff "$tmp/files" "$tmp/again")"
	else
		configure_build "$tree" "$tree/build" package
		ls "$tree/build" >"$tmp/made"
		grep -q '^countdown-.*-Linux-.*\.tar\.gz$' "$tmp/made" ||
			fail "no tarball is made: $(cat "$tmp/made")"
		# The Debian package, but where configuring says why not, as it
		# says for this build; no RPM, as rpmbuild cannot build there.
		no_deb=$(of "$tree/build" no_DEB)
		[ "$no_deb" = "$(setting no_DEB)" ] ||
			fail "no Debian package is made in a path with a space: $no_deb"
		[ -n "$no_deb" ] || grep -q '^countdown_.*\.deb$' "$tmp/made" ||
			fail "no Debian package is made: $(cat "$tmp/made")"
		! grep -q '\.rpm$' "$tmp/made" || fail "an RPM is made"
		[ -z "$(setting COUNTDOWN_RPMBUILD)" ] ||
			of "$tree/build" no_RPM | grep -q -F \
				"rpmbuild cannot build in $tree/build, whose path holds a " ||
			fail "configuring does not say why no RPM is made: " \
				"$(of "$tree/build" no_RPM)"
	fi
	;;
folders)
	# Where the install puts the files for install folders as packagers
	# give them, and which settings make the Debian package and the RPM:
	# only those with folders that lintian and rpmlint accept; for others
	# configuring names the folder, and only the tarball is made. Each row
	# is the -D settings, on top of the prefix /usr/local and
	# GNUInstallDirs' own folders; the folders of the program, the man page
	# and the docs, as the install puts them under DESTDIR; and the folder
	# that configuring names, or nothing where the packages are left out
	# for no other reason than with the defaults (the first row).
	b=$tmp/build
	stage=$tmp/stage
	while IFS='|' read -r dirs where named; do
		# shellcheck disable=SC2086 # the -D settings are split at spaces
		like_this_build "$src" "$b" -DBUILD_TESTING=OFF \
			-DCOUNTDOWN_STATIC="$static" -DCMAKE_INSTALL_PREFIX=/usr/local \
			-DCMAKE_INSTALL_BINDIR=bin -DCMAKE_INSTALL_MANDIR=share/man \
			-DCMAKE_INSTALL_DOCDIR=share/doc/countdown $dirs \
			>"$tmp/log" 2>&1 || fail "'$dirs' does not configure:
$(cat "$tmp/log")"
		rm -rf "$stage"
		{ "$cmake" --build "$b" --config "$config" &&
			DESTDIR=$stage "$cmake" --install "$b" --config "$config"; } \
			>>"$tmp/log" 2>&1 || fail "'$dirs' does not build or install:
$(cat "$tmp/log")"
		# shellcheck disable=SC2086 # the three folders, split at spaces
		set -- $where
		printf '%s\n' "$1/countdown" "$2/countdown.1.gz" "$3/changelog.gz" \
			"$3/copyright" | LC_ALL=C sort >"$tmp/want"
		(cd "$stage" && find . ! -type d | sed 's|^\.||' | LC_ALL=C sort) \
			>"$tmp/files"
		cmp -s "$tmp/want" "$tmp/files" ||
			fail "'$dirs' installs in the wrong folders:
$(cat "$tmp/files")"
		left_out="$(of "$b" no_DEB)|$(of "$b" no_RPM)"
		[ -n "${default+set}" ] || default=$left_out
		said=$(grep "is not one that lintian and rpmlint accept" "$tmp/log")
		if [ -n "$named" ]; then
			case $left_out in
			*"$named is not one"*"|"*"$named is not one"*) ;;
			*) fail "'$dirs': the Debian package and the RPM are not" \
				"left out for $named: $left_out" ;;
			esac
			case $said in
			*"$named is not one"*) ;;
			*) fail "'$dirs': configuring does not name $named:
$(cat "$tmp/log")" ;;
			esac
		else
			{ [ "$left_out" = "$default" ] && [ -z "$said" ]; } ||
				fail "'$dirs': the packages left out are '$left_out', as" \
					"with the defaults '$default'; configuring says: $said"
		fi
	done <<-EOF
	|/usr/local/bin /usr/local/share/man/man1 /usr/local/share/doc/countdown|
	-DCMAKE_INSTALL_BINDIR=games|/usr/local/games /usr/local/share/man/man1 /usr/local/share/doc/countdown|
	-DCMAKE_INSTALL_PREFIX=/usr -DCMAKE_INSTALL_BINDIR=/usr/bin -DCMAKE_INSTALL_MANDIR=/usr/share/man/|/usr/bin /usr/share/man/man1 /usr/share/doc/countdown|
	-DCMAKE_INSTALL_DOCDIR=share/doc/../doc//countdown-docs|/usr/local/bin /usr/local/share/man/man1 /usr/local/share/doc/countdown-docs|
	-DCMAKE_INSTALL_DOCDIR=//usr/share/doc/countdown|/usr/local/bin /usr/local/share/man/man1 /usr/share/doc/countdown|
	-DCMAKE_INSTALL_BINDIR=sbin|/usr/local/sbin /usr/local/share/man/man1 /usr/local/share/doc/countdown|the program's folder /usr/sbin
	-DCMAKE_INSTALL_BINDIR=/bin|/bin /usr/local/share/man/man1 /usr/local/share/doc/countdown|the program's folder /bin
	-DCMAKE_INSTALL_BINDIR=/opt/countdown/bin|/opt/countdown/bin /usr/local/share/man/man1 /usr/local/share/doc/countdown|the program's folder /opt/countdown/bin
	-DCMAKE_INSTALL_PREFIX=/usr -DCMAKE_INSTALL_BINDIR=/usr/local/bin|/usr/local/bin /usr/share/man/man1 /usr/share/doc/countdown|the program's folder /usr/local/bin
	-DCMAKE_INSTALL_BINDIR=.|/usr/local /usr/local/share/man/man1 /usr/local/share/doc/countdown|the program's folder /usr
	-DCMAKE_INSTALL_BINDIR=bin/tools|/usr/local/bin/tools /usr/local/share/man/man1 /usr/local/share/doc/countdown|the program's folder /usr/bin/tools
	-DCMAKE_INSTALL_BINDIR=lib/countdown|/usr/local/lib/countdown /usr/local/share/man/man1 /usr/local/share/doc/countdown|the program's folder /usr/lib/countdown
	-DCMAKE_INSTALL_BINDIR=libexec/countdown|/usr/local/libexec/countdown /usr/local/share/man/man1 /usr/local/share/doc/countdown|the program's folder /usr/libexec/countdown
	-DCMAKE_INSTALL_MANDIR=man|/usr/local/bin /usr/local/man/man1 /usr/local/share/doc/countdown|the man page's folder /usr/man/man1
	-DCMAKE_INSTALL_DOCDIR=doc|/usr/local/bin /usr/local/share/man/man1 /usr/local/doc|the docs' folder /usr/doc
	-DCMAKE_INSTALL_DOCDIR=share/doc|/usr/local/bin /usr/local/share/man/man1 /usr/local/share/doc|the docs' folder /usr/share/doc
	EOF
	# A folder that leaves the prefix stops configuring, naming it.
	if like_this_build "$src" "$tmp/leaves" -DBUILD_TESTING=OFF \
		-DCMAKE_INSTALL_BINDIR=../bin >"$tmp/log" 2>&1 ||
		! grep -q "install folder '../bin' leaves the prefix" "$tmp/log"; then
		fail "a folder that leaves the prefix does not stop configuring:
$(cat "$tmp/log")"
	fi
	;;
uninstall)
	# The uninstall target of a tree of its own, whose install lists are
	# the test's: it removes the files that the last install put in place,
	# and nothing else, not the neighbour planted beside each of them, nor
	# a file outside the stage of a staged install; says what it removed
	# and what was gone already; and fails, saying why, where there is no
	# list or a file cannot be removed. The files are where the README
	# lists them.
	umask "$strict_umask"
	b=$tmp/build
	{ like_this_build "$src" "$b" -DBUILD_TESTING=OFF \
		-DCOUNTDOWN_STATIC="$static" &&
		"$cmake" --build "$b" --config "$config"; } >"$tmp/log" 2>&1 ||
		fail "the tree does not build: $(cat "$tmp/log")"
	list=$b/install_manifest.txt
	readme_installed >"$tmp/files"
	# install_at PREFIX [STAGE]: installs with PREFIX (in STAGE), and
	# plants neighbours beside each file, unless $lonely is set.
	lonely=
	install_at()
	{
		DESTDIR=${2-} "$cmake" --install "$b" --config "$config" \
			--prefix "$1" >"$tmp/log" 2>&1 ||
			fail "the install with the prefix $1 failed: $(cat "$tmp/log")"
		[ -z "$lonely" ] || return 0
		while IFS= read -r f; do
			echo neighbour >"${2-}$1/$f.keep" && echo neighbour \
				>"$(dirname "${2-}$1/$f")/neighbour"
		done <"$tmp/files"
	}
	# uninstall [COMMAND...]: the uninstall target, or COMMAND; its output
	# in $tmp/out, its status in $status.
	uninstall()
	{
		if [ $# -eq 0 ]; then
			set -- "$cmake" --build "$b" --config "$config" --target uninstall
		fi
		"$@" >"$tmp/out" 2>&1
		status=$?
	}
	# left PREFIX STAGE WHAT: which of the installed files are still there
	# ("all", "none", or the first one found), the neighbours all are.
	left()
	{
		n=0 there=
		while IFS= read -r f; do
			[ ! -e "$2$1/$f" ] || {
				n=$((n + 1))
				[ -n "$there" ] || there=$2$1/$f
			}
			{ [ -f "$2$1/$f.keep" ] &&
				[ -f "$(dirname "$2$1/$f")/neighbour" ]; } ||
				fail "$3: the neighbours of $2$1/$f are gone"
		done <"$tmp/files"
		case $n in
		0) echo none ;;
		"$(wc -l <"$tmp/files")") echo all ;;
		*) echo "$there" ;;
		esac
	}
	# said TEXT WHAT: the uninstall's output says TEXT (CMake wraps its
	# messages' lines).
	said()
	{
		tr -s '\n ' '  ' <"$tmp/out" | grep -q -F -- "$1" ||
			fail "$2: the uninstall does not say '$1':
$(cat "$tmp/out")"
	}

	# No list: nothing to uninstall, and it says so.
	uninstall
	[ "$status" -ne 0 ] || fail "with no install list, the uninstall passed"
	said "no install list" "with no install list"

	# An install, uninstalled: its files and the list gone, the rest left;
	# in a folder whose name holds a "[", which a list of CMake's would
	# split wrongly.
	install_at "$tmp/in[x"
	uninstall
	[ "$status" -eq 0 ] || fail "the uninstall failed: $(cat "$tmp/out")"
	[ "$(left "$tmp/in[x" "" "the uninstall")" = none ] ||
		fail "the uninstall leaves $(left "$tmp/in[x" "" "the uninstall")"
	[ ! -e "$list" ] || fail "the uninstall leaves the list"
	while IFS= read -r f; do
		said "Removed: $tmp/in[x/$f" "the uninstall"
	done <"$tmp/files"
	[ -d "$tmp/in[x/share/doc/countdown" ] ||
		fail "the uninstall removed the folders too"

	# A file gone already is said to be, and the rest are removed; by the
	# build tool's own target, as "make uninstall" in the build folder.
	# With no neighbours, the folders are left too, empty, as the README
	# says.
	lonely=yes
	install_at "$tmp/lonely"
	lonely=
	gone=$tmp/lonely/$(head -n 1 "$tmp/files")
	rm "$gone"
	# shellcheck disable=SC2016 # the script's own words
	uninstall sh -c 'cd "$1" && exec "$2" uninstall' sh "$b" \
		"$(setting make_program)"
	[ "$status" -eq 0 ] ||
		fail "$(basename "$(setting make_program)") uninstall failed:" \
			"$(cat "$tmp/out")"
	said "Gone already: $gone" "with a file gone"
	while IFS= read -r f; do
		[ ! -e "$tmp/lonely/$f" ] ||
			fail "with a file gone, the uninstall leaves $tmp/lonely/$f"
		[ -d "$(dirname "$tmp/lonely/$f")" ] ||
			fail "the uninstall removed the folder of $tmp/lonely/$f"
	done <"$tmp/files"

	# A staged install: the staged files go, and the same files outside
	# the stage, where a real install would put them, stay.
	install_at "$tmp/real"
	install_at "$tmp/real" "$tmp/stage"
	uninstall
	[ "$status" -eq 0 ] ||
		fail "the uninstall of the staged install failed: $(cat "$tmp/out")"
	[ "$(left "$tmp/real" "$tmp/stage" "the staged install")" = none ] ||
		fail "the uninstall leaves staged files"
	[ "$(left "$tmp/real" "" "outside the stage")" = all ] ||
		fail "the uninstall of a staged install removed" \
			"$(left "$tmp/real" "" "outside the stage") outside the stage"

	# A file that cannot be removed (here a folder in its place, which the
	# install did not put there) fails the uninstall, naming it; the rest
	# are removed, the folder and what it holds stay, and so does the list.
	install_at "$tmp/in[x"
	blocked=$tmp/in[x/$(tail -n 1 "$tmp/files")
	rm "$blocked" && mkdir "$blocked" && echo mine >"$blocked/mine"
	uninstall
	[ "$status" -ne 0 ] || fail "the uninstall passed with $blocked a folder"
	said "$blocked" "with a folder in a file's place"
	[ -f "$blocked/mine" ] || fail "the uninstall removed what a folder held"
	[ -s "$list" ] || fail "a failed uninstall removed the list"
	[ "$(left "$tmp/in[x" "" "a failed uninstall")" = "$blocked" ] ||
		fail "a failed uninstall leaves" \
			"$(left "$tmp/in[x" "" "a failed uninstall")"
	rm -r "$blocked"
	# After a sudo install, an ordinary user cannot remove a file from a
	# folder that is not theirs to write: the uninstall fails, naming the
	# file; nor read the list, where the install's umask kept it root's
	# alone: it fails, saying so; and an install, which would replace the
	# list, installs nothing and fails, saying so.
	if [ "$(id -u)" -ne 0 ]; then
		install_at "$tmp/in[x"
		locked=$tmp/in[x/$(head -n 1 "$tmp/files")
		chmod a-w "$(dirname "$locked")"
		uninstall
		chmod u+w "$(dirname "$locked")"
		[ "$status" -ne 0 ] ||
			fail "the uninstall passed with $locked not removable"
		said "$locked" "with a file not removable"
		[ -s "$list" ] || fail "a failed uninstall removed the list"
		chmod 444 "$list"
		"$cmake" --install "$b" --config "$config" --prefix "$tmp/other" \
			>"$tmp/out" 2>&1 &&
			fail "an install passed with the list not writable: $(cat "$tmp/out")"
		said "is not yours to write" "an install with the list not writable"
		[ ! -e "$tmp/other" ] ||
			fail "an install with the list not writable installed files"
		chmod 0 "$list"
		uninstall
		[ "$status" -ne 0 ] || fail "the uninstall passed with the list unreadable"
		said "cannot be read: after an install as root (sudo), uninstall as" \
			"with the list unreadable"
		chmod 600 "$list"
	fi
	;;
settings)
	# The build's settings read back as they were written, whatever a value
	# holds. A value of every kind, written by the build's own functions in
	# a project of the test's: an apostrophe, spaces (at its ends too), a
	# $, a backslash, a ";", an "=" and what file(GENERATE) would take for
	# a generator expression;
	# and one with a line ending, which stops configuring, naming it. A
	# tree in a folder whose name holds an apostrophe, a space and a $,
	# whose paths are the settings'. A cross build's reason for having no
	# emulator, which holds a ";". And a folder whose name holds a ";", in
	# which CMake cannot build, stops configuring, naming it.
	# shellcheck disable=SC2016 # a $ written as it is
	value=' it'"'"'s a $HOME, a \ and a ; with $<CONFIG> and $<1:x>, = '
	mkdir "$tmp/probe"
	for v in "$value" "a line
and another"; do
		cat >"$tmp/probe/CMakeLists.txt" <<-EOF
		cmake_minimum_required(VERSION 3.20)
		project(probe NONE)
		get_property(multi_config GLOBAL PROPERTY GENERATOR_IS_MULTI_CONFIG)
		include("\${COUNTDOWN_SOURCE}/needs.cmake")
		file(READ "\${CMAKE_CURRENT_LIST_DIR}/value" value)
		countdown_setting(probe "\${value}")
		countdown_write_settings()
		EOF
		printf '%s' "$v" >"$tmp/probe/value"
		rm -rf "$tmp/probe-build"
		"$cmake" -S "$tmp/probe" -B "$tmp/probe-build" \
			-G "$(setting generator)" \
			-DCMAKE_MAKE_PROGRAM="$(setting make_program)" \
			-DCOUNTDOWN_SOURCE="$src" >"$tmp/log" 2>&1
		status=$?
		if [ "$v" = "$value" ]; then
			[ "$status" -eq 0 ] || fail "the settings' project does not" \
				"configure: $(cat "$tmp/log")"
			[ "$(of "$tmp/probe-build" probe)" = "$value" ] ||
				fail "the setting reads as '$(of "$tmp/probe-build" probe)'," \
					"not as written: '$value'"
		else
			{ [ "$status" -ne 0 ] &&
				grep -q "setting probe is 'a line" "$tmp/log"; } ||
				fail "a setting with a line ending does not stop" \
					"configuring: $(cat "$tmp/log")"
		fi
	done
	tree="$tmp/o'q \$x/countdown"
	copy_tree "$tree"
	like_this_build "$tree" "$tree/build" -DCOUNTDOWN_TREE_TESTS=OFF \
		>"$tmp/log" 2>&1 || fail "the tree in $tree does not configure:
$(cat "$tmp/log")"
	for name in source_dir:"$tree" build:"$tree/build" \
		man_page:"$tree/build/countdown.1"; do
		got=$(of "$tree/build" "${name%%:*}")
		[ "$got" = "${name#*:}" ] ||
			fail "the setting ${name%%:*} reads as '$got', not '${name#*:}'"
	done
	case $(of "$tree/build" program) in
	"$tree/build/countdown" | "$tree/build/$config/countdown") ;;
	*) fail "the setting program reads as '$(of "$tree/build" program)'" ;;
	esac
	# There, rpmbuild cannot build, and configuring says so, naming the
	# first character of the path that the shell takes for its own (the
	# apostrophe, unless the build folder's own path holds another before
	# it), unless rpmbuild is not installed at all; and the uninstall
	# target's command runs, saying that there is no list.
	why="rpmbuild cannot build in $tree/build, whose path holds a ',"
	case $tmp in
	*[[:space:]\'\$\&\(\)\`]*)
		why="rpmbuild cannot build in $tree/build, whose path holds a " ;;
	esac
	[ -n "$(setting COUNTDOWN_RPMBUILD)" ] ||
		why="rpmbuild: not installed (Debian package rpm)"
	of "$tree/build" no_RPM | grep -q -F "$why" ||
		fail "no RPM is left out in $tree/build as '$why':" \
			"$(of "$tree/build" no_RPM)"
	"$cmake" --build "$tree/build" --config "$config" --target uninstall \
		>"$tmp/log" 2>&1
	tr -s '\n ' '  ' <"$tmp/log" | grep -q -F \
		"no install list at $tree/build/install_manifest.txt" ||
		fail "the uninstall target does not run in $tree/build: $(cat "$tmp/log")"
	"$cmake" -S "$tree" -B "$tmp/cross" -G "$(setting generator)" \
		-DCMAKE_MAKE_PROGRAM="$(setting make_program)" \
		-DCMAKE_CXX_COMPILER="$(setting cxx)" -DCMAKE_SYSTEM_NAME=Linux \
		-DCMAKE_SYSTEM_PROCESSOR=aarch64 -DCOUNTDOWN_TREE_TESTS=OFF \
		>"$tmp/log" 2>&1 || fail "the cross tree does not configure:
$(cat "$tmp/log")"
	want='the aarch64 program cannot run here: CMAKE_CROSSCOMPILING_EMULATOR is not set (the toolchain file names or finds none); give one to test it, or configure with -DBUILD_TESTING=OFF'
	[ "$(of "$tmp/cross" no_emulator)" = "$want" ] ||
		fail "the setting no_emulator reads as" \
			"'$(of "$tmp/cross" no_emulator)', not '$want'"
	mkdir -p "$tmp/a;b"
	# (CMake wraps its messages' lines.)
	if like_this_build "$tree" "$tmp/a;b/build" >"$tmp/log" 2>&1 ||
		! tr -s '\n ' '  ' <"$tmp/log" | grep -q -F \
			"cannot build in $tmp/a;b/build, whose path holds a ';'"; then
		fail "configuring in $tmp/a;b/build does not stop, naming it:
$(cat "$tmp/log")"
	fi
	;;
dates)
	# The man page's date and the packages' time stamps are those of the
	# changelog's newest entry, not the time of the build: a tree whose
	# newest entry is dated 1 January 2000, its package made with no
	# SOURCE_DATE_EPOCH of the caller's.
	tar=$(tool tar)
	tree=$tmp/tree
	copy_tree "$tree"
	sed -i '0,/^ -- /s/^\( -- .*  \).*$/\1Sat, 01 Jan 2000 00:00:00 +0000/' \
		"$tree/changelog"
	{ like_this_build "$tree" "$tree/build" -DBUILD_TESTING=OFF \
		-DCOUNTDOWN_STATIC="$static" &&
		"$cmake" --build "$tree/build" --config "$config" &&
		(unset SOURCE_DATE_EPOCH && "$(setting cpack)" \
			--config "$tree/build/CPackConfig.cmake" -C "$config" \
			-B "$tmp/pkg" -D CPACK_CMAKE_GENERATOR=Ninja); } >"$tmp/log" 2>&1 ||
		fail "the tree dated 2000 does not build and pack: $(cat "$tmp/log")"
	grep -q '^\.TH COUNTDOWN 1 2000-01-01 ' "$tree/build/countdown.1" ||
		fail "the man page is not dated 2000-01-01, as the changelog:" \
			"$(grep '^\.TH' "$tree/build/countdown.1")"
	# Every entry of the tarball and the Debian package, and every file
	# of the RPM and its build time, where they are made: each listed, or
	# the test fails.
	set -- "$tmp"/pkg/countdown-*.tar.gz
	[ -f "$1" ] || fail "the tree dated 2000 gives no tarball: $*"
	TZ=UTC0 "$tar" --full-time -tvzf "$1" >"$tmp/entries" ||
		fail "cannot list $1"
	for deb in "$tmp"/pkg/*.deb; do
		[ -f "$deb" ] || continue
		{ "$(tool dpkg-deb)" --fsys-tarfile "$deb" >"$tmp/deb.tar" &&
			TZ=UTC0 "$tar" --full-time -tvf "$tmp/deb.tar" >>"$tmp/entries"; } ||
			fail "cannot list $deb"
	done
	[ -s "$tmp/entries" ] || fail "the packages list no entries"
	awk '$4 " " $5 != "2000-01-01 00:00:00"' "$tmp/entries" >"$tmp/times"
	for rpm in "$tmp"/pkg/*.rpm; do
		[ -f "$rpm" ] || continue
		"$(tool rpm)" --define "_dbpath $tmp/rpmdb" -qp \
			--qf '[%{FILEMTIMES} %{FILENAMES}\n]%{BUILDTIME} build time\n' \
			"$rpm" >"$tmp/rpm-times" || fail "cannot read $rpm"
		grep -v '^946684800 ' "$tmp/rpm-times" >>"$tmp/times"
	done
	[ ! -s "$tmp/times" ] ||
		fail "the packages' entries are not dated 2000-01-01 00:00:00 UTC," \
			"as the changelog: $(cat "$tmp/times")"
	;;
man-page)
	page=$(setting man_page)
	groff=$(tool groff)
	"$groff" -man -ww -z "$page" 2>"$tmp/warnings" ||
		fail "groff failed: $(cat "$tmp/warnings")"
	[ ! -s "$tmp/warnings" ] || fail "groff warns: $(cat "$tmp/warnings")"
	# Dated as the changelog's newest entry, and named for its version.
	date=$(date -u -d "$(trailer | cut -d ' ' -f 1-3)" +%Y-%m-%d) ||
		fail "no date in the changelog's trailer line: $(trailer)"
	version=$(sed -n '1s/^countdown (\([^)]*\)).*/\1/p' "$src/changelog")
	grep -q "^\.TH COUNTDOWN 1 $date \"countdown $version\" " "$page" ||
		fail "the man page is not dated $date for version $version:" \
			"$(grep '^\.TH' "$page")"
	;;
changelog)
	# The changelog's newest entry, as the build read it, is as dpkg reads
	# it: the project's version, and the date and time of its trailer line.
	parse=$(tool dpkg-parsechangelog)
	for field in Version:"$(setting version)" \
		Version:"$(setting logged_version)" \
		Timestamp:"$(setting logged_epoch)"; do
		want=$("$parse" -l "$src/changelog" -S "${field%%:*}") ||
			fail "dpkg-parsechangelog cannot read the changelog"
		[ "$want" = "${field#*:}" ] || fail "the changelog's newest entry" \
			"has the ${field%%:*} '$want', the build '${field#*:}'"
	done
	date=$("$parse" -l "$src/changelog" -S Date | cut -d ' ' -f 2-4)
	date=$(date -u -d "$date" +%Y-%m-%d)
	[ "$date" = "$(setting logged_date)" ] || fail "the changelog's newest" \
		"entry is dated $date, the build read $(setting logged_date)"
	;;
changelog-dates)
	# The changelog's reading, on changelogs of one entry, against times
	# that GNU date gave: offsets on both sides of UTC that move the date
	# across a day, a month or a year, leap days (2000 has one, 2100 none),
	# and the epoch itself. Each row is a trailer line's date, then what
	# the reading must give: the version, the date as written and the
	# seconds since the epoch, or "error" and the words of its message;
	# and the item's second line, where it has one.
	script=$src/changelog.cmake
	while IFS='|' read -r when want more; do
		printf '%s\n' "countdown (1.2.3) unstable; urgency=medium" "" \
			"  * A change." ${more:+"    $more"} "" \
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
		# shellcheck disable=SC2254 # the pattern is matched as a pattern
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
	Mon, 21 Dec 2026 06:09:16 +0000|1.2.3 2026-12-21 1797833356|a second line
	Mon, 21 Dec 2026 06:09:16 +0000|error rpmbuild would drop it|#, a comment to rpm
	EOF
	;;
skips)
	# What the test scripts share, given settings of the test's own: a
	# test that cannot run here exits 77 with configuring's reason; one
	# that runs the program fails where a cross build has no emulator,
	# giving the reason, before any skip; and a setting that is not there
	# fails the test, naming it, from a command substitution too. Each row
	# is the status and what the scripts say, whether the test runs the
	# program, and its reason to skip.
	while IFS='|' read -r want_status want runs why; do
		printf '%s\n' "test_tmp=$tmp" emulator= \
			"no_emulator=the probe program cannot run here" \
			"skip_probe=$why" >"$tmp/settings"
		# shellcheck disable=SC2016 # the script's own words
		settings=$tmp/settings case=probe runs_program=$runs sh -c \
			'. "$1" && x=$(setting missing); echo "$x: still running"' \
			sh "$here/test-common.sh" >"$tmp/out" 2>&1
		status=$?
		{ [ "$status" = "$want_status" ] &&
			[ "$(cat "$tmp/out")" = "$want" ]; } ||
			fail "with runs_program '$runs' and the reason '$why', the" \
				"scripts exit $status, want $want_status, and say" \
				"'$(cat "$tmp/out")', want '$want'"
	done <<-EOF
	77|probe: not installed (Debian package probe)||probe: not installed (Debian package probe)
	1|FAIL: the probe program cannot run here|yes|probe: not installed (Debian package probe)
	1|FAIL: the build's settings ($tmp/settings) have no missing||
	EOF
	;;
gone-tool)
	# A tool that configuring found fails the test that runs it, naming it,
	# where it has gone since, and is run where it is still there.
	# A build's settings of its own, which name the tool.
	path=$tmp/bin/countdown-probe
	mkdir "$tmp/bin"
	printf '%s\n' "COUNTDOWN_COUNTDOWN_PROBE=$path" "test_tmp=$tmp" \
		emulator= no_emulator= skip_probe= >"$tmp/settings"
	for now in gone there; do
		if [ $now = there ]; then
			printf '#!/bin/sh\necho probe\n' >"$path"
			chmod 755 "$path"
		fi
		# shellcheck disable=SC2016 # the script's own words
		settings=$tmp/settings case=probe sh -c \
			'. "$1" && probe=$(tool countdown-probe) && "$probe"' \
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
installed)
	# test.sh on a program alone, as on an installed one: every case passes
	# on this build's program; on programs that are not countdown, it says
	# which cases fail, with each case's own message, its lines as they
	# are; where strace cannot trace, which cases are skipped, and why; and
	# it refuses a path with no program. It runs from /, with relative
	# paths from there too, in AUTOPKGTEST_TMP where that is set, TMPDIR
	# otherwise, and leaves nothing there.
	prog=$(setting program)
	# A cross build's program runs through the emulator: a program of the
	# test's own runs it so.
	if [ -n "$emu" ]; then
		quoted()
		{
			printf "'%s' " "$(printf '%s' "$1" | sed "s/'/'\\\\''/g")"
		}
		{
			printf '#!/bin/sh\nexec '
			# shellcheck disable=SC2086 # the emulator and its arguments, split
			for word in $emu "$prog"; do quoted "$word"; done
			# shellcheck disable=SC2016 # the program's own words
			printf '"$@"\n'
		} >"$tmp/countdown"
		chmod 755 "$tmp/countdown"
		prog=$tmp/countdown
	fi
	mkdir "$tmp/autopkgtest" "$tmp/tmpdir" "$tmp/decoy"
	# The wrong programs write down the TMPDIR that the cases give them,
	# which is in the temporary folder that test.sh was given.
	# shellcheck disable=SC2016 # the programs' own words
	printf '#!/bin/sh\nprintf "%%s\\n" "$TMPDIR" >>"%s"\nexit 1\n' \
		"$tmp/seen-1" >"$tmp/exits-1"
	# shellcheck disable=SC2016 # the programs' own words
	printf '#!/bin/sh\nprintf "%%s\\n" "$TMPDIR" >>"%s"\nprintf "%s\\n"\n' \
		"$tmp/seen-2" '10, 9, 8, 7, 6, 5, 4, 3, 2, 1, 0' >"$tmp/newline"
	printf '#!/bin/sh\necho "%s" >&2\nexit 1\n' \
		'strace: ptrace(PTRACE_TRACEME, ...): Operation not permitted' \
		>"$tmp/decoy/strace"
	chmod 755 "$tmp/exits-1" "$tmp/newline" "$tmp/decoy/strace"
	# on PROGRAM NAME=VALUE...: test.sh PROGRAM from /, with the variables
	# given, and no AUTOPKGTEST_TMP or TMPDIR but those; its output in
	# $tmp/out, its status in $status.
	on()
	{
		p=$1
		shift
		# shellcheck disable=SC2163 # the NAME=VALUE words given
		(cd / && unset AUTOPKGTEST_TMP TMPDIR && export "$@" &&
			exec sh "$here/test.sh" "$p") >"$tmp/out" 2>&1
		status=$?
		find "$tmp/autopkgtest" "$tmp/tmpdir" -mindepth 1 >"$tmp/left"
		[ ! -s "$tmp/left" ] || fail "test.sh $p leaves files:
$(cat "$tmp/left")"
	}
	on "$prog" AUTOPKGTEST_TMP="$tmp/autopkgtest" TMPDIR="$tmp/none"
	cat >"$tmp/want" <<-EOF
	PASS: output
	PASS: arguments
	PASS: stdin-ignored
	PASS: stdin-closed
	PASS: environment
	PASS: one-write
	PASS: close-error
	PASS: closed-stdout
	PASS: full-disk
	PASS: broken-pipe
	PASS: sigpipe-default
	EOF
	{ [ "$status" -eq 0 ] && cmp -s "$tmp/want" "$tmp/out"; } ||
		fail "on this build's program, test.sh exits $status, want 0, and" \
			"says:
$(cat "$tmp/out")"

	on "${tmp#/}/exits-1" TMPDIR="$tmp/tmpdir"
	t=$(printf '\t')
	grep -v "^$t" "$tmp/out" | cut -d : -f 1-2 >"$tmp/results"
	sed 's/^PASS/FAIL/' "$tmp/want" >"$tmp/want-failed"
	{ [ "$status" -eq 1 ] && cmp -s "$tmp/want-failed" "$tmp/results" &&
		[ "$(head -n 1 "$tmp/out")" = "FAIL: output: no arguments: exit \
status 1, want 0; standard error:" ]; } ||
		fail "on a program that exits 1, test.sh exits $status, want 1," \
			"and says:
$(cat "$tmp/out")"

	on "$tmp/newline" AUTOPKGTEST_TMP="$tmp/autopkgtest" TMPDIR="$tmp/none"
	{ [ "$status" -eq 1 ] && grep -q -x "FAIL: output: no arguments: \
standard output is not the countdown:" "$tmp/out" &&
		grep -q "^$t *\\\\n\$" "$tmp/out"; } ||
		fail "on a program that ends the countdown with a line ending," \
			"test.sh exits $status, want 1, and says:
$(cat "$tmp/out")"

	# (The case environment runs one with no environment at all.)
	for seen in "1:$tmp/tmpdir" "2:$tmp/autopkgtest"; do
		elsewhere=$(dir=${seen#*:}/ awk '$0 != "" &&
			index($0, ENVIRON["dir"]) != 1' "$tmp/seen-${seen%%:*}")
		{ [ -s "$tmp/seen-${seen%%:*}" ] && [ -z "$elsewhere" ]; } ||
			fail "test.sh's cases did not work in ${seen#*:}:
$(cat "$tmp/seen-${seen%%:*}")"
	done

	on "$prog" TMPDIR="$tmp/tmpdir" PATH="$tmp/decoy:$PATH"
	why="ptrace: strace: ptrace(PTRACE_TRACEME, ...): Operation not permitted."
	sed -e "s/^PASS: \(one-write\|close-error\)\$/SKIP: \1: $why/" \
		"$tmp/want" >"$tmp/want-skipped"
	{ [ "$status" -eq 77 ] && cmp -s "$tmp/want-skipped" "$tmp/out"; } ||
		fail "where strace cannot trace, test.sh exits $status, want 77," \
			"and says:
$(cat "$tmp/out")"

	on "${tmp#/}/none" TMPDIR="$tmp/tmpdir"
	{ [ "$status" -eq 2 ] && [ "$(cat "$tmp/out")" = "test.sh: $tmp/none is \
not a program that can be run" ]; } ||
		fail "on a path with no program, test.sh exits $status, want 2," \
			"and says: $(cat "$tmp/out")"
	;;
*)
	fail "no such case: $case"
	;;
esac
exit 0
