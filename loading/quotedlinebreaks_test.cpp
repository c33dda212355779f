#include "loading/quotedlinebreaks.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "loading/typenamevalues.h"

namespace staffmerge {
namespace {

TEST(BlankLineBreaksInQuotedFields, MakesEachRecordOneLineAndLeavesStrayQuotesAlone) {
    const struct {
        std::string name;
        std::string text;  // after the header
        std::string blanked;
        std::vector<int> columns;
    } cases[] = {
        {"no quote", "a,b\r\nc,d\r\n", "a,b\r\nc,d\r\n", {}},
        {"quoted fields that close", "\"a\",\"b,c\"\r\n\"d\"\n", "\"a\",\"b,c\"\r\n\"d\"\n", {}},
        {"an empty object over two lines",
         "\"1\",\"{\r\n}\",\"x\"\r\n\"2\",\"y\",\"z\"\r\n",
         "\"1\",\"{  }\",\"x\"\r\n\"2\",\"y\",\"z\"\r\n",
         {1}},
        {"a value over three lines, LF, with doubled quotes inside",
         "1,\"{\n  \"\"k\"\": []\n}\"\n2,b\n",
         "1,\"{   \"\"k\"\": [] }\"\n2,b\n",
         {1}},
        {"two such fields in one record",
         "\"{\n}\",x,\"a\nb\"\nnext\n",
         "\"{ }\",x,\"a b\"\nnext\n",
         {0, 2}},
        {"a quote that opens no field", "a\"b,c\nd,e\n", "a\"b,c\nd,e\n", {}},
        {"a field still open at the end of the text", "a,\"b\nc", "a,\"b\nc", {}},
        {"a value does not run past the end-of-file mark",
         "\"a,b\n\x1a c\",d\n",
         "\"a,b\n\x1a c\",d\n",
         {}},
        {"a lone CR is dropped before the fields are cut",
         "\"a\"\r,\"b\nc\"\n",
         "\"a\"\r,\"b c\"\n",
         {1}},
        {"a quote followed by a blank closes no field, as fields are cut",
         "1,\"a\" ,\"x\ny\",z\n",
         "1,\"a\" ,\"x y\",z\n",
         {1}},
        {"a stray quote that no line within reach closes",
         "\"a,b\n" + std::string(20, '\n') + "c\",d\n",
         "\"a,b\n" + std::string(20, '\n') + "c\",d\n",
         {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string header = "h1,h2,h3\r\n";
        std::string text = header + c.text;
        const std::vector<int> columns =
            BlankLineBreaksInQuotedFields(text.data(), header.size(), text.size(), ',');
        EXPECT_EQ(text, header + c.blanked);
        EXPECT_EQ(columns, c.columns);
    }
}

TEST(IsTypeName, TellsPowerShellsTypeNamesFromValues) {
    for (const char* typeName :
         {"System.String[]", "Microsoft.ActiveDirectory.Management.ADPropertyValueCollection",
          "System.Collections.Generic.Dictionary`2[System.String,System.Object]"}) {
        EXPECT_TRUE(IsTypeName(typeName)) << typeName;
    }
    for (const char* value : {"", "System", "+49 221 555 100", "System.Admin@muster.example",
                              "Microsoft Deutschland GmbH", "Systemhaus.IT"}) {
        EXPECT_FALSE(IsTypeName(value)) << value;
    }
}

}  // namespace
}  // namespace staffmerge
