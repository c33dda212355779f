#!/usr/bin/env bash
# Installs what the peers of the benchmark need and this machine still lacks: mawk, sqlite3 and
# Miller with apt-get (through scripts/install-deps), DuckDB's Node.js package with npm into
# bench/tools/ (kept out of git).
set -euo pipefail
tools=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)/tools
duckdb_version=1.5.6-r.1

"$(dirname "${BASH_SOURCE[0]}")/../../scripts/install-deps" bench

installed=$tools/node_modules/@duckdb/node-api/package.json
if ! grep -q "\"version\": \"$duckdb_version\"" "$installed" 2>/dev/null; then
    echo "Installing @duckdb/node-api@$duckdb_version into $tools" >&2
    mkdir -p "$tools"
    npm install --prefix "$tools" --no-audit --no-fund --no-save "@duckdb/node-api@$duckdb_version" >&2
fi
