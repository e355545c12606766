#include <string>

#include "cli/command.h"
#include "cli/exit_status.h"
#include "model/code_page.h"

namespace qx::cli {
namespace {

// Prints the code page in which MMS.INI is written and, elsewhere than on Windows, the locale it
// comes from, so that a user can see why a character is refused.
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

class InfoCommand : public Command {
public:
    CLI::App& declare(CLI::App& app) override {
        return *app.add_subcommand(
            "info",
            "Print the code page in which MMS.INI is written: the system's ANSI code page on Windows; elsewhere the "
            "one a Windows system of the user's locale (LC_ALL, LC_CTYPE, LANG) uses, 1252 where none is known. "
            "A character that code page lacks is refused.");
    }

    int run(const CommandContext& context) override { return showInfo(context.terminal); }
};

}  // namespace

std::unique_ptr<Command> makeInfoCommand() {
    return std::make_unique<InfoCommand>();
}

}  // namespace qx::cli
