#!/bin/sh
# Times countdown's start-up against its dynamically linked build, the usual
# commands a user could type instead, and the floor: a static C program that
# only makes one write of the same 32 bytes.
#   ./bench.sh [ROUNDS [RUNS]]
# Uses build/ (configured if missing, and brought up to date) and build-bench/
# (the dynamic build, the floor, and copies of the three programs in run/).
# hyperfine times every command RUNS times in each of ROUNDS rounds, the
# order reversed every other round so that a machine whose speed drifts
# favours no command; the table at the end is the mean over all rounds,
# with two ratios and the project's targets for them (see HACKING.md). Then
# it shows the instructions (valgrind, in an empty environment), peak
# memory (/usr/bin/time) and writes to standard output (strace) of one run.
set -eu
cd "$(dirname "$0")"
rounds=${1:-10}
runs=${2:-500}

command -v hyperfine >/dev/null 2>&1 || {
	echo "bench.sh: hyperfine is not installed: apt-get install hyperfine" >&2
	exit 1
}

[ -f build/CMakeCache.txt ] || cmake -B build
cmake --build build >/dev/null
cmake -B build-bench/dynamic -DCOUNTDOWN_STATIC=OFF -DBUILD_TESTING=OFF \
	>/dev/null
cmake --build build-bench/dynamic >/dev/null

cat >build-bench/floor.c <<'C'
#include <unistd.h>
int main(void)
{
	return write(1, "10, 9, 8, 7, 6, 5, 4, 3, 2, 1, 0", 32) != 32;
}
C
${CC:-cc} -O2 -static -o build-bench/floor build-bench/floor.c

# The same bytes start faster from a file that cp wrote than from one that
# the linker wrote (how the page cache holds it), and seq and printf were
# written by the package manager: so the programs timed are fresh copies,
# made alike.
rm -rf build-bench/run
mkdir build-bench/run
cp build/countdown build-bench/run/countdown
cp build-bench/floor build-bench/run/floor
cp build-bench/dynamic/countdown build-bench/run/dynamic

# Pinned to one CPU where taskset is found: the figures move less.
pin=
if command -v taskset >/dev/null 2>&1; then
	pin="taskset -c $(($(nproc) - 1))"
fi

set -- build-bench/run/countdown build-bench/run/floor build-bench/run/dynamic \
	"seq -s ', ' 10 -1 0" \
	"/usr/bin/printf '10, 9, 8, 7, 6, 5, 4, 3, 2, 1, 0'"
rm -f build-bench/times.csv
round=1
while [ "$round" -le "$rounds" ]; do
	echo "== round $round of $rounds: $runs runs each${pin:+, on one CPU}"
	if [ $((round % 2)) -eq 1 ]; then
		order="1 2 3 4 5"
	else
		order="5 4 3 2 1"
	fi
	# Reorder the positional commands without losing their quoting.
	cmds=
	for i in $order; do
		cmds="$cmds \"\${$i}\""
	done
	eval "\$pin hyperfine --shell=none --warmup 200 --runs \"\$runs\" \
		--export-csv build-bench/round.csv $cmds"
	tail -n +2 build-bench/round.csv >>build-bench/times.csv
	round=$((round + 1))
	echo
done

# hyperfine's own tables stop at 0.1 ms; this one is in microseconds, the
# mean over all rounds. The numbers are a row's last seven fields (a quoted
# command may hold commas).
echo "== mean of $rounds rounds"
awk -F, -v first="$1" -v floor="$2" -v seq="$4" '
{
	c = $0
	sub(/,[^,]*,[^,]*,[^,]*,[^,]*,[^,]*,[^,]*,[^,]*$/, "", c)
	gsub(/^"|"$/, "", c)
	if (!(c in sum))
		order[++n] = c
	sum[c] += $(NF - 6); k[c]++
	if (!(c in lo) || $(NF - 1) < lo[c]) lo[c] = $(NF - 1)
}
END {
	for (i = 1; i <= n; i++)
		mean[order[i]] = sum[order[i]] / k[order[i]]
	print "| Command | Mean [µs] | Min [µs] | Relative to countdown |"
	print "|:---|---:|---:|---:|"
	for (i = 1; i <= n; i++) {
		c = order[i]
		printf "| `%s` | %.0f | %.0f | %.2f |\n", c, mean[c] * 1e6,
		    lo[c] * 1e6, mean[c] / mean[first]
	}
	print ""
	printf "countdown / static C floor: %.2f (target: 1.15 at most)\n",
	    mean[first] / mean[floor]
	printf "countdown / seq:            %.2f (target: 0.60 at most)\n",
	    mean[first] / mean[seq]
}' build-bench/times.csv

echo
echo "== one run"
if command -v valgrind >/dev/null 2>&1; then
	# In an empty environment: the start-up work, a static program's too,
	# grows with the size of the environment that it is given.
	valgrind=$(command -v valgrind)
	for b in build-bench/run/countdown build-bench/run/floor \
		build-bench/run/dynamic; do
		n=$(env -i "$valgrind" --tool=callgrind \
			--callgrind-out-file=/dev/null "$b" 2>&1 >/dev/null |
			sed -n 's/.*Collected : //p')
		echo "instructions (env -i): $n  $b"
	done
else
	echo "instructions: valgrind is not installed (apt-get install valgrind)"
fi
if [ -x /usr/bin/time ]; then
	/usr/bin/time -v build-bench/run/countdown 2>&1 >/dev/null |
		sed -n 's/^\tMaximum resident set size (kbytes): /peak resident KiB: /p'
else
	echo "peak memory: /usr/bin/time is not installed (apt-get install time)"
fi
if command -v strace >/dev/null 2>&1; then
	strace -e trace=write,writev -o build-bench/trace build-bench/run/countdown \
		>/dev/null
	echo "writes to standard output of countdown:"
	grep -E '^writev?\(1,' build-bench/trace
else
	echo "writes: strace is not installed (apt-get install strace)"
fi
