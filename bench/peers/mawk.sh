#!/usr/bin/env bash
# The merge as an awk hash join: MASTER AD TARGET. It cuts fields the way staffmerge does (a
# field that opens with a quote runs to the first quote before a ';', blanks stripped, one
# trailing quote dropped), keeps the first directory line per logon name and writes the same
# record format. Memory holds the directory's logon names and contact fields only.
set -euo pipefail
[[ $# -eq 3 ]] || { echo "usage: $0 MASTER AD TARGET" >&2; exit 2; }
awk_bin=$(command -v mawk || command -v awk)

# shellcheck disable=SC2016 # awk's own $fields, not the shell's
program='
function cut(line, n,    i, quoted, p, text) {
    for (i = 1; i <= n; i++) {
        if (line == "") { f[i] = ""; continue }
        quoted = substr(line, 1, 1) == "\""
        if (quoted) {
            line = substr(line, 2)
            p = index(line, "\";")
            if (p == 0 && line != "" && substr(line, length(line)) == "\"") p = length(line)
        } else {
            p = index(line, ";")
        }
        if (p == 0) p = length(line) + 1
        text = substr(line, 1, p - 1)
        if (text ~ /^[\001- ]|[\001- ]$/) {
            sub(/^[\001- ]+/, "", text)
            sub(/[\001- ]+$/, "", text)
        }
        if (substr(text, length(text)) == "\"") text = substr(text, 1, length(text) - 1)
        f[i] = text
        line = substr(line, p + 1 + quoted)
    }
}
function bare(v) { return index(v, ";") ? "\"" v "\"" : v }
BEGIN {
    printf "Firma;Name;Logon;Department;Job Title;Manager;Telephone;Mobile Phone Number;Primary SMTP Address\r\n"
}
# Ctrl-Z at the start of a line ends the file; every CR is dropped.
substr($0, 1, 1) == "\032" { nextfile }
index($0, "\r") { gsub(/\r/, "") }
FNR == 1 { next }
directory {
    cut($0, 15)
    if (f[2] != "" && !(f[2] in contact))
        contact[f[2]] = "\"" f[10] "\";\"" f[11] "\";\"" f[12] "\";\"" f[13] "\";\"" f[14] "\";\"" f[15] "\";"
    next
}
{
    cut($0, 3)
    if (f[3] != "" && (f[3] in contact))
        printf "%s;%s;%s;%s\r\n", bare(f[1]), bare(f[2]), bare(f[3]), contact[f[3]]
}
'
LC_ALL=C "$awk_bin" "$program" directory=1 "$2" directory=0 "$1" >"$3"
