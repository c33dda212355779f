#pragma once

namespace staffmerge::testsupport {

// What is said of a CSV file beside a workbook that was made UTF-8: read by the system's ANSI
// code page on Windows, by Windows-1252 elsewhere.
#if defined(_WIN32)
inline constexpr char kConvertedToUtf8Remark[] =
    "kein UTF-8: in der ANSI-Codepage des Systems gelesen und in UTF-8 umgewandelt, wie die "
    "Arbeitsmappe der anderen Eingabe";
#else
inline constexpr char kConvertedToUtf8Remark[] =
    "kein UTF-8: als Windows-1252 gelesen und in UTF-8 umgewandelt, wie die Arbeitsmappe der "
    "anderen Eingabe";
#endif

}  // namespace staffmerge::testsupport
