#!/usr/bin/env bash
# Times staffmerge-batch joining on the personnel number and on the e-mail address against the
# join on the logon name, at capacity. From the generated files (bench/data/SIZE/, made as
# bench/run.sh makes them) it writes, into bench/data/SIZE-keys/, one export read by name, shaped
# as PowerShell's Export-Csv writes Get-ADUser's properties (every value quoted, commas, CR LF;
# each logon name's first personnel number given to its duplicates too, as they are the same
# person again), and three employee lists of the same employees in the same order, read by name:
#
#   logon.csv        Name;Anmeldename;Firma     the logon name
#   employee-id.csv  Name;Personalnummer;Firma  the entry's personnel number (outsiders: a number
#                                               no entry has)
#   mail.csv         Name;E-Mail;Firma          the entry's address in mixed case (outsiders: an
#                                               address no entry has)
#
# Each list is timed against the export in RUNS alternating runs (the order reversed every other
# run); every run checks that the three merged files are byte for byte the same (the merged file
# takes the entry's logon name when the list has none, and employees left out are not written).
# Then the join alone (staffmerge_keyjoin_bench: the three pairs read once, RUNS rounds of the
# three joins in turn in one process). The report gives the medians and, per key, the median of
# the per-run ratios key / logon.
#
#   SIZE=1048560 RUNS=9 bench/keys.sh
set -euo pipefail

bench_dir=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
root=$(cd "$bench_dir/.." && pwd)
size=${SIZE:-1048560}
runs=${RUNS:-9}
build_dir=$root/build/release
timer=/usr/bin/time

# shellcheck source=bench/data.sh
. "$bench_dir/data.sh"

die() {
    echo "keys.sh: $*" >&2
    exit 1
}

[[ $runs =~ ^[1-9][0-9]*$ ]] || die "RUNS must be a positive integer, got '$runs'"
[[ $size =~ ^[1-9][0-9]*$ ]] || die "SIZE must be a positive integer, got '$size'"
[[ -x $timer ]] || die "GNU time is needed at $timer"
command -v mawk >/dev/null || die "mawk is needed on PATH"
cd "$root"
cmake --preset release -DSTAFFMERGE_BENCH=ON >/dev/null || die "configuring the release preset failed"
cmake --build --preset release --target staffmerge-batch bench_generate staffmerge_keyjoin_bench \
    >/dev/null || die "building the release preset failed"

data=$(bench_data "$build_dir/bench/bench_generate" "$size") || die "generator failed"
keyed=$root/bench/data/$size-keys
if [[ ! -f $keyed/mail.csv ]]; then
    rm -rf "$keyed.partial"
    mkdir -p "$keyed.partial"
    # The generated export's fields hold no ';' and no doubled quote, and no logon name is empty;
    # a logon name has one address, and a person has one logon name. The employee list's company
    # may be quoted with a ';' inside, its name and logon name never hold one, so the logon name
    # is the last field and the name the one before it.
    LC_ALL=C mawk -v out="$keyed.partial" '
        function unquoted(value) {
            return value ~ /^".*"$/ ? substr(value, 2, length(value) - 2) : value
        }
        function quoted(value) {
            gsub(/"/, "\"\"", value)
            return "\"" value "\""
        }
        # Upper case after every start, dot, hyphen and @: J.Mueller-Lang@Firma.De.
        function mixedCase(address,    result, i, c, up) {
            result = ""
            up = 1
            for (i = 1; i <= length(address); i++) {
                c = substr(address, i, 1)
                result = result (up ? toupper(c) : c)
                up = c == "." || c == "-" || c == "@"
            }
            return result
        }
        BEGIN { FS = ";"; crlf = "\r\n"; export = out "/ad-powershell.csv" }
        FNR == 1 && NR == 1 {
            printf "\"SamAccountName\",\"EmployeeID\",\"Department\",\"Title\",\"Manager\"," \
                "\"OfficePhone\",\"MobilePhone\",\"mail\"%s", crlf >export
            next
        }
        NR == FNR {
            sub(/\r$/, "")
            if (!($2 in id)) {
                id[$2] = 100000 + (++entries)
                mail[$2] = unquoted($15)
            }
            line = quoted($2) "," quoted(id[$2])
            for (f = 10; f <= 15; f++) {
                line = line "," quoted(unquoted($f))
            }
            printf "%s%s", line, crlf >export
            next
        }
        FNR == 1 {
            printf "Name;Anmeldename;Firma%s", crlf >(out "/logon.csv")
            printf "Name;Personalnummer;Firma%s", crlf >(out "/employee-id.csv")
            printf "Name;E-Mail;Firma%s", crlf >(out "/mail.csv")
            next
        }
        {
            sub(/\r$/, "")
            logon = $NF
            name = $(NF - 1)
            company = substr($0, 1, length($0) - length(logon) - length(name) - 2)
            if (logon in id) {
                number = id[logon]
                address = mail[logon]
            } else {
                number = 90000000 + FNR
                address = logon "@extern.example"
            }
            printf "%s;%s;%s%s", name, logon, company, crlf >(out "/logon.csv")
            printf "%s;%s;%s%s", name, number, company, crlf >(out "/employee-id.csv")
            printf "%s;%s;%s%s", name, mixedCase(address), company, crlf >(out "/mail.csv")
        }' "$data/ad.csv" "$data/master.csv" || die "writing the keyed files failed"
    rm -rf "$keyed"
    mv "$keyed.partial" "$keyed"
fi

scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
batch=$build_dir/batch/staffmerge-batch
export_file=$keyed/ad-powershell.csv
keys=(logon employee-id mail)
# What the batch command says before Fertig when it joins on a key other than the logon name.
declare -A notice=([logon]="" [employee-id]="Verknüpft über Personalnummer"
    [mail]="Verknüpft über E-Mail-Adresse")

echo "$size lines; export $(stat -c %s "$export_file") bytes; lists $(stat -c %s "$keyed/logon.csv")," \
    "$(stat -c %s "$keyed/employee-id.csv"), $(stat -c %s "$keyed/mail.csv") bytes;" \
    "load $(cut -d' ' -f1-3 /proc/loadavg)"
for ((i = 1; i <= runs; i++)); do
    order=("${keys[@]}")
    ((i % 2 == 0)) && order=(mail employee-id logon)
    for key in "${order[@]}"; do
        "$timer" -f "%e %U %S %M" -o "$scratch/time" "$batch" "$keyed/$key.csv" "$export_file" \
            "$scratch/$key.out" >"$scratch/stdout" || die "$key failed in run $i"
        expected="${notice[$key]}${notice[$key]:+$'\n'}Fertig"
        [[ $(cat "$scratch/stdout") == "$expected" ]] ||
            die "run $i: $key said '$(cat "$scratch/stdout")'"
        cat "$scratch/time" >>"$scratch/$key.times"
    done
    for key in employee-id mail; do
        cmp -s "$scratch/logon.out" "$scratch/$key.out" ||
            die "run $i: the merged file of $key differs from that of logon"
    done
done
merged=$(($(wc -l <"$scratch/logon.out") - 1))
echo "load at the end $(cut -d' ' -f1-3 /proc/loadavg); merged files byte-identical in every run" \
    "($merged employees merged)"

median() {
    sort -g | awk '{ v[NR] = $1 } END { if (NR % 2) print v[(NR + 1) / 2]; else print (v[NR / 2] + v[NR / 2 + 1]) / 2 }'
}
printf '%-12s %8s %8s %8s %12s %9s %11s %15s\n' key "wall s" "user s" "system s" "user+sys s" \
    "peak MiB" "wall/logon" "user+sys/logon"
for key in "${keys[@]}"; do
    printf '%-12s %8s %8s %8s %12s %9s %11s %15s\n' "$key" \
        "$(cut -d' ' -f1 "$scratch/$key.times" | median)" \
        "$(cut -d' ' -f2 "$scratch/$key.times" | median)" \
        "$(cut -d' ' -f3 "$scratch/$key.times" | median)" \
        "$(awk '{ print $2 + $3 }' "$scratch/$key.times" | median)" \
        "$(cut -d' ' -f4 "$scratch/$key.times" | median | awk '{ printf "%.0f", $1 / 1024 }')" \
        "$(paste -d' ' "$scratch/$key.times" "$scratch/logon.times" | awk '{ print $1 / $5 }' | median)" \
        "$(paste -d' ' "$scratch/$key.times" "$scratch/logon.times" |
            awk '{ print ($2 + $3) / ($6 + $7) }' | median)"
done

# The join alone: columns wall, processor, merged for each list in the order given.
"$build_dir/bench/staffmerge_keyjoin_bench" "$export_file" "$runs" \
    "$keyed/logon.csv" "$keyed/employee-id.csv" "$keyed/mail.csv" >"$scratch/join" ||
    die "the join benchmark failed"
awk -v merged="$merged" '$3 != merged || $6 != merged || $9 != merged { exit 1 }' "$scratch/join" ||
    die "a join merged other than $merged employees: $(head -1 "$scratch/join")"
echo "the join alone, $runs rounds in one process:"
printf '%-12s %10s %13s %11s %16s\n' key "wall s" "processor s" "wall/logon" "processor/logon"
column=1
for key in "${keys[@]}"; do
    printf '%-12s %10s %13s %11s %16s\n' "$key" \
        "$(awk -v c="$column" '{ print $c }' "$scratch/join" | median)" \
        "$(awk -v c="$column" '{ print $(c + 1) }' "$scratch/join" | median)" \
        "$(awk -v c="$column" '{ print $c / $1 }' "$scratch/join" | median)" \
        "$(awk -v c="$column" '{ print $(c + 1) / $2 }' "$scratch/join" | median)"
    column=$((column + 3))
done
