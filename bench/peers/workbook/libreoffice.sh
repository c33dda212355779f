#!/usr/bin/env bash
# The workbook's first sheet as CSV through LibreOffice without a window: WORKBOOK TARGET.
# The filter's options: ';' (59) between the fields, '"' (34) around them where needed, UTF-8
# (76). LibreOffice keeps its profile in bench/tools/libreoffice-profile/, of its own so that a
# LibreOffice someone has open is not asked to do the work, and kept between runs so that only
# the first run pays for making it.
set -euo pipefail
[[ $# -eq 2 ]] || { echo "usage: $0 WORKBOOK TARGET" >&2; exit 2; }
tools=$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)/tools
outdir=$(mktemp -d)
trap 'rm -rf "$outdir"' EXIT
soffice "-env:UserInstallation=file://$tools/libreoffice-profile" --headless \
    --convert-to 'csv:Text - txt - csv (StarCalc):59,34,76,1' --outdir "$outdir" "$1" >/dev/null
converted=$outdir/$(basename "${1%.*}").csv
[[ -f $converted ]] || { echo "$0: LibreOffice wrote no CSV file" >&2; exit 1; }
mv "$converted" "$2"
