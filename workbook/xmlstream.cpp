#include "workbook/xmlstream.h"

#include <expat.h>

#include <cstring>
#include <limits>
#include <optional>

#include "texts/translated.h"

namespace staffmerge {

namespace {

struct ParseState {
    XML_Parser parser;
    XmlHandler& handler;
    std::exception_ptr failure;
};

void Stop(ParseState& state) {
    state.failure = std::current_exception();
    XML_StopParser(state.parser, XML_FALSE);
}

void XMLCALL OnStart(void* data, const XML_Char* name, const XML_Char** attributes) {
    auto& state = *static_cast<ParseState*>(data);
    try {
        state.handler.StartElement(LocalName(name), attributes);
    } catch (...) {
        Stop(state);
    }
}

void XMLCALL OnEnd(void* data, const XML_Char* name) {
    auto& state = *static_cast<ParseState*>(data);
    try {
        state.handler.EndElement(LocalName(name));
    } catch (...) {
        Stop(state);
    }
}

void XMLCALL OnText(void* data, const XML_Char* text, int length) {
    auto& state = *static_cast<ParseState*>(data);
    try {
        state.handler.Text(std::string_view(text, static_cast<size_t>(length)));
    } catch (...) {
        Stop(state);
    }
}

struct ParserDeleter {
    void operator()(XML_ParserStruct* parser) const { XML_ParserFree(parser); }
};

}  // namespace

std::string_view LocalName(const char* name) {
    const char* colon = std::strrchr(name, ':');
    return colon != nullptr ? std::string_view(colon + 1) : std::string_view(name);
}

std::string_view Attribute(const char** attributes, std::string_view name) {
    for (const char** at = attributes; *at != nullptr; at += 2) {
        if (LocalName(at[0]) == name) {
            return at[1];
        }
    }
    return {};
}

void ParseXmlPart(ZipReader& zip, std::string_view partName, XmlHandler& handler) {
    const std::unique_ptr<XML_ParserStruct, ParserDeleter> parser(XML_ParserCreate(nullptr));
    if (!parser) {
        throw std::bad_alloc();
    }
    ParseState state{parser.get(), handler, nullptr};
    XML_SetUserData(parser.get(), &state);
    XML_SetElementHandler(parser.get(), OnStart, OnEnd);
    XML_SetCharacterDataHandler(parser.get(), OnText);
    // No external DTD or entity is ever fetched: expat loads none unless told to.
    XML_SetParamEntityParsing(parser.get(), XML_PARAM_ENTITY_PARSING_NEVER);

    const auto failOnError = [&](XML_Status status) {
        if (state.failure) {
            std::rethrow_exception(state.failure);
        }
        if (status == XML_STATUS_ERROR) {
            throw DamagedWorkbookError(
                zip.FileName(),
                WithArguments(
                    Translated("Workbook", "Teil %1, Zeile %2: %3"),
                    {Quoted(partName), std::to_string(XML_GetCurrentLineNumber(parser.get())),
                     XML_ErrorString(XML_GetErrorCode(parser.get()))}));
        }
    };
    zip.Inflate(partName, [&](std::string_view chunk) {
        // A chunk is at most ZipReader::kChunkBytes, far below what an int holds.
        failOnError(
            XML_Parse(parser.get(), chunk.data(), static_cast<int>(chunk.size()), XML_FALSE));
    });
    failOnError(XML_Parse(parser.get(), nullptr, 0, XML_TRUE));
}

}  // namespace staffmerge
