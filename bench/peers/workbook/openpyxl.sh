#!/usr/bin/env bash
# The workbook's first sheet as CSV through openpyxl in read-only mode (Debian's
# python3-openpyxl, hence Debian's own Python): WORKBOOK TARGET.
set -euo pipefail
[[ $# -eq 2 ]] || { echo "usage: $0 WORKBOOK TARGET" >&2; exit 2; }
exec /usr/bin/python3 "$(dirname "${BASH_SOURCE[0]}")/openpyxlcsv.py" "$1" "$2"
