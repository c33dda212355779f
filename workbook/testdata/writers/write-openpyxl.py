"""Writes the workbooks openpyxl makes: openpyxl.xlsx (dates with number formats, a formula
without a stored value, a hidden first sheet) and the merge fixtures mitarbeiter.xlsx (the cells
of mitarbeiter-utf8.csv) and ad-benutzer.xlsx (a directory export with a header by column names).

Usage: /usr/bin/python3 write-openpyxl.py OUTPUT_FOLDER EMPLOYEE_CSV DIRECTORY_CSV
"""
import csv
import datetime
import os
import sys
import time
import zipfile

import openpyxl

# openpyxl stamps each zip entry with the clock and docProps' modified date with the clock: both
# are pinned so that a second run writes the same bytes
FIXED = datetime.datetime(2027, 1, 1, 0, 0, 0)
_ZipInfo = zipfile.ZipInfo


class _FixedTimeZipInfo(_ZipInfo):
    def __init__(self, filename="NoName", date_time=(2027, 1, 1, 0, 0, 0)):
        super().__init__(filename, (2027, 1, 1, 0, 0, 0))


zipfile.ZipInfo = _FixedTimeZipInfo


def save(workbook, path):
    workbook.properties.creator = "Personalabteilung"
    workbook.properties.created = FIXED
    workbook.properties.modified = FIXED
    workbook.save(path)


def openpyxl_kinds(path):
    workbook = openpyxl.Workbook()
    template = workbook.active
    template.title = "Vorlage"
    template.append(["Nur eine Vorlage"])
    template.sheet_state = "hidden"
    sheet = workbook.create_sheet("Mitarbeiter")
    workbook.active = 1
    sheet.append(["Firma", "Name", "Anmeldename", "Eintrittsdatum", "Personalnummer",
                  "Bemerkung", "Formel", "Anteil"])
    sheet.append(["Musterfirma GmbH", "Müller, Jürgen", "jmueller", datetime.date(2015, 3, 1),
                  1001, None, '=C2&"x"', 0.1])
    sheet.append(["Meier; Söhne KG", "Eva Groß", "egross",
                  datetime.datetime(2018, 6, 15, 9, 30), 1002, "Teilzeit", "=1+1", 197.0])
    # openpyxl's default format for a datetime shows the time too; the date column is ISO
    sheet["D3"].number_format = "yyyy-mm-dd hh:mm:ss"
    save(workbook, path)


def employee_list(path, csv_path):
    workbook = openpyxl.Workbook()
    sheet = workbook.active
    sheet.title = "Mitarbeiter"
    with open(csv_path, newline="", encoding="utf-8") as f:
        for row in csv.reader(f, delimiter=";"):
            sheet.append(row)
    save(workbook, path)


# the fixed layout's columns of examples/ad-benutzer.csv, under the names a directory report uses
DIRECTORY_COLUMNS = [("Logon", "sAMAccountName"), ("Name", "displayName"),
                     ("Department", "department"), ("Job Title", "title"),
                     ("Manager", "manager"), ("Telephone", "telephoneNumber"),
                     ("Mobile Phone Number", "mobile"), ("Primary SMTP Address", "mail")]
DIRECTORY_PEOPLE = 5


def directory_export(path, csv_path):
    workbook = openpyxl.Workbook()
    sheet = workbook.active
    sheet.title = "Benutzer"
    sheet.append([name for _, name in DIRECTORY_COLUMNS])
    with open(csv_path, newline="", encoding="cp1252") as f:
        rows = list(csv.DictReader(f, delimiter=";"))
    for row in rows[:DIRECTORY_PEOPLE]:
        sheet.append([row[column] for column, _ in DIRECTORY_COLUMNS])
    save(workbook, path)


def main():
    out, employees, directory = sys.argv[1:4]
    openpyxl_kinds(os.path.join(out, "openpyxl.xlsx"))
    employee_list(os.path.join(out, "mitarbeiter.xlsx"), employees)
    directory_export(os.path.join(out, "ad-benutzer.xlsx"), directory)


main()
