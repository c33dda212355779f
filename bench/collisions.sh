#!/usr/bin/env bash
# Times staffmerge-batch on logon names made to fall on one slot of the indexes under the fixed
# hash function they had before they took a seed of each process's own (bench_colliding_names),
# against as many names of the same shape drawn at random. Each set is an export of COUNT entries
# and an employee list of the same names, three ways, each under farm-bench with the made names
# (A) and the random ones (B) in turn:
#
#   exact:   merged byte for byte (LogonIndex: built over the export, looked up for each employee)
#   caseless: the list in capitals, --ignore-case (LogonIndex, hashing the names as folded)
#   hints:   the list in capitals, --summary (nobody merged; NearMissIndex over the left-out names)
#
#   COUNT=200000 RUNS=3 BUILD=build/ci BASELINE=/path/to/older/staffmerge-batch bench/collisions.sh
#
# BUILD is the build folder to take staffmerge-batch and the generator from (default
# build/release, configured and built here when it is that one); BASELINE, when given, is timed
# the same way after it.
set -euo pipefail

bench_dir=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
root=$(cd "$bench_dir/.." && pwd)
count=${COUNT:-200000}
runs=${RUNS:-3}
build_dir=$root/${BUILD:-build/release}

die() {
    echo "collisions.sh: $*" >&2
    exit 1
}

[[ $runs =~ ^[1-9][0-9]*$ ]] || die "RUNS must be a positive integer, got '$runs'"
[[ $count =~ ^[1-9][0-9]*$ ]] || die "COUNT must be a positive integer, got '$count'"
command -v farm-bench >/dev/null || die "farm-bench is needed on PATH"
cd "$root"
if [[ $build_dir == "$root/build/release" ]]; then
    cmake --preset release -DSTAFFMERGE_BENCH=ON >/dev/null ||
        die "configuring the release preset failed"
    cmake --build --preset release --target staffmerge-batch bench_colliding_names >/dev/null ||
        die "building the release preset failed"
fi
batch=$build_dir/batch/staffmerge-batch
generator=$build_dir/bench/bench_colliding_names
[[ -x $batch ]] || die "staffmerge-batch not found at $batch"
[[ -x $generator ]] || die "bench_colliding_names not found at $generator"
[[ -z ${BASELINE:-} || -x $BASELINE ]] || die "BASELINE is no program: '$BASELINE'"

# The two sets, written aside and renamed, so that an interrupted run leaves none half made.
data=$bench_dir/data/collisions-$count
for set in crafted random; do
    folder=$data/$set
    [[ -f $folder/master-upper.csv ]] && continue
    rm -rf "$folder.partial"
    mkdir -p "$folder.partial"
    shape=()
    [[ $set == random ]] && shape=(--random)
    "$generator" "$count" "${shape[@]}" >"$folder.partial/names" || die "the generator failed"
    {
        echo "Name;Logon;a;b;c;d;e;f;g;Department;Title;Manager;Phone;Mobile;Mail"
        awk '{ print "Person " NR ";" $1 ";;;;;;;;IT;;;;;" $1 "@bench.example" }' "$folder.partial/names"
    } >"$folder.partial/ad.csv"
    for list in master master-upper; do
        {
            echo "Firma;Name;Logon"
            awk -v upper="$([[ $list == master-upper ]] && echo 1)" \
                '{ print "Bench GmbH;Person " NR ";" (upper ? toupper($1) : $1) }' \
                "$folder.partial/names"
        } >"$folder.partial/$list.csv"
    done
    rm -rf "$folder"
    mv "$folder.partial" "$folder"
done

scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
# Each way does what it should: everyone merged, or everyone left out with a hint.
for set in crafted random; do
    folder=$data/$set
    "$batch" --summary "$folder/master.csv" "$folder/ad.csv" "$scratch/out.csv" >"$scratch/s"
    grep -qx "Zusammengeführt: $count" "$scratch/s" || die "$set, exact: not everyone merged"
    "$batch" --summary --ignore-case "$folder/master-upper.csv" "$folder/ad.csv" \
        "$scratch/out.csv" >"$scratch/s"
    grep -qx "Zusammengeführt: $count" "$scratch/s" || die "$set, caseless: not everyone merged"
    "$batch" --summary "$folder/master-upper.csv" "$folder/ad.csv" "$scratch/out.csv" >"$scratch/s"
    grep -qx "davon mit ähnlichem Anmeldenamen: $count" "$scratch/s" ||
        die "$set, hints: not everyone has a hint"
done

echo "$count names of 16 letters; load $(cut -d' ' -f1-3 /proc/loadavg)"
for program in "$batch" ${BASELINE:+"$BASELINE"}; do
    for way in exact caseless hints; do
        case $way in
            exact) options=() list=master.csv ;;
            caseless) options=(--ignore-case) list=master-upper.csv ;;
            hints) options=(--summary) list=master-upper.csv ;;
        esac
        echo "== $program, $way: made names (A) against random ones (B)"
        farm-bench -n "$runs" --timeout 3600 \
            --vs "$program ${options[*]} $data/random/$list $data/random/ad.csv $scratch/b.csv" \
            -- "$program" "${options[@]}" "$data/crafted/$list" "$data/crafted/ad.csv" "$scratch/a.csv"
    done
done
