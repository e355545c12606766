#include "cli/info_command.h"

#include <string>

#include "cli/exit_status.h"
#include "model/code_page.h"

namespace qx::cli {

int showInfo(const Terminal& terminal) {
    const unsigned codePage = activeCodePage();
    std::string text = "Code page  " + std::to_string(codePage);
    if (codePage == kUtf8CodePage) text += " (UTF-8)";
#ifdef _WIN32
    text += ", the system's ANSI code page\n";
#else
    const std::optional<LocaleVariable> locale = userLocale();
    if (!locale) {
        text += ", the fallback: none of LC_ALL, LC_CTYPE and LANG names a locale\n";
    } else if (!listedCodePage(locale->value)) {
        text += ", the fallback: no Windows code page is known for the locale\n";
    } else {
        text += ", the Windows ANSI code page of the locale\n";
    }
    if (locale) text += "Locale     " + locale->value + " (" + locale->name + ")\n";
#endif
    terminal.out(text);
    return kSuccess;
}

}  // namespace qx::cli
