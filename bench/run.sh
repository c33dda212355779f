#!/usr/bin/env bash
# Times staffmerge-batch on generated inputs and prints one summary table.
#
#   SIZES="100000 1048560" RUNS=5 bench/run.sh
#
# SIZES are line counts per input file, header included. Generated inputs are kept in
# bench/data/SIZE/ and reused; delete that folder to regenerate. Outputs go to bench/out/.
set -euo pipefail

bench_dir=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
root=$(cd "$bench_dir/.." && pwd)
sizes=${SIZES:-100000 1048560}
runs=${RUNS:-5}
build_dir=$root/build/release
batch=$build_dir/batch/staffmerge-batch
generator=$build_dir/bench/bench_generate
data_dir=$bench_dir/data
out_dir=$bench_dir/out
# The shell keyword `time` cannot report peak memory; GNU time can.
timer=/usr/bin/time

die() {
    echo "run.sh: $*" >&2
    exit 1
}

[[ $runs =~ ^[1-9][0-9]*$ ]] || die "RUNS must be a positive integer, got '$runs'"
for size in $sizes; do
    [[ $size =~ ^[1-9][0-9]*$ ]] || die "SIZES must hold positive integers, got '$size'"
done
[[ -x $timer ]] || die "GNU time is needed at $timer"
awk_bin=$(command -v mawk || command -v awk) || die "no awk found for the reference join"

cd "$root"
cmake --preset release >/dev/null || die "configuring the release preset failed"
cmake --build --preset release || die "building the release preset failed"
[[ -x $generator ]] || die "generator not built: $generator"
[[ -x $batch ]] || die "staffmerge-batch not found at $batch; the batch front end must be built first"

mkdir -p "$data_dir" "$out_dir"
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT

median() {
    sort -n | awk '{ v[NR] = $1 } END { if (NR % 2) print v[(NR + 1) / 2]; else print (v[NR / 2] + v[NR / 2 + 1]) / 2 }'
}

file_bytes() {
    stat -c %s "$1"
}

# Reads the "%e %M" line GNU time wrote and appends it to the per-program sample files.
record_sample() {
    local samples=$1 secs kb
    read -r secs kb <"$scratch/time"
    echo "$secs" >>"$samples.secs"
    echo "$kb" >>"$samples.kb"
    printf '  run %s: %s s, %s KB\n' "$2" "$secs" "$kb" >&2
}

# Rough equivalent of the merge for scale only: splits on every ';' and ignores quoting, so
# it is right on these files only because the generated directory export never has ';' inside
# quotes and the employee list's logon name is its last field (the quoted "Meier; Söhne"
# company shifts field numbers, not $NF). First directory entry per logon name wins.
# Arguments: directory export, then employee list.
# shellcheck disable=SC2016 # awk's own $fields, not the shell's
awk_join='
    { sub(/\r$/, "") }
    NR == FNR {
        if (FNR == 1) { extra = $10 OFS $11 OFS $12 OFS $13 OFS $14 OFS $15; next }
        if (!($2 in dir)) dir[$2] = $10 OFS $11 OFS $12 OFS $13 OFS $14 OFS $15
        next
    }
    FNR == 1 { print $0, extra; next }
    $NF in dir { print $0, dir[$NF] }
'

rows=()
for size in $sizes; do
    data=$data_dir/$size
    if [[ ! -f $data/master.csv || ! -f $data/ad.csv ]]; then
        echo "generating $size lines into $data" >&2
        # Written aside and renamed so an interrupted run never leaves half a data set behind
        # that a later run would take as complete.
        rm -rf "$data.partial"
        "$generator" "$size" "$data.partial" || die "generator failed for size $size"
        rm -rf "$data"
        mv "$data.partial" "$data"
    fi
    master=$data/master.csv
    ad=$data/ad.csv
    input_bytes=$(($(file_bytes "$master") + $(file_bytes "$ad")))

    out=$out_dir/$size.csv
    log=$out_dir/$size.log
    samples=$scratch/batch-$size
    echo "staffmerge-batch, $size lines, $runs runs" >&2
    for ((i = 1; i <= runs; i++)); do
        rm -f "$out"
        "$timer" -f '%e %M' -o "$scratch/time" "$batch" "$master" "$ad" "$out" >"$log" 2>&1 ||
            die "staffmerge-batch failed on size $size (exit $?); see $log"
        grep -q Fertig "$log" || die "staffmerge-batch did not report Fertig on size $size; see $log"
        [[ -f $out ]] || die "staffmerge-batch wrote no $out"
        record_sample "$samples" "$i"
    done
    rows+=("staffmerge $size $input_bytes $(file_bytes "$out") $(median <"$samples.secs") $(median <"$samples.kb")")

    awk_out=$out_dir/$size.awk.csv
    samples=$scratch/awk-$size
    echo "awk reference ($awk_bin), $size lines, $runs runs" >&2
    for ((i = 1; i <= runs; i++)); do
        rm -f "$awk_out"
        LC_ALL=C "$timer" -f '%e %M' -o "$scratch/time" "$awk_bin" -F';' -v OFS=';' -v ORS='\r\n' \
            "$awk_join" "$ad" "$master" >"$awk_out" || die "awk reference failed on size $size"
        record_sample "$samples" "$i"
    done
    rows+=("awk $size $input_bytes $(file_bytes "$awk_out") $(median <"$samples.secs") $(median <"$samples.kb")")
done

echo
printf '%-11s %9s %12s %12s %9s %9s %10s\n' program lines input_B output_B median_s rss_MB rss/input
for row in "${rows[@]}"; do
    read -r prog size in_b out_b secs kb <<<"$row"
    awk -v p="$prog" -v s="$size" -v i="$in_b" -v o="$out_b" -v t="$secs" -v k="$kb" 'BEGIN {
        printf "%-11s %9d %12d %12d %9.2f %9.1f %10.2f\n", p, s, i, o, t, k / 1024, k * 1024 / i
    }'
done
echo "median of $runs runs each; rss = peak resident set size from GNU time"
