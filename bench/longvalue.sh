#!/usr/bin/env bash
# Times staffmerge-batch on an export read by its column names whose one quoted value runs over
# many lines, as PowerShell's Export-Csv writes a note with line breaks (bench_longvalue: 2,001
# entries, the one in the middle with an "Info" value over N lines before its contact columns),
# for each N in LINES; every run checks that the merged file is byte for byte the one expected,
# the long value's entry merged with its own department. RUNS runs, each over every N, the order
# of the Ns reversed every other run.
#
#   LINES="100000 200000 400000 800000" RUNS=7 bench/longvalue.sh
#
# LINES defaults to 10,000 to 1,000,000 (the file's lines, the value's among them, are at most the
# 1,048,560 a table holds). What each added line costs should stay the same at every N: a value
# read again from its start as it grows would cost more a line the longer it is. BASELINE=PROGRAM merges each export once with another
# build and says whether its merged file is the one expected (no time is taken: a build that
# reads the value wrong is no comparison). Exports are kept in bench/data/longvalue/N/.
set -euo pipefail

bench_dir=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
root=$(cd "$bench_dir/.." && pwd)
all_lines=${LINES:-10000 80000 100000 160000 320000 640000 1000000}
runs=${RUNS:-7}
baseline=${BASELINE:-}
build_dir=$root/build/release
batch=$build_dir/batch/staffmerge-batch
generator=$build_dir/bench/bench_longvalue
timer=/usr/bin/time

die() {
    echo "longvalue.sh: $*" >&2
    exit 1
}

[[ $runs =~ ^[1-9][0-9]*$ ]] || die "RUNS must be a positive integer, got '$runs'"
for lines in $all_lines; do
    [[ $lines =~ ^[1-9][0-9]*$ ]] || die "LINES must hold positive integers, got '$lines'"
done
[[ -z $baseline || -x $baseline ]] || die "BASELINE is no program: '$baseline'"
[[ -x $timer ]] || die "GNU time is needed at $timer"
cd "$root"
cmake --preset release -DSTAFFMERGE_BENCH=ON >/dev/null || die "configuring the release preset failed"
cmake --build --preset release --target staffmerge-batch bench_longvalue >/dev/null ||
    die "building the release preset failed"

# Written aside and renamed, so that an interrupted run leaves no half an export behind.
export_for() {
    local lines=$1 data=$bench_dir/data/longvalue/$1
    if [[ ! -f $data/expected.csv ]]; then
        rm -rf "$data.partial"
        "$generator" "$lines" "$data.partial" || return 1
        rm -rf "$data"
        mv "$data.partial" "$data"
    fi
    echo "$data"
}

declare -A data_of=()
for lines in $all_lines; do
    data_of[$lines]=$(export_for "$lines") || die "generating $lines lines failed"
done

scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT

baseline_rows=()
if [[ -n $baseline ]]; then
    for lines in $all_lines; do
        data=${data_of[$lines]}
        status=0
        "$baseline" "$data/master.csv" "$data/ad.csv" "$scratch/baseline.csv" \
            >"$scratch/baseline.log" 2>&1 || status=$?
        if ((status != 0)); then
            verdict="failed (exit $status): $(head -n 1 "$scratch/baseline.log")"
        elif cmp -s "$data/expected.csv" "$scratch/baseline.csv"; then
            verdict="the merged file as expected"
        else
            verdict="$(diff -a "$data/expected.csv" "$scratch/baseline.csv" | grep -c '^<' || true)"
            verdict+=" of $(wc -l <"$data/expected.csv") lines of the expected merged file"
            verdict+=" missing or wrong"
        fi
        baseline_rows+=("$lines|$verdict")
    done
fi

echo "load $(cut -d' ' -f1-3 /proc/loadavg)"
TIMEFORMAT='%3R %3U %3S'
read -r -a order <<<"$all_lines"
for ((i = 1; i <= runs; i++)); do
    for ((k = 0; k < ${#order[@]}; k++)); do
        lines=${order[k]}
        ((i % 2)) || lines=${order[${#order[@]} - 1 - k]}
        data=${data_of[$lines]}
        # GNU time gives seconds to two places only, too coarse for runs of a tenth of a second:
        # the shell's `time` gives wall, user and system to milliseconds, GNU time the peak memory.
        { time "$timer" -f "%M" -o "$scratch/peak" "$batch" "$data/master.csv" "$data/ad.csv" \
            "$scratch/merged.csv" >"$scratch/stdout" 2>&1; } 2>"$scratch/time" ||
            die "$lines lines failed in run $i"
        cmp -s "$data/expected.csv" "$scratch/merged.csv" ||
            die "run $i: the merged file of $lines lines is not the one expected"
        echo "$(cat "$scratch/time") $(cat "$scratch/peak")" >>"$scratch/$lines.times"
    done
done
median() {
    sort -g | awk '{ v[NR] = $1 } END { if (NR % 2) print v[(NR + 1) / 2]; else print (v[NR / 2] + v[NR / 2 + 1]) / 2 }'
}
echo "load at the end $(cut -d' ' -f1-3 /proc/loadavg); merged files as expected in every run;" \
    "medians of $runs runs"
# The last two columns: what each line beyond the row above cost, in microseconds. For a reading
# in one pass it stays about the same down the table; for one that reads the value again as it
# grows, it would double with every doubling of the lines.
printf '%9s %10s %8s %8s %8s %11s %9s %14s %14s\n' lines "export MB" "wall s" "user s" \
    "system s" "user+sys s" "peak MiB" "wall us/line+" "cpu us/line+"
previous="0 0 0"
for lines in $(tr ' ' '\n' <<<"$all_lines" | sort -n); do
    times=$scratch/$lines.times
    wall=$(cut -d' ' -f1 "$times" | median)
    cpu=$(awk '{ print $2 + $3 }' "$times" | median)
    awk -v n="$lines" -v b="$(stat -c %s "${data_of[$lines]}/ad.csv")" -v w="$wall" -v c="$cpu" \
        -v u="$(cut -d' ' -f2 "$times" | median)" -v s="$(cut -d' ' -f3 "$times" | median)" \
        -v k="$(cut -d' ' -f4 "$times" | median)" -v p="$previous" 'BEGIN {
        split(p, q, " ")
        printf "%9d %10.1f %8.3f %8.3f %8.3f %11.3f %9.0f", n, b / 1e6, w, u, s, c, k / 1024
        if (q[1] > 0) {
            printf " %14.3f %14.3f\n", (w - q[2]) * 1e6 / (n - q[1]), (c - q[3]) * 1e6 / (n - q[1])
        } else {
            printf " %14s %14s\n", "-", "-"
        }
    }'
    previous="$lines $wall $cpu"
done
for row in "${baseline_rows[@]}"; do
    echo "baseline, ${row%%|*} lines: ${row#*|}"
done
