#!/bin/sh
# countdown's build tests: how it installs, uninstalls, builds in a larger
# tree and is released, what its docs say, how it reads its changelog and
# how run.sh reports; one case a run:
#   sh tests/build.sh CASE BUILD CONFIG [EMULATOR...]
# BUILD is the build folder that ctest runs in, CONFIG the configuration
# ($<CONFIG>, which may be empty), and EMULATOR... a cross build's emulator
# with its arguments, through which a program for the target is run. A
# case that needs a tree of its own configures one like BUILD: with the
# CMake, generator, make program, compiler, toolchain file and
# COUNTDOWN_STATIC that its CMakeCache.txt names, and nothing else of it.
# What a case expects comes from outside what it tests: literals here, the
# table "cases", the README's install list, the changelog as
# dpkg-parsechangelog or GNU date reads it, the files that git tracks. A
# case works in a new folder in BUILD/Testing/Temporary, removed at exit,
# and exits 0 when it passes, 1 when it fails, saying why, and 77 when a
# tool it needs is missing, saying which.
set -u
if [ $# -lt 3 ]; then
	echo "usage: sh tests/build.sh CASE BUILD CONFIG [EMULATOR...]" >&2
	exit 2
fi
case=$1 config=$3
build=$(cd "$2" && pwd -P) || exit 1
shift 3
here=$(cd "$(dirname "$0")" && pwd)
src=$(cd "$here/.." && pwd)

# The caller's environment changes no result: the variables that change
# what GNU tools, make and CMake do are not handed on, nor a stage or a
# SOURCE_DATE_EPOCH of the caller's.
unset POSIXLY_CORRECT TAR_OPTIONS GZIP GREP_OPTIONS GREP_COLOR GREP_COLORS \
	QUOTING_STYLE TIME_STYLE BLOCK_SIZE BLOCKSIZE CDPATH CLICOLOR_FORCE \
	MAKEFLAGS MFLAGS MAKELEVEL GNUMAKEFLAGS MAKEFILES DESTDIR \
	CMAKE_GENERATOR CMAKE_GENERATOR_PLATFORM CMAKE_GENERATOR_TOOLSET \
	CMAKE_GENERATOR_INSTANCE CMAKE_BUILD_TYPE CMAKE_CONFIGURATION_TYPES \
	CMAKE_TOOLCHAIN_FILE CMAKE_INSTALL_PREFIX CMAKE_INSTALL_MODE \
	SOURCE_DATE_EPOCH AUTOPKGTEST_TMP LANGUAGE
LC_ALL=C
export LC_ALL

# fail ends the case from a command substitution too, whose subshell
# signals the script.
trap 'exit 1' USR1
# Messages are printed as they are: dash's echo would take a \n for a line
# ending.
fail()
{
	printf 'FAIL: %s\n' "$*" >&2
	kill -USR1 $$
	exit 1
}
skip()
{
	printf '%s\n' "$*" >&2
	exit 77
}
# need TOOL PACKAGE: TOOL is installed, or the case is skipped.
need()
{
	command -v "$1" >/dev/null || skip "$1: not installed (Debian package $2)"
}

cache=$build/CMakeCache.txt
[ -f "$cache" ] || fail "no CMakeCache.txt in $build"
cached()
{
	sed -n "s/^$1:[A-Z]*=//p" "$cache"
}
cmake=$(cached CMAKE_COMMAND)
generator=$(cached CMAKE_GENERATOR)
make=$(cached CMAKE_MAKE_PROGRAM)
cxx=$(cached CMAKE_CXX_COMPILER)
toolchain=$(cached CMAKE_TOOLCHAIN_FILE)
static=$(cached COUNTDOWN_STATIC)
{ [ -n "$cmake" ] && [ -n "$generator" ]; } ||
	fail "$cache names no CMAKE_COMMAND or CMAKE_GENERATOR"
case $(printf '%s' "$static" | tr '[:lower:]' '[:upper:]') in
ON | YES | TRUE | Y | 1) linked=static ;;
*) linked=dynamic ;;
esac
prog=$build/countdown
[ -z "$config" ] || [ ! -f "$build/$config/countdown" ] ||
	prog=$build/$config/countdown

mkdir -p "$build/Testing/Temporary" &&
	tmp=$(mktemp -d "$build/Testing/Temporary/build.XXXXXX") &&
	tmp=$(cd "$tmp" && pwd -P) || exit 1
trap 'chmod -R u+rwx "$tmp" 2>/dev/null; rm -rf "$tmp"' EXIT
trap 'exit 1' HUP INT TERM
TMPDIR=$tmp
export TMPDIR
# The strictest umask under which this user can install: 0177 for root,
# which takes even the owner's execute bits away, and 077 for another
# user, who could not enter a folder made under 0177.
if [ "$(id -u)" -eq 0 ]; then strict_umask=0177; else strict_umask=077; fi

# quote WORD: WORD quoted for sh.
quote()
{
	printf "'%s'" "$(printf '%s' "$1" | sed "s/'/'\\\\''/g")"
}
# A program for the target is run as $emu PROGRAM: $emu is empty natively,
# and in a cross build a script that runs the emulator.
emu=
if [ $# -gt 0 ]; then
	emu=$tmp/emulator
	{
		echo '#!/bin/sh'
		printf 'exec'
		for word; do printf ' %s' "$(quote "$word")"; done
		# shellcheck disable=SC2016 # the script's own words
		printf ' "$@"\n'
	} >"$emu"
	chmod 755 "$emu"
fi

# runs PROGRAM WHAT: PROGRAM writes the text.
runs()
{
	sh "$here/run.sh" --case output ${emu:+"$emu"} "$1" >"$tmp/run" 2>&1 ||
		fail "$2 does not write the text: $(cat "$tmp/run")"
}

# like_this_build SOURCE TREE [ARG...]: configures SOURCE in TREE as this
# build was configured.
like_this_build()
{
	s=$1 t=$2
	shift 2
	"$cmake" -S "$s" -B "$t" -G "$generator" -DCMAKE_MAKE_PROGRAM="$make" \
		${cxx:+"-DCMAKE_CXX_COMPILER=$cxx"} \
		${toolchain:+"-DCMAKE_TOOLCHAIN_FILE=$toolchain"} "$@"
}
# fresh TREE: the source configured in TREE like this build, without the
# tests, and built.
fresh()
{
	{
		like_this_build "$src" "$1" -DBUILD_TESTING=OFF \
			-DCOUNTDOWN_STATIC="$static" &&
			"$cmake" --build "$1" --config "$config"
	} >"$tmp/log" 2>&1 || fail "the tree in $1 does not build: $(cat "$tmp/log")"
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

# check_installed LIST ROOT PREFIX WHAT [FILES]: ROOT, which the install
# made, holds the files that the README lists (or the file FILES does,
# relative to the prefix), under ROOT's PREFIX, and nothing else, and the
# install list LIST names them; the program is 0755, the other files 0644
# and every folder 0755; the program writes the text, and the man page is
# gzip data of a page.
check_installed()
{
	if [ $# -ge 5 ]; then
		cp "$5" "$tmp/expected"
	else
		readme_installed >"$tmp/expected"
	fi
	while IFS= read -r f; do
		printf '%s\n' "$2$3/$f"
	done <"$tmp/expected" | LC_ALL=C sort >"$tmp/want"
	find "$2" ! -type d | LC_ALL=C sort >"$tmp/files"
	cmp -s "$tmp/want" "$tmp/files" ||
		fail "$4: the files are not those that the README lists:
$(cat "$tmp/files")"
	LC_ALL=C sort "$1" | cmp -s "$tmp/want" - ||
		fail "$4: the install list $1 does not name the files installed:
$(cat "$1")"
	find "$2" \( -type d ! -perm 755 \) -o \( ! -type d -name countdown \
		! -perm 755 \) -o \( ! -type d ! -name countdown ! -perm 644 \) \
		>"$tmp/modes"
	[ ! -s "$tmp/modes" ] || fail "$4: of the wrong mode:
$(xargs -d '\n' ls -ld <"$tmp/modes")"
	runs "$2$3/$(grep -x '.*/countdown' "$tmp/expected")" "$4: the program"
	need gzip gzip
	gzip -dc "$2$3/$(grep -x '.*\.1\.gz' "$tmp/expected")" 2>&1 | head -n 1 |
		grep -q '^\.TH COUNTDOWN 1 ' || fail "$4: the man page is not gzipped"
}

version=$(sed -n '1s/^countdown (\([^)]*\)).*/\1/p' "$src/changelog")
# trailer: the date of the changelog's newest entry, as its trailer line
# writes it, without the weekday ("21 Dec 2026 17:22:57 +0000").
trailer()
{
	sed -n 's/^ -- .*  [A-Z][a-z][a-z], //p' "$src/changelog" | head -n 1
}
# The table's text, which the program writes, its length and its first
# and last numbers.
text=$(awk '/^text[ \t]*=/ { sub(/^text[ \t]*=[ \t]*/, ""); print; exit }' \
	"$here/cases")
length=$(($(printf '%s' "$text" | wc -c)))
first=${text%%[!0-9]*} last=${text##*[!0-9]}
# counts FILE WHAT: wherever FILE, its lines joined, says "from N down to
# M" or "exactly [these] N bytes", it gives the text's numbers and length,
# and it says each.
counts()
{
	tr -s '\n\t ' '   ' <"$1" >"$tmp/words"
	said=$(grep -o 'from [0-9]* down to [0-9]*' "$tmp/words" | sort -u)
	[ "$said" = "from $first down to $last" ] ||
		fail "$2 counts '$said', the text from $first down to $last"
	said=$(grep -oE 'exactly (these )?[0-9]+ bytes' "$tmp/words" |
		sed 's/[^0-9]//g' | sort -u)
	[ "$said" = "$length" ] ||
		fail "$2 gives the length as '$said', the text's is $length"
}

# statuses: the exit statuses that the table's cases give, less deaths by
# a signal (above 128), a line each; errors: what they write on standard
# error, a line each.
statuses()
{
	awk -F '|' '!/^[ \t]*(#|$)/ && !/^text[ \t]*=/ {
		s = $(NF - 2); gsub(/[ \t]/, "", s); if (s < 128) print s
	}' "$here/cases" | sort -un
}
errors()
{
	awk -F '|' '!/^[ \t]*(#|$)/ && !/^text[ \t]*=/ {
		e = $NF; sub(/^[ \t]+/, "", e); sub(/[ \t]+$/, "", e)
		if (e != "") print e
	}' "$here/cases" | sort -u
}
# behaviour FILE WHAT: what FILE, plain text, says of the behaviour is as
# the table has it: the error's form, which every error in the table
# takes, and SIGPIPE's, where a case dies by it.
behaviour()
{
	prefix="countdown: write error: "
	errors | while IFS= read -r e; do
		case $e in
		"$prefix"?*) ;;
		*) fail "the table's error '$e' is not in the form '${prefix}CAUSE'" ;;
		esac
	done
	tr -s '\n\t ' '   ' <"$1" | grep -q -F "$prefix" ||
		fail "$2 does not give the error's form, '${prefix}CAUSE'"
	if awk -F '|' '!/^[ \t]*(#|$)/ && NF >= 3 && $(NF - 2) + 0 == 141 {
		found = 1 } END { exit !found }' "$here/cases"; then
		grep -q SIGPIPE "$1" || fail "$2 does not say that SIGPIPE ends it"
	fi
}

case $case in
install)
	# A tree of its own, installed under the strict umask with a prefix, a
	# relative prefix, a relative DESTDIR, both, and a DESTDIR; each
	# install ends, and its list names the files where it put them.
	tree=$tmp/build
	fresh "$tree"
	list=$tree/install_manifest.txt
	umask "$strict_umask"
	# installs FOLDER DESTDIR PREFIX WHAT: the install, run in FOLDER.
	installs()
	{
		(cd "$1" && DESTDIR=$2 timeout 120 "$cmake" --install "$tree" \
			--config "$config" --prefix "$3") >"$tmp/log" 2>&1 ||
			fail "$4: the install failed or did not end: $(cat "$tmp/log")"
	}
	installs "$tmp" "" "$tmp/prefix" "--prefix"
	check_installed "$list" "$tmp/prefix" "" "installed with --prefix"
	mkdir "$tmp/rel-prefix" "$tmp/rel-stage"
	installs "$tmp/rel-prefix" "" here "--prefix here"
	check_installed "$list" "$tmp/rel-prefix/here" "" \
		"installed with the relative prefix 'here'"
	installs "$tmp/rel-stage" stage /opt/cd "DESTDIR=stage"
	check_installed "$list" "$tmp/rel-stage/stage" /opt/cd \
		"installed with the relative DESTDIR 'stage'"
	# Both relative: the prefix is taken from the folder, then staged.
	installs "$tmp/rel-stage" both here "DESTDIR=both --prefix here"
	check_installed "$list" "$tmp/rel-stage/both" "$tmp/rel-stage/here" \
		"installed with the relative DESTDIR 'both' and prefix 'here'"
	installs "$tmp" "$tmp/stage" /opt/cd "DESTDIR"
	check_installed "$list" "$tmp/stage" /opt/cd "installed with DESTDIR"
	# Install folders as packagers give them: a relative one under the
	# prefix, an absolute one where it says.
	tree=$tmp/folders
	umask 022
	{
		like_this_build "$src" "$tree" -DBUILD_TESTING=OFF \
			-DCOUNTDOWN_STATIC="$static" -DCMAKE_INSTALL_BINDIR=games \
			-DCMAKE_INSTALL_MANDIR=/usr/share/man \
			-DCMAKE_INSTALL_DOCDIR=share/doc/countdown-docs &&
			"$cmake" --build "$tree" --config "$config"
	} >"$tmp/log" 2>&1 || fail "the tree in $tree does not build: $(cat "$tmp/log")"
	umask "$strict_umask"
	installs "$tmp" "$tmp/folders-stage" /opt/cd "other folders"
	printf '%s\n' opt/cd/games/countdown usr/share/man/man1/countdown.1.gz \
		opt/cd/share/doc/countdown-docs/changelog.gz \
		opt/cd/share/doc/countdown-docs/copyright >"$tmp/other-files"
	check_installed "$tree/install_manifest.txt" "$tmp/folders-stage" "" \
		"installed with other folders" "$tmp/other-files"
	;;
uninstall)
	# The uninstall target of a tree of its own: it removes the files that
	# the last install put in place, and nothing else, not the neighbour
	# planted beside each of them, nor a file outside the stage of a staged
	# install; says what it removed and what was gone already; and fails,
	# saying why, where there is no list or a file cannot be removed. The
	# files are where the README lists them.
	umask "$strict_umask"
	b=$tmp/build
	fresh "$b"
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
	uninstall sh -c 'cd "$1" && exec "$2" uninstall' sh "$b" "$make"
	[ "$status" -eq 0 ] ||
		fail "$(basename "$make") uninstall failed: $(cat "$tmp/out")"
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
		add_subdirectory([==[$src]==] countdown)
	endif()
	EOF
	echo "the parent's licence" >"$tmp/parent/copyright"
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
	# countdown's component alone: its four files, in the parent's folders,
	# which are GNUInstallDirs' own, and its docs in a folder of its own;
	# the program stripped.
	"$cmake" --install "$tmp/build" --config "$config" --strip \
		--component countdown --prefix "$tmp/alone" >"$tmp/log" 2>&1 ||
		fail "cannot install the countdown component: $(cat "$tmp/log")"
	printf '%s\n' bin/countdown share/man/man1/countdown.1.gz \
		share/doc/countdown/copyright share/doc/countdown/changelog.gz \
		>"$tmp/parent-files"
	check_installed "$tmp/build/install_manifest_countdown.txt" \
		"$tmp/alone" "" "the countdown component" "$tmp/parent-files"
	need readelf binutils
	{ readelf -S "$tmp/alone/bin/countdown" >"$tmp/elf" 2>&1 &&
		! grep -q ' \.symtab ' "$tmp/elf"; } ||
		fail "--strip leaves countdown's program unstripped"
	;;
release)
	# The two release tarballs of a tree of its own, as the README's users
	# make them: their entries, modes, owners, order and dates; the binary
	# release's program and licence; its checksum. A user's own list of a
	# component install in the tree is as it was after each package.
	need tar tar
	need gzip gzip
	if command -v dpkg-parsechangelog >/dev/null; then
		epoch=$(dpkg-parsechangelog -l "$src/changelog" -S Timestamp)
	else
		epoch=$(date -u -d "$(trailer)" +%s)
	fi || fail "cannot read the date of the changelog's newest entry"
	tree=$tmp/build
	fresh "$tree"
	list=$tree/install_manifest_countdown.txt
	# pack TARGET [NAME=VALUE]: makes TARGET, with NAME=VALUE in its
	# environment; the user's list is as it was.
	pack()
	{
		env ${2:+"$2"} "$cmake" --build "$tree" --config "$config" \
			--target "$1" >"$tmp/log" 2>&1
		status=$?
		if [ -e "$tmp/list" ]; then
			{ cmp -s "$tmp/list" "$list" &&
				[ "$(stat -c '%a %Y' "$list")" = "$list_state" ]; } ||
				fail "$1 changed the user's list $list: $(ls -l "$list")"
		elif [ -e "$list" ]; then
			fail "$1 leaves a list $list: $(cat "$list")"
		fi
	}
	# entries TARBALL WANT EPOCH WHAT: TARBALL's entries, in its order, are
	# the lines of WANT ("MODE NAME"), owned by 0/0 and dated EPOCH.
	entries()
	{
		when=$(date -u -d "@$3" '+%Y-%m-%d %H:%M:%S')
		while read -r m e; do
			printf '%s 0/0 %s %s\n' "$m" "$when" "$e"
		done <"$2" >"$tmp/want"
		[ -f "$1" ] || fail "$4: no $1; there are: $(ls "$tree")"
		# (The size is left out.)
		TZ=UTC0 tar --full-time --quoting-style=literal -tvzf "$1" \
			>"$tmp/listed" || fail "$4: cannot list $1"
		sed -i 's/^\([^ ]*\) \([^ ]*\)  *[0-9]* /\1 \2 /' "$tmp/listed"
		cmp -s "$tmp/want" "$tmp/listed" ||
			fail "$4: the entries are not as they should be:
$(diff "$tmp/want" "$tmp/listed")"
	}
	# left_out WHY: a half that cannot run here, which skips the case once
	# the other has run.
	skipped=
	left_out()
	{
		skipped="$skipped${skipped:+; }$*"
	}

	# The binary release, named for the processor of the build's program.
	processor=
	if command -v readelf >/dev/null; then
		machine=$(readelf -h "$prog" | sed -n 's/^ *Machine: *//p')
		case $machine in
		"Advanced Micro Devices X86-64") processor=x86_64 ;;
		AArch64) processor=aarch64 ;;
		*)
			left_out "the binary release: no processor is known here for" \
				"the ELF machine '$machine'"
			;;
		esac
	else
		left_out "the binary release: readelf: not installed" \
			"(Debian package binutils)"
	fi
	if [ -n "$processor" ]; then
		name=countdown-$version-Linux-$processor
		pack package
		[ "$status" -eq 0 ] || fail "package failed: $(cat "$tmp/log")"
		printf '%s\n' /usr/local/bin/countdown >"$list"
		touch -t 200001010000 "$list"
		cp "$list" "$tmp/list"
		list_state=$(stat -c '%a %Y' "$list")
		pack package
		[ "$status" -eq 0 ] || fail "package failed: $(cat "$tmp/log")"
		# The files that the README lists, under the top folder, with the
		# folders that hold them, in name order: the program 0755, the rest
		# 0644.
		readme_installed | while IFS= read -r f; do
			d=$f
			while [ "$d" != "${d%/*}" ]; do
				d=${d%/*}
				echo "drwxr-xr-x $name/$d/"
			done
			case $f in
			*/countdown) echo "-rwxr-xr-x $name/$f" ;;
			*) echo "-rw-r--r-- $name/$f" ;;
			esac
		done | { echo "drwxr-xr-x $name/"; sort -u; } | tr / '\001' |
			LC_ALL=C sort -k 2 | tr '\001' / >"$tmp/binary"
		entries "$tree/$name.tar.gz" "$tmp/binary" "$epoch" "the binary release"
		mkdir "$tmp/unpacked"
		tar -xzf "$tree/$name.tar.gz" -C "$tmp/unpacked" ||
			fail "cannot unpack $name.tar.gz"
		p=$tmp/unpacked/$name/$(grep -x '.*/countdown' "$tmp/readme")
		readelf -h "$p" | grep -q -x " *Machine: *$machine" ||
			fail "the binary release's program is not for $machine:" \
				"$(readelf -h "$p")"
		{ readelf -S "$p" >"$tmp/elf" 2>&1 && ! grep -q ' \.symtab ' "$tmp/elf"; } ||
			fail "the binary release's program is not stripped"
		readelf -l "$p" >"$tmp/elf" 2>&1 || fail "readelf cannot read $p"
		if grep -q 'program interpreter' "$tmp/elf"; then
			[ "$linked" = dynamic ] ||
				fail "the binary release's program is not linked statically"
		else
			[ "$linked" = static ] ||
				fail "the binary release's program is linked statically"
		fi
		runs "$p" "the binary release's program"
		c=$tmp/unpacked/$name/$(grep -x '.*/copyright' "$tmp/readme")
		head -n "$(wc -l <"$src/LICENSE")" "$c" | cmp -s - "$src/LICENSE" ||
			fail "the binary release's copyright does not begin with LICENSE"
		if [ "$linked" = dynamic ]; then
			cmp -s "$c" "$src/LICENSE" ||
				fail "the dynamic program's copyright holds more than LICENSE"
		else
			for line in "The GNU C Library (glibc)" \
				"(LGPL-2.1-or-later)" "/usr/share/common-licenses/LGPL-2.1" \
				"Source: https://sourceware.org/glibc/" \
				"The GNU C++ Library (libstdc++) and the GCC runtime library (libgcc)" \
				"GCC-exception-3.1)" "/usr/share/common-licenses/GPL-3" \
				"Source: https://gcc.gnu.org/"; do
				grep -q -F -- "$line" "$c" ||
					fail "the static program's copyright does not give the" \
						"libraries' licences: no '$line'"
			done
		fi
		need sha256sum coreutils
		said=$(cd "$tree" && sha256sum -c "$name.tar.gz.sha256" 2>&1)
		[ "$said" = "$name.tar.gz: OK" ] ||
			fail "sha256sum -c $name.tar.gz.sha256 says: $said"
		for bad in abc 1.5 -1 12abc ' 1'; do
			pack package "SOURCE_DATE_EPOCH=$bad"
			{ [ "$status" -ne 0 ] && grep -q SOURCE_DATE_EPOCH "$tmp/log"; } ||
				fail "package with SOURCE_DATE_EPOCH='$bad' exits $status, saying:
$(cat "$tmp/log")"
		done
		# The caller's options of tar and gzip change no byte.
		cp "$tree/$name.tar.gz" "$tmp/plain.tar.gz"
		pack package TAR_OPTIONS=--exclude=*.gz
		[ "$status" -eq 0 ] || fail "package failed: $(cat "$tmp/log")"
		cmp -s "$tree/$name.tar.gz" "$tmp/plain.tar.gz" ||
			fail "TAR_OPTIONS changes the binary release"
		pack package GZIP=--rsyncable
		[ "$status" -eq 0 ] || fail "package failed: $(cat "$tmp/log")"
		cmp -s "$tree/$name.tar.gz" "$tmp/plain.tar.gz" ||
			fail "GZIP changes the binary release"
		pack package SOURCE_DATE_EPOCH=946684800
		[ "$status" -eq 0 ] || fail "package failed: $(cat "$tmp/log")"
		entries "$tree/$name.tar.gz" "$tmp/binary" 946684800 \
			"the binary release with SOURCE_DATE_EPOCH=946684800"
	fi

	# The source release: the files that git tracks, with git's modes, and
	# the RPM build file. Made from a git work tree only.
	if ! command -v git >/dev/null; then
		left_out "the source release: git: not installed (Debian package git)"
	elif ! git -c core.quotePath=false -C "$src" ls-files --stage \
		>"$tmp/staged" 2>"$tmp/git.err" || [ ! -s "$tmp/staged" ]; then
		left_out "the source release: $src is not a git work tree:" \
			"$(cat "$tmp/git.err")"
	else
		top=countdown-$version
		# The entries by name, each folder's after it and before what it
		# holds, as GNU tar's --sort=name puts them: with "/" sorted first.
		{
			echo "$top/	drwxr-xr-x"
			echo "$top/dist/countdown.spec	-rw-r--r--"
			while IFS= read -r line; do
				path=${line#*	}
				case ${line%% *} in
				100755) echo "$top/$path	-rwxr-xr-x" ;;
				100644) echo "$top/$path	-rw-r--r--" ;;
				# (A link's mode, which nothing reads, is a folder's.)
				120000) echo "$top/$path -> $(readlink "$src/$path")	lrwxr-xr-x" ;;
				*) fail "git tracks what the test does not know: $line" ;;
				esac
				while [ "${path%/*}" != "$path" ]; do
					path=${path%/*}
					echo "$top/$path/	drwxr-xr-x"
				done
			done <"$tmp/staged"
		} | tr / '\001' | LC_ALL=C sort -u | tr '\001' / |
			awk -F '\t' '{ print $2, $1 }' >"$tmp/source"
		pack package_source
		[ "$status" -eq 0 ] || fail "package_source failed: $(cat "$tmp/log")"
		entries "$tree/$top.tar.gz" "$tmp/source" "$epoch" "the source release"
		pack package_source SOURCE_DATE_EPOCH=946684800
		[ "$status" -eq 0 ] || fail "package_source failed: $(cat "$tmp/log")"
		entries "$tree/$top.tar.gz" "$tmp/source" 946684800 \
			"the source release with SOURCE_DATE_EPOCH=946684800"
	fi
	[ -z "$skipped" ] || skip "$skipped"
	;;
man-page)
	# The configured page: its date and version, and that its examples and
	# its counts are the table's text; the installed page is it, gzipped;
	# groff renders it without a warning.
	page=$build/countdown.1
	[ -f "$page" ] || fail "no man page $page"
	date=$(date -u -d "$(trailer | cut -d ' ' -f 1-3)" +%Y-%m-%d) ||
		fail "no date in the changelog's trailer line: $(trailer)"
	th=$(grep '^\.TH' "$page")
	case $th in
	".TH COUNTDOWN 1 $date \"countdown $version\" "*) ;;
	*) fail "the man page is not dated $date for version $version: $th" ;;
	esac
	said=$(awk '/^\.SH / { section = $0 }
		on && /^\.EE/ { exit }
		on { print }
		section == ".SH DESCRIPTION" && /^\.EX/ { on = 1 }' "$page")
	[ "$said" = "$text" ] ||
		fail "the man page's DESCRIPTION shows '$said', not the text '$text'"
	said=$(awk 'before == "$ countdown; echo" { print } { before = $0 }' "$page")
	[ "$said" = "$text" ] ||
		fail "the man page's EXAMPLES show '$said', not the text '$text'"
	counts "$page" "the man page"
	said=$(sed -n '/^\.SH NAME$/{n;p;}' "$page")
	case $said in
	*"from $first down to $last"*) ;;
	*) fail "the man page's NAME does not say 'from $first down to $last':" \
		"$said" ;;
	esac
	need gzip gzip
	gzip -dc "$build/countdown.1.gz" | cmp -s - "$page" ||
		fail "$build/countdown.1.gz is not $page gzipped"
	need groff groff-base
	groff -man -ww -z "$page" 2>"$tmp/warnings" ||
		fail "groff failed: $(cat "$tmp/warnings")"
	[ ! -s "$tmp/warnings" ] || fail "groff warns: $(cat "$tmp/warnings")"
	# As a reader sees it: the text, its length, the exit statuses of its
	# EXIT STATUS section (its tags) and the error's form.
	groff -man -Tascii -P-cbou "$page" >"$tmp/rendered" 2>"$tmp/warnings" ||
		fail "groff cannot render the man page: $(cat "$tmp/warnings")"
	sed 's/^ *//' "$tmp/rendered" | grep -q -x -F "$text" ||
		fail "the rendered man page does not show the text '$text'"
	counts "$tmp/rendered" "the rendered man page"
	awk '/^[A-Z]/ { on = ($0 == "EXIT STATUS") }
		on && /^ +[0-9]+( |$)/ { print $1 }' "$tmp/rendered" |
		sort -un >"$tmp/said"
	statuses | cmp -s - "$tmp/said" || fail "the man page's exit statuses" \
		"are $(tr '\n' ' ' <"$tmp/said"), the table's $(statuses | tr '\n' ' ')"
	behaviour "$tmp/rendered" "the rendered man page"
	;;
readme)
	# The README's example and its counts are the table's text.
	said=$(awk 'before == "    $ countdown; echo" { print } { before = $0 }' \
		"$src/README.md")
	[ "$said" = "    $text" ] ||
		fail "the README's example shows '$said', not the text '$text'"
	counts "$src/README.md" "the README"
	awk 'NR > 1 && /^$/ && on { exit } /^[^#]/ { on = 1 } on' \
		"$src/README.md" >"$tmp/first"
	tr -s '\n' ' ' <"$tmp/first" | grep -q -F "from $first down to $last" ||
		fail "the README's first paragraph does not say" \
			"'from $first down to $last': $(cat "$tmp/first")"
	# Its Exit status section: the statuses of its table, and its example,
	# which must be the table's case of that command.
	awk '/^#/ { on = ($0 == "## Exit status") } on' "$src/README.md" \
		>"$tmp/exit"
	sed -n 's/^| \([0-9][0-9]*\) |.*/\1/p' "$tmp/exit" | sort -un >"$tmp/said"
	statuses | cmp -s - "$tmp/said" || fail "the README's exit statuses" \
		"are $(tr '\n' ' ' <"$tmp/said"), the table's $(statuses | tr '\n' ' ')"
	behaviour "$tmp/exit" "the README's Exit status section"
	awk '/^    \$ / && !/^    \$ echo/ { c = substr($0, 7); getline; e = substr($0, 5) }
		/^    \$ echo \$\?$/ { getline; print c "|" e "|" substr($0, 5) }' \
		"$tmp/exit" >"$tmp/examples"
	[ -s "$tmp/examples" ] || fail "the README's Exit status section has no example"
	while IFS='|' read -r command said status; do
		awk -F '|' -v c="$command" -v e="$said" -v s="$status" '
			function trim(x) { gsub(/^[ \t]+|[ \t]+$/, "", x); return x }
			{ k = trim($2); sub(/^\$countdown/, "countdown", k) }
			k == c && trim($(NF - 2)) == s && trim($NF) == e { found = 1 }
			END { exit !found }' "$here/cases" ||
			fail "the README's example '$ $command' gives '$said' and" \
				"status $status, and no case of the table does"
	done <"$tmp/examples"
	;;
changelog-dates)
	# The changelog's reading, on changelogs of one entry, against times
	# that GNU date gave: offsets on both sides of UTC that move the date
	# across a day, a month or a year, leap days (2000 has one, 2100 none),
	# and the epoch itself. Each row is a trailer line's date, then what
	# the reading must give: the version, the date as written and the
	# seconds since the epoch, or "error" and the words of its message;
	# and the item's second line, where it has one.
	while IFS='|' read -r when want more; do
		printf '%s\n' "countdown (1.2.3) unstable; urgency=medium" "" \
			"  * A change." ${more:+"    $more"} "" \
			" -- A Packager <a@example.org>  $when" >"$tmp/changelog"
		"$cmake" -DCHANGELOG="$tmp/changelog" -P "$src/changelog.cmake" \
			>"$tmp/read" 2>&1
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
gallery)
	# Each wrong program of tests/wrong, the table's text in place of its
	# @text@, fails, on run.sh, every case that its "# fails:" line names:
	# a check of run.sh's that is weakened lets one pass. A case that this
	# machine cannot run is skipped, saying so.
	n=0
	for wrong in "$here"/wrong/*; do
		name=${wrong##*/}
		cases=$(sed -n 's/^# fails: //p' "$wrong")
		[ -n "$cases" ] || fail "$name names no case that it must fail"
		sed "s|@text@|$text|g" "$wrong" >"$tmp/$name" &&
			chmod 755 "$tmp/$name" || exit 1
		sh "$here/run.sh" "$tmp/$name" >"$tmp/said" 2>&1
		status=$?
		[ "$status" -eq 1 ] ||
			fail "run.sh exits $status on $name, want 1: $(cat "$tmp/said")"
		for c in $cases; do
			if grep -q "^SKIP: $c: " "$tmp/said"; then
				grep "^SKIP: $c: " "$tmp/said" >>"$tmp/skipped"
			elif ! grep -q "^FAIL: $c: " "$tmp/said"; then
				fail "run.sh does not fail $name on $c:
$(grep "^[A-Z]*: $c\(:\|$\)" "$tmp/said")"
			fi
		done
		n=$((n + 1))
	done
	[ "$n" -gt 0 ] || fail "no wrong program in $here/wrong"
	[ ! -s "$tmp/skipped" ] || skip "cases that cannot run here:
$(sort -u "$tmp/skipped")"
	;;
runner)
	# run.sh on a program alone, as on an installed one: every case passes
	# on this build's program; on programs that are not countdown, it says
	# which cases fail, with each case's own message; where strace cannot
	# trace, which cases are skipped, and why; and it refuses a path with
	# no program. The cases run in AUTOPKGTEST_TMP where that is set,
	# TMPDIR otherwise, and leave nothing there.
	mkdir "$tmp/autopkgtest" "$tmp/tmpdir" "$tmp/decoy"
	# PASS for each case: the table's, then run.sh's named ones.
	{
		sed -n 's/^[[:space:]]*\([a-z0-9][a-z0-9-]*\)[[:space:]]*|.*/\1/p' \
			"$here/cases"
		sed -n 's/^\([a-z0-9][a-z0-9-]*\))$/\1/p' "$here/run.sh"
	} | sed 's/^/PASS: /' >"$tmp/want"
	: >"$tmp/skipped"
	# on WORD NAME=VALUE... -- PROGRAM...: run.sh on PROGRAM, from $tmp,
	# with no AUTOPKGTEST_TMP or TMPDIR but those given, which it leaves
	# empty; its status in $status, its output in $tmp/said and in
	# $tmp/out, where the line of a case that run.sh skipped, as this
	# machine cannot run it (as that case's own test is skipped), is taken
	# as "WORD: NAME" and noted in $tmp/skipped; but for the lines that
	# give the reason $kept.
	on()
	{
		word=$1
		shift
		(
			unset AUTOPKGTEST_TMP TMPDIR
			while [ "$1" != -- ]; do
				# shellcheck disable=SC2163 # the NAME=VALUE given
				export "$1"
				shift
			done
			shift
			cd "$tmp" && exec sh "$here/run.sh" "$@"
		) >"$tmp/said" 2>&1
		status=$?
		find "$tmp/autopkgtest" "$tmp/tmpdir" -mindepth 1 >"$tmp/left"
		[ ! -s "$tmp/left" ] || fail "run.sh $* leaves files:
$(cat "$tmp/left")"
		while IFS= read -r line; do
			case $line in
			"SKIP: "*": $kept")
				printf '%s\n' "$line"
				;;
			SKIP:*)
				printf '%s\n' "$line" >>"$tmp/skipped"
				line=${line#SKIP: }
				echo "$word: ${line%%:*}"
				;;
			*) printf '%s\n' "$line" ;;
			esac
		done <"$tmp/said" >"$tmp/out"
	}
	kept=-

	on - TMPDIR="$tmp/tmpdir" -- none
	{ [ "$status" -eq 2 ] && [ "$(cat "$tmp/out")" = "run.sh: $tmp/none is \
not a program that can be run" ]; } ||
		fail "on a path with no program, run.sh exits $status, want 2," \
			"and says: $(cat "$tmp/out")"

	on PASS AUTOPKGTEST_TMP="$tmp/autopkgtest" TMPDIR="$tmp/none" -- \
		${emu:+"$emu"} "$prog"
	want=0
	[ ! -s "$tmp/skipped" ] || want=77
	{ [ "$status" -eq "$want" ] && cmp -s "$tmp/want" "$tmp/out"; } ||
		fail "on this build's program, run.sh exits $status, want $want," \
			"and says:
$(cat "$tmp/said")"

	# A strace that cannot trace, as under seccomp.
	printf '#!/bin/sh\necho "%s" >&2\nexit 1\n' \
		'strace: ptrace(PTRACE_TRACEME, ...): Operation not permitted' \
		>"$tmp/decoy/strace"
	chmod 755 "$tmp/decoy/strace"
	# (need_strace puts the message's lines on one, each ended by a space.)
	kept="strace cannot trace here: strace: ptrace(PTRACE_TRACEME, ...): Operation not permitted "
	on PASS TMPDIR="$tmp/tmpdir" PATH="$tmp/decoy:$PATH" -- \
		${emu:+"$emu"} "$prog"
	# run.sh's named cases each trace the program.
	named=$(sed -n 's/^\([a-z0-9][a-z0-9-]*\))$/\1/p' "$here/run.sh")
	while IFS= read -r line; do
		if printf '%s\n' "$named" | grep -q -x -F -e "${line#PASS: }"; then
			echo "SKIP: ${line#PASS: }: $kept"
		else
			printf '%s\n' "$line"
		fi
	done <"$tmp/want" >"$tmp/want-skipped"
	{ [ "$status" -eq 77 ] && cmp -s "$tmp/want-skipped" "$tmp/out"; } ||
		fail "where strace cannot trace, run.sh exits $status, want 77," \
			"and says:
$(cat "$tmp/said")"
	kept=-

	# Programs that are not countdown, which write down the folder that
	# each case runs them in.
	{
		echo '#!/bin/sh'
		echo "pwd -P >>$(quote "$tmp/seen-1")"
		echo 'exit 1'
	} >"$tmp/exits-1"
	{
		echo '#!/bin/sh'
		echo "pwd -P >>$(quote "$tmp/seen-2")"
		printf "printf '%%s\\\\n' %s\n" "$(quote "$text")"
	} >"$tmp/newline"
	chmod 755 "$tmp/exits-1" "$tmp/newline"
	on FAIL TMPDIR="$tmp/tmpdir" -- exits-1
	tab=$(printf '\t')
	grep -v "^$tab" "$tmp/out" | cut -d : -f 1-2 >"$tmp/results"
	sed 's/^PASS/FAIL/' "$tmp/want" >"$tmp/want-failed"
	# shellcheck disable=SC2016 # the table's own words
	first_line='FAIL: output: $countdown: exit status 1, want 0; standard error:'
	{ [ "$status" -eq 1 ] && cmp -s "$tmp/want-failed" "$tmp/results" &&
		[ "$(head -n 1 "$tmp/out")" = "$first_line" ]; } ||
		fail "on a program that exits 1, run.sh exits $status, want 1," \
			"and says:
$(cat "$tmp/said")"

	on FAIL AUTOPKGTEST_TMP="$tmp/autopkgtest" TMPDIR="$tmp/none" -- newline
	# shellcheck disable=SC2016 # the table's own words
	first_line='FAIL: output: $countdown: standard output is not as it should be:'
	{ [ "$status" -eq 1 ] && grep -q -x -F "$first_line" "$tmp/out" &&
		awk '/^[^\t]/ { on = ($0 ~ /^FAIL: output: /) }
			on && /^\t.* \\n$/ { found = 1 }
			END { exit !found }' "$tmp/out"; } ||
		fail "on a program that ends the text with a line ending, run.sh" \
			"exits $status, want 1, and says:
$(cat "$tmp/said")"

	# (The case empty-environment runs one with no environment at all.)
	for seen in "1:$tmp/tmpdir" "2:$tmp/autopkgtest"; do
		[ -s "$tmp/seen-${seen%%:*}" ] ||
			fail "run.sh's cases did not run the program ${seen%%:*}"
		while IFS= read -r dir; do
			case $dir in
			"${seen#*:}"/*) ;;
			*) fail "run.sh's cases did not run in ${seen#*:}, but in $dir" ;;
			esac
		done <"$tmp/seen-${seen%%:*}"
	done
	[ ! -s "$tmp/skipped" ] || skip "run.sh skipped cases here, as their own" \
		"tests are: $(sort -u "$tmp/skipped")"
	;;
*)
	fail "no such case: $case"
	;;
esac
exit 0
