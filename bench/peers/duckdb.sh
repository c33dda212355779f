#!/usr/bin/env bash
# The merge in DuckDB through its Node.js package: MASTER AD TARGET. duckdb.cjs writes the merged
# file as UTF-8; iconv turns it back into the inputs' single bytes. The package is installed by
# bench/peers/install.sh into bench/tools/.
set -euo pipefail
[[ $# -eq 3 ]] || { echo "usage: $0 MASTER AD TARGET" >&2; exit 2; }
peers=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
utf8=$3.utf8
NODE_PATH=$peers/../tools/node_modules node "$peers/duckdb.cjs" "$1" "$2" "$utf8"
iconv -f UTF-8 -t LATIN1 "$utf8" >"$3"
rm -f "$utf8"
