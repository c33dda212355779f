#!/usr/bin/env bash
# The merge with Miller's join: MASTER AD TARGET. Both files are read as CSV with ';' between
# fields and their columns named by position; a first pass keeps each logon name's first
# directory line, the join streams the employee list against it in the list's order, and the
# records are written bare with the quotes of the merged format added by hand.
set -euo pipefail
[[ $# -eq 3 ]] || { echo "usage: $0 MASTER AD TARGET" >&2; exit 2; }
read_csv=(mlr -S --icsv --ifs ';' --allow-ragged-csv-input --lazy-quotes)
contacts=department,title,manager,phone,mobile,mail

# shellcheck disable=SC2016 # Miller's own $fields, not the shell's
quote='
    for (k in ["company", "name", "logon"]) { if ($[k] =~ ";") { $[k] = "\"" . $[k] . "\"" } }
    for (k in ["department", "title", "manager", "phone", "mobile", "mail"]) { $[k] = "\"" . $[k] . "\"" }
    $end = ""
'
printf 'Firma;Name;Logon;Department;Job Title;Manager;Telephone;Mobile Phone Number;Primary SMTP Address\r\n' >"$3"
# shellcheck disable=SC1010,SC2016 # `then` chains Miller's verbs; $fields are Miller's
"${read_csv[@]}" --onidx --ofs ';' --ors crlf \
    label company,name,logon then filter '$logon != ""' \
    then join -j logon -f <("${read_csv[@]}" --ocsv --ofs ';' \
        label c1,logon,c3,c4,c5,c6,c7,c8,c9,$contacts then filter '$logon != ""' \
        then head -n 1 -g logon then cut -o -f logon,$contacts "$2") \
    then put "$quote" then cut -o -f company,name,logon,$contacts,end \
    "$1" >>"$3"
