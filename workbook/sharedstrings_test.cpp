/*
 * Reads a table of 1000 strings twice through one ZipReader, once whole and once with a stop
 * requested beforehand.
 */
#include "workbook/sharedstrings.h"

#include <gtest/gtest.h>

#include <stop_token>

#include "testsupport/ziparchive.h"

namespace staffmerge {
namespace {

TEST(SharedStrings, ReadingEndsEarlyOnceNoLongerWanted) {
    std::string items;
    for (int i = 0; i < 1000; ++i) {
        items += "<si><t>s" + std::to_string(i) + "</t></si>";
    }
    testsupport::ZipEntry entry;
    entry.name = "xl/sharedStrings.xml";
    entry.content = testsupport::SharedStringsXml(items);
    const std::string archive = testsupport::ZipArchiveOf({entry});
    ZipReader zip(archive, "Personal.xlsx");

    const SharedStrings all = ReadSharedStrings(zip, entry.name);
    ASSERT_EQ(all.Count(), 1000u);
    EXPECT_EQ(all.At(999), "s999");

    std::stop_source stopped;
    // The stop is looked at when an <si> ends, before its string is counted, so the very first one
    // ends the parse.
    stopped.request_stop();
    EXPECT_EQ(ReadSharedStrings(zip, entry.name, stopped.get_token()).Count(), 0u);
}

}  // namespace
}  // namespace staffmerge
