#!/usr/bin/env bash
# Installs what the peers of the benchmarks need and this machine still lacks: mawk, sqlite3,
# Miller, unzip, xlsx2csv, openpyxl and LibreOffice with apt-get (through scripts/install-deps),
# and from npm into bench/tools/ (kept out of git) DuckDB's Node.js package and the two workbook
# readers of Node.js, SheetJS (xlsx) and ExcelJS.
set -euo pipefail
tools=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)/tools
# name@version of every npm package a peer loads from bench/tools/node_modules.
npm_packages=(@duckdb/node-api@1.5.6-r.1 xlsx@0.18.5 exceljs@4.4.0)

"$(dirname "${BASH_SOURCE[0]}")/../../scripts/install-deps" bench

# All in one npm install: one that names fewer packages, without a package.json to list the
# others, takes away what an earlier one installed.
for package in "${npm_packages[@]}"; do
    installed=$tools/node_modules/${package%@*}/package.json
    if ! grep -q "\"version\": \"${package##*@}\"" "$installed" 2>/dev/null; then
        echo "Installing ${npm_packages[*]} into $tools" >&2
        mkdir -p "$tools"
        npm install --prefix "$tools" --no-audit --no-fund --no-save "${npm_packages[@]}" >&2
        break
    fi
done
