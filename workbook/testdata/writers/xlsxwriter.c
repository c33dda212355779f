/* Writes xlsxwriter.xlsx (shared strings, libxlsxwriter's default) or, with "constant-memory",
 * xlsxwriter-constant-memory.xlsx (inline strings): the same cells either way, so the two files
 * differ only in how the writer stores text. Usage: xlsxwriter OUTPUT [constant-memory] */
#include <stdio.h>
#include <string.h>
#include <xlsxwriter.h>

/* Exits with 2 for a missing argument, 1 when the workbook cannot be created or closed, 0 once the
   file is written. */
int main(int argc, char **argv) {
    if (argc < 2) {
        fprintf(stderr, "usage: %s OUTPUT [constant-memory]\n", argv[0]);
        return 2;
    }
    lxw_workbook_options options = {.constant_memory = LXW_FALSE, .tmpdir = NULL};
    /* A different second argument is ignored and leaves shared strings in use. */
    if (argc > 2 && strcmp(argv[2], "constant-memory") == 0) options.constant_memory = LXW_TRUE;
    lxw_workbook *workbook = workbook_new_opt(argv[1], &options);
    if (!workbook) return 1;

    /* a fixed creation date keeps docProps/core.xml the same on every run */
    lxw_doc_properties properties = {.title = "Mitarbeiter", .author = "Personalabteilung",
                                     .created = 1798761600 /* 2027-01-01 00:00:00 UTC */};
    workbook_set_properties(workbook, &properties);

    /* The formats belong to the workbook, which frees them in workbook_close. */
    lxw_format *date = workbook_add_format(workbook);
    format_set_num_format(date, "dd.mm.yyyy");
    lxw_format *date_time = workbook_add_format(workbook);
    format_set_num_format(date_time, "yyyy-mm-dd hh:mm:ss");
    lxw_format *time_of_day = workbook_add_format(workbook);
    format_set_num_format(time_of_day, "hh:mm");
    lxw_format *bold = workbook_add_format(workbook);
    format_set_bold(bold);

    lxw_worksheet *sheet = workbook_add_worksheet(workbook, "Mitarbeiter");
    const char *header[] = {"Firma",    "Name",     "Anmeldename", "Eintrittsdatum",
                            "Letzte Anmeldung", "Arbeitsbeginn", "Aktiv",  "Prüfung",
                            "Anteil",   "Kennziffer", "Bemerkung", "Summe"};
    /* Rows are written from the top down because constant-memory mode flushes a row as soon as a
       later one begins; a cell added to an earlier row after that would be lost. The header fills
       columns 0 to 11. */
    for (lxw_col_t col = 0; col < sizeof header / sizeof header[0]; ++col)
        worksheet_write_string(sheet, 0, col, header[col], NULL);

    lxw_datetime entry = {2015, 3, 1, 0, 0, 0};
    lxw_datetime last_sign_in = {2026, 12, 15, 8, 12, 33};
    /* With no date the value is only the fraction of a day: 7:30 is 7.5 / 24 = 0.3125. */
    lxw_datetime start = {0, 0, 0, 7, 30, 0};
    worksheet_write_string(sheet, 1, 0, "Musterfirma GmbH", NULL);
    worksheet_write_string(sheet, 1, 1, "Müller, Jürgen", NULL);
    worksheet_write_string(sheet, 1, 2, "jmueller", NULL);
    worksheet_write_datetime(sheet, 1, 3, &entry, date);
    worksheet_write_datetime(sheet, 1, 4, &last_sign_in, date_time);
    worksheet_write_datetime(sheet, 1, 5, &start, time_of_day);
    worksheet_write_boolean(sheet, 1, 6, 1, NULL);
    /* The library does not calculate formulas, so the result a reader finds has to be passed along
       with them. */
    worksheet_write_formula_str(sheet, 1, 7, "=NA()", NULL, "#N/A");
    worksheet_write_number(sheet, 1, 8, 0.1, NULL);
    worksheet_write_number(sheet, 1, 9, 197.0, NULL);
    lxw_rich_string_tuple plain = {.format = NULL, .string = "Größe "};
    lxw_rich_string_tuple strong = {.format = bold, .string = "wichtig"};
    lxw_rich_string_tuple *runs[] = {&plain, &strong, NULL};
    worksheet_write_rich_string(sheet, 1, 10, runs, NULL);
    worksheet_write_formula_num(sheet, 1, 11, "=1+1", NULL, 2);

    lxw_datetime entry2 = {2018, 6, 15, 0, 0, 0};
    worksheet_write_string(sheet, 2, 0, "Meier; Söhne KG", NULL);
    worksheet_write_string(sheet, 2, 1, "Eva \"Evi\" Groß", NULL);
    worksheet_write_string(sheet, 2, 2, "egross", NULL);
    worksheet_write_datetime(sheet, 2, 3, &entry2, date);
    /* Columns E and F are skipped here and H to K below, so this row has gaps that the first one
       lacks. */
    worksheet_write_boolean(sheet, 2, 6, 0, NULL);
    /* Above 4294967295, so it does not fit in 32 bits. */
    worksheet_write_number(sheet, 2, 11, 4930123456.0, NULL);

    lxw_worksheet *hidden = workbook_add_worksheet(workbook, "Versteckt");
    worksheet_write_string(hidden, 0, 0, "Notiz", NULL);
    worksheet_write_string(hidden, 1, 0, "nur für die Personalabteilung", NULL);
    /* The first sheet is active by default and an active sheet cannot be hidden, so the hidden one
       comes second. */
    worksheet_hide(hidden);

    /* The file is assembled only here, so write errors surface in this result; the call frees the
       workbook too. */
    return workbook_close(workbook) == LXW_NO_ERROR ? 0 : 1;
}
