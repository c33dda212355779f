#!/usr/bin/env bash
# The workbook's first sheet as CSV through SheetJS (the npm package xlsx, installed by
# bench/peers/install.sh into bench/tools/): WORKBOOK TARGET.
set -euo pipefail
[[ $# -eq 2 ]] || { echo "usage: $0 WORKBOOK TARGET" >&2; exit 2; }
peers=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
NODE_PATH=$peers/../../tools/node_modules exec node "$peers/sheetjs.cjs" "$1" "$2"
