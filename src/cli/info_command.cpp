/*
 * Declares the "info" subcommand, which prints the code page that MMS.INI text is written in and
 * then a line about the provider database. InfoCommand::declare registers the subcommand and its
 * --providers-file option into file_, and run passes that optional name to showInfo. showInfo
 * builds the code-page text and hands it, followed by databaseLine's result, to a single
 * terminal.out call. databaseLine checks that the file exists before reading it, so a missing file
 * gets an install hint instead of the reader's error.
 */
#include <filesystem>
#include <string>

#include "cli/command.h"
#include "cli/exit_status.h"
#include "cli/providers_file.h"
#include "model/code_page.h"

namespace qx::cli {
namespace {

// The provider database in use: its file, and what it holds, or why there is none to read.
std::string databaseLine(const std::optional<std::string>& file) {
    // Without --providers-file the default file is named here, and readProvidersFile falls back to
    // that same default.
    const std::string name = file.value_or(providers::defaultDatabaseFile());
    const std::string head = "Providers  " + name;
    std::error_code error;
    // The name's bytes go to filesystem::path through u8string, so they are taken as UTF-8 rather
    // than the narrow encoding. The error_code overload makes a location that cannot be checked
    // count as absent instead of throwing.
    if (!std::filesystem::exists(std::filesystem::path(std::u8string(name.begin(), name.end())), error)) {
        return head + ": not there (install mobile-broadband-provider-info, or name a copy with --providers-file)\n";
    }
    const Result<providers::Database> database = readProvidersFile(file);
    // A failed read replaces the whole database line with the reader's message, without the "file:
    // counts" form.
    if (!database) return "Providers  " + database.error().message + "\n";
    std::size_t operators = 0;
    // The operator count is the sum of every country's providers. For example, countries with 3
    // and 1 providers print "2 countries, 4 operators".
    for (const providers::Country& country : database.value().countries) operators += country.providers.size();
    const std::size_t countries = database.value().countries.size();
    // An empty format string leaves out the ", format ..." part.
    const std::string format = database.value().format.empty() ? "" : ", format " + database.value().format;
    return head + format + ": " + std::to_string(countries) + (countries == 1 ? " country, " : " countries, ") +
           std::to_string(operators) + (operators == 1 ? " operator" : " operators") + "; the file is of " +
           providers::fileDay(name) + "\n";
}

// Prints the code page in which MMS.INI is written and, elsewhere than on Windows, the locale it
// comes from, so that a user can see why a character is refused; then the provider database.
int showInfo(const Terminal& terminal, const std::optional<std::string>& databaseFile) {
    const unsigned codePage = activeCodePage();
    std::string text = "Code page  " + std::to_string(codePage);
    if (codePage == kUtf8CodePage) text += " (UTF-8)";
#ifdef _WIN32
    text += ", the system's ANSI code page\n";
#else
    // Three wordings: no locale variable set, a locale with no known Windows code page, or a known
    // one. The Locale line follows whenever a locale was found.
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
    terminal.out(text + databaseLine(databaseFile));
    return kSuccess;
}

class InfoCommand : public Command {
public:
    CLI::App& declare(CLI::App& app) override {
        CLI::App& info = *app.add_subcommand(
            "info",
            "Print the code page in which MMS.INI is written: the system's ANSI code page on Windows; elsewhere the "
            "one a Windows system of the user's locale (LC_ALL, LC_CTYPE, LANG) uses, 1252 where none is known. "
            "A character that code page lacks is refused. Then the provider database in use and what it holds.");
        addProvidersFileOption(info, file_);
        return info;
    }

    std::vector<const std::string*> names() const override {
        // Gives out the --providers-file value only when the option was given.
        if (file_) return {&*file_};
        return {};
    }

    int run(const CommandContext& context) override { return showInfo(context.terminal, file_); }

private:
    std::optional<std::string> file_;
};

}  // namespace

std::unique_ptr<Command> makeInfoCommand() {
    return std::make_unique<InfoCommand>();
}

}  // namespace qx::cli
