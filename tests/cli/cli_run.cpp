/*
 * Helpers shared by the command-line tests. runCli runs the program under a locale that is forced
 * through environment variables, and ScopedEnvironment sets such variables for one scope and then
 * puts them back. Small readers turn the program's output into lines or parsed JSON.
 * localeSettings feeds both runCli and ScopedEnvironment, so the child process and the in-process
 * window run under the same locale variables.
 */
#include "cli_run.h"

#include <gtest/gtest.h>

#include <clocale>
#include <cstdlib>
#include <sstream>

#include "model/code_page.h"

#ifndef _WIN32
#include <locale.h>
#endif

namespace qx::test {

// On POSIX, LC_ALL is set to the locale, and LC_CTYPE and LANG are unset, so LC_ALL alone decides.
// LOCPATH points to the test-built locales only for the five listed names; for any other name it
// is unset, so the system's own locales are used. On Windows no variable is set at all.
std::vector<EnvironmentSetting> localeSettings(const std::string& locale) {
#ifdef _WIN32
    static_cast<void>(locale);
    return {};
#else
    // Debian compiles none of these by default; the build compiles them beside the tests.
    std::optional<std::string> localePath;
    for (const char* compiled : {"zh_CN.UTF-8", "zh_CN", "en_US.ISO-8859-1", "sr_RS.UTF-8@latin", "kk_KZ.UTF-8"}) {
        if (locale == compiled) localePath = QX_CLI_TEST_LOCALES;
    }
    return {{"LC_ALL", locale}, {"LC_CTYPE", std::nullopt}, {"LANG", std::nullopt}, {"LOCPATH", localePath}};
#endif
}

ProgramRun runCli(const std::vector<std::string>& arguments, const std::string& locale, const std::string& input) {
    return runProgram(cliProgram(), arguments, localeSettings(locale), input);
}

// Each variable's old value is recorded before it is changed. Because the destructor restores in
// reverse, a name listed twice ends with the value recorded first, which is the one from before
// the scope.
ScopedEnvironment::ScopedEnvironment(const std::vector<EnvironmentSetting>& settings) {
    for (const EnvironmentSetting& setting : settings) {
        const char* old = std::getenv(setting.name.c_str());
        previous_.push_back({setting.name, old != nullptr ? std::optional<std::string>(old) : std::nullopt});
#ifdef _WIN32
        // On Windows, _putenv_s with an empty value removes the variable, so a setting without a
        // value unsets it, as unsetenv does on POSIX.
        _putenv_s(setting.name.c_str(), setting.value.value_or("").c_str());
#else
        if (setting.value) {
            ::setenv(setting.name.c_str(), setting.value->c_str(), 1);
        } else {
            ::unsetenv(setting.name.c_str());
        }
#endif
    }
}

ScopedEnvironment::~ScopedEnvironment() {
    for (auto it = previous_.rbegin(); it != previous_.rend(); ++it) {
#ifdef _WIN32
        _putenv_s(it->name.c_str(), it->value.value_or("").c_str());
#else
        if (it->value) {
            ::setenv(it->name.c_str(), it->value->c_str(), 1);
        } else {
            ::unsetenv(it->name.c_str());
        }
#endif
    }
}

// A parse failure is recorded as a test failure together with the whole text. Null is then
// returned, so the caller goes on and its later checks fail against that null.
nlohmann::ordered_json parsedJson(const std::string& text) {
    try {
        return nlohmann::ordered_json::parse(text);
    } catch (const nlohmann::json::parse_error& error) {
        ADD_FAILURE() << "not JSON: " << error.what() << "\n" << text;
        return nullptr;
    }
}

// A value that is not a string is reported as a failure but is still returned as its JSON text, so
// the comparison that follows shows what actually came.
std::string textOrNone(const nlohmann::ordered_json& value) {
    if (value.is_null()) return "None";
    EXPECT_TRUE(value.is_string()) << value.dump();
    return value.is_string() ? value.get<std::string>() : value.dump();
}

std::vector<std::string> linesOf(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

bool localeAvailable(const std::string& locale) {
#ifdef _WIN32
    static_cast<void>(locale);
    return true;
#else
    // The locale is loaded for LC_CTYPE only, to learn whether the C library knows it, and is
    // freed at once.
    const locale_t loaded = ::newlocale(LC_CTYPE_MASK, locale.c_str(), static_cast<locale_t>(nullptr));
    if (loaded == static_cast<locale_t>(nullptr)) return false;
    ::freelocale(loaded);
    return true;
#endif
}

unsigned modelCodePage() {
    return activeCodePage();
}

}  // namespace qx::test
