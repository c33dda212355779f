#!/usr/bin/env bash
# Times what the hints for left-out employees cost at capacity: staffmerge-batch on the generated
# capacity files (bench/data/SIZE/, made as bench/run.sh makes them), and on the same export with
# an employee list of one employee for each of its entries, the logon name upper-cased, so that
# nobody matches and everyone has a case hint (the export's names are lower case). Each pair runs alternately under farm-bench, the ratio taken run by run:
#
#   same:   --summary (hints asked for, nobody to explain: nothing built) against no option, or
#           against BASELINE --summary, another build (the one before the hints) when given
#   upper:  --summary (an index of a million left-out names, one pass over the export) against no
#           option (no hints looked for)
#
#   SIZE=1048560 RUNS=7 BUILD=build/ci BASELINE=/path/to/older/staffmerge-batch bench/hints.sh
#
# BUILD is the build folder to take staffmerge-batch and the generator from (default
# build/release, configured and built here when it is that one).
set -euo pipefail

bench_dir=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
root=$(cd "$bench_dir/.." && pwd)
size=${SIZE:-1048560}
runs=${RUNS:-7}
build_dir=$root/${BUILD:-build/release}

# shellcheck source=bench/data.sh
. "$bench_dir/data.sh"

die() {
    echo "hints.sh: $*" >&2
    exit 1
}

[[ $runs =~ ^[1-9][0-9]*$ ]] || die "RUNS must be a positive integer, got '$runs'"
[[ $size =~ ^[1-9][0-9]*$ ]] || die "SIZE must be a positive integer, got '$size'"
command -v farm-bench >/dev/null || die "farm-bench is needed on PATH"
cd "$root"
if [[ $build_dir == "$root/build/release" ]]; then
    cmake --preset release -DSTAFFMERGE_BENCH=ON >/dev/null ||
        die "configuring the release preset failed"
    cmake --build --preset release --target staffmerge-batch bench_generate staffmerge_join_bench \
        >/dev/null ||
        die "building the release preset failed"
fi
batch=$build_dir/batch/staffmerge-batch
join_bench=$build_dir/bench/staffmerge_join_bench
[[ -x $join_bench ]] || die "staffmerge_join_bench not found at $join_bench"
[[ -x $batch ]] || die "staffmerge-batch not found at $batch"
[[ -z ${BASELINE:-} || -x $BASELINE ]] || die "BASELINE is no program: '$BASELINE'"

data=$(bench_data "$build_dir/bench/bench_generate" "$size") || die "generator failed"
# One employee for every entry of the export, in an order of their own (a fixed shuffle), as a
# list written elsewhere would be: master-same.csv with the export's logon names, everyone merged;
# master-upper.csv with them upper-cased, nobody merged. The generated export's fields hold no ';'
# and its logon names only lower-case letters, digits, '.', '_' and '-'.
for shape in same upper; do
    list=$data/master-$shape.csv
    [[ -f $list ]] && continue
    {
        echo "Firma;Name;Logon"
        awk -v shape="$shape" 'BEGIN { FS = ";" }
            NR > 1 && $2 != "" { print "Bench GmbH;Person " NR ";" (shape == "upper" ? toupper($2) : $2) }' \
            "$data/ad.csv" | shuf --random-source=<(yes)
    } >"$list.partial"
    mv "$list.partial" "$list"
done

scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
# The hints are what they should be: everyone left out, and everyone with a case hint.
"$batch" --summary --unmatched "$scratch/u.csv" "$data/master-upper.csv" "$data/ad.csv" \
    "$scratch/out.csv" >"$scratch/summary"
grep -q '^Zusammengeführt: 0$' "$scratch/summary" || die "someone was merged: $(cat "$scratch/summary")"
left=$(sed -n 's/^Ohne Verzeichniseintrag: //p' "$scratch/summary")
hinted=$(sed -n 's/^davon mit ähnlichem Anmeldenamen: //p' "$scratch/summary")
[[ -n $left && $left == "$hinted" ]] || die "not every one left out has a hint: $(cat "$scratch/summary")"
[[ $(grep -c 'nur Gross-/Kleinschreibung' "$scratch/u.csv") == "$left" ]] ||
    die "not every hint is a case hint"

echo "$size lines; $left left out, $hinted with a hint; load $(cut -d' ' -f1-3 /proc/loadavg)"
# Everyone merged: hints asked for, none looked for. Against the build before, when given.
reference=${BASELINE:-$batch}
echo "== master-same.csv: --summary (A) against $([[ -n ${BASELINE:-} ]] && echo "BASELINE --summary" || echo "no option") (B)"
farm-bench -n "$runs" --timeout 1800 \
    --vs "$reference $([[ -n ${BASELINE:-} ]] && echo --summary) $data/master-same.csv $data/ad.csv $scratch/b.csv" \
    -- "$batch" --summary "$data/master-same.csv" "$data/ad.csv" "$scratch/a.csv"
# Everyone left out: with the hints against without them.
echo "== master-upper.csv: --summary (A) against no option (B)"
farm-bench -n "$runs" --timeout 1800 \
    --vs "$batch $data/master-upper.csv $data/ad.csv $scratch/b.csv" \
    -- "$batch" --summary "$data/master-upper.csv" "$data/ad.csv" "$scratch/a.csv"
# The join alone, without and with hints in turn in one process: the medians of the rounds, and
# the median of each round's ratio.
median() {
    sort -g | awk '{ v[NR] = $1 } END { if (NR % 2) print v[(NR + 1) / 2]; else print (v[NR / 2] + v[NR / 2 + 1]) / 2 }'
}
for shape in same upper; do
    "$join_bench" "$data/master-$shape.csv" "$data/ad.csv" "$runs" | tail -n +2 >"$scratch/join"
    echo "== the join alone on master-$shape.csv, $runs rounds, $(awk '{ print $6 }' "$scratch/join" | head -1) hints:" \
        "without hints $(awk '{ print $1 }' "$scratch/join" | median) s wall," \
        "$(awk '{ print $2 }' "$scratch/join" | median) s processor;" \
        "with them $(awk '{ print $4 }' "$scratch/join" | median) s wall," \
        "$(awk '{ print $5 }' "$scratch/join" | median) s processor;" \
        "ratio $(awk '{ print $4 / $1 }' "$scratch/join" | median) wall," \
        "$(awk '{ print $5 / $2 }' "$scratch/join" | median) processor"
done
