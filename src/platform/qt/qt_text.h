#pragma once

// Text between the core, whose strings are UTF-8, and Qt's QString: each conversion is named for
// what it carries, so that a field that may hold any bytes never goes through the one for fixed
// text.

#include <QString>

#include <string>
#include <string_view>

namespace qx::qt {

// The program's own text (captions, titles, names, messages): UTF-8 as QString.
QString captionText(std::string_view utf8);

// A QString as UTF-8, for text that Qt made (a caption's words, a file dialog's choice); a
// character that stands alone for a byte of fieldText comes out as U+FFFD.
std::string utf8Of(const QString& text);

// A field's text, which may hold bytes that are not UTF-8 (a folder name in the Path field):
// each such byte is shown as a character of its own, and fieldBytes gives it back unchanged.
QString fieldText(std::string_view bytes);
std::string fieldBytes(const QString& text);

}  // namespace qx::qt
