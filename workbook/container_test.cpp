/*
 * Checks ContainerOf and RefuseCompoundFile on byte strings built in the tests, with no file read.
 * The first test looks at the container chosen for each beginning, the second at the file name and
 * message of the error thrown.
 */
#include <gtest/gtest.h>

#include "testsupport/expecterror.h"
#include "workbook/workbook.h"

namespace staffmerge {
namespace {

using namespace std::string_literals;

// The s suffix keeps the zero bytes inside the literals. Without it "PK\x05\x06\x00..." would end
// after four bytes and count as text. The third signature differs from a compound file's in its
// last byte only, so all eight must be compared.
TEST(Container, KnownByTheFirstBytes) {
    const struct {
        std::string bytes;
        FileContainer container;
    } cases[] = {
        {"PK\x03\x04\x14\x00\x06\x00rest"s, FileContainer::kZipArchive},
        {"PK\x05\x06\x00\x00\x00\x00"s, FileContainer::kZipArchive},
        {"\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1\x00"s, FileContainer::kCompoundFile},
        {"\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE0"s, FileContainer::kText},
        {"PK\x03\x04"s, FileContainer::kText},  // too short to be an archive
        {"Firma;Name;Anmeldename\r\n"s, FileContainer::kText},
        {"PK;Name;Anmeldename\r\n"s, FileContainer::kText},
        {""s, FileContainer::kText},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(ContainerOf(c.bytes), c.container) << c.bytes;
    }
}

TEST(Container, CompoundFilesRefusedForWhatTheyAre) {
    // Eight signature bytes and 504 zeros make 512, the size of a compound file's header; the
    // stream names follow it.
    const std::string header = "\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1"s + std::string(504, '\0');
    // Stream names in a compound file's directory are UTF-16LE.
    const std::string encryptionInfo = "E\0n\0c\0r\0y\0p\0t\0i\0o\0n\0I\0n\0f\0o\0"s;
    const std::string workbookStream = "W\0o\0r\0k\0b\0o\0o\0k\0"s;
    const struct {
        std::string bytes;
        std::string message;
    } cases[] = {
        {header + workbookStream + encryptionInfo + "E\0n\0c\0r\0y\0p\0t\0e\0d\0"s,
         "Arbeitsmappe mit Kennwort oder Vertraulichkeitsbezeichnung geschützt: Schutz "
         "entfernen, dann bitte als .xlsx-Arbeitsmappe oder als CSV speichern"},
        {header + workbookStream + "EncryptionInfo",  // not as a stream name
         "Alte Excel-Arbeitsmappe (.xls): bitte als .xlsx-Arbeitsmappe oder als CSV speichern"},
        {header + workbookStream,
         "Alte Excel-Arbeitsmappe (.xls): bitte als .xlsx-Arbeitsmappe oder als CSV speichern"},
    };
    for (const auto& c : cases) {
        EXPECT_TRUE(testsupport::ThrowsError([&] { RefuseCompoundFile(c.bytes, "alt.xls"); },
                                             "alt.xls", c.message));
    }
}

}  // namespace
}  // namespace staffmerge
