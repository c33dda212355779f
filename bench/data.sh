# Sourced by the benchmark scripts: bench_data GENERATOR LINES prints the folder of the generated
# inputs of LINES lines (bench/data/LINES/master.csv and ad.csv), generating them first when they
# are missing. Written aside and renamed, so an interrupted run never leaves half a data set behind
# that a later run would take as complete.
bench_data() {
    local generator=$1 lines=$2
    local data
    data=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)/data/$lines
    if [[ ! -f $data/master.csv || ! -f $data/ad.csv ]]; then
        echo "generating $lines lines into $data" >&2
        rm -rf "$data.partial"
        "$generator" "$lines" "$data.partial" >/dev/null || return 1
        rm -rf "$data"
        mv "$data.partial" "$data"
    fi
    echo "$data"
}
