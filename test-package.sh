#!/bin/sh
# Builds the packages with cpack into a temporary folder and checks them:
# the Debian package, the RPM, the tarball and their checksum files.
#   test-package.sh CPACK CPACK_CONFIG VERSION ARCH LICENSE RPMLINT_CONFIG
# Exits 0 on a pass, 77 when a packaging tool is missing, 1 on a failure.
set -u

cpack=$1 config=$2 version=$3 arch=$4 license=$5 rpmlint_config=$6

for tool in dpkg-deb lintian rpm rpmbuild rpmlint; do
	command -v $tool >/dev/null || {
		echo "$tool is not installed, so the packages cannot be checked" >&2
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

# check_program PROGRAM WHAT: it writes the countdown and nothing else.
check_program()
{
	"$1" >"$tmp/out" 2>"$tmp/err" || fail "$2: exit status $?"
	[ "$(cat "$tmp/out")" = "10, 9, 8, 7, 6, 5, 4, 3, 2, 1, 0" ] &&
		[ ! -s "$tmp/err" ] || fail "$2 does not write the countdown"
}

"$cpack" --config "$config" -B "$pkg" >"$tmp/cpack.log" 2>&1 ||
	fail "cpack failed: $(cat "$tmp/cpack.log")"
deb=$pkg/countdown_${version}_$(dpkg --print-architecture).deb
rpm=$pkg/countdown-$version-1.$arch.rpm
tgz=$pkg/countdown-$version-Linux-$arch.tar.gz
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
[ "$(dpkg-deb -f "$deb" Version)" = "$version" ] ||
	fail "the Debian package's version is not $version"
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
header=$(rpm -qp --qf '%{VERSION} %{LICENSE}' "$rpm")
[ "$header" = "$version MIT" ] ||
	fail "the RPM's version and licence are '$header', want '$version MIT'"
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
{
	rpmroot --initdb && rpmroot -i --nodeps "$rpm" &&
		[ "$(rpmroot -q countdown)" = "countdown-$version-1.$arch" ]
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
top=$tmp/tgz/countdown-$version-Linux-$arch
check_program "$top/bin/countdown" "the tarball's program"
LC_ALL=C readelf -l "$top/bin/countdown" | grep -q INTERP &&
	fail "the tarball's program is not statically linked"
[ -s "$top/share/man/man1/countdown.1.gz" ] &&
	cmp -s "$top/share/doc/countdown/copyright" "$license" ||
	fail "the tarball lacks the man page or the licence"
exit 0
