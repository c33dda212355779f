#!/usr/bin/env bash
# The workbook's first sheet as CSV through ExcelJS's streaming reader (the npm package exceljs,
# installed by bench/peers/install.sh into bench/tools/): WORKBOOK TARGET.
set -euo pipefail
[[ $# -eq 2 ]] || { echo "usage: $0 WORKBOOK TARGET" >&2; exit 2; }
peers=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
NODE_PATH=$peers/../../tools/node_modules exec node "$peers/exceljs.cjs" "$1" "$2"
