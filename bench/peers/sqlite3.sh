#!/usr/bin/env bash
# The merge in sqlite3: MASTER AD TARGET. Both files go into an in-memory database with .import
# (its CSV reader, ';' between fields), the header lines skipped, every column text. The join
# takes each logon name's first directory row (the smallest rowid) and keeps the employee order.
set -euo pipefail
[[ $# -eq 3 ]] || { echo "usage: $0 MASTER AD TARGET" >&2; exit 2; }
# .import and .output take their file name as one argument in double quotes.
for file in "$@"; do
    [[ $file != *'"'* && $file != *\\* ]] || { echo "$0: unsupported file name: $file" >&2; exit 2; }
done

sqlite3 -batch -bail <<SQL
CREATE TABLE master(company TEXT, name TEXT, logon TEXT);
CREATE TABLE ad(c1 TEXT, logon TEXT, c3 TEXT, c4 TEXT, c5 TEXT, c6 TEXT, c7 TEXT, c8 TEXT,
                c9 TEXT, department TEXT, title TEXT, manager TEXT, phone TEXT, mobile TEXT,
                mail TEXT);
.mode csv
.separator ";"
.import --skip 1 "$1" master
.import --skip 1 "$2" ad
.mode list
.separator ";" "\r\n"
.output "$3"
SELECT 'Firma;Name;Logon;Department;Job Title;Manager;Telephone;Mobile Phone Number;Primary SMTP Address';
WITH first(logon, id) AS (SELECT logon, min(rowid) FROM ad WHERE logon <> '' GROUP BY logon)
SELECT iif(instr(m.company, ';'), '"' || m.company || '"', m.company),
       iif(instr(m.name, ';'), '"' || m.name || '"', m.name),
       iif(instr(m.logon, ';'), '"' || m.logon || '"', m.logon),
       '"' || ifnull(a.department, '') || '"', '"' || ifnull(a.title, '') || '"',
       '"' || ifnull(a.manager, '') || '"', '"' || ifnull(a.phone, '') || '"',
       '"' || ifnull(a.mobile, '') || '"', '"' || ifnull(a.mail, '') || '"', ''
FROM master m JOIN first f ON f.logon = m.logon JOIN ad a ON a.rowid = f.id
ORDER BY m.rowid;
SQL
