#!/bin/sh
# Times countdown's start-up against its dynamically linked build, the usual
# commands a user could type instead, and the floor: a static C program that
# only makes one write of the same text, the behaviour table's.
#   ./bench.sh [ROUNDS [RUNS]]
# Builds in build-bench/ alone, whatever build/ holds: the static program as
# the README builds it, the dynamic build, the floor, and copies of the
# three programs in run/, which must be linked so, as readelf reads them.
# Every figure's tool must be installed: a missing one stops it before it
# starts, naming the tool.
# Every program it times or counts, and hyperfine and valgrind, runs in an
# environment that the script sets, and no variable of the caller's reaches
# them: an empty one, which is the C locale, and for seq also the UTF-8
# locale C.UTF-8, in which seq reads the locale's files (countdown reads
# none). hyperfine times every command RUNS times in each of ROUNDS rounds, the
# order reversed every other round so that a machine whose speed drifts
# favours no command; the table at the end is the mean over all rounds,
# with the ratios and the project's targets for them (see HACKING.md),
# each marked met or missed. Then it shows the instructions (valgrind),
# peak memory (/usr/bin/time) and writes to standard output (strace) of
# one run. A figure that cannot be read (a NaN, an empty field, no count)
# makes it exit 1.
set -eu
cd "$(dirname "$0")"
rounds=${1:-10}
runs=${2:-500}

# path COMMAND PACKAGE: the path of COMMAND, which runs with no PATH.
path()
{
	command -v "$1" 2>/dev/null || {
		echo "bench.sh: $1 is not installed: apt-get install $2" >&2
		exit 1
	}
}
hyperfine=$(path hyperfine hyperfine)
seq=$(path seq coreutils)
valgrind=$(path valgrind valgrind)
strace=$(path strace strace)
readelf=$(path readelf binutils)
[ -x /usr/bin/time ] || {
	echo "bench.sh: /usr/bin/time is not installed: apt-get install time" >&2
	exit 1
}

# linked PROGRAM LINK STREAMS: PROGRAM is linked LINK (static or dynamic),
# as its ELF header says, and writes through std::cout or not (STREAMS
# yes or no), as its symbols say, or bench.sh stops: without the static
# libraries, the build links dynamically, and the floor is no C++ program.
linked()
{
	LC_ALL=C "$readelf" -l -s -W "$1" >build-bench/elf 2>&1 || {
		echo "bench.sh: $1 is not a program: $(cat build-bench/elf)" >&2
		exit 1
	}
	is=static
	! grep -q 'Requesting program interpreter' build-bench/elf || is=dynamic
	streams=no
	! grep -q -E ' _ZSt4cout(@| |$)' build-bench/elf || streams=yes
	[ "$is:$streams" = "$2:$3" ] || {
		echo "bench.sh: $1 is linked $is (want $2) and uses std::cout:" \
			"$streams (want $3); see PACKAGING.md, What a build needs" >&2
		exit 1
	}
}

for link in static dynamic; do
	on=ON
	[ $link = static ] || on=OFF
	cmake -B build-bench/$link -DCMAKE_BUILD_TYPE=Release \
		-DCOUNTDOWN_STATIC=$on -DBUILD_TESTING=OFF >/dev/null
	cmake --build build-bench/$link >/dev/null
done

text=$(sed -n 's/^text *= *//p' tests/cases)
[ -n "$text" ] || {
	echo "bench.sh: tests/cases has no text line" >&2
	exit 1
}
cat >build-bench/floor.c <<C
#include <unistd.h>
int main(void)
{
	return write(1, "$text", ${#text}) != ${#text};
}
C
${CC:-cc} -O2 -static -o build-bench/floor build-bench/floor.c

# The same bytes start faster from a file that cp wrote than from one that
# the linker wrote (how the page cache holds it), and seq and printf were
# written by the package manager: so the programs timed are fresh copies,
# made alike.
rm -rf build-bench/run
mkdir build-bench/run
cp build-bench/static/countdown build-bench/run/countdown
cp build-bench/floor build-bench/run/floor
cp build-bench/dynamic/countdown build-bench/run/dynamic

# Pinned to one CPU where taskset is found: the figures move less.
pin=
if command -v taskset >/dev/null 2>&1; then
	pin="$(command -v taskset) -c $(($(nproc) - 1))"
fi

# The commands timed, "NAME|COMMAND" a line: all of them in the C locale,
# then countdown and seq in C.UTF-8.
cat >build-bench/C.list <<END
countdown|build-bench/run/countdown
floor|build-bench/run/floor
dynamic|build-bench/run/dynamic
seq|$seq -s ', ' ${text%%,*} -1 0
printf|/usr/bin/printf '$text'
END
cat >build-bench/C.UTF-8.list <<END
countdown C.UTF-8|build-bench/run/countdown
seq C.UTF-8|$seq -s ', ' ${text%%,*} -1 0
END
# Each program that the lists time is the one that its name says.
cat build-bench/C.list build-bench/C.UTF-8.list | while IFS='|' read -r name cmd; do
	case $name in
	countdown*) linked "$cmd" static yes ;;
	floor) linked "$cmd" static no ;;
	dynamic) linked "$cmd" dynamic yes ;;
	esac
done

# time_them LOCALE LIST: one hyperfine run of LIST's commands, in that
# order, in an environment that holds only LC_ALL=LOCALE (nothing for C);
# adds the figures to build-bench/times.csv.
time_them()
{
	locale=$1 list=$2
	set --
	while IFS='|' read -r name cmd; do
		set -- "$@" -n "$name" "$cmd"
	done <"$list"
	[ "$locale" != C ] || locale=
	# shellcheck disable=SC2086 # $pin is a command and its arguments
	env -i ${locale:+"LC_ALL=$locale"} $pin "$hyperfine" --shell=none \
		--warmup 200 --runs "$runs" --export-csv build-bench/round.csv "$@"
	# The columns by their names: hyperfine 1.x writes mean and min in
	# seconds, 2.x time_wall_clock_mean and _min in the unit its column
	# names, which is seconds unless one is asked for. The names given
	# with -n hold no comma.
	awk -F, 'NR == 1 {
		for (i = 1; i <= NF; i++)
			col[$i] = i
		mean = col["mean"] ? col["mean"] : col["time_wall_clock_mean"]
		least = col["min"] ? col["min"] : col["time_wall_clock_min"]
		unit = col["time_wall_clock_unit"]
		if (!col["command"] || !mean || !least) {
			print "bench.sh: no command, mean or min column in " \
			    "hyperfine'"'"'s CSV: " $0 >"/dev/stderr"
			exit 1
		}
		next
	}
	unit && $unit != "s" {
		print "bench.sh: hyperfine'"'"'s times are in " $unit \
		    ", not in seconds" >"/dev/stderr"
		exit 1
	}
	{ print $col["command"] "," $mean "," $least }' \
		build-bench/round.csv >>build-bench/times.csv
}

rm -f build-bench/times.csv
round=1
while [ "$round" -le "$rounds" ]; do
	echo "== round $round of $rounds: $runs runs each${pin:+, on one CPU}"
	for locale in C C.UTF-8; do
		list=build-bench/$locale.list
		if [ $((round % 2)) -eq 0 ]; then
			sed '1!G;h;$!d' "$list" >build-bench/reversed.list
			list=build-bench/reversed.list
		fi
		time_them "$locale" "$list"
	done
	round=$((round + 1))
	echo
done

# hyperfine's own tables stop at 0.1 ms; this one is in microseconds, the
# mean over all rounds. A figure that is not a number (an empty or a
# missing field, a NaN) is MISSED, and the script then exits 1.
echo "== mean of $rounds rounds"
awk -F, '
function number(s) {
	return s ~ /^[0-9]+(\.[0-9]*)?([eE][-+]?[0-9]+)?$/
}
{
	if (!($1 in sum))
		order[++n] = $1
	if (!number($2) || !number($3))
		bad[$1] = 1
	sum[$1] += $2; k[$1]++
	if (!($1 in lo) || $3 < lo[$1]) lo[$1] = $3
}
function ratio(what, a, b, target,  r) {
	if (bad[a] || bad[b] || !(a in sum) || !(b in sum) || mean[b] <= 0) {
		printf "%-32s not a number (target: %.2f at most: MISSED)\n",
		    what, target
		failed = 1
		return
	}
	r = mean[a] / mean[b]
	printf "%-32s %.2f (target: %.2f at most: %s)\n", what, r, target,
	    r <= target ? "met" : "MISSED"
}
END {
	for (i = 1; i <= n; i++)
		mean[order[i]] = sum[order[i]] / k[order[i]]
	print "| Command | Mean [µs] | Min [µs] | Relative to countdown |"
	print "|:---|---:|---:|---:|"
	for (i = 1; i <= n; i++) {
		c = order[i]
		printf "| `%s` | %.0f | %.0f | %.2f |\n", c, mean[c] * 1e6,
		    lo[c] * 1e6, mean[c] / (mean["countdown"] ? mean["countdown"] : 1)
	}
	print ""
	ratio("countdown / static C floor:", "countdown", "floor", 1.15)
	ratio("countdown / seq, C locale:", "countdown", "seq", 0.85)
	ratio("countdown / seq, C.UTF-8 locale:", "countdown C.UTF-8",
	    "seq C.UTF-8", 0.65)
	exit failed
}' build-bench/times.csv || exit 1
echo
echo "== one run"
# The rest runs in an empty environment too: the start-up work, a static
# program's too, grows with the size of the environment that it is given.
for b in build-bench/run/countdown build-bench/run/floor \
	build-bench/run/dynamic; do
	n=$(env -i "$valgrind" --tool=callgrind \
		--callgrind-out-file=/dev/null "$b" 2>&1 >/dev/null |
		sed -n 's/.*Collected : //p')
	case $n in
	'' | *[!0-9,]*)
		echo "instructions: valgrind gave no count for $b:" \
			"$(env -i "$valgrind" --tool=callgrind \
				--callgrind-out-file=/dev/null "$b" 2>&1 >/dev/null |
				tail -n 2)" >&2
		exit 1
		;;
	esac
	echo "instructions: $n  $b"
done
peak=$(env -i /usr/bin/time -v build-bench/run/countdown 2>&1 >/dev/null |
	sed -n 's/^\tMaximum resident set size (kbytes): //p')
case $peak in
'' | *[!0-9]*)
	echo "peak memory: /usr/bin/time gave no figure" >&2
	exit 1
	;;
esac
echo "peak resident KiB: $peak"
env -i "$strace" -e trace=write,writev -o build-bench/trace \
	build-bench/run/countdown >/dev/null
echo "writes to standard output of countdown:"
grep -E '^writev?\(1,' build-bench/trace || {
	echo "writes: strace shows none" >&2
	exit 1
}
