#!/bin/sh
# Builds the packages with cpack into a temporary folder and checks them:
# the Debian package, the RPM, the tarball and their checksum files.
#   test-package.sh CPACK CPACK_CONFIG VERSION DEB_ARCH RPM_ARCH PROCESSOR \
#       LICENSE RPMLINT_CONFIG
# DEB_ARCH and RPM_ARCH are Debian's and rpm's names for the architecture
# the program is built for, PROCESSOR the tarball's. The programs run
# through $COUNTDOWN_EMULATOR, as in test.sh.
# Exits 0 on a pass, 77 when a packaging tool is missing or the programs
# cannot run here, 1 on a failure.
set -u

cpack=$1 config=$2 version=$3 debarch=$4 rpmarch=$5 processor=$6
license=$7 rpmlint_config=$8
emu=${COUNTDOWN_EMULATOR-}

if [ -n "${COUNTDOWN_CANNOT_RUN-}" ]; then
	echo "$COUNTDOWN_CANNOT_RUN" >&2
	exit 77
fi
for tool in dpkg-deb lintian readelf rpm rpmbuild rpmlint; do
	command -v $tool >/dev/null || {
		echo "$tool is not installed, so the packages cannot be checked" >&2
		exit 77
	}
done
for name in "$debarch" "$rpmarch"; do
	[ -n "$name" ] || {
		echo "the architecture has no Debian or rpm name, so not every" \
			"package is made" >&2
		exit 77
	}
done

tmp=$(mktemp -d) || exit 1
trap 'rm -rf "$tmp"' EXIT
pkg=$tmp/pkg

fail()
{
	echo "FAIL: $*" >&2
	exit 1
}

# The ELF machine and byte order of each Debian architecture's programs,
# and rpm's name for the architecture.
case $debarch in
amd64) want="Advanced Micro Devices X86-64:little:x86_64" ;;
arm64) want="AArch64:little:aarch64" ;;
armhf) want="ARM:little:armv7hl" ;;
i386) want="Intel 80386:little:i686" ;;
ppc64el) want="PowerPC64:little:ppc64le" ;;
riscv64) want="RISC-V:little:riscv64" ;;
s390x) want="IBM S/390:big:s390x" ;;
*)
	want=
	echo "note: no ELF machine known for $debarch, so it is not checked" >&2
	;;
esac

# check_program PROGRAM WHAT: it is stripped, built for the package's
# architecture, and writes the countdown and nothing else.
check_program()
{
	LC_ALL=C readelf -h -S "$1" >"$tmp/elf" 2>&1 ||
		fail "$2 is not an ELF file: $(cat "$tmp/elf")"
	grep -q ' \.symtab ' "$tmp/elf" && fail "$2 is not stripped"
	if [ -n "$want" ]; then
		machine=$(sed -n 's/^ *Machine: *//p' "$tmp/elf")
		order=$(sed -n 's/^ *Data: *.*, \([a-z]*\) endian$/\1/p' "$tmp/elf")
		[ "$machine:$order:$rpmarch" = "$want" ] ||
			fail "$2 is built for '$machine' ($order endian), and the" \
				"packages are named $debarch and $rpmarch"
		# armhf and armel are both ARM; the ELF flags tell the float ABI.
		[ "$debarch" != armhf ] || grep -q 'hard-float ABI' "$tmp/elf" ||
			fail "$2 is not built for the hard-float ABI of armhf"
	fi
	$emu "$1" >"$tmp/out" 2>"$tmp/err" || fail "$2: exit status $?"
	[ "$(cat "$tmp/out")" = "10, 9, 8, 7, 6, 5, 4, 3, 2, 1, 0" ] &&
		[ ! -s "$tmp/err" ] || fail "$2 does not write the countdown"
}

"$cpack" --config "$config" -B "$pkg" >"$tmp/cpack.log" 2>&1 ||
	fail "cpack failed: $(cat "$tmp/cpack.log")"
deb=$pkg/countdown_${version}_$debarch.deb
rpm=$pkg/countdown-$version-1.$rpmarch.rpm
tgz=$pkg/countdown-$version-Linux-$processor.tar.gz
for f in "$deb" "$rpm" "$tgz"; do
	[ -f "$f" ] || fail "no ${f##*/} among: $(ls "$pkg")"
	# Each package has a checksum file beside it that names it.
	read -r _ name <"$f.sha256" && [ "$name" = "${f##*/}" ] ||
		fail "${f##*/}.sha256 is missing or names another file"
	(cd "$pkg" && sha256sum --quiet -c "${f##*/}.sha256") ||
		fail "${f##*/} does not match its checksum"
done

# The Debian package.
dpkg-deb -c "$deb" | awk '{ print $1, $2, $6 }' >"$tmp/files"
cat >"$tmp/want" <<-EOF
drwxr-xr-x root/root ./usr/
drwxr-xr-x root/root ./usr/bin/
-rwxr-xr-x root/root ./usr/bin/countdown
drwxr-xr-x root/root ./usr/share/
drwxr-xr-x root/root ./usr/share/doc/
drwxr-xr-x root/root ./usr/share/doc/countdown/
-rw-r--r-- root/root ./usr/share/doc/countdown/changelog.gz
-rw-r--r-- root/root ./usr/share/doc/countdown/copyright
drwxr-xr-x root/root ./usr/share/lintian/
drwxr-xr-x root/root ./usr/share/lintian/overrides/
-rw-r--r-- root/root ./usr/share/lintian/overrides/countdown
drwxr-xr-x root/root ./usr/share/man/
drwxr-xr-x root/root ./usr/share/man/man1/
-rw-r--r-- root/root ./usr/share/man/man1/countdown.1.gz
EOF
cmp -s "$tmp/want" "$tmp/files" ||
	fail "the Debian package's files are not as expected:
$(cat "$tmp/files")"
fields=$(dpkg-deb -f "$deb" Version Architecture)
[ "$fields" = "Version: $version
Architecture: $debarch" ] ||
	fail "the Debian package's fields are not version $version and" \
		"architecture $debarch: $fields"
dpkg-deb -x "$deb" "$tmp/deb"
gzip -dc "$tmp/deb/usr/share/man/man1/countdown.1.gz" |
	grep -q "^\.TH COUNTDOWN 1 .*\"countdown $version\"" ||
	fail "the man page does not give version $version"
check_program "$tmp/deb/usr/bin/countdown" "the Debian package's program"
lintian --pedantic --fail-on error,warning "$deb" >"$tmp/lintian" 2>&1 ||
	fail "lintian finds errors or warnings:
$(cat "$tmp/lintian")"

# The RPM: the same files, without the lintian override, and no folder
# that belongs to the system (such as /usr/share/man/man1) or to rpm
# (/usr/lib/.build-id).
perms='[%{FILEMODES:perms} %{FILEUSERNAME}/%{FILEGROUPNAME} %{FILENAMES}\n]'
rpm -qp --qf "$perms" "$rpm" >"$tmp/files"
cat >"$tmp/want" <<-EOF
-rwxr-xr-x root/root /usr/bin/countdown
drwxr-xr-x root/root /usr/share/doc/countdown
-rw-r--r-- root/root /usr/share/doc/countdown/changelog.gz
-rw-r--r-- root/root /usr/share/doc/countdown/copyright
-rw-r--r-- root/root /usr/share/man/man1/countdown.1.gz
EOF
cmp -s "$tmp/want" "$tmp/files" ||
	fail "the RPM's files are not as expected:
$(cat "$tmp/files")"
header=$(rpm -qp --qf '%{VERSION} %{ARCH} %{LICENSE}' "$rpm")
[ "$header" = "$version $rpmarch MIT" ] ||
	fail "the RPM's version, architecture and licence are '$header'," \
		"want '$version $rpmarch MIT'"
rpm -qp --changelog "$rpm" | head -n 1 |
	grep -q -- "^\* .* The countdown authors <.*> - $version-1\$" ||
	fail "the RPM's changelog is not the project's or does not begin at $version"
rpmlint -c "$rpmlint_config" "$rpm" >"$tmp/rpmlint" 2>&1
grep -q ' 0 errors, 0 warnings' "$tmp/rpmlint" ||
	fail "rpmlint finds errors or warnings:
$(cat "$tmp/rpmlint")"

# Installed into an empty system and removed again, it leaves nothing.
root=$tmp/root
rpmroot()
{
	rpm --root "$root" --dbpath /var/lib/rpm "$@"
}
# A package for another architecture installs here only when told to.
ignorearch=
[ "$rpmarch" = "$(rpm --eval '%{_arch}')" ] || ignorearch=--ignorearch
{
	rpmroot --initdb && rpmroot -i --nodeps $ignorearch "$rpm" &&
		[ "$(rpmroot -q countdown)" = "countdown-$version-1.$rpmarch" ]
} >"$tmp/rpm.log" 2>&1 || fail "the RPM does not install: $(cat "$tmp/rpm.log")"
check_program "$root/usr/bin/countdown" "the installed RPM's program"
[ -s "$root/usr/share/man/man1/countdown.1.gz" ] ||
	fail "the installed RPM has no man page"
rpmroot -e countdown >"$tmp/rpm.log" 2>&1 ||
	fail "the RPM does not uninstall: $(cat "$tmp/rpm.log")"
left=$(cd "$root" && find . ! -type d ! -path './var/lib/rpm/*';
	find . -path '*/countdown*')
[ -z "$left" ] || fail "removing the RPM leaves: $left"

# The tarball.
mkdir "$tmp/tgz" && tar -xzf "$tgz" -C "$tmp/tgz" ||
	fail "cannot unpack ${tgz##*/}"
top=$tmp/tgz/countdown-$version-Linux-$processor
check_program "$top/bin/countdown" "the tarball's program"
LC_ALL=C readelf -l "$top/bin/countdown" | grep -q INTERP &&
	fail "the tarball's program is not statically linked"
[ -s "$top/share/man/man1/countdown.1.gz" ] &&
	cmp -s "$top/share/doc/countdown/copyright" "$license" ||
	fail "the tarball lacks the man page or the licence"
exit 0
