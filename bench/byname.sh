#!/usr/bin/env bash
# Times staffmerge-batch on an export read by its column names against the same entries in the
# fixed layout (logon 2nd, contacts 10th to 15th): the generated capacity files (bench/data/SIZE/,
# made as bench/run.sh makes them) and the export rewritten as the directory's LDAP export tool
# lays it out (forty columns, commas, the contacts from the 33rd on; bench_ldapshape). RUNS alternating runs; every run checks
# that all merged files are byte for byte the same.
#
#   SIZE=1048560 RUNS=9 BASELINE=/path/to/older/staffmerge-batch bench/byname.sh
#
# BASELINE, when set, times another build on both exports as well, in the same runs, for a
# before/after comparison of each; the order of the programs is reversed every other run, so
# neither build always runs first, and the report adds the median of the per-run ratios (this
# build's time over the baseline's on the same export in the same run), wall and processor.
set -euo pipefail

bench_dir=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
root=$(cd "$bench_dir/.." && pwd)
size=${SIZE:-1048560}
runs=${RUNS:-9}
baseline=${BASELINE:-}
build_dir=$root/build/release
timer=/usr/bin/time

# shellcheck source=bench/data.sh
. "$bench_dir/data.sh"

die() {
    echo "byname.sh: $*" >&2
    exit 1
}

[[ $runs =~ ^[1-9][0-9]*$ ]] || die "RUNS must be a positive integer, got '$runs'"
[[ $size =~ ^[1-9][0-9]*$ ]] || die "SIZE must be a positive integer, got '$size'"
[[ -z $baseline || -x $baseline ]] || die "BASELINE is no program: '$baseline'"
[[ -x $timer ]] || die "GNU time is needed at $timer"
cd "$root"
cmake --preset release -DSTAFFMERGE_BENCH=ON >/dev/null || die "configuring the release preset failed"
cmake --build --preset release --target staffmerge-batch bench_generate bench_ldapshape >/dev/null ||
    die "building the release preset failed"

data=$(bench_data "$build_dir/bench/bench_generate" "$size") || die "generator failed"
if [[ ! -f $data/ad-ldap.csv ]]; then
    "$build_dir/bench/bench_ldapshape" "$data/ad.csv" "$data/ad-ldap.csv.partial" ||
        die "reshaping failed"
    mv "$data/ad-ldap.csv.partial" "$data/ad-ldap.csv"
fi

scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
batch=$build_dir/batch/staffmerge-batch
# name, program, export
cases=("fixed|$batch|$data/ad.csv" "by-name|$batch|$data/ad-ldap.csv")
[[ -z $baseline ]] ||
    cases=("before|$baseline|$data/ad.csv" "${cases[0]}"
        "before-by-name|$baseline|$data/ad-ldap.csv" "${cases[1]}")

echo "$size lines; export $(stat -c %s "$data/ad.csv") bytes in the fixed layout," \
    "$(stat -c %s "$data/ad-ldap.csv") bytes as LDAP columns; load $(cut -d' ' -f1-3 /proc/loadavg)"
for ((i = 1; i <= runs; i++)); do
    order=("${cases[@]}")
    if ((i % 2 == 0)); then
        order=()
        for ((c = ${#cases[@]} - 1; c >= 0; c--)); do
            order+=("${cases[c]}")
        done
    fi
    for entry in "${order[@]}"; do
        IFS='|' read -r name program export <<<"$entry"
        "$timer" -f "%e %U %S %M" -o "$scratch/time" "$program" "$data/master.csv" "$export" \
            "$scratch/$name.csv" >"$scratch/stdout" || die "$name failed in run $i"
        echo "$(cat "$scratch/time")" >>"$scratch/$name.times"
    done
    for entry in "${cases[@]}"; do
        cmp -s "$scratch/fixed.csv" "$scratch/${entry%%|*}.csv" ||
            die "run $i: the merged file of ${entry%%|*} differs"
    done
done
median() {
    sort -g | awk '{ v[NR] = $1 } END { if (NR % 2) print v[(NR + 1) / 2]; else print (v[NR / 2] + v[NR / 2 + 1]) / 2 }'
}
echo "load at the end $(cut -d' ' -f1-3 /proc/loadavg); merged files byte-identical in every run"
printf '%-14s %8s %8s %8s %12s %9s\n' case "wall s" "user s" "system s" "user+sys s" "peak MiB"
for entry in "${cases[@]}"; do
    name=${entry%%|*}
    printf '%-14s %8s %8s %8s %12s %9s\n' "$name" \
        "$(cut -d' ' -f1 "$scratch/$name.times" | median)" \
        "$(cut -d' ' -f2 "$scratch/$name.times" | median)" \
        "$(cut -d' ' -f3 "$scratch/$name.times" | median)" \
        "$(awk '{ print $2 + $3 }' "$scratch/$name.times" | median)" \
        "$(cut -d' ' -f4 "$scratch/$name.times" | median | awk '{ printf "%.0f", $1 / 1024 }')"
done
# Run by run, this build over the baseline on the same export: a drift of the machine's speed
# between runs falls on both sides of each ratio.
ratios() {
    local now=$1 before=$2
    printf '%-14s %13s %13s\n' "$now" \
        "$(paste -d' ' "$scratch/$now.times" "$scratch/$before.times" |
            awk '{ print $1 / $5 }' | median)" \
        "$(paste -d' ' "$scratch/$now.times" "$scratch/$before.times" |
            awk '{ print ($2 + $3) / ($6 + $7) }' | median)"
}
if [[ -n $baseline ]]; then
    echo "this build / baseline, median of the per-run ratios:"
    printf '%-14s %13s %13s\n' export "wall" "user+sys"
    ratios fixed before
    ratios by-name before-by-name
fi
