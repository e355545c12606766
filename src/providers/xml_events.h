#pragma once

// What the provider database's reader hears from an XML parser, so that the same reader serves
// expat on Linux and XmlLite on Windows.

#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "model/result.h"

namespace qx::providers {

// An element's attributes as the parser gives them: qualified name ("xml:lang") and value, UTF-8.
using XmlAttributes = std::vector<std::pair<std::string, std::string>>;

class XmlEvents {
public:
    virtual ~XmlEvents() = default;
    virtual void startElement(std::string_view name, const XmlAttributes& attributes) = 0;
    virtual void endElement(std::string_view name) = 0;
    // Character data inside the element last started, in one or more pieces.
    virtual void text(std::string_view piece) = 0;
    // A fault found while listening (not the parser's): the parse stops and reports it.
    virtual const std::string& fault() const = 0;
};

// Parses a whole document, telling `events` of it. An error says what is wrong and at which line
// and column. No external entity or DTD is loaded.
Result<void> parseXml(std::string_view document, XmlEvents& events);

}  // namespace qx::providers
