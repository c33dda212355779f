#!/usr/bin/env bash
# Profiles one staffmerge-batch run with perf and prints where the time goes: by function, each
# with what it calls (children), and by function alone (self).
#
#   SIZE=1048560 bench/profile.sh
#
# Uses the inputs bench/run.sh generated for SIZE (bench/data/SIZE/) and the release build.
set -euo pipefail
bench_dir=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
root=$(cd "$bench_dir/.." && pwd)
size=${SIZE:-1048560}
data=$bench_dir/data/$size
batch=$root/build/release/batch/staffmerge-batch

[[ -f $data/master.csv && -f $data/ad.csv ]] || { echo "profile.sh: run SIZES=$size bench/run.sh first" >&2; exit 1; }
[[ -x $batch ]] || { echo "profile.sh: no release build at $batch" >&2; exit 1; }
if ! command -v perf >/dev/null; then
    sudo=()
    [ "$(id -u)" -eq 0 ] || sudo=(sudo)
    DEBIAN_FRONTEND=noninteractive "${sudo[@]}" apt-get install -y -q --no-install-recommends linux-perf
fi

scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
# DWARF call graphs: the release build keeps no frame pointers.
perf record -q -o "$scratch/perf.data" -F 1000 --call-graph dwarf,16384 \
    "$batch" "$data/master.csv" "$data/ad.csv" "$scratch/merged.csv" >/dev/null
report=(perf report -i "$scratch/perf.data" --stdio --sort symbol -g none --percent-limit 2)
echo "== with children (time in a function and all it calls)"
"${report[@]}" --children 2>/dev/null | grep -v '^#' | grep -v '^$'
echo "== self"
"${report[@]}" --no-children 2>/dev/null | grep -v '^#' | grep -v '^$'
