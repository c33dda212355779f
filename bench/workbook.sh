#!/usr/bin/env bash
# Times staffmerge-batch reading the employee list as a workbook at capacity against `unzip -p`
# inflating the same workbook's sheet and shared strings, weighs its peak memory against the same
# list read as CSV, and times the tools a user might convert the workbook with instead.
#
#   SIZE=1048560 RUNS=7 PEER_RUNS=1 PEERS="xlsx2csv openpyxl libreoffice sheetjs exceljs" \
#       bench/workbook.sh
#
# The inputs are bench/run.sh's generated files (bench/data/SIZE/master.csv and ad.csv) and the
# list's rows written as a workbook beside them (master.xlsx, by bench_list_workbook: one sheet,
# three columns of shared strings, as a spreadsheet program saves them). Each of the RUNS rounds
# runs, in turn and the order reversed every other round, so that a slow phase of the machine hits
# all of them alike:
#
#   unzip -p master.xlsx xl/worksheets/sheet1.xml xl/sharedStrings.xml >/dev/null
#   staffmerge-batch master.xlsx ad.csv merged.csv   (the workbook merge)
#   staffmerge-batch master.csv ad.csv merged.csv    (the same list as CSV)
#   the same two merges with both CSV files in UTF-8 (master-utf8.csv, ad-utf8.csv)
#
# The report gives the medians, the median of the per-round ratios workbook merge / unzip (the
# goal: 2 at most) and workbook merge / CSV merge in peak memory (the goal: 1.5 at most), and
# whether the workbook merge wrote the CSV merge's file in UTF-8 with a byte-order mark, as it
# should with an export in Windows-1252. With the export in UTF-8 the workbook merge converts
# nothing, so its time is the workbook's reading and the merge's own, and its merged file must be
# the UTF-8 CSV merge's byte for byte, no BOM.
#
# bench_workbook_floor then gives the least the libraries the product reads workbooks with take
# for the same two parts: minizip inflating them, and inflating them with expat parsing (RUNS
# rounds in one process, processor time), so that the merge's time splits into inflating, parsing
# and the rest. Then each peer (bench/peers/workbook/) converts the workbook to CSV PEER_RUNS
# times, and its CSV file is checked to hold the list's cells. A program that takes longer than
# LIMIT seconds (default 900) is stopped. Merged and converted files go to bench/out/workbook/.
#
# BATCH=PROGRAM times that staffmerge-batch instead of the release build's (a build of a branch
# not yet merged, say); the benchmark's own programs are still built here.
#
# Where staffmerge-batch does not read workbooks yet (it reads the archive's bytes as text and
# merges nobody), its rows say so and unzip and the peers are timed alone.
set -euo pipefail

bench_dir=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
root=$(cd "$bench_dir/.." && pwd)
size=${SIZE:-1048560}
runs=${RUNS:-7}
peer_runs=${PEER_RUNS:-1}
# Set but empty, as in PEERS="", times unzip and staffmerge alone.
peers=${PEERS-xlsx2csv openpyxl libreoffice sheetjs exceljs}
limit=${LIMIT:-900}
build_dir=$root/build/release
batch=${BATCH:-$build_dir/batch/staffmerge-batch}
generator=$build_dir/bench/bench_generate
list_workbook=$build_dir/bench/bench_list_workbook
floor=$build_dir/bench/bench_workbook_floor
out_dir=$bench_dir/out/workbook
timer=/usr/bin/time

# shellcheck source=bench/data.sh
. "$bench_dir/data.sh"

die() {
    echo "workbook.sh: $*" >&2
    exit 1
}

[[ $size =~ ^[1-9][0-9]*$ ]] || die "SIZE must be a positive integer, got '$size'"
[[ $runs =~ ^[1-9][0-9]*$ ]] || die "RUNS must be a positive integer, got '$runs'"
[[ $peer_runs =~ ^[0-9]+$ ]] || die "PEER_RUNS must be a number, got '$peer_runs'"
[[ $limit =~ ^[1-9][0-9]*$ ]] || die "LIMIT must be a positive integer, got '$limit'"
for peer in $peers; do
    [[ -x $bench_dir/peers/workbook/$peer.sh ]] || die "no peer script bench/peers/workbook/$peer.sh"
done

cd "$root"
load_at_start=$(cut -d' ' -f1-3 /proc/loadavg)
if [[ -n ${peers// /} ]]; then
    "$bench_dir/peers/install.sh" || die "installing the peers' tools failed"
fi
[[ -x $timer ]] || die "GNU time is needed at $timer"
[[ -z ${BATCH:-} || -x $batch ]] || die "BATCH is no program: '$batch'"
command -v unzip >/dev/null || die "unzip is needed (scripts/install-deps bench)"
cmake --preset release -DSTAFFMERGE_BENCH=ON >/dev/null || die "configuring the release preset failed"
cmake --build --preset release --target staffmerge-batch bench_generate >/dev/null ||
    die "building the release preset failed"
# The target exists only where CMake found libxlsxwriter.
cmake --build --preset release --target bench_list_workbook >/dev/null 2>&1 ||
    die "bench_list_workbook not built: libxlsxwriter is needed (scripts/install-deps bench)"
cmake --build --preset release --target bench_workbook_floor >/dev/null 2>&1 ||
    die "bench_workbook_floor not built: minizip and expat are needed (scripts/install-deps)"

data=$(bench_data "$generator" "$size") || die "generator failed for size $size"
master=$data/master.csv
ad=$data/ad.csv
workbook=$data/master.xlsx
if [[ ! -f $workbook ]]; then
    echo "writing the list as a workbook into $workbook" >&2
    # bench_list_workbook writes the archive at its end; aside first, as bench_data does.
    "$list_workbook" "$master" "$data/master.partial.xlsx" || die "bench_list_workbook failed"
    mv "$data/master.partial.xlsx" "$workbook"
fi

# Both CSV files in UTF-8 as well, made once beside the others.
master_utf8=$data/master-utf8.csv
ad_utf8=$data/ad-utf8.csv
for file in master ad; do
    if [[ ! -f $data/$file-utf8.csv ]]; then
        iconv -f WINDOWS-1252 -t UTF-8 "$data/$file.csv" >"$data/$file-utf8.partial.csv" ||
            die "iconv failed on $data/$file.csv"
        mv "$data/$file-utf8.partial.csv" "$data/$file-utf8.csv"
    fi
done

mkdir -p "$out_dir"
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT

median() {
    sort -g | awk '{ v[NR] = $1 } END { if (NR % 2) print v[(NR + 1) / 2]; else print (v[NR / 2] + v[NR / 2 + 1]) / 2 }'
}

# Runs one program under GNU time and a time limit. Appends its wall seconds, user+system seconds
# and peak resident kilobytes to $samples.secs, .cpu and .kb; returns the program's exit status
# (124: too slow). Arguments: samples prefix, log file, the command.
measure() {
    local samples=$1 log=$2 start end status=0
    shift 2
    start=$EPOCHREALTIME
    "$timer" -f '%M %U %S' -o "$scratch/time" timeout -k 10 "$limit" "$@" >"$log" 2>&1 || status=$?
    end=$EPOCHREALTIME
    ((status == 0)) || return "$status"
    awk -v s="$start" -v e="$end" 'BEGIN { printf "%.4f\n", e - s }' >>"$samples.secs"
    tail -n 1 "$scratch/time" | awk '{ print $1 }' >>"$samples.kb"
    tail -n 1 "$scratch/time" | awk '{ print $2 + $3 }' >>"$samples.cpu"
}

# Arguments: the run's name (samples and files), the list, the export.
merge() {
    local name=$1
    rm -f "$out_dir/merged-$name.csv"
    measure "$scratch/$name" "$out_dir/merged-$name.log" "$batch" "$2" "$3" "$out_dir/merged-$name.csv" ||
        die "staffmerge-batch failed merging $2 with $3 (exit $?); see $out_dir/merged-$name.log"
}
merge_workbook() { merge workbook "$workbook" "$ad"; }
merge_csv() { merge csv "$master" "$ad"; }
merge_workbook_utf8() { merge workbook-utf8 "$workbook" "$ad_utf8"; }
merge_csv_utf8() { merge csv-utf8 "$master_utf8" "$ad_utf8"; }

# The CSV merge's file as the workbook merge should write it: the export's Windows-1252 turned
# into UTF-8, a byte-order mark in front.
merge_csv
{
    printf '\xEF\xBB\xBF'
    iconv -f WINDOWS-1252 -t UTF-8 "$out_dir/merged-csv.csv"
} >"$out_dir/expected-workbook.csv"
rm -f "$scratch"/csv.*

# A first merge of the workbook says whether this build reads workbooks at all: one that reads
# the archive as text merges nobody.
merge_workbook
rm -f "$scratch"/workbook.*
reads_workbooks=yes
if grep -q -e 'Niemand zusammengeführt' -e 'Nobody merged' "$out_dir/merged-workbook.log" ||
    (($(wc -l <"$out_dir/merged-workbook.csv") < 2)); then
    reads_workbooks=no
    echo "staffmerge-batch does not read workbooks yet; timing unzip and the peers alone" >&2
fi

steps=(inflate)
[[ $reads_workbooks == no ]] || steps+=(merge_workbook merge_csv merge_workbook_utf8 merge_csv_utf8)
for ((i = 1; i <= runs; i++)); do
    echo "round $i of $runs" >&2
    order=("${steps[@]}")
    if ((i % 2 == 0)); then
        order=()
        for ((s = ${#steps[@]} - 1; s >= 0; s--)); do
            order+=("${steps[s]}")
        done
    fi
    for step in "${order[@]}"; do
        if [[ $step == inflate ]]; then
            # A shell of its own for the redirection, which GNU time and timeout cannot make.
            # shellcheck disable=SC2016 # $0 is the inner shell's, the workbook
            measure "$scratch/unzip" "$out_dir/unzip.log" sh -c \
                'exec unzip -p "$0" xl/worksheets/sheet1.xml xl/sharedStrings.xml >/dev/null' "$workbook" ||
                die "unzip -p failed; see $out_dir/unzip.log"
        else
            "$step"
        fi
    done
done

echo "the floor: inflating and parsing alone, $runs rounds" >&2
"$floor" "$workbook" "$runs" >"$scratch/floor" || die "bench_workbook_floor failed"
inflate_floor=$(sed -n 's/^minizip inflate \([0-9.]*\)$/\1/p' "$scratch/floor")
parse_floor=$(sed -n 's/^minizip inflate + expat parse \([0-9.]*\)$/\1/p' "$scratch/floor")
sheet_inflate_floor=$(sed -n 's/^sheet alone: minizip inflate \([0-9.]*\)$/\1/p' "$scratch/floor")
sheet_parse_floor=$(sed -n 's/^sheet alone: minizip inflate + expat parse \([0-9.]*\)$/\1/p' "$scratch/floor")

# Arguments: the merged file, the file it should equal, what that file is.
agreement() {
    local produced=$1 expected=$2 what=$3
    if cmp -s "$produced" "$expected"; then
        echo "byte-equal to $what"
    else
        echo "$(diff -a --speed-large-files "$expected" "$produced" | grep -c '^<' || true) of $(wc -l <"$expected") lines differ from $what"
    fi
}

peer_rows=()
for peer in $peers; do
    converted=$out_dir/$peer.csv
    failure=
    for ((i = 1; i <= peer_runs; i++)); do
        echo "$peer, run $i of $peer_runs" >&2
        rm -f "$converted"
        status=0
        measure "$scratch/peer-$peer" "$out_dir/$peer.log" "$bench_dir/peers/workbook/$peer.sh" \
            "$workbook" "$converted" || status=$?
        if ((status == 124 || status == 137)); then
            failure="stopped: over $limit s"
        elif ((status != 0)); then
            failure="failed (exit $status), see bench/out/workbook/$peer.log"
        fi
        [[ -z $failure ]] || break
    done
    if [[ -n $failure ]]; then
        peer_rows+=("$peer|-|-|-|-|$failure")
    elif ((peer_runs > 0)); then
        peer_rows+=("$peer|$(median <"$scratch/peer-$peer.secs")|$(median <"$scratch/peer-$peer.cpu")|$(
            median <"$scratch/peer-$peer.kb")|$peer_runs|$(/usr/bin/python3 "$bench_dir/peers/workbook/samecells.py" \
            "$master" "$converted")")
    fi
done

unzip_secs=$(median <"$scratch/unzip.secs")
row() { # name, wall s, cpu s, kb, runs, against unzip, remark
    awk -v n="$1" -v t="$2" -v c="$3" -v k="$4" -v r="$5" -v u="$6" -v a="$7" 'BEGIN {
        printf "| %s | %.3f | %.3f | %.0f | %d | %s | %s |\n", n, t, c, k / 1024, r, u, a
    }'
}

echo
echo "$(date -u '+%Y-%m-%d %H:%M UTC'), $(nproc) cores, $(grep -m1 'model name' /proc/cpuinfo | cut -d: -f2- | sed 's/^ //')"
echo "load average at the start: $load_at_start; at the end: $(cut -d' ' -f1-3 /proc/loadavg)"
echo "workbook $(stat -c %s "$workbook") bytes (sheet and shared strings $(unzip -l "$workbook" \
    xl/worksheets/sheet1.xml xl/sharedStrings.xml | tail -n 1 | awk '{ print $1 }') bytes inflated); list as CSV $(stat -c %s "$master") bytes; export $(stat -c %s "$ad") bytes"
echo
echo "| program | median wall s | median user+sys s | peak RSS MiB | runs | wall / unzip | |"
echo "|---|---:|---:|---:|---:|---:|---|"
row "unzip -p sheet and shared strings" "$unzip_secs" "$(median <"$scratch/unzip.cpu")" \
    "$(median <"$scratch/unzip.kb")" "$runs" 1 "the reference"
if [[ $reads_workbooks == yes ]]; then
    # Arguments: the workbook run's name, the CSV run's, the row names, the file it should equal.
    merge_rows() {
        local wall_ratio memory_ratio csv_ratio agrees
        wall_ratio=$(paste "$scratch/$1.secs" "$scratch/unzip.secs" | awk '{ print $1 / $2 }' | median)
        memory_ratio=$(paste "$scratch/$1.kb" "$scratch/$2.kb" | awk '{ print $1 / $2 }' | median)
        csv_ratio=$(paste "$scratch/$2.secs" "$scratch/unzip.secs" | awk '{ print $1 / $2 }' | median)
        agrees=$(agreement "$out_dir/merged-$1.csv" "$5" "$6")
        row "staffmerge-batch, $3" "$(median <"$scratch/$1.secs")" "$(median <"$scratch/$1.cpu")" \
            "$(median <"$scratch/$1.kb")" "$runs" "$(printf '**%.2f**' "$wall_ratio")" "$agrees"
        row "staffmerge-batch, $4" "$(median <"$scratch/$2.secs")" "$(median <"$scratch/$2.cpu")" \
            "$(median <"$scratch/$2.kb")" "$runs" "$(printf '%.2f' "$csv_ratio")" \
            "$(printf 'workbook / CSV in peak memory: **%.2f**' "$memory_ratio")"
    }
    merge_rows workbook csv "the workbook merge" "the same list as CSV" \
        "$out_dir/expected-workbook.csv" "the CSV merge's file in UTF-8 with a BOM"
    merge_rows workbook-utf8 csv-utf8 "the workbook merge, the export in UTF-8" \
        "both inputs in UTF-8, the list as CSV" "$out_dir/merged-csv-utf8.csv" \
        "the UTF-8 CSV merge's file"
else
    echo "| staffmerge-batch, the workbook merge | - | - | - | - | - | does not read workbooks yet (merges nobody) |"
fi
for floor_row in "minizip inflate alone|$inflate_floor" "minizip inflate + expat parse alone|$parse_floor" \
    "the sheet alone: minizip inflate|$sheet_inflate_floor" \
    "the sheet alone: minizip inflate + expat parse|$sheet_parse_floor"; do
    awk -v n="${floor_row%%|*}" -v c="${floor_row#*|}" -v r="$runs" -v u="$unzip_secs" 'BEGIN {
        printf "| %s | - | %.3f | - | %d | %.2f | processor s / unzip wall s |\n", n, c, r, c / u
    }'
done
for peer_row in "${peer_rows[@]}"; do
    IFS='|' read -r name secs cpu kb n remark <<<"$peer_row"
    if [[ $secs == - ]]; then
        echo "| $name, to CSV | - | - | - | - | - | $remark |"
        continue
    fi
    row "$name, to CSV" "$secs" "$cpu" "$kb" "$n" "$(awk -v t="$secs" -v u="$unzip_secs" 'BEGIN { printf "%.1f", t / u }')" "$remark"
done
echo
echo "Goals: the workbook merge within 2 times unzip's wall time, and within 1.5 times the CSV merge's peak memory."
[[ -z ${peers// /} ]] || echo "A peer's wall / unzip is its median over unzip's median, as the peers do not run in the rounds."
