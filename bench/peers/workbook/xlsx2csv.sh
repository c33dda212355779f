#!/usr/bin/env bash
# The workbook's first sheet as CSV through xlsx2csv (Debian's package): WORKBOOK TARGET,
# UTF-8 with ';' between the fields.
set -euo pipefail
[[ $# -eq 2 ]] || { echo "usage: $0 WORKBOOK TARGET" >&2; exit 2; }
xlsx2csv --delimiter ';' --sheet 1 "$1" "$2"
