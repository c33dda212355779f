"""Writes google-sheets.xlsx and poi.xlsx with Python's zipfile module: NOT made by a spreadsheet
writer (neither Google Sheets nor Apache POI runs here), but shaped part for part as those writers
write them, so that the reader meets their quirks.

- google-sheets.xlsx: a Google Sheets download: no docProps at all, shared strings, the sheet's
  data starting at row 3 (the first two rows were left empty in the sheet), a row that skips a
  cell, an empty shared string keeping its place and an error stored as t="e".
- poi.xlsx: Apache POI's streaming writer as Oracle SQL Developer uses it: inline strings only, no
  xl/sharedStrings.xml part and no reference to one, numbers written from a double (197.0).

Usage: /usr/bin/python3 handmade.py OUTPUT_FOLDER
"""
import os
import sys
import zipfile
from xml.sax.saxutils import escape

MAIN = "http://schemas.openxmlformats.org/spreadsheetml/2006/main"
REL = "http://schemas.openxmlformats.org/officeDocument/2006/relationships"
PKG_REL = "http://schemas.openxmlformats.org/package/2006/relationships"
XML = '<?xml version="1.0" encoding="UTF-8" standalone="yes"?>\n'
FIXED_TIME = (2027, 1, 1, 0, 0, 0)


def write_zip(path, parts):
    with zipfile.ZipFile(path, "w") as archive:
        for name, text in parts:
            info = zipfile.ZipInfo(name, FIXED_TIME)
            info.compress_type = zipfile.ZIP_DEFLATED
            archive.writestr(info, text.encode("utf-8"))


def content_types(overrides):
    items = "".join(f'<Override PartName="{p}" ContentType="{t}"/>' for p, t in overrides)
    return (XML + '<Types xmlns="http://schemas.openxmlformats.org/package/2006/content-types">'
            '<Default Extension="rels" '
            'ContentType="application/vnd.openxmlformats-package.relationships+xml"/>'
            '<Default Extension="xml" ContentType="application/xml"/>' + items + "</Types>")


def relationships(items):
    rels = "".join(f'<Relationship Id="{i}" Type="{t}" Target="{target}"/>'
                   for i, t, target in items)
    return XML + f'<Relationships xmlns="{PKG_REL}">' + rels + "</Relationships>"


OFFICE_REL = "http://schemas.openxmlformats.org/officeDocument/2006/relationships/"
SHEET_TYPE = "application/vnd.openxmlformats-officedocument.spreadsheetml.worksheet+xml"
WORKBOOK_TYPE = "application/vnd.openxmlformats-officedocument.spreadsheetml.sheet.main+xml"
STYLES_TYPE = "application/vnd.openxmlformats-officedocument.spreadsheetml.styles+xml"
STRINGS_TYPE = "application/vnd.openxmlformats-officedocument.spreadsheetml.sharedStrings+xml"
STYLES = (XML + f'<styleSheet xmlns="{MAIN}"><fonts count="1"><font><sz val="10"/>'
          '<name val="Arial"/></font></fonts><fills count="1"><fill><patternFill '
          'patternType="none"/></fill></fills><borders count="1"><border/></borders>'
          '<cellStyleXfs count="1"><xf numFmtId="0" fontId="0" fillId="0" borderId="0"/>'
          '</cellStyleXfs><cellXfs count="1"><xf numFmtId="0" fontId="0" fillId="0" '
          'borderId="0" xfId="0"/></cellXfs></styleSheet>')


def workbook(sheet_name):
    return (XML + f'<workbook xmlns="{MAIN}" xmlns:r="{REL}"><sheets>'
            f'<sheet name="{sheet_name}" sheetId="1" r:id="rId1"/></sheets></workbook>')


def google_sheets(path):
    strings = ["Firma", "Name", "Anmeldename", "Kennziffer", "Musterfirma GmbH",
               "Müller, Jürgen", "jmueller", "", "Anna Öz", "aoez"]
    index = {s: i for i, s in enumerate(strings)}

    def s(ref, text):
        return f'<c r="{ref}" t="s"><v>{index[text]}</v></c>'

    rows = [
        (3, s("A3", "Firma") + s("B3", "Name") + s("C3", "Anmeldename") + s("D3", "Kennziffer")),
        (4, s("A4", "Musterfirma GmbH") + s("B4", "Müller, Jürgen") + s("C4", "jmueller")
         + '<c r="D4"><v>1001</v></c>'),
        # B5 and the empty string in A5: a cell left out and an empty text both keep the places
        (5, s("A5", "") + s("C5", "aoez") + '<c r="D5" t="e"><v>#N/A</v></c>'),
    ]
    data = "".join(f'<row r="{r}">{cells}</row>' for r, cells in rows)
    sheet = (XML + f'<worksheet xmlns="{MAIN}" xmlns:r="{REL}"><sheetPr><outlinePr '
             'summaryBelow="0" summaryRight="0"/></sheetPr><dimension ref="A3:D5"/>'
             '<sheetViews><sheetView workbookViewId="0"/></sheetViews>'
             '<sheetFormatPr customHeight="1" defaultColWidth="12.63" defaultRowHeight="15.75"/>'
             f'<sheetData>{data}</sheetData></worksheet>')
    shared = (XML + f'<sst xmlns="{MAIN}" count="{len(strings)}" uniqueCount="{len(strings)}">'
              + "".join(f"<si><t>{escape(t)}</t></si>" if t else "<si><t/></si>"
                        for t in strings) + "</sst>")
    write_zip(path, [
        ("xl/_rels/workbook.xml.rels", relationships([
            ("rId1", OFFICE_REL + "worksheet", "worksheets/sheet1.xml"),
            ("rId2", OFFICE_REL + "styles", "styles.xml"),
            ("rId3", OFFICE_REL + "sharedStrings", "sharedStrings.xml")])),
        ("xl/styles.xml", STYLES),
        ("xl/sharedStrings.xml", shared),
        ("xl/worksheets/sheet1.xml", sheet),
        ("xl/workbook.xml", workbook("Tabellenblatt1")),
        ("_rels/.rels", relationships([("rId1", OFFICE_REL + "officeDocument",
                                        "xl/workbook.xml")])),
        ("[Content_Types].xml", content_types([
            ("/xl/workbook.xml", WORKBOOK_TYPE), ("/xl/styles.xml", STYLES_TYPE),
            ("/xl/sharedStrings.xml", STRINGS_TYPE),
            ("/xl/worksheets/sheet1.xml", SHEET_TYPE)])),
    ])


def poi(path):
    header = ["EMPLOYEEID", "SAMACCOUNTNAME", "DISPLAYNAME", "MAIL"]
    records = [[197.0, "jmueller", "Müller, Jürgen", "j.mueller@muster.example"],
               [1002.0, "egross", "Groß, Eva", "e.gross@muster.example"]]

    def cell(ref, value):
        if isinstance(value, float):
            return f'<c r="{ref}" t="n"><v>{value!r}</v></c>'
        return f'<c r="{ref}" t="inlineStr"><is><t>{escape(value)}</t></is></c>'

    rows = ""
    for number, values in enumerate([header] + records, start=1):
        cells = "".join(cell(f"{chr(ord('A') + i)}{number}", v) for i, v in enumerate(values))
        rows += f'<row r="{number}">{cells}</row>'
    sheet = (XML + f'<worksheet xmlns="{MAIN}"><dimension ref="A1"/><sheetViews><sheetView '
             'workbookViewId="0" tabSelected="true"/></sheetViews><sheetFormatPr '
             f'defaultRowHeight="15.0"/><sheetData>{rows}</sheetData><pageMargins bottom="0.75" '
             'footer="0.3" header="0.3" left="0.7" right="0.7" top="0.75"/></worksheet>')
    core = (XML + '<cp:coreProperties xmlns:cp="http://schemas.openxmlformats.org/package/2006/'
            'metadata/core-properties" xmlns:dcterms="http://purl.org/dc/terms/" '
            'xmlns:xsi="http://www.w3.org/2001/XMLSchema-instance"><dcterms:created '
            'xsi:type="dcterms:W3CDTF">2027-01-01T00:00:00Z</dcterms:created>'
            '<cp:lastModifiedBy>SQL Developer</cp:lastModifiedBy></cp:coreProperties>')
    app = (XML + '<Properties xmlns="http://schemas.openxmlformats.org/officeDocument/2006/'
           'extended-properties"><Application>Apache POI</Application></Properties>')
    write_zip(path, [
        ("[Content_Types].xml", content_types([
            ("/docProps/app.xml",
             "application/vnd.openxmlformats-officedocument.extended-properties+xml"),
            ("/docProps/core.xml", "application/vnd.openxmlformats-package.core-properties+xml"),
            ("/xl/styles.xml", STYLES_TYPE), ("/xl/workbook.xml", WORKBOOK_TYPE),
            ("/xl/worksheets/sheet1.xml", SHEET_TYPE)])),
        ("_rels/.rels", relationships([
            ("rId1", OFFICE_REL + "officeDocument", "xl/workbook.xml"),
            ("rId2", "http://schemas.openxmlformats.org/package/2006/relationships/metadata/"
                     "core-properties", "docProps/core.xml"),
            ("rId3", OFFICE_REL + "extended-properties", "docProps/app.xml")])),
        ("docProps/app.xml", app),
        ("docProps/core.xml", core),
        ("xl/workbook.xml", workbook("Export Worksheet")),
        ("xl/_rels/workbook.xml.rels", relationships([
            ("rId1", OFFICE_REL + "worksheet", "worksheets/sheet1.xml"),
            ("rId2", OFFICE_REL + "styles", "styles.xml")])),
        ("xl/styles.xml", STYLES),
        ("xl/worksheets/sheet1.xml", sheet),
    ])


def main():
    out = sys.argv[1]
    google_sheets(os.path.join(out, "google-sheets.xlsx"))
    poi(os.path.join(out, "poi.xlsx"))


main()
