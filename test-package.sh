#!/bin/sh
# Builds the packages with cpack, under a strict umask, into a temporary
# folder and checks those that this build makes: the Debian package, the
# RPM, the tarball, and their checksum files.
#   test-package.sh SETTINGS
# SETTINGS is the build's countdown-settings.sh (see needs.cmake), which
# gives cpack and its config, the packages made (generators), the
# version, Debian's and rpm's names for the architecture the program is
# built for (debarch, rpmarch) and the tarball's (processor), the link
# (static or dynamic), the copyright file the packages must carry, the RPM's
# licence, and the install folders as they lie in the Debian package and
# the RPM (pkg_bindir, pkg_man1dir, pkg_docdir) and under the tarball's top
# folder (tgz_bindir, tgz_man1dir, tgz_docdir). The programs run through
# the emulator, as in test.sh.
# Exits 0 on a pass, 77 when the test cannot run here, 1 on a failure (see
# test-common.sh).
set -u

settings=$1 case=package
runs_program=yes
here=$(cd "$(dirname "$0")" && pwd)
. "$here/test-common.sh"

# made GENERATOR: this build makes that package.
made()
{
	case " $generators " in
	*" $1 "*) ;;
	*) false ;;
	esac
}
for g in DEB RPM; do
	made $g || echo "note: no $g package is made in this build (configuring" \
		"says why), so it is not checked" >&2
done

# Where the files lie in the Debian package and the RPM.
bin=$pkg_bindir/countdown
man=$pkg_man1dir/countdown.1.gz
docs=$pkg_docdir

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
tool dpkg-architecture
tool readelf
tool gzip
tool tar
if made DEB; then
	tool dpkg-deb
	tool ar
	tool lintian
fi
if made RPM; then
	tool rpm
	tool rpm2archive
	tool rpmlint
	# rpm's queries, and rpmlint's rpm -K, open a database: one of the
	# test's own, as rpm from 4.20 on would make one in /var/lib/rpm as
	# root, and for another user print an error that it cannot open that
	# one.
	mkdir "$tmp/rpmdb"
	echo "%_dbpath $tmp/rpmdb" >"$HOME/.rpmmacros"
fi

# What the Debian architecture's programs are: the ELF machine of its CPU,
# their class and byte order, and for 32-bit ARM the float ABI.
query()
{
	"$dpkg_architecture" -a "$debarch" -q "$1" 2>/dev/null ||
		fail "dpkg-architecture does not know the architecture $debarch"
}
cpu=$(query DEB_HOST_ARCH_CPU)
bits=$(query DEB_HOST_ARCH_BITS)
endian=$(query DEB_HOST_ARCH_ENDIAN)
abi=$(query DEB_HOST_ARCH_ABI)
case $cpu in
amd64) machine="Advanced Micro Devices X86-64" ;;
arm64) machine=AArch64 ;;
arm) machine=ARM ;;
i386) machine="Intel 80386" ;;
ppc64el | ppc64) machine=PowerPC64 ;;
powerpc) machine=PowerPC ;;
mips*) machine="MIPS R3000" ;;
riscv64) machine=RISC-V ;;
s390x) machine="IBM S/390" ;;
loong64) machine=LoongArch ;;
sparc64) machine="Sparc v9" ;;
alpha) machine=Alpha ;;
hppa) machine=HPPA ;;
m68k) machine=MC68000 ;;
sh4) machine="Renesas / SuperH SH" ;;
ia64) machine="Intel IA-64" ;;
*) fail "no ELF machine is known for the CPU $cpu of $debarch: add it here" ;;
esac
want="$machine:ELF$bits:$endian"
# check_program PROGRAM WHAT: it is stripped, built for the package's
# architecture, linked as the build says, and writes the countdown and
# nothing else.
check_program()
{
	LC_ALL=C "$readelf" -h -S -l "$1" >"$tmp/elf" 2>&1 ||
		fail "$2 is not an ELF file: $(cat "$tmp/elf")"
	grep -q ' \.symtab ' "$tmp/elf" && fail "$2 is not stripped"
	got=$(sed -n 's/^ *Machine: *//p' "$tmp/elf"):$(sed -n \
		's/^ *Class: *//p' "$tmp/elf"):$(sed -n \
		's/^ *Data: *.*, \([a-z]*\) endian$/\1/p' "$tmp/elf")
	[ "$got" = "$want" ] ||
		fail "$2 is '$got' (machine, class, byte order), and the" \
			"packages are named for $debarch, which is '$want'"
	# armhf and armel are both ARM; the ELF flags tell the float ABI.
	case $cpu:$abi in
	arm:eabihf) float=hard ;;
	arm:*) float=soft ;;
	*) float= ;;
	esac
	[ -z "$float" ] || grep -q "$float-float ABI" "$tmp/elf" ||
		fail "$2 is not built for the $float-float ABI of $debarch"
	if grep -q 'Requesting program interpreter' "$tmp/elf"; then
		[ "$link" = dynamic ] || fail "$2 is not statically linked"
	else
		[ "$link" = static ] || fail "$2 is not dynamically linked"
	fi
	$emu "$1" >"$tmp/out" 2>"$tmp/err" || fail "$2: exit status $?"
	cmp -s "$tmp/expected" "$tmp/out" && [ ! -s "$tmp/err" ] ||
		fail "$2 does not write the countdown and nothing else:
$(od -An -c "$tmp/out") $(cat "$tmp/err")"
}

# cpack, and rpmbuild under it, write only in the build folder: they get a
# HOME and a TMPDIR of their own, which must stay empty, and where strace
# can trace (as configuring found), every file or folder that they create,
# write, rename or remove lies in the build folder (or is a device).
real=$(cd "$build" && pwd -P)
mkdir "$tmp/cpack-home" "$tmp/cpack-tmp" "$tmp/trace"
watch=
if [ -n "$can_trace" ]; then
	tool strace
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
		"$strace" -f -ff -o "$tmp/trace/cpack" -e trace=%file "$@"
	else
		"$@"
	fi
}
# cpack runs make, which under a make of the caller's with parallel jobs
# would join its job server, from make 4.4 on a fifo in /tmp: cpack's make
# is not handed it.
(umask "$strict_umask" && unset MAKEFLAGS MFLAGS MAKELEVEL &&
	HOME=$tmp/cpack-home TMPDIR=$tmp/cpack-tmp \
	XDG_CONFIG_HOME= XDG_CACHE_HOME= XDG_DATA_HOME= XDG_STATE_HOME= \
	watched "$cpack" --config "$cpack_config" -C "$config" -B "$pkg") \
	>"$tmp/cpack.log" 2>&1 ||
	fail "cpack failed: $(cat "$tmp/cpack.log")"
written=$(find "$tmp/cpack-home" "$tmp/cpack-tmp" -mindepth 1)
[ -z "$written" ] || fail "cpack wrote in HOME or TMPDIR: $written"
if [ -n "$watch" ]; then
	cat "$tmp"/trace/cpack.* | grep -E \
		-e '^(open|openat)\(.*O_(WRONLY|RDWR|CREAT|TRUNC).*\) = [0-9]' \
		-e '^(creat|mkdir|mkdirat|unlink|unlinkat|rename|renameat|renameat2|rmdir|link|linkat|symlink|symlinkat|truncate|chmod|fchmodat|chown|lchown|fchownat|utimensat)\(.*\) = 0' |
		grep -o '"/[^"]*"' | tr -d '"' | while IFS= read -r path; do
			case $path in
			"$build"/* | "$real"/* | /dev/*) ;;
			*) echo "$path" ;;
			esac
		done | LC_ALL=C sort -u >"$tmp/outside"
	[ ! -s "$tmp/outside" ] ||
		fail "cpack wrote outside the build folder: $(cat "$tmp/outside")"
fi
# rpmbuild's output, which cpack keeps in a file of its own, has no warning.
! grep -h -E '^(warning:|RPM build warnings)' "$pkg"/_CPack_Packages/*/RPM/rpmbuild*.err \
	"$pkg"/_CPack_Packages/*/RPM/rpmbuild*.out 2>/dev/null ||
	fail "rpmbuild warns (above)"
debfile= rpmfile= tgz=$pkg/countdown-$version-Linux-$processor.tar.gz
! made DEB || debfile=$pkg/countdown_${version}_$debarch.deb
! made RPM || rpmfile=$pkg/countdown-$version-1.$rpmarch.rpm
# cpack makes these and no other package: one that the settings did not
# name would go unchecked.
for f in ${debfile:+"$debfile"} ${rpmfile:+"$rpmfile"} "$tgz"; do
	echo "${f##*/}"
done | LC_ALL=C sort >"$tmp/want"
(cd "$pkg" && find . -maxdepth 1 -type f ! -name '*.sha256' |
	sed 's|^\./||' | LC_ALL=C sort) >"$tmp/made"
cmp -s "$tmp/want" "$tmp/made" ||
	fail "cpack made other packages than the settings name ($generators):
$(cat "$tmp/made")"
for f in ${debfile:+"$debfile"} ${rpmfile:+"$rpmfile"} "$tgz"; do
	[ -f "$f" ] || fail "no ${f##*/} among: $(ls "$pkg")"
	# Each package has a checksum file beside it that names it.
	read -r _ name <"$f.sha256" && [ "$name" = "${f##*/}" ] ||
		fail "${f##*/}.sha256 is missing or names another file"
	(cd "$pkg" && sha256sum --quiet -c "${f##*/}.sha256") ||
		fail "${f##*/} does not match its checksum"
done
# The static program holds the libraries too, under licences of their own.
case $link:$licence in
dynamic:MIT | static:"MIT AND "?*) ;;
*) fail "the $link program's RPM licence is '$licence'" ;;
esac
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
# followed by what it holds.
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

# The Debian package: its docs are in Debian's folder for them, whatever
# the build's docdir, and it has lintian overrides. Every entry of its two
# tars is owned by root and in name order, as dpkg-deb writes them, and its
# ar members are 0644, owned by root.
if [ -n "$debfile" ]; then
	debdocs=./usr/share/doc/countdown
	override=./usr/share/lintian/overrides/countdown
	"$dpkg_deb" --fsys-tarfile "$debfile" | listing >"$tmp/files"
	entries ".$bin" ".$bin" ".$man" "$debdocs/changelog.gz" \
		"$debdocs/copyright" $override >"$tmp/want"
	cmp -s "$tmp/want" "$tmp/files" ||
		fail "the Debian package's files are not as expected:
$(cat "$tmp/files")"
	"$dpkg_deb" --ctrl-tarfile "$debfile" | listing >"$tmp/files"
	entries "" ./control ./md5sums | cmp -s - "$tmp/files" ||
		fail "the Debian package's control files are not as expected:
$(cat "$tmp/files")"
	"$ar" tv "$debfile" | awk '{ print $1, $2, $NF }' >"$tmp/members"
	printf 'rw-r--r-- 0/0 %s\n' debian-binary control.tar.gz data.tar.gz |
		cmp -s - "$tmp/members" ||
		fail "the Debian package's members are not as expected:
$(cat "$tmp/members")"
	fields=$("$dpkg_deb" -f "$debfile" Version Architecture)
	[ "$fields" = "Version: $version
Architecture: $debarch" ] ||
		fail "the Debian package's fields are not version $version and" \
			"architecture $debarch: $fields"
	# The dynamic program's libraries are its dependencies
	# (dpkg-shlibdeps).
	depends=$("$dpkg_deb" -f "$debfile" Depends)
	case $link:$depends in
	static: | dynamic:*libc6*libstdc++6*) ;;
	*) fail "the $link program's package depends on '$depends'" ;;
	esac
	# The description says how the program is linked, and only if static.
	statically=no
	"$dpkg_deb" -f "$debfile" Description | grep -q 'linked statically' &&
		statically=yes
	[ "$link:$statically" = static:yes ] ||
		[ "$link:$statically" = dynamic:no ] ||
		fail "the $link program's description:" \
			"$("$dpkg_deb" -f "$debfile" Description)"
	"$dpkg_deb" -x "$debfile" "$tmp/deb"
	# Each override comes after the comment that gives its reason.
	unreasoned=$(awk '/^#/ { reason = 1; next } /^$/ { reason = 0; next }
		!reason' "$tmp/deb/$override")
	[ -z "$unreasoned" ] ||
		fail "lintian overrides without a reason: $unreasoned"
	"$gzip" -dc "$tmp/deb$man" |
		grep -q "^\.TH COUNTDOWN 1 .*\"countdown $version\"" ||
		fail "the man page does not give version $version"
	cmp -s "$copyright" "$tmp/deb/$debdocs/copyright" ||
		fail "the Debian package's copyright is not the build's $copyright"
	check_program "$tmp/deb$bin" "the Debian package's program"
	program_is "$tmp/deb$bin" "the Debian package's"
	# Every tag that lintian shows fails the test, its info and pedantic
	# ones too, which it shows only when asked for.
	"$lintian" --pedantic --display-info \
		--fail-on error,warning,info,pedantic "$debfile" \
		>"$tmp/lintian" 2>"$tmp/lintian.err" && [ ! -s "$tmp/lintian" ] ||
		fail "lintian finds errors, warnings or other tags:
$(cat "$tmp/lintian" "$tmp/lintian.err")"
fi

# The RPM: the same files, without the lintian override, and the folders
# named for countdown, but none that belongs to the system (such as
# /usr/share/man/man1) or to rpm (/usr/lib/.build-id); the licence marked
# as one, and not relocatable.
if [ -n "$rpmfile" ]; then
	perms='[%{FILEMODES:perms} %{FILEUSERNAME}/%{FILEGROUPNAME} %{FILENAMES}\n]'
	"$rpm" -qp --qf "$perms" "$rpmfile" | LC_ALL=C sort -k 3 >"$tmp/files"
	{
		cat <<-EOF
		-rwxr-xr-x root/root $bin
		-rw-r--r-- root/root $docs/changelog.gz
		-rw-r--r-- root/root $docs/copyright
		-rw-r--r-- root/root $man
		EOF
		# The folders named for countdown that hold them.
		for f in "$bin" "$man" "$docs/copyright"; do
			f=${f%/*}
			while [ -n "$f" ]; do
				case $f/ in
				*/countdown*/*) echo "drwxr-xr-x root/root $f" ;;
				esac
				f=${f%/*}
			done
		done
	} | LC_ALL=C sort -u -k 3 >"$tmp/want"
	cmp -s "$tmp/want" "$tmp/files" ||
		fail "the RPM's files are not as expected:
$(cat "$tmp/files")"
	header=$("$rpm" -qp --qf '%{VERSION}|%{ARCH}|%{LICENSE}|%{PREFIXES}' "$rpmfile")
	[ "$header" = "$version|$rpmarch|$licence|(none)" ] ||
		fail "the RPM's version, architecture, licence and relocations are" \
			"'$header', want '$version|$rpmarch|$licence|(none)'"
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
	# Every entry of the Debian changelog is there, none lost to its text.
	mkdir "$tmp/rpm" && "$rpm2archive" - <"$rpmfile" | "$tar" -xzf - -C "$tmp/rpm" ||
		fail "cannot unpack the RPM"
	entries=$("$gzip" -dc "$tmp/rpm$docs/changelog.gz" | grep -c '^countdown (')
	[ "$("$rpm" -qp --changelog "$rpmfile" | grep -c '^\* ')" = "$entries" ] ||
		fail "the RPM's changelog does not have the $entries entries of the" \
			"Debian one: $("$rpm" -qp --changelog "$rpmfile")"
	program_is "$tmp/rpm$bin" "the RPM's"
	"$rpmlint" -c "$rpmlint_config" "$rpmfile" >"$tmp/rpmlint" 2>&1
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
		[ -s "$root$man" ] || fail "the installed RPM has no man page"
		rpmroot -e countdown >"$tmp/rpm.log" 2>&1 ||
			fail "the RPM does not uninstall: $(cat "$tmp/rpm.log")"
		left=$(cd "$root" && find . ! -type d ! -path './var/lib/rpm/*';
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

# The tarball: safe to unpack as root, its entries owned by root, in name
# order, 0755 or 0644. Files in an absolute folder lie at that path under
# the top folder.
top=countdown-$version-Linux-$processor
tgzdocs=$top$tgz_docdir
tgzbin=$top$tgz_bindir/countdown
tgzman=$top$tgz_man1dir/countdown.1.gz
"$gzip" -dc "$tgz" | listing >"$tmp/files"
entries "$tgzbin" "$tgzbin" "$tgzman" "$tgzdocs/changelog.gz" \
	"$tgzdocs/copyright" >"$tmp/want"
cmp -s "$tmp/want" "$tmp/files" ||
	fail "the tarball's entries are not as expected:
$(cat "$tmp/files")"
mkdir "$tmp/tgz" && "$tar" -xzf "$tgz" -C "$tmp/tgz" ||
	fail "cannot unpack ${tgz##*/}"
check_program "$tmp/tgz/$tgzbin" "the tarball's program"
program_is "$tmp/tgz/$tgzbin" "the tarball's"
[ -s "$tmp/tgz/$tgzman" ] &&
	cmp -s "$tmp/tgz/$tgzdocs/copyright" "$copyright" ||
	fail "the tarball lacks the man page or the copyright file"

# The static program's copyright names the GCC whose libraries it holds,
# as their objects' notes in .comment do.
if [ "$link" = static ]; then
	gcc=$(sed -n 's/.*apt-get source gcc-\([0-9][0-9]*\),.*/\1/p' "$copyright")
	LC_ALL=C "$readelf" -p .comment "$tmp/tgz/$tgzbin" >"$tmp/comment"
	grep -q "GCC: (.*) $gcc\." "$tmp/comment" ||
		fail "the copyright names gcc-$gcc, and the program's notes are:
$(cat "$tmp/comment")"
fi

[ "$(cut -d ' ' -f 1 "$tmp/programs" | sort -u | wc -l)" -eq 1 ] ||
	fail "the packages hold different programs:
$(cat "$tmp/programs")"
exit 0
