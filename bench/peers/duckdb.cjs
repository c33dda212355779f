// The merge in DuckDB: node duckdb.cjs MASTER AD TARGET. read_csv loads both files (';' between
// fields, the header line skipped, every column text, Windows-1252 bytes read as Latin-1), the
// join takes each logon name's first directory row and keeps the employee order. DuckDB writes
// UTF-8 only, so TARGET gets UTF-8 text; the calling script turns it back into single bytes.
'use strict';
const { DuckDBInstance } = require('@duckdb/node-api');

const header =
    'Firma;Name;Logon;Department;Job Title;Manager;Telephone;Mobile Phone Number;Primary SMTP Address';

function readCsv(parameter, names) {
    const columns = names.map((name) => `'${name}': 'VARCHAR'`).join(', ');
    // Dialect and columns are given, so nothing is sniffed; short lines get NULLs, and a quote
    // out of place is read on rather than refused.
    return `read_csv(${parameter}, delim = ';', quote = '"', escape = '"', header = true,
                     encoding = 'latin-1', columns = {${columns}}, auto_detect = false,
                     null_padding = true, strict_mode = false)`;
}

async function main([master, ad, target]) {
    if (target === undefined) {
        throw new Error('usage: node duckdb.cjs MASTER AD TARGET');
    }
    const instance = await DuckDBInstance.create(':memory:');
    const db = await instance.connect();
    const adColumns = Array.from({ length: 15 }, (_, i) => `c${i + 1}`);
    await db.run(`CREATE TABLE master AS SELECT * FROM ${readCsv('$1', ['company', 'name', 'logon'])}`,
                 [master]);
    await db.run(`CREATE TABLE ad AS SELECT * FROM ${readCsv('$1', adColumns)}`, [ad]);
    const bare = (c) => `CASE WHEN contains(m.${c}, ';') THEN '"' || m.${c} || '"' ELSE coalesce(m.${c}, '') END`;
    const quoted = (c) => `'"' || coalesce(a.${c}, '') || '"'`;
    // One text column a line, the CR of the line end in it; the CSV writer adds the LF and, with
    // no quote and no delimiter in use, writes the text as it is.
    await db.run(`
        COPY (
            SELECT line FROM (
                SELECT 0 AS part, 0 AS row, $1 || chr(13) AS line
                UNION ALL
                SELECT 1, m.rowid, concat_ws(';', ${bare('company')}, ${bare('name')}, ${bare('logon')},
                       ${['c10', 'c11', 'c12', 'c13', 'c14', 'c15'].map(quoted).join(', ')}, '') || chr(13)
                FROM master m
                JOIN (SELECT c2, min(rowid) AS first FROM ad WHERE c2 <> '' GROUP BY c2) f ON f.c2 = m.logon
                JOIN ad a ON a.rowid = f.first
            ) ORDER BY part, row
        ) TO '${target.replaceAll("'", "''")}' (FORMAT csv, HEADER false, QUOTE '', ESCAPE '', DELIMITER '\x01')`,
        [header]);
    db.closeSync();
}

main(process.argv.slice(2)).catch((error) => {
    console.error(`duckdb.cjs: ${error.message}`);
    process.exit(1);
});
