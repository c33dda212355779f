#!/usr/bin/env bash
# Installs what the peers of the benchmark need and this machine still lacks: mawk, sqlite3 and
# Miller with apt-get, DuckDB's Node.js package with npm into bench/tools/ (kept out of git).
set -euo pipefail
tools=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)/tools
duckdb_version=1.5.6-r.1

packages=(mawk sqlite3 miller time)
# A Node.js from elsewhere, with its own npm, will do.
command -v node >/dev/null && command -v npm >/dev/null || packages+=(nodejs npm)
missing=()
for package in "${packages[@]}"; do
    dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q 'install ok installed' ||
        missing+=("$package")
done
if [ ${#missing[@]} -gt 0 ]; then
    echo "Installing: ${missing[*]}" >&2
    sudo=()
    [ "$(id -u)" -eq 0 ] || sudo=(sudo)
    export DEBIAN_FRONTEND=noninteractive
    "${sudo[@]}" apt-get update -q
    "${sudo[@]}" apt-get install -y -q --no-install-recommends "${missing[@]}"
fi

installed=$tools/node_modules/@duckdb/node-api/package.json
if ! grep -q "\"version\": \"$duckdb_version\"" "$installed" 2>/dev/null; then
    echo "Installing @duckdb/node-api@$duckdb_version into $tools" >&2
    mkdir -p "$tools"
    npm install --prefix "$tools" --no-audit --no-fund --no-save "@duckdb/node-api@$duckdb_version" >&2
fi
