// The XML parser on Linux: expat, as Debian ships it.
#include <expat.h>

#include <limits>
#include <memory>

#include "providers/xml_events.h"

namespace qx::providers {
namespace {

struct FreeParser {
    void operator()(XML_Parser parser) const { XML_ParserFree(parser); }
};

// Where the parser stands, 1-based.
std::string lineOf(XML_Parser parser) {
#ifdef QX_EXPAT_HAS_64_BIT_POSITIONS
    return std::to_string(XML_GetCurrentLineNumber64(parser));
#else
    return std::to_string(XML_GetCurrentLineNumber(parser));
#endif
}

std::string columnOf(XML_Parser parser) {
#ifdef QX_EXPAT_HAS_64_BIT_POSITIONS
    return std::to_string(XML_GetCurrentColumnNumber64(parser) + 1);
#else
    return std::to_string(XML_GetCurrentColumnNumber(parser) + 1);
#endif
}

XmlEvents& eventsOf(void* data) {
    return *static_cast<XmlEvents*>(data);
}

void XMLCALL onStart(void* data, const XML_Char* name, const XML_Char** attributes) {
    XmlAttributes list;
    for (const XML_Char** at = attributes; *at != nullptr; at += 2) list.emplace_back(at[0], at[1]);
    eventsOf(data).startElement(name, list);
}

void XMLCALL onEnd(void* data, const XML_Char* name) {
    eventsOf(data).endElement(name);
}

void XMLCALL onText(void* data, const XML_Char* text, int length) {
    eventsOf(data).text(std::string_view(text, static_cast<std::size_t>(length)));
}

}  // namespace

Result<void> parseXml(std::string_view document, XmlEvents& events) {
    if (document.size() > static_cast<std::size_t>(std::numeric_limits<int>::max())) {
        return Error{"it is too large to be read"};
    }
    // "UTF-8" unless the document says otherwise; names and texts come out as UTF-8. Expat loads
    // no external DTD or entity unless asked, and limits how far entities may expand.
    const std::unique_ptr<XML_ParserStruct, FreeParser> parser(XML_ParserCreate(nullptr));
    if (!parser) return Error{"there is no memory to read it"};
    XML_SetUserData(parser.get(), &events);
    XML_SetElementHandler(parser.get(), onStart, onEnd);
    XML_SetCharacterDataHandler(parser.get(), onText);
    // The events are told in pieces, so that a fault the listener finds stops the parse at once.
    constexpr std::size_t kPiece = std::size_t{64} * 1024;
    std::size_t offset = 0;
    do {
        const std::size_t size = std::min(kPiece, document.size() - offset);
        const bool last = offset + size == document.size();
        const XML_Status status =
            XML_Parse(parser.get(), document.data() + offset, static_cast<int>(size), last ? XML_TRUE : XML_FALSE);
        offset += size;
        if (!events.fault().empty()) {
            return Error{events.fault() + " (line " + lineOf(parser.get()) + ")"};
        }
        if (status != XML_STATUS_OK) {
            return Error{"it is not well-formed XML: " + std::string(XML_ErrorString(XML_GetErrorCode(parser.get()))) +
                         " at line " + lineOf(parser.get()) + ", column " + columnOf(parser.get())};
        }
    } while (offset < document.size());
    return {};
}

}  // namespace qx::providers
