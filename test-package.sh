#!/bin/sh
# Builds the packages with cpack, under a strict umask, into a temporary
# folder and checks them: the Debian package, the RPM, the tarball, and
# their checksum files.
#   test-package.sh SETTINGS
# SETTINGS is the build's settings file (see test-common.sh), which gives
# cpack and its config, the packages left out and why, the link that was
# asked for and why a static one could not be made, and the install folders
# as they were given. What the packages must be comes from outside the
# build: their version from the changelog, their architecture's names from
# the program's ELF header (readelf) and the table below, and their files,
# fields and licences from the listings written here, which are those of
# GNUInstallDirs' own folders (with other folders, the files are checked
# by their names and modes, and the test folders checks where the install
# puts them). The programs run through the emulator, as in test.sh.
# Exits 0 on a pass, 77 when the test cannot run here, 1 on a failure (see
# test-common.sh).
set -u

settings=$1 case=package
runs_program=yes
here=$(cd "$(dirname "$0")" && pwd)
# shellcheck source=test-common.sh
. "$here/test-common.sh"

build=$(setting build)
src=$(setting source_dir)
version=$(sed -n '1s/^countdown (\([^)]*\)).*/\1/p' "$src/changelog")
[ -n "$version" ] || fail "no version in the changelog's first line"
# The link asked for, unless configuring says why it cannot be static.
link=$(setting link_asked)
if [ "$link" = static ] && [ -n "$(setting no_static)" ]; then
	echo "note: the program is linked dynamically: $(setting no_static)" >&2
	link=dynamic
fi

# The packages made: each of the Debian package and the RPM unless
# configuring says why not, and the tarball.
deb_made='' rpm_made=''
no_deb=$(setting no_DEB)
no_rpm=$(setting no_RPM)
if [ -n "$no_deb" ]; then
	echo "note: no Debian package is made, so none is checked: $no_deb" >&2
else
	deb_made=yes
fi
if [ -n "$no_rpm" ]; then
	echo "note: no RPM is made, so none is checked: $no_rpm" >&2
else
	rpm_made=yes
fi

# The folders as given: with GNUInstallDirs' own, the files are where the
# listings below say.
listed=
IFS='|' read -r _ given_bindir given_mandir given_docdir <<-EOF
$(setting given_dirs)
EOF
[ "$given_bindir|$given_mandir|$given_docdir" != \
	"bin|share/man|share/doc/countdown" ] || listed=yes

# The tools that the test runs keep their own files in its temporary
# folder (lintian leaves some), and rpm, rpmlint and lintian keep files in
# the user's home: they get one there.
export TMPDIR="$tmp/tmp"
mkdir "$TMPDIR"
pkg=$tmp/pkg
printf '10, 9, 8, 7, 6, 5, 4, 3, 2, 1, 0' >"$tmp/expected"
export HOME="$tmp/home"
export XDG_CONFIG_HOME="$HOME/.config" XDG_CACHE_HOME="$HOME/.cache"
export XDG_DATA_HOME="$HOME/.local/share" XDG_STATE_HOME="$HOME/.local/state"
mkdir "$HOME"
readelf=$(tool readelf)
gzip=$(tool gzip)
tar=$(tool tar)
if [ -n "$deb_made" ]; then
	dpkg_deb=$(tool dpkg-deb)
	ar=$(tool ar)
	lintian=$(tool lintian)
fi
if [ -n "$rpm_made" ]; then
	rpm=$(tool rpm)
	rpm2archive=$(tool rpm2archive)
	rpmlint=$(tool rpmlint)
	# rpm's queries, and rpmlint's rpm -K, open a database: one of the
	# test's own, as rpm from 4.20 on would make one in /var/lib/rpm as
	# root, and for another user print an error that it cannot open that
	# one.
	mkdir "$tmp/rpmdb"
	echo "%_dbpath $tmp/rpmdb" >"$HOME/.rpmmacros"
fi

# elf PROGRAM: "MACHINE|CLASS|BYTE ORDER|FLOAT ABI" from its ELF header,
# the last for 32-bit ARM only.
elf()
{
	LC_ALL=C "$readelf" -h "$1" >"$tmp/header" 2>&1 ||
		fail "$1 is not an ELF file: $(cat "$tmp/header")"
	float=
	if grep -q '^ *Machine: *ARM$' "$tmp/header"; then
		float=soft
		! grep -q 'hard-float ABI' "$tmp/header" || float=hard
	fi
	echo "$(sed -n 's/^ *Machine: *//p' "$tmp/header")|$(sed -n \
		's/^ *Class: *//p' "$tmp/header")|$(sed -n \
		's/^ *Data: *.*, \([a-z]*\) endian$/\1/p' "$tmp/header")|$float"
}
# The architecture's names, Debian's and rpm's, for the program that the
# build made: "-" where rpm has none that the packages take.
machine=$(elf "$(setting program)")
names=$(while IFS=' ' read -r d r what; do
	[ "$what" != "$machine" ] || echo "$d $r"
done <<-EOF
amd64 x86_64 Advanced Micro Devices X86-64|ELF64|little|
x32 - Advanced Micro Devices X86-64|ELF32|little|
i386 i686 Intel 80386|ELF32|little|
arm64 aarch64 AArch64|ELF64|little|
armhf armv7hl ARM|ELF32|little|hard
armel - ARM|ELF32|little|soft
ppc64el ppc64le PowerPC64|ELF64|little|
ppc64 - PowerPC64|ELF64|big|
riscv64 riscv64 RISC-V|ELF64|little|
s390x s390x IBM S/390|ELF64|big|
mips64el - MIPS R3000|ELF64|little|
mipsel - MIPS R3000|ELF32|little|
loong64 - LoongArch|ELF64|little|
EOF
)
[ -n "$names" ] ||
	fail "no Debian architecture is known here for the program's $machine:" \
		"add it to the table"
debarch=${names% *} rpmarch=${names#* }
[ "$rpmarch" != - ] || [ -z "$rpm_made" ] ||
	fail "an RPM is made for $debarch, for which rpm has no name here"

# check_program PROGRAM WHAT: it is stripped, built for the package's
# architecture, linked as asked, and writes the countdown and nothing
# else.
check_program()
{
	LC_ALL=C "$readelf" -S -l "$1" >"$tmp/elf" 2>&1 ||
		fail "$2 is not an ELF file: $(cat "$tmp/elf")"
	! grep -q ' \.symtab ' "$tmp/elf" || fail "$2 is not stripped"
	[ "$(elf "$1")" = "$machine" ] ||
		fail "$2 is $(elf "$1"), and the build's program $machine"
	if grep -q 'Requesting program interpreter' "$tmp/elf"; then
		[ "$link" = dynamic ] || fail "$2 is not statically linked"
	else
		[ "$link" = static ] || fail "$2 is not dynamically linked"
	fi
	# shellcheck disable=SC2086 # the emulator and its arguments, split
	$emu "$1" >"$tmp/out" 2>"$tmp/err" || fail "$2: exit status $?"
	{ cmp -s "$tmp/expected" "$tmp/out" && [ ! -s "$tmp/err" ]; } ||
		fail "$2 does not write the countdown and nothing else:
$(od -An -c "$tmp/out") $(cat "$tmp/err")"
}

# The packages' summary and description, as the Debian package gives them:
# the summary, then the text, each line of it indented by a space; the
# static program's adds a sentence on its link. The RPM's are the same,
# unindented.
summary="Write the numbers from 10 down to 0"
description()
{
	cat <<-'EOF'
	countdown writes the whole numbers from 10 down to 0 to standard output,
	separated by a comma and a space and with no line ending, and exits 0.
	It takes no options and reads no input, environment or files; a failed
	write is reported on standard error with exit status 1.
	EOF
	[ "$link" = dynamic ] || printf '\n%s\n' \
		"The program is linked statically, for a fast start-up."
}
debian_description()
{
	echo "$summary"
	description | sed -e 's/^$/./' -e 's/^/ /'
}

# The licences: countdown's own, and for the static program those of the
# libraries that it holds too.
licence=MIT
[ "$link" = dynamic ] ||
	licence="MIT AND LGPL-2.1-or-later AND GPL-3.0-or-later WITH GCC-exception-3.1"
# check_copyright FILE WHAT: FILE is countdown's licence, LICENSE, and for
# the static program then the libraries' licences, with their sources.
check_copyright()
{
	lines=$(wc -l <"$src/LICENSE")
	head -n "$lines" "$1" | cmp -s - "$src/LICENSE" ||
		fail "$2 does not begin with countdown's licence, LICENSE"
	if [ "$link" = dynamic ]; then
		cmp -s "$1" "$src/LICENSE" || fail "$2 holds more than LICENSE"
		return
	fi
	for line in "The GNU C Library (glibc)" \
		"(LGPL-2.1-or-later)" "/usr/share/common-licenses/LGPL-2.1" \
		"Source: https://sourceware.org/glibc/" \
		"The GNU C++ Library (libstdc++) and the GCC runtime library (libgcc)" \
		"GCC-exception-3.1)" "/usr/share/common-licenses/GPL-3" \
		"Source: https://gcc.gnu.org/"; do
		grep -q -F -- "$line" "$1" ||
			fail "$2 does not give the libraries' licences: no '$line'"
	done
}

# cpack, and rpmbuild under it, write only in the build folder: they get a
# HOME and a TMPDIR of their own, which must stay empty, and where strace
# can trace (as configuring found), every file or folder that they create,
# write, rename or remove lies in the build folder (or is a device). They
# leave the build folder as it was, its install lists too.
real=$(cd "$build" && pwd -P)
mkdir "$tmp/cpack-home" "$tmp/cpack-tmp" "$tmp/trace"
watch=
if [ -n "$(setting can_trace)" ]; then
	strace=$(tool strace)
	"$strace" -o /dev/null true 2>"$tmp/strace.err" ||
		fail "strace cannot trace here now: $(cat "$tmp/strace.err")"
	watch=yes
else
	echo "note: strace cannot trace here (configuring says why), so only" \
		"cpack's HOME and TMPDIR are watched" >&2
fi
# watched COMMAND...: runs it, under strace where it can trace.
watched()
{
	if [ -n "$watch" ]; then
		"$strace" -f -ff -o "$tmp/trace/cpack" -e trace=%file,%process "$@"
	else
		"$@"
	fi
}
lists()
{
	for f in install_manifest.txt install_manifest_countdown.txt \
		install_manifest_debian.txt; do
		if [ -e "$build/$f" ]; then
			stat -c '%n %i %s %Y %U %a' "$build/$f"
		else
			echo "$build/$f none"
		fi
	done
}
lists >"$tmp/lists-before"
build_state "$tmp/state-before"
# cpack would first build the project's preinstall target, which rebuilds
# what is not up to date under the test's umask, whose modes would be
# left on the build's own files: it is given a generator whose builds have
# no such target, so that it packs what the build holds. cpack runs make
# for nothing else, which under a make of the caller's with parallel jobs
# would join its job server (a fifo in /tmp, from make 4.4 on).
# It is handed variables that change what GNU tar and gzip write, which
# must change nothing, and decoys of the tools that it runs by the paths
# that configuring found, first on PATH, which must not be run.
mkdir "$tmp/decoys"
for t in rpmbuild dpkg-shlibdeps; do
	printf '#!/bin/sh\necho "a decoy %s was run" >&2\nexit 1\n' "$t" \
		>"$tmp/decoys/$t"
	chmod 755 "$tmp/decoys/$t"
done
(umask "$strict_umask" &&
	HOME=$tmp/cpack-home TMPDIR=$tmp/cpack-tmp PATH=$tmp/decoys:$PATH \
	XDG_CONFIG_HOME='' XDG_CACHE_HOME='' XDG_DATA_HOME='' XDG_STATE_HOME='' \
	TAR_OPTIONS='--exclude=*copyright*' GZIP=-1 POSIXLY_CORRECT=1 \
	watched "$(setting cpack)" --config "$(setting cpack_config)" \
	-C "$(setting config)" -B "$pkg" -D CPACK_CMAKE_GENERATOR=Ninja) \
	>"$tmp/cpack.log" 2>&1 ||
	fail "cpack failed: $(cat "$tmp/cpack.log")"
written=$(find "$tmp/cpack-home" "$tmp/cpack-tmp" -mindepth 1)
[ -z "$written" ] || fail "cpack wrote in HOME or TMPDIR: $written"
if [ -n "$watch" ]; then
	cat "$tmp"/trace/cpack.* | grep -E \
		-e '^(open|openat)\(.*O_(WRONLY|RDWR|CREAT|TRUNC).*\) = [0-9]' \
		-e '^(creat|mkdir|mkdirat|unlink|unlinkat|rename|renameat|renameat2|rmdir|link|linkat|symlink|symlinkat|truncate|chmod|fchmodat|chown|lchown|fchownat|utimensat)\(.*\) = 0' |
		grep -o '"/[^"]*"' | tr -d '"' | while IFS= read -r path; do
			# strace writes each byte that is not ASCII as \ooo.
			path=$(printf '%b' "$(printf '%s' "$path" |
				sed 's/\\\([0-7][0-7][0-7]\)/\\0\1/g')")
			# Its HOME and TMPDIR, which lie in the build folder here, stand
			# for the user's, which are not.
			case $path in
			"$tmp/cpack-home" | "$tmp/cpack-home"/* | "$tmp/cpack-tmp"/*)
				echo "$path"
				;;
			"$build"/* | "$real"/* | /dev/*) ;;
			*) echo "$path" ;;
			esac
		done | LC_ALL=C sort -u >"$tmp/outside"
	[ ! -s "$tmp/outside" ] ||
		fail "cpack wrote outside the build folder, or in HOME or TMPDIR:" \
			"$(cat "$tmp/outside")"
	# cpack runs the tools that it would otherwise find itself by the
	# paths at which configuring found them: the programs that its own
	# children (the processes that cpack's trace shows it start) run
	# first.
	main=$(grep -l '^execve("[^"]*/cpack", ' "$tmp"/trace/cpack.*)
	sed -n 's/^\(clone\|clone3\|vfork\|fork\)(.*) = \([0-9][0-9]*\)$/\2/p' \
		"$main" | while IFS= read -r pid; do
			sed -n 's|^execve("\([^"]*\)", .* = 0$|\1|p' \
				"$tmp/trace/cpack.$pid" | head -n 1
		done | LC_ALL=C sort -u >"$tmp/children"
	for t in rpmbuild:RPMBUILD dpkg-shlibdeps:DPKG_SHLIBDEPS file:FILE; do
		found=$(setting "-oCOUNTDOWN_${t#*:}")
		grep "/${t%%:*}\$" "$tmp/children" | while IFS= read -r ran; do
			[ "$ran" = "$found" ] || echo "$ran, not '$found'"
		done
	done >"$tmp/ran"
	[ ! -s "$tmp/ran" ] ||
		fail "cpack ran tools at other paths than configuring found:
$(cat "$tmp/ran")"
fi
lists | cmp -s "$tmp/lists-before" - ||
	fail "cpack changed the build folder's install lists:
before: $(cat "$tmp/lists-before")
after: $(lists)"
build_state "$tmp/state-after"
cmp -s "$tmp/state-before" "$tmp/state-after" ||
	fail "cpack changed the build folder:
$(diff "$tmp/state-before" "$tmp/state-after")"
# rpmbuild's output, which cpack keeps in a file of its own, has no warning.
! grep -h -E '^(warning:|RPM build warnings)' "$pkg"/_CPack_Packages/*/RPM/rpmbuild*.err \
	"$pkg"/_CPack_Packages/*/RPM/rpmbuild*.out 2>/dev/null ||
	fail "rpmbuild warns (above)"
processor=$(setting processor)
debfile='' rpmfile='' tgz=$pkg/countdown-$version-Linux-$processor.tar.gz
[ -z "$deb_made" ] || debfile=$pkg/countdown_${version}_$debarch.deb
[ -z "$rpm_made" ] || rpmfile=$pkg/countdown-$version-1.$rpmarch.rpm
# cpack makes these and no other package: one that is not expected would
# go unchecked.
for f in ${debfile:+"$debfile"} ${rpmfile:+"$rpmfile"} "$tgz"; do
	echo "${f##*/}"
done | LC_ALL=C sort >"$tmp/want"
(cd "$pkg" && find . -maxdepth 1 -type f ! -name '*.sha256' |
	sed 's|^\./||' | LC_ALL=C sort) >"$tmp/made"
cmp -s "$tmp/want" "$tmp/made" ||
	fail "cpack made other packages than these:
$(cat "$tmp/want")
It made:
$(cat "$tmp/made")"
for f in ${debfile:+"$debfile"} ${rpmfile:+"$rpmfile"} "$tgz"; do
	# Each package has a checksum file beside it that names it.
	{ read -r _ name <"$f.sha256" && [ "$name" = "${f##*/}" ]; } ||
		fail "${f##*/}.sha256 is missing or names another file"
	(cd "$pkg" && sha256sum --quiet -c "${f##*/}.sha256") ||
		fail "${f##*/} does not match its checksum"
done
# Each package's program, by its checksum: the same in every package.
: >"$tmp/programs"
program_is()
{
	echo "$(sha256sum <"$1" | cut -d ' ' -f 1) $2" >>"$tmp/programs"
}

# entries PROGRAM FILE...: the tar entries of FILE..., "MODE OWNER PATH":
# each with every folder above it, all owned by root, folders and the
# program PROGRAM (one of FILE..., or none) 0755, the rest 0644, in the
# order of GNU tar's --sort=name: each folder's entries by name, each
# followed by what it holds. (With GNUInstallDirs' own folders, the test
# holds them to the literal listings instead.)
entries()
{
	program=$1
	shift
	for f; do
		if [ "$f" = "$program" ]; then
			echo "-rwxr-xr-x $f"
		else
			echo "-rw-r--r-- $f"
		fi
		while case $f in */*) ;; *) false ;; esac; do
			f=${f%/*}
			echo "drwxr-xr-x $f/"
		done
	done | awk '{
		path = substr($0, length($1) + 2)
		key = path
		gsub("/", "\001", key)
		print key "\t" $1 " 0/0 " path
	}' | LC_ALL=C sort -u | cut -f 2-
}
# listing: the tar on standard input's entries, "MODE OWNER PATH", in the
# order they are in; a path may hold spaces.
listing()
{
	"$tar" -tvf - | awk '{
		path = $0
		for (i = 1; i <= 5; i++)
			sub(/^[^ ]+ +/, "", path)
		print $1, $2, path
	}'
}
# named LISTING NAME: the one path in the file LISTING ("MODE OWNER PATH"
# lines) whose last part is NAME.
named()
{
	awk -v n="$2" '{
		path = $0
		sub(/^[^ ]+ +[^ ]+ +/, "", path)
		last = path
		sub(/.*\//, "", last)
		if (last == n) { print path; k++ }
	}
	END { exit k != 1 }' "$1" >"$tmp/named" ||
		fail "not one $2 in the package: $(cat "$tmp/named")"
	cat "$tmp/named"
}

# program_in LISTING: the one program in the file LISTING, which is
# countdown.
program_in()
{
	awk '$1 ~ /^-..x/ { sub(/^[^ ]+ +[^ ]+ +/, ""); print; k++ }
		END { exit k != 1 }' "$1" >"$tmp/named" ||
		fail "not one program in the package: $(cat "$tmp/named")"
	grep -q '/countdown$' "$tmp/named" ||
		fail "the package's program is not countdown: $(cat "$tmp/named")"
	cat "$tmp/named"
}

# The tarball: its files under its top folder as GNUInstallDirs puts them,
# its entries owned by root, in name order, 0755 or 0644, so that it is
# safe to unpack as root.
top=countdown-$version-Linux-$processor
"$gzip" -dc "$tgz" | listing >"$tmp/files"
if [ -n "$listed" ]; then
	sed "s|TOP|$top|" >"$tmp/want" <<-'EOF'
	drwxr-xr-x 0/0 TOP/
	drwxr-xr-x 0/0 TOP/bin/
	-rwxr-xr-x 0/0 TOP/bin/countdown
	drwxr-xr-x 0/0 TOP/share/
	drwxr-xr-x 0/0 TOP/share/doc/
	drwxr-xr-x 0/0 TOP/share/doc/countdown/
	-rw-r--r-- 0/0 TOP/share/doc/countdown/changelog.gz
	-rw-r--r-- 0/0 TOP/share/doc/countdown/copyright
	drwxr-xr-x 0/0 TOP/share/man/
	drwxr-xr-x 0/0 TOP/share/man/man1/
	-rw-r--r-- 0/0 TOP/share/man/man1/countdown.1.gz
	EOF
else
	tgzbin=$(program_in "$tmp/files")
	tgzdocs=$(named "$tmp/files" copyright)
	tgzdocs=${tgzdocs%/*}
	case $tgzbin in
	"$top"/*) ;;
	*) fail "the tarball's program is not under $top/: $tgzbin" ;;
	esac
	entries "$tgzbin" "$tgzbin" "$(named "$tmp/files" countdown.1.gz)" \
		"$tgzdocs/changelog.gz" "$tgzdocs/copyright" >"$tmp/want"
fi
cmp -s "$tmp/want" "$tmp/files" ||
	fail "the tarball's entries are not as expected:
$(diff "$tmp/want" "$tmp/files")"
tgzbin=$(program_in "$tmp/files")
tgzman=$(named "$tmp/files" countdown.1.gz)
tgzcopyright=$(named "$tmp/files" copyright)
{ mkdir "$tmp/tgz" && "$tar" -xzf "$tgz" -C "$tmp/tgz"; } ||
	fail "cannot unpack ${tgz##*/}"
check_program "$tmp/tgz/$tgzbin" "the tarball's program"
program_is "$tmp/tgz/$tgzbin" "the tarball's"
"$gzip" -dc "$tmp/tgz/$tgzman" |
	grep -q "^\.TH COUNTDOWN 1 .*\"countdown $version\"" ||
	fail "the tarball's man page does not give version $version"
check_copyright "$tmp/tgz/$tgzcopyright" "the tarball's copyright"

# The Debian package: its docs are in Debian's folder for them, whatever
# the build's docdir, and it has lintian overrides. Every entry of its two
# tars is owned by root and in name order, as dpkg-deb writes them, and its
# ar members are 0644, owned by root.
if [ -n "$debfile" ]; then
	debdocs=./usr/share/doc/countdown
	override=./usr/share/lintian/overrides/countdown
	"$dpkg_deb" --fsys-tarfile "$debfile" | listing >"$tmp/files"
	if [ -n "$listed" ]; then
		cat >"$tmp/want" <<-'EOF'
		drwxr-xr-x 0/0 ./
		drwxr-xr-x 0/0 ./usr/
		drwxr-xr-x 0/0 ./usr/bin/
		-rwxr-xr-x 0/0 ./usr/bin/countdown
		drwxr-xr-x 0/0 ./usr/share/
		drwxr-xr-x 0/0 ./usr/share/doc/
		drwxr-xr-x 0/0 ./usr/share/doc/countdown/
		-rw-r--r-- 0/0 ./usr/share/doc/countdown/changelog.gz
		-rw-r--r-- 0/0 ./usr/share/doc/countdown/copyright
		drwxr-xr-x 0/0 ./usr/share/lintian/
		drwxr-xr-x 0/0 ./usr/share/lintian/overrides/
		-rw-r--r-- 0/0 ./usr/share/lintian/overrides/countdown
		drwxr-xr-x 0/0 ./usr/share/man/
		drwxr-xr-x 0/0 ./usr/share/man/man1/
		-rw-r--r-- 0/0 ./usr/share/man/man1/countdown.1.gz
		EOF
	else
		bin=$(program_in "$tmp/files")
		case $bin in
		./usr/bin/countdown | ./usr/games/countdown) ;;
		*) fail "the Debian package's program is $bin" ;;
		esac
		entries "$bin" "$bin" ./usr/share/man/man1/countdown.1.gz \
			"$debdocs/changelog.gz" "$debdocs/copyright" $override \
			>"$tmp/want"
	fi
	cmp -s "$tmp/want" "$tmp/files" ||
		fail "the Debian package's files are not as expected:
$(diff "$tmp/want" "$tmp/files")"
	bin=$(program_in "$tmp/files")
	"$dpkg_deb" --ctrl-tarfile "$debfile" | listing >"$tmp/files"
	printf '%s\n' "drwxr-xr-x 0/0 ./" "-rw-r--r-- 0/0 ./control" \
		"-rw-r--r-- 0/0 ./md5sums" | cmp -s - "$tmp/files" ||
		fail "the Debian package's control files are not as expected:
$(cat "$tmp/files")"
	"$ar" tv "$debfile" | awk '{ print $1, $2, $NF }' >"$tmp/members"
	printf 'rw-r--r-- 0/0 %s\n' debian-binary control.tar.gz data.tar.gz |
		cmp -s - "$tmp/members" ||
		fail "the Debian package's members are not as expected:
$(cat "$tmp/members")"
	# Its fields; a program in Debian's folder for games is in the section
	# games.
	section=utils
	[ "$bin" != ./usr/games/countdown ] || section=games
	"$dpkg_deb" -f "$debfile" Package Version Architecture Section Priority \
		Maintainer >"$tmp/fields"
	cat >"$tmp/want" <<-EOF
	Package: countdown
	Version: $version
	Architecture: $debarch
	Section: $section
	Priority: optional
	Maintainer: The countdown authors <countdown@example.org>
	EOF
	cmp -s "$tmp/want" "$tmp/fields" ||
		fail "the Debian package's fields are not as expected:
$(diff "$tmp/want" "$tmp/fields")"
	# The dynamic program's libraries are its dependencies
	# (dpkg-shlibdeps).
	depends=$("$dpkg_deb" -f "$debfile" Depends)
	case $link:$depends in
	static: | dynamic:*libc6*libstdc++6*) ;;
	*) fail "the $link program's package depends on '$depends'" ;;
	esac
	# Every package's summary and description, which says how the program
	# is linked, and only if static.
	"$dpkg_deb" -f "$debfile" Description >"$tmp/description"
	debian_description >"$tmp/want"
	cmp -s "$tmp/want" "$tmp/description" ||
		fail "the $link program's Debian summary and description:
$(diff "$tmp/want" "$tmp/description")"
	"$dpkg_deb" -x "$debfile" "$tmp/deb"
	# Each override comes right after the comment that gives its reason.
	unreasoned=$(awk '/^#/ { reason = 1; next } !reason; { reason = 0 }' \
		"$tmp/deb/$override")
	[ -z "$unreasoned" ] ||
		fail "lintian overrides without a reason: $unreasoned"
	"$gzip" -dc "$tmp/deb/usr/share/man/man1/countdown.1.gz" |
		grep -q "^\.TH COUNTDOWN 1 .*\"countdown $version\"" ||
		fail "the Debian package's man page does not give version $version"
	check_copyright "$tmp/deb/$debdocs/copyright" \
		"the Debian package's copyright"
	check_program "$tmp/deb/$bin" "the Debian package's program"
	program_is "$tmp/deb/$bin" "the Debian package's"
	# Every tag that lintian shows fails the test, its info and pedantic
	# ones too, which it shows only when asked for. lintian (2.116 tried)
	# cannot read the files that it unpacks in a folder whose path is not
	# ASCII: there the test goes on without it, and is skipped at its end,
	# showing lintian's error.
	if ! { "$lintian" --pedantic --display-info \
		--fail-on error,warning,info,pedantic "$debfile" \
		>"$tmp/lintian" 2>"$tmp/lintian.err" && [ ! -s "$tmp/lintian" ]; }; then
		if printf '%s' "$tmp" | LC_ALL=C grep -q '[^ -~]' &&
			grep -q '^Error open .*: No such file or directory at ' \
				"$tmp/lintian.err"; then
			no_lintian="lintian cannot read the files it unpacks in $tmp,"
			no_lintian="$no_lintian whose path is not ASCII:"
			no_lintian="$no_lintian $(head -n 1 "$tmp/lintian.err")"
		else
			fail "lintian finds errors, warnings or other tags:
$(cat "$tmp/lintian" "$tmp/lintian.err")"
		fi
	fi
fi

# The RPM: the same files, without the lintian override, and the folders
# named for countdown, but none that belongs to the system (such as
# /usr/share/man/man1) or to rpm (/usr/lib/.build-id); the licence marked
# as one, and not relocatable.
if [ -n "$rpmfile" ]; then
	perms='[%{FILEMODES:perms} %{FILEUSERNAME}/%{FILEGROUPNAME} %{FILENAMES}\n]'
	"$rpm" -qp --qf "$perms" "$rpmfile" | LC_ALL=C sort -k 3 >"$tmp/files"
	if [ -n "$listed" ]; then
		cat >"$tmp/want" <<-'EOF'
		-rwxr-xr-x root/root /usr/bin/countdown
		drwxr-xr-x root/root /usr/share/doc/countdown
		-rw-r--r-- root/root /usr/share/doc/countdown/changelog.gz
		-rw-r--r-- root/root /usr/share/doc/countdown/copyright
		-rw-r--r-- root/root /usr/share/man/man1/countdown.1.gz
		EOF
	else
		bin=$(program_in "$tmp/files")
		docs=$(named "$tmp/files" copyright)
		docs=${docs%/*}
		case $bin:$docs in
		/usr/bin/countdown:/usr/share/doc/?* | \
			/usr/games/countdown:/usr/share/doc/?*) ;;
		*) fail "the RPM's program is $bin, its docs in $docs" ;;
		esac
		{
			cat <<-EOF
			-rwxr-xr-x root/root $bin
			-rw-r--r-- root/root $docs/changelog.gz
			-rw-r--r-- root/root $docs/copyright
			-rw-r--r-- root/root /usr/share/man/man1/countdown.1.gz
			EOF
			# The folders named for countdown that hold them.
			f=$docs
			while [ -n "$f" ]; do
				case $f/ in
				*/countdown*/*) echo "drwxr-xr-x root/root $f" ;;
				esac
				f=${f%/*}
			done
		} | LC_ALL=C sort -u -k 3 >"$tmp/want"
	fi
	cmp -s "$tmp/want" "$tmp/files" ||
		fail "the RPM's files are not as expected:
$(diff "$tmp/want" "$tmp/files")"
	bin=$(program_in "$tmp/files")
	docs=$(named "$tmp/files" copyright)
	docs=${docs%/*}
	header=$("$rpm" -qp --qf '%{NAME}|%{VERSION}|%{RELEASE}|%{ARCH}|%{LICENSE}|%{SUMMARY}|%{GROUP}|%{PREFIXES}' "$rpmfile")
	want="countdown|$version|1|$rpmarch|$licence|$summary|Applications/Text|(none)"
	[ "$header" = "$want" ] ||
		fail "the RPM's name, version, release, architecture, licence," \
			"summary, group and relocations are '$header', want '$want'"
	"$rpm" -qp --qf '%{DESCRIPTION}\n' "$rpmfile" >"$tmp/description"
	description | cmp -s - "$tmp/description" ||
		fail "the $link program's RPM description:
$(description | diff - "$tmp/description")"
	[ "$("$rpm" -qp --licensefiles "$rpmfile")" = "$docs/copyright" ] ||
		fail "the RPM's licence files are: $("$rpm" -qp --licensefiles "$rpmfile")"
	[ -z "$("$rpm" -qp --configfiles "$rpmfile")" ] ||
		fail "the RPM's config files are: $("$rpm" -qp --configfiles "$rpmfile")"
	# rpmbuild's automatic requirements: the libraries, for a dynamic
	# program.
	requires=$("$rpm" -qp --requires "$rpmfile" | grep -v '^rpmlib(')
	case $link:$requires in
	static: | dynamic:*libc.so.6*libstdc++.so.6*) ;;
	*) fail "the $link program's RPM requires: $requires" ;;
	esac
	"$rpm" -qp --changelog "$rpmfile" | head -n 1 |
		grep -q -- "^\* .* The countdown authors <.*> - $version-1\$" ||
		fail "the RPM's changelog is not the project's or does not begin" \
			"at $version"
	# Every entry of the Debian changelog is there, none lost to its text,
	# and every line of their items, in RPM's form.
	sed -n 's/^  \* /- /p; s/^    /  /p' "$src/changelog" >"$tmp/items"
	"$rpm" -qp --changelog "$rpmfile" | grep -v -e '^\* ' -e '^$' |
		cmp -s "$tmp/items" - ||
		fail "the RPM's changelog does not hold the Debian one's items:
$("$rpm" -qp --changelog "$rpmfile" | grep -v -e '^\* ' -e '^$' |
	diff "$tmp/items" -)"
	{ mkdir "$tmp/rpm" &&
		"$rpm2archive" - <"$rpmfile" | "$tar" -xzf - -C "$tmp/rpm"; } ||
		fail "cannot unpack the RPM"
	entries=$(grep -c '^countdown (' "$src/changelog")
	[ "$("$rpm" -qp --changelog "$rpmfile" | grep -c '^\* ')" = "$entries" ] ||
		fail "the RPM's changelog does not have the $entries entries of the" \
			"Debian one: $("$rpm" -qp --changelog "$rpmfile")"
	check_copyright "$tmp/rpm$docs/copyright" "the RPM's copyright"
	program_is "$tmp/rpm$bin" "the RPM's"
	# Each filter of rpmlint's comes right after the comment that gives
	# its reason.
	unreasoned=$(awk '/^Filters = \[/ { on = 1; next } on && /^\]/ { on = 0 }
		on && /^ *#/ { reason = 1; next }
		on && NF { if (!reason) print; reason = 0 }' \
		"$(setting rpmlint_config)")
	[ -z "$unreasoned" ] ||
		fail "rpmlint filters without a reason: $unreasoned"
	"$rpmlint" -c "$(setting rpmlint_config)" "$rpmfile" >"$tmp/rpmlint" 2>&1
	grep -q ' 0 errors, 0 warnings' "$tmp/rpmlint" ||
		fail "rpmlint finds errors or warnings:
$(cat "$tmp/rpmlint")"

	# Installed into an empty system and removed again, it leaves nothing.
	root=$tmp/root
	rpmroot()
	{
		"$rpm" --root "$root" --dbpath /var/lib/rpm "$@"
	}
	# A package for another architecture installs here only when told to.
	ignorearch=
	[ "$rpmarch" = "$("$rpm" --eval '%{_arch}')" ] || ignorearch=--ignorearch
	if {
		rpmroot --initdb && rpmroot -i --nodeps $ignorearch "$rpmfile" &&
			[ "$(rpmroot -q countdown)" = "countdown-$version-1.$rpmarch" ]
	} >"$tmp/rpm.log" 2>&1; then
		check_program "$root$bin" "the installed RPM's program"
		[ -s "$root/usr/share/man/man1/countdown.1.gz" ] ||
			fail "the installed RPM has no man page"
		rpmroot -e countdown >"$tmp/rpm.log" 2>&1 ||
			fail "the RPM does not uninstall: $(cat "$tmp/rpm.log")"
		left=$(cd "$root" && find . ! -type d ! -path './var/lib/rpm/*'
			find . -path '*/countdown*')
		[ -z "$left" ] || fail "removing the RPM leaves: $left"
	elif [ "$(id -u)" -ne 0 ] &&
		grep -q 'Unable to change root directory' "$tmp/rpm.log"; then
		# An ordinary user's rpm changes root in a user namespace of its
		# own, which a build chroot or a system without unprivileged user
		# namespaces does not allow.
		echo "note: rpm cannot change root here as an ordinary user, so" \
			"the RPM is not installed into an empty root" >&2
	else
		fail "the RPM does not install: $(cat "$tmp/rpm.log")"
	fi
fi

# The static program's copyright names the GCC whose libraries it holds,
# as their objects' notes in .comment do.
if [ "$link" = static ]; then
	gcc=$(sed -n 's/.*apt-get source gcc-\([0-9][0-9]*\),.*/\1/p' \
		"$tmp/tgz/$tgzcopyright")
	LC_ALL=C "$readelf" -p .comment "$tmp/tgz/$tgzbin" >"$tmp/comment"
	grep -q "GCC: (.*) $gcc\." "$tmp/comment" ||
		fail "the copyright names gcc-$gcc, and the program's notes are:
$(cat "$tmp/comment")"
fi

[ "$(cut -d ' ' -f 1 "$tmp/programs" | sort -u | wc -l)" -eq 1 ] ||
	fail "the packages hold different programs:
$(cat "$tmp/programs")"
if [ -n "${no_lintian-}" ]; then
	echo "$no_lintian" >&2
	exit 77
fi
exit 0
