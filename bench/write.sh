#!/usr/bin/env bash
# Times the Write command of this tree against that of another revision on the same generated
# inputs: RUNS runs of each, alternating, so that a busy moment of the machine falls on both
# alike; each run is a fresh process that reads both files, writes once untimed and then times
# one write, by the clock and by the processor time it took. Then counts the instructions of one whole staffmerge-batch run of each at
# CALLGRIND_SIZE lines with callgrind, which no other load on the machine disturbs.
#
#   BASE=main SIZE=1048560 RUNS=7 CALLGRIND_SIZE=100000 bench/write.sh
#
# Inputs come from bench/data/SIZE/ (generated as bench/run.sh does when missing).
set -euo pipefail

bench_dir=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
root=$(cd "$bench_dir/.." && pwd)
base=${BASE:-main}
size=${SIZE:-1048560}
runs=${RUNS:-7}
callgrind_size=${CALLGRIND_SIZE:-100000}

# shellcheck source=bench/data.sh
. "$bench_dir/data.sh"

die() {
    echo "write.sh: $*" >&2
    exit 1
}

[[ $runs =~ ^[1-9][0-9]*$ ]] || die "RUNS must be a positive integer, got '$runs'"
command -v valgrind >/dev/null || die "valgrind is needed for the instruction counts"
cd "$root"
git rev-parse --verify -q "$base^{commit}" >/dev/null || die "no revision '$base'"

scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT

# Both builds with the release preset; the base gets this tree's benchmark program, which only
# calls the command.
build() {
    local tree=$1
    cmake -S "$tree" --preset release -DSTAFFMERGE_BENCH=ON >/dev/null || die "configuring $tree failed"
    cmake --build "$tree/build/release" --target staffmerge_write_bench staffmerge-batch \
        bench_generate >/dev/null || die "building $tree failed"
}
mkdir "$scratch/base"
git archive "$base" | tar -x -C "$scratch/base"
cp bench/writebench.cpp bench/CMakeLists.txt "$scratch/base/bench/"
build "$root"
build "$scratch/base"
new=$root/build/release
old=$scratch/base/build/release

median() {
    sort -g | awk '{ v[NR] = $1 } END { if (NR % 2) print v[(NR + 1) / 2]; else print (v[NR / 2] + v[NR / 2 + 1]) / 2 }'
}

data=$(bench_data "$new/bench/bench_generate" "$size") || die "generator failed"
echo "Write alone, $size lines per file, $runs runs each, $base then this tree in turn"
echo "(wall seconds / processor seconds):"
for ((i = 1; i <= runs; i++)); do
    "$old/bench/staffmerge_write_bench" "$data/master.csv" "$data/ad.csv" "$scratch/out.csv" >>"$scratch/old"
    "$new/bench/staffmerge_write_bench" "$data/master.csv" "$data/ad.csv" "$scratch/out.csv" >>"$scratch/new"
    echo "  run $i: $base $(tail -n 1 "$scratch/old" | tr ' ' /), this tree $(tail -n 1 "$scratch/new" | tr ' ' /)"
done
for column in 1 2; do
    old_median=$(cut -d' ' -f$column "$scratch/old" | median)
    new_median=$(cut -d' ' -f$column "$scratch/new" | median)
    [[ $column == 1 ]] && what=wall || what=processor
    echo "median $what: $base $old_median s, this tree $new_median s, ratio $(awk -v o="$old_median" -v n="$new_median" 'BEGIN { printf "%.3f", n / o }')"
done

data=$(bench_data "$new/bench/bench_generate" "$callgrind_size") || die "generator failed"
echo "Instructions of one staffmerge-batch run at $callgrind_size lines (callgrind):"
for build in old new; do
    dir=${!build}
    valgrind --tool=callgrind --callgrind-out-file="$scratch/$build.callgrind" \
        "$dir/batch/staffmerge-batch" "$data/master.csv" "$data/ad.csv" "$scratch/out.csv" \
        >/dev/null 2>"$scratch/$build.log" || die "callgrind run failed, see its log"
    total=$(grep -m1 -oP '(?<=Collected : )[0-9]+' "$scratch/$build.log")
    [[ $build == old ]] && label=$base || label="this tree"
    echo "  $label: $total"
done
valgrind --tool=callgrind --callgrind-out-file="$scratch/reports.callgrind" \
    "$new/batch/staffmerge-batch" --summary --unmatched "$scratch/unmatched.csv" \
    --unclaimed "$scratch/unclaimed.csv" "$data/master.csv" "$data/ad.csv" "$scratch/out.csv" \
    >/dev/null 2>"$scratch/reports.log" || die "callgrind run with the reports failed"
echo "  this tree with --summary and both reports: $(grep -m1 -oP '(?<=Collected : )[0-9]+' "$scratch/reports.log")"
