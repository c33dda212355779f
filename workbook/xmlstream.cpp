/*
 * Runs expat over one XML part and passes its events to an XmlHandler, with element names cut to
 * their local form. Data comes in through Feed, and Finish has to follow the last chunk. A
 * handler's exception is caught in the callback, kept in ParseState while expat stops, and thrown
 * again by Check once XML_Parse has returned.
 */
#include "workbook/xmlstream.h"

#include <expat.h>

#include <cstring>
#include <limits>
#include <optional>
#include <utility>

#include "texts/translated.h"

namespace staffmerge {

namespace {

struct ParseState {
    XML_Parser parser;
    XmlHandler& handler;
    std::exception_ptr failure;
};

// Must be called from a catch block, where current_exception has something to return. XML_FALSE
// stops for good: the parser cannot be resumed.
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
        // The text is not null-terminated, hence the length. One run of text may arrive in several
        // calls, so a handler has to append.
        state.handler.Text(std::string_view(text, static_cast<size_t>(length)));
    } catch (...) {
        Stop(state);
    }
}

}  // namespace

std::string_view LocalName(const char* name) {
    const char* colon = std::strrchr(name, ':');
    return colon != nullptr ? std::string_view(colon + 1) : std::string_view(name);
}

std::string_view Attribute(const char** attributes, std::string_view name) {
    // Expat passes names and values alternately, ended by a null pointer. The view returned points
    // into expat's memory and must be copied to outlast the callback.
    for (const char** at = attributes; *at != nullptr; at += 2) {
        if (LocalName(at[0]) == name) {
            return at[1];
        }
    }
    return {};
}

struct XmlParser::State {
    XML_Parser parser;
    ParseState callbacks;
};

XmlParser::XmlParser(XmlHandler& handler, std::string_view partName,
                     const std::filesystem::path& fileName)
    : partName_(partName), fileName_(fileName) {
    // On the heap because expat keeps the address of callbacks as its user data, so that address
    // must not change.
    state_ = std::make_unique<State>(State{nullptr, {nullptr, handler, nullptr}});
    XML_Parser parser = XML_ParserCreate(nullptr);
    if (parser == nullptr) {
        throw std::bad_alloc();
    }
    state_->parser = parser;
    state_->callbacks.parser = parser;
    XML_SetUserData(parser, &state_->callbacks);
    XML_SetElementHandler(parser, OnStart, OnEnd);
    XML_SetCharacterDataHandler(parser, OnText);
    // No external DTD or entity is ever fetched: expat loads none unless told to.
    XML_SetParamEntityParsing(parser, XML_PARAM_ENTITY_PARSING_NEVER);
}

XmlParser::~XmlParser() {
    XML_ParserFree(state_->parser);
}

void XmlParser::Feed(std::string_view chunk) {
    // A chunk is at most ZipReader::kChunkBytes, far below what an int holds.
    Check(XML_Parse(state_->parser, chunk.data(), static_cast<int>(chunk.size()), XML_FALSE));
}

void XmlParser::Finish() {
    // The final flag makes expat report a document that ends too early, such as one with an
    // element still open.
    Check(XML_Parse(state_->parser, nullptr, 0, XML_TRUE));
}

void XmlParser::Check(int status) {
    // Looked at first: a stopped parser also returns XML_STATUS_ERROR, which would hide the
    // handler's exception behind a message about damaged XML.
    if (state_->callbacks.failure) {
        std::rethrow_exception(std::exchange(state_->callbacks.failure, nullptr));
    }
    if (status == XML_STATUS_ERROR) {
        throw DamagedWorkbookError(
            fileName_, WithArguments(Translated("Workbook", "Teil %1, Zeile %2: %3"),
                                     {Quoted(partName_),
                                      std::to_string(XML_GetCurrentLineNumber(state_->parser)),
                                      XML_ErrorString(XML_GetErrorCode(state_->parser))}));
    }
}

void ParseXmlPart(ZipReader& zip, std::string_view partName, XmlHandler& handler) {
    XmlParser parser(handler, partName, zip.FileName());
    // The handler sees elements before Inflate has the checksum's answer, so what it collected
    // counts only once ParseXmlPart returns without throwing.
    zip.Inflate(partName, [&parser](std::string_view chunk) { parser.Feed(chunk); });
    parser.Finish();
}

}  // namespace staffmerge
