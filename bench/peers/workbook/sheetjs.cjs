// The workbook's first sheet as CSV, UTF-8 with ';' between the fields: WORKBOOK TARGET.
// SheetJS reads the whole workbook into memory; dense mode keeps a sheet's cells in arrays of
// rows rather than in one object keyed by reference, which its documentation advises for large
// sheets.
"use strict";
const fs = require("fs");
const XLSX = require("xlsx");

const [workbookPath, targetPath] = process.argv.slice(2);
const workbook = XLSX.readFile(workbookPath, { dense: true, cellStyles: false, cellHTML: false });
const sheet = workbook.Sheets[workbook.SheetNames[0]];
fs.writeFileSync(targetPath, XLSX.utils.sheet_to_csv(sheet, { FS: ";", RS: "\r\n" }));
