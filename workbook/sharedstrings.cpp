#include "workbook/sharedstrings.h"

#include <algorithm>
#include <charconv>
#include <cstring>

#include "workbook/excelescapes.h"
#include "workbook/xmlstream.h"

namespace staffmerge {

void AppendTo(ByteBuffer& buffer, std::string_view bytes) {
    const size_t size = buffer.Size() + bytes.size();
    if (size > buffer.Capacity()) {
        constexpr size_t kFirstCapacity = size_t{64} << 10;
        buffer.Reserve(std::max({size, buffer.Capacity() * 2, kFirstCapacity}));
    }
    if (!bytes.empty()) {
        std::memcpy(buffer.Data() + buffer.Size(), bytes.data(), bytes.size());
    }
    buffer.SetSize(size);
}

namespace {

class SharedStringsReader : public XmlHandler {
public:
    SharedStringsReader(std::stop_token stop, uint64_t partSize)
        : stop_(std::move(stop)), partSize_(partSize) {
        // The strings' text is shorter than the part: room for it once, so that the buffer is
        // never copied as it grows, and pages it does not come to use are never touched.
        strings.text.Reserve(static_cast<size_t>(std::min(partSize, kMostReservedText)));
        strings.starts.push_back(0);
    }

    // Thrown from within to end a parse no longer wanted: the part is long, and the sheet's
    // reader may have failed already.
    struct Stopped {};

    SharedStrings strings;

    void StartElement(std::string_view name, const char** attributes) override {
        if (name == "si") {
            inString_ = true;
        } else if (name == "t" && inString_ && phoneticDepth_ == 0) {
            inText_ = true;
        } else if (name == "rPh") {
            ++phoneticDepth_;
        } else if (name == "sst") {
            // Room for the count the writer states, as far as the part can hold that many.
            uint64_t count = 0;
            const std::string_view unique = Attribute(attributes, "uniqueCount");
            std::from_chars(unique.data(), unique.data() + unique.size(), count);
            strings.starts.reserve(std::min(count, partSize_ / kShortestItem) + 1);
        }
    }

    void EndElement(std::string_view name) override {
        if (name == "t") {
            inText_ = false;
        } else if (name == "rPh") {
            --phoneticDepth_;
        } else if (name == "si") {
            if (stop_.stop_requested()) {
                throw Stopped{};
            }
            const uint64_t start = strings.starts.back();
            char* text = strings.text.Data() + start;
            const size_t length = strings.text.Size() - start;
            strings.text.SetSize(start + DecodeExcelEscapes(text, length));
            strings.starts.push_back(strings.text.Size());
            inString_ = false;
        }
    }

    void Text(std::string_view text) override {
        if (inText_) {
            AppendTo(strings.text, text);
        }
    }

private:
    static constexpr uint64_t kMostReservedText = uint64_t{1} << 30;
    static constexpr uint64_t kShortestItem = 5;  // <si/>

    std::stop_token stop_;
    uint64_t partSize_;
    bool inString_ = false;
    bool inText_ = false;
    int phoneticDepth_ = 0;
};

}  // namespace

SharedStrings ReadSharedStrings(ZipReader& zip, std::string_view partName, std::stop_token stop) {
    SharedStringsReader reader(std::move(stop), zip.StatedSize(partName));
    try {
        ParseXmlPart(zip, partName, reader);
    } catch (const SharedStringsReader::Stopped&) {
    }
    return std::move(reader.strings);
}

}  // namespace staffmerge
