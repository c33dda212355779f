// The workbook's first sheet as CSV, UTF-8 with ';' between the fields: WORKBOOK TARGET.
// ExcelJS's streaming reader hands over one row at a time; the shared strings are kept in memory
// ('cache'), styles and links are not read.
"use strict";
const fs = require("fs");
const ExcelJS = require("exceljs");

function textOf(value) {
    if (value === null || value === undefined) {
        return "";
    }
    if (typeof value === "object" && Array.isArray(value.richText)) {
        return value.richText.map((run) => run.text).join("");
    }
    return String(value);
}

function csvField(text) {
    return /[;"\r\n]/.test(text) ? `"${text.replace(/"/g, '""')}"` : text;
}

async function main(workbookPath, targetPath) {
    const target = fs.openSync(targetPath, "w");
    let chunk = "";
    const reader = new ExcelJS.stream.xlsx.WorkbookReader(workbookPath, {
        sharedStrings: "cache",
        styles: "ignore",
        hyperlinks: "ignore",
        worksheets: "emit",
        entries: "ignore",
    });
    for await (const sheet of reader) {
        for await (const row of sheet) {
            // row.values counts columns from 1 and leaves gaps where a row skips cells.
            const values = row.values;
            const fields = [];
            for (let column = 1; column < values.length; column++) {
                fields.push(csvField(textOf(values[column])));
            }
            chunk += fields.join(";") + "\r\n";
            if (chunk.length > 1 << 20) {
                fs.writeSync(target, chunk);
                chunk = "";
            }
        }
        break;  // the first sheet only
    }
    fs.writeSync(target, chunk);
    fs.closeSync(target);
}

const [workbookPath, targetPath] = process.argv.slice(2);
main(workbookPath, targetPath).catch((error) => {
    console.error(error);
    process.exit(1);
});
