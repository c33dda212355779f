"""The workbook's first sheet as CSV, UTF-8 with ';' between the fields: WORKBOOK TARGET.

Read-only mode streams the sheet's rows instead of building every cell as an object first, the
way openpyxl's documentation advises for large files.
"""
import csv
import sys

import openpyxl


def main(workbook_path, target_path):
    workbook = openpyxl.load_workbook(workbook_path, read_only=True, data_only=True)
    sheet = workbook.worksheets[0]
    with open(target_path, "w", encoding="utf-8", newline="") as target:
        writer = csv.writer(target, delimiter=";", lineterminator="\r\n")
        for row in sheet.iter_rows(values_only=True):
            writer.writerow("" if value is None else value for value in row)
    workbook.close()


if __name__ == "__main__":
    if len(sys.argv) != 3:
        sys.exit(f"usage: {sys.argv[0]} WORKBOOK TARGET")
    main(sys.argv[1], sys.argv[2])
