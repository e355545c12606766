// The XML parser on Windows: the system's own XmlLite, which every Windows since XP SP3 and Wine
// ship. It is loaded when the database is read, so the program itself imports nothing more.
#include <windows.h>
#include <shlwapi.h>
#include <xmllite.h>

#include <cstdio>

#include "model/wide_text.h"
#include "providers/xml_events.h"

namespace qx::providers {
namespace {

// Deeper than any database nests; XmlLite refuses anything deeper.
constexpr UINT kDeepest = 32;

// Owns one COM reference and releases it on destruction if it was set. Copying is deleted so the
// reference is released only once.
template <class T>
struct Released {
    T* pointer = nullptr;
    ~Released() {
        if (pointer != nullptr) pointer->Release();
    }
    Released() = default;
    Released(const Released&) = delete;
    Released& operator=(const Released&) = delete;
};

// The HRESULT's 32 bits are printed as eight uppercase hex digits with a 0x prefix.
std::string hex(HRESULT result) {
    char text[16];
    std::snprintf(text, sizeof text, "0x%08lX", static_cast<unsigned long>(result));
    return text;
}

// This gives the current node's name with any prefix, narrowed from UTF-16 using the length
// XmlLite returns, or empty if XmlLite fails.
std::string qualifiedName(IXmlReader& reader) {
    const WCHAR* name = nullptr;
    UINT length = 0;
    if (FAILED(reader.GetQualifiedName(&name, &length))) return {};
    return narrow(std::wstring_view(name, length));
}

// The current node's value, narrowed the same way; it is empty if the call fails.
std::string value(IXmlReader& reader) {
    const WCHAR* text = nullptr;
    UINT length = 0;
    if (FAILED(reader.GetValue(&text, &length))) return {};
    return narrow(std::wstring_view(text, length));
}

using CreateReader = HRESULT(WINAPI*)(REFIID, void**, IMalloc*);

}  // namespace

Result<void> parseXml(std::string_view document, XmlEvents& events) {
    // Static, so the DLL is loaded once on the first call and stays loaded; a failed load is not
    // retried on later calls.
    static const HMODULE library = LoadLibraryW(L"xmllite.dll");
    const auto create =
        library != nullptr
            ? reinterpret_cast<CreateReader>(reinterpret_cast<void*>(GetProcAddress(library, "CreateXmlReader")))
            : nullptr;
    if (create == nullptr) return Error{"this Windows has no XML reader (xmllite.dll)"};
    // The stream takes its size as a UINT; larger documents are refused here rather than cut short
    // by the cast below.
    if (document.size() > 0x7FFFFFFF) return Error{"it is too large to be read"};

    Released<IStream> stream;
    stream.pointer =
        SHCreateMemStream(reinterpret_cast<const BYTE*>(document.data()), static_cast<UINT>(document.size()));
    if (stream.pointer == nullptr) return Error{"there is no memory to read it"};
    Released<IXmlReader> reader;
    // A null allocator lets XmlLite use its default one.
    if (FAILED(create(__uuidof(IXmlReader), reinterpret_cast<void**>(&reader.pointer), nullptr))) {
        return Error{"the XML reader could not be made"};
    }
    // The document type is read but nothing is loaded for it: XmlLite has no resolver here.
    reader.pointer->SetProperty(XmlReaderProperty_DtdProcessing, DtdProcessing_Parse);
    // A document nested deeper than this makes Read fail, which is reported below as not
    // well-formed.
    reader.pointer->SetProperty(XmlReaderProperty_MaxElementDepth, kDeepest);
    if (FAILED(reader.pointer->SetInput(stream.pointer))) return Error{"the XML reader could not take it"};

    IXmlReader& xml = *reader.pointer;
    XmlNodeType type = XmlNodeType_None;
    HRESULT result = S_OK;
    // Read gives S_OK for each node, S_FALSE at the end and a failure code on bad input; the loop
    // stops on either of the last two.
    while ((result = xml.Read(&type)) == S_OK) {
        switch (type) {
            case XmlNodeType_Element: {
                const std::string name = qualifiedName(xml);
                // This must be asked while the reader is on the element node, before it moves onto
                // the attributes.
                const bool empty = xml.IsEmptyElement() != FALSE;
                XmlAttributes attributes;
                for (HRESULT at = xml.MoveToFirstAttribute(); at == S_OK; at = xml.MoveToNextAttribute()) {
                    attributes.emplace_back(qualifiedName(xml), value(xml));
                }
                // This returns the reader to the element so that later calls, such as the line
                // number, refer to it.
                xml.MoveToElement();
                events.startElement(name, attributes);
                // A self-closing element produces no end node, so <a/> yields startElement("a")
                // and then endElement("a") here.
                if (empty) events.endElement(name);
                break;
            }
            case XmlNodeType_EndElement:
                events.endElement(qualifiedName(xml));
                break;
            case XmlNodeType_Text:
            case XmlNodeType_CDATA:
            case XmlNodeType_Whitespace:
                // Text, CDATA and whitespace all reach the handler as text; every other node type
                // is skipped.
                events.text(value(xml));
                break;
            default:
                break;
        }
        UINT line = 0;
        if (!events.fault().empty()) {
            xml.GetLineNumber(&line);
            return Error{events.fault() + " (line " + std::to_string(line) + ")"};
        }
    }
    // S_FALSE at the end of input is not FAILED, so a normal end falls through to success.
    if (FAILED(result)) {
        UINT line = 0;
        UINT column = 0;
        xml.GetLineNumber(&line);
        xml.GetLinePosition(&column);
        return Error{"it is not well-formed XML: error " + hex(result) + " at line " + std::to_string(line) +
                     ", column " + std::to_string(column)};
    }
    return {};
}

}  // namespace qx::providers
