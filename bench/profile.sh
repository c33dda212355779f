#!/usr/bin/env bash
# Profiles one staffmerge-batch run with perf and prints where the time goes: by function, each
# with what it calls (children), by function alone (self), and by library (self: the program's
# own code, zlib's inflate, expat's parser, the C library, the kernel).
#
#   SIZE=1048560 bench/profile.sh
#   SIZE=1048560 LIST=master.xlsx bench/profile.sh
#
# Uses the inputs bench/run.sh generated for SIZE (bench/data/SIZE/) and builds staffmerge-batch
# in the release build first. LIST names the employee list among them (default master.csv);
# master.xlsx is the same list as a workbook, which bench/workbook.sh writes.
set -euo pipefail
bench_dir=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
root=$(cd "$bench_dir/.." && pwd)
size=${SIZE:-1048560}
data=$bench_dir/data/$size
list=${LIST:-master.csv}
batch=$root/build/release/batch/staffmerge-batch

die() {
    echo "profile.sh: $*" >&2
    exit 1
}

[[ -f $data/master.csv && -f $data/ad.csv ]] || die "run SIZES=$size bench/run.sh first"
[[ -f $data/$list ]] || die "no $data/$list (master.xlsx: run SIZE=$size bench/workbook.sh first)"
"$root/scripts/install-deps" profile || die "installing perf failed"
cd "$root"
# The same configuration as run.sh, so that the two never reconfigure the build folder back and
# forth; the profile is then of the code as it is now, not of an older build.
cmake --preset release -DSTAFFMERGE_BENCH=ON >/dev/null || die "configuring the release preset failed"
cmake --build --preset release --target staffmerge-batch || die "building staffmerge-batch failed"
[[ -x $batch ]] || die "staffmerge-batch not found at $batch"

scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
# DWARF call graphs: the release build keeps no frame pointers.
perf record -q -o "$scratch/perf.data" -F 1000 --call-graph dwarf,16384 \
    "$batch" "$data/$list" "$data/ad.csv" "$scratch/merged.csv" >/dev/null
report=(perf report -i "$scratch/perf.data" --stdio --sort symbol -g none --percent-limit 2)
echo "== with children (time in a function and all it calls)"
"${report[@]}" --children 2>/dev/null | grep -v '^#' | grep -v '^$'
echo "== self"
"${report[@]}" --no-children 2>/dev/null | grep -v '^#' | grep -v '^$'
echo "== self, by library"
perf report -i "$scratch/perf.data" --stdio --sort dso -g none --no-children 2>/dev/null |
    grep -v '^#' | grep -v '^$'
