#!/usr/bin/env bash
# Times staffmerge-batch side by side with the tools a user might take instead (bench/peers/) on
# the same generated inputs, and checks each tool's merged file against staffmerge's.
#
#   SIZES="10000 100000 1048560" RUNS=5 PEERS="mawk sqlite3 duckdb miller" bench/run.sh
#
# SIZES are line counts per input file, header included. Each run times staffmerge and then every
# peer in turn, so a slow phase of the machine hits all of them alike; the ratio column is the
# median over runs of peer time / staffmerge time of the same run. A peer that takes longer than
# LIMIT seconds (default 300) is stopped and skipped for the rest of that size. Generated inputs
# are kept in bench/data/SIZE/ and reused; merged files go to bench/out/.
#
# BASELINE=PROGRAM times another build of staffmerge-batch as well, right after this one in every
# run, for a before/after comparison of two builds on the same files in one alternating run:
#
#   BASELINE=build/before/batch/staffmerge-batch SIZES=1048560 RUNS=9 PEERS="" bench/run.sh
#
# The machine itself is the last reference: each run also times `wc -l` over both inputs, one pass
# over every byte from the page cache, and the report gives staffmerge's time as a multiple of it.
set -euo pipefail

bench_dir=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
root=$(cd "$bench_dir/.." && pwd)
sizes=${SIZES:-10000 100000 1048560}
runs=${RUNS:-5}
# Set but empty, as in PEERS="", times staffmerge and `wc -l` alone.
peers=${PEERS-mawk sqlite3 duckdb miller}
limit=${LIMIT:-300}
baseline=${BASELINE:-}
build_dir=$root/build/release
batch=$build_dir/batch/staffmerge-batch
generator=$build_dir/bench/bench_generate
data_dir=$bench_dir/data
out_dir=$bench_dir/out
# The shell keyword `time` cannot report peak memory; GNU time can.
timer=/usr/bin/time

# shellcheck source=bench/data.sh
. "$bench_dir/data.sh"

die() {
    echo "run.sh: $*" >&2
    exit 1
}

[[ $runs =~ ^[1-9][0-9]*$ ]] || die "RUNS must be a positive integer, got '$runs'"
[[ $limit =~ ^[1-9][0-9]*$ ]] || die "LIMIT must be a positive integer, got '$limit'"
for size in $sizes; do
    [[ $size =~ ^[1-9][0-9]*$ ]] || die "SIZES must hold positive integers, got '$size'"
done
for peer in $peers; do
    [[ -x $bench_dir/peers/$peer.sh ]] || die "no peer script bench/peers/$peer.sh"
done
[[ -z $baseline || -x $baseline ]] || die "BASELINE is no program: '$baseline'"

cd "$root"
if [[ -n ${peers// /} ]]; then
    "$bench_dir/peers/install.sh" || die "installing the peers' tools failed"
fi
[[ -x $timer ]] || die "GNU time is needed at $timer"
# The benchmark programs are built only when asked for; the option stays on in build/release.
cmake --preset release -DSTAFFMERGE_BENCH=ON >/dev/null || die "configuring the release preset failed"
cmake --build --preset release || die "building the release preset failed"
[[ -x $generator ]] || die "generator not built: $generator"
[[ -x $batch ]] || die "staffmerge-batch not found at $batch"

mkdir -p "$data_dir" "$out_dir"
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT

median() {
    sort -g | awk '{ v[NR] = $1 } END { if (NR % 2) print v[(NR + 1) / 2]; else print (v[NR / 2] + v[NR / 2 + 1]) / 2 }'
}

file_bytes() {
    stat -c %s "$1"
}

# Runs one program under GNU time and a time limit. Appends its wall seconds and peak resident
# kilobytes to $samples.secs and $samples.kb; returns the program's exit status (124: too slow).
# Arguments: samples prefix, log file, the command.
measure() {
    local samples=$1 log=$2 start end status=0
    shift 2
    start=$EPOCHREALTIME
    "$timer" -f '%M' -o "$scratch/time" timeout -k 10 "$limit" "$@" >"$log" 2>&1 || status=$?
    end=$EPOCHREALTIME
    ((status == 0)) || return "$status"
    awk -v s="$start" -v e="$end" 'BEGIN { printf "%.4f\n", e - s }' >>"$samples.secs"
    tail -n 1 "$scratch/time" >>"$samples.kb"
}

# How close a peer's merged file comes to staffmerge's.
agreement() {
    local peer_out=$1 reference=$2 differing total
    if cmp -s "$peer_out" "$reference"; then
        echo "byte-equal"
    elif cmp -s <(tr -d '"' <"$peer_out") <(tr -d '"' <"$reference"); then
        echo "equal without quotes"
    else
        differing=$(diff -a --speed-large-files "$reference" "$peer_out" | grep -c '^<' || true)
        total=$(wc -l <"$reference")
        echo "$differing of $total lines differ"
    fi
}

# Reads the edge-case files of bench/rules/ once with every tool: quotes, blanks, bare LF, lone CR,
# Ctrl-Z, short lines, empty logon names, a repeated logon name.
rules_rows=()
rules_out=$out_dir/rules
mkdir -p "$rules_out"
"$batch" "$bench_dir/rules/master.csv" "$bench_dir/rules/ad.csv" "$rules_out/staffmerge.csv" \
    >/dev/null || die "staffmerge-batch failed on bench/rules/"
for peer in $peers; do
    if "$bench_dir/peers/$peer.sh" "$bench_dir/rules/master.csv" "$bench_dir/rules/ad.csv" \
        "$rules_out/$peer.csv" >"$rules_out/$peer.log" 2>&1; then
        rules_rows+=("$peer|$(agreement "$rules_out/$peer.csv" "$rules_out/staffmerge.csv")")
    else
        rules_rows+=("$peer|failed (exit $?), see bench/out/rules/$peer.log")
    fi
done

rows=()
wc_rows=()
for size in $sizes; do
    data=$(bench_data "$generator" "$size") || die "generator failed for size $size"
    master=$data/master.csv
    ad=$data/ad.csv
    input_bytes=$(($(file_bytes "$master") + $(file_bytes "$ad")))
    reference=$out_dir/$size.csv
    unset skipped
    declare -A skipped=()

    for ((i = 1; i <= runs; i++)); do
        echo "size $size, run $i of $runs" >&2
        measure "$scratch/wc-$size" "$out_dir/$size.wc.log" wc -l "$master" "$ad" ||
            die "wc -l failed on size $size"
        rm -f "$reference"
        measure "$scratch/staffmerge-$size" "$out_dir/$size.log" "$batch" "$master" "$ad" "$reference" ||
            die "staffmerge-batch failed on size $size (exit $?); see $out_dir/$size.log"
        # "Done" where the user's locale is English.
        grep -q -e Fertig -e Done "$out_dir/$size.log" || die "staffmerge-batch did not report Fertig; see $out_dir/$size.log"
        if [[ -n $baseline ]]; then
            rm -f "$out_dir/$size.baseline.csv"
            measure "$scratch/baseline-$size" "$out_dir/$size.baseline.log" "$baseline" "$master" "$ad" \
                "$out_dir/$size.baseline.csv" || die "BASELINE failed on size $size; see $out_dir/$size.baseline.log"
        fi
        for peer in $peers; do
            [[ -z ${skipped[$peer]:-} ]] || continue
            peer_out=$out_dir/$size.$peer.csv
            rm -f "$peer_out"
            status=0
            measure "$scratch/$peer-$size" "$out_dir/$size.$peer.log" \
                "$bench_dir/peers/$peer.sh" "$master" "$ad" "$peer_out" || status=$?
            if ((status == 124 || status == 137)); then
                skipped[$peer]="skipped: over $limit s"
            elif ((status != 0)); then
                skipped[$peer]="failed (exit $status), see bench/out/$size.$peer.log"
            fi
            [[ -z ${skipped[$peer]:-} ]] || echo "  $peer: ${skipped[$peer]}" >&2
        done
    done

    wc_rows+=("$size|$(median <"$scratch/wc-$size.secs")|$(paste "$scratch/staffmerge-$size.secs" \
        "$scratch/wc-$size.secs" | awk '{ print ($2 > 0 ? $1 / $2 : 0) }' | median)")
    sm_secs=$(median <"$scratch/staffmerge-$size.secs")
    sm_kb=$(median <"$scratch/staffmerge-$size.kb")
    rows+=("$size|staffmerge|$sm_secs|$sm_kb|1|$input_bytes|reference")
    if [[ -n $baseline ]]; then
        samples=$scratch/baseline-$size
        ratio=$(paste "$samples.secs" "$scratch/staffmerge-$size.secs" | awk '{ print $1 / $2 }' | median)
        rows+=("$size|baseline|$(median <"$samples.secs")|$(median <"$samples.kb")|$ratio|$input_bytes|$(
            agreement "$out_dir/$size.baseline.csv" "$reference")")
    fi
    for peer in $peers; do
        samples=$scratch/$peer-$size
        if [[ -n ${skipped[$peer]:-} ]]; then
            rows+=("$size|$peer|-|-|-|$input_bytes|${skipped[$peer]}")
            continue
        fi
        # Per run: the peer's time over staffmerge's time of the same run.
        ratio=$(paste "$samples.secs" "$scratch/staffmerge-$size.secs" |
            awk '{ print $1 / $2 }' | median)
        rows+=("$size|$peer|$(median <"$samples.secs")|$(median <"$samples.kb")|$ratio|$input_bytes|$(
            agreement "$out_dir/$size.$peer.csv" "$reference")")
    done
done

echo
echo "$(date -u '+%Y-%m-%d %H:%M UTC'), $(nproc) cores, $(grep -m1 'model name' /proc/cpuinfo | cut -d: -f2- | sed 's/^ //')"
echo "load average at the end: $(cut -d' ' -f1-3 /proc/loadavg); median of $runs runs each"
echo
echo "| lines | tool | median wall s | peak RSS MiB | RSS / input | time / staffmerge | output agrees |"
echo "|---:|---|---:|---:|---:|---:|---|"
for row in "${rows[@]}"; do
    IFS='|' read -r size prog secs kb ratio in_b agrees <<<"$row"
    if [[ $secs == - ]]; then
        printf '| %s | %s | - | - | - | - | %s |\n' "$size" "$prog" "$agrees"
        continue
    fi
    awk -v n="$size" -v p="$prog" -v t="$secs" -v k="$kb" -v r="$ratio" -v i="$in_b" -v a="$agrees" 'BEGIN {
        printf "| %d | %s | %.3f | %.0f | %.2f | %.1f | %s |\n", n, p, t, k / 1024, k * 1024 / i, r, a
    }'
done
echo
echo "The same inputs read once by \`wc -l\` (both files, one pass over every byte):"
echo
echo "| lines | wc -l median wall s | staffmerge / wc -l (median of per-run ratios) |"
echo "|---:|---:|---:|"
for row in "${wc_rows[@]}"; do
    IFS='|' read -r size secs ratio <<<"$row"
    awk -v n="$size" -v t="$secs" -v r="$ratio" 'BEGIN { printf "| %d | %.3f | %.1f |\n", n, t, r }'
done
echo
echo "Edge cases (bench/rules/), each tool's merged file against staffmerge's:"
for row in "${rules_rows[@]}"; do
    printf '  %-8s %s\n' "${row%%|*}" "${row#*|}"
done
