#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "model/result.h"

namespace qx {

// Text inside the program is UTF-8; MMS.INI is in a Windows ANSI code page. These are the
// only two places where text crosses that border.

// CP_UTF8: the answer for locales that Windows gives no legacy ANSI code page.
inline constexpr unsigned kUtf8CodePage = 65001;

// The ANSI code page of this system: GetACP() on Windows; elsewhere the one a Windows
// system of the user's locale (LC_ALL, LC_CTYPE, LANG) would use.
unsigned activeCodePage();

// The Windows ANSI code page of a Windows system set to the locale that a POSIX locale name
// such as "zh_CN.UTF-8" or "sr_RS.UTF-8@latin" names (language, territory and modifier; the
// codeset does not matter), or none when the table does not know the locale.
std::optional<unsigned> listedCodePage(std::string_view localeName);

// listedCodePage, or Western European (1252) for a locale the table does not know.
unsigned codePageForLocale(std::string_view localeName);

// The variable that names the user's locale: the first of LC_ALL, LC_CTYPE and LANG that is
// set and not empty, as for setlocale(LC_CTYPE, ""); none when all three are empty.
struct LocaleVariable {
    std::string name;
    std::string value;
};
std::optional<LocaleVariable> userLocale();

// Converts UTF-8 text to the code page. A character the code page cannot hold is an
// error (never a silent "?"); the message describes the character and the code page.
Result<std::string> toCodePage(std::string_view utf8, unsigned codePage);

// Whether the code page writes each ASCII character as its own byte, as UTF-8 and every Windows
// ANSI code page do (EBCDIC's do not): text that is all ASCII is then its own bytes there. False
// for a code page this system lacks.
bool keepsAscii(unsigned codePage);

// Converts bytes in the code page to UTF-8. Bytes the code page does not define are an error.
Result<std::string> fromCodePage(std::string_view bytes, unsigned codePage);

}  // namespace qx
