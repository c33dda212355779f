"""Whether a peer's CSV file holds the cells of the employee list it was converted from.

    samecells.py LIST.csv CONVERTED.csv

LIST.csv is the generated list (Windows-1252, ';'), CONVERTED.csv a peer's reading of the same
list's workbook (UTF-8, ';'). Both are read with Python's csv module, which agrees with the quoting
of RFC 4180 writers, so that quotes a peer adds or leaves out do not count; a row's empty cells at
its end do not count either, as a workbook keeps none. Prints "same cells" or how many rows differ
and the first that does.
"""
import csv
import itertools
import sys


def rows(path, encoding):
    with open(path, encoding=encoding, newline="") as file:
        for row in csv.reader(file, delimiter=";"):
            while row and row[-1] == "":
                row.pop()
            yield row


def main(list_path, converted_path):
    differing = 0
    first = None
    count = 0
    pairs = itertools.zip_longest(rows(list_path, "cp1252"), rows(converted_path, "utf-8"))
    for number, (expected, seen) in enumerate(pairs, start=1):
        count = number
        if expected != seen:
            differing += 1
            if first is None:
                first = f"line {number}: {expected!r} read as {seen!r}"
    if differing:
        print(f"{differing} of {count} rows differ ({first})")
    else:
        print("same cells")


if __name__ == "__main__":
    if len(sys.argv) != 3:
        sys.exit(f"usage: {sys.argv[0]} LIST.csv CONVERTED.csv")
    main(sys.argv[1], sys.argv[2])
