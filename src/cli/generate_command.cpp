#include "cli/generate_command.h"

#include <array>
#include <filesystem>
#include <optional>
#include <string_view>
#include <system_error>

#include "catalogue/operator_catalogue.h"
#include "cli/country_choice.h"
#include "cli/exit_status.h"
#include "model/config_file_writer.h"
#include "model/settings_record.h"
#include "ui/headless_platform.h"
#include "ui/settings/settings_fields.h"
#include "ui/start/application.h"

namespace qx::cli {
namespace {

constexpr std::array<SettingsField, 5> kPhoneFields{&SettingsRecord::Phone1, &SettingsRecord::Phone2,
                                                    &SettingsRecord::Phone3, &SettingsRecord::Phone4,
                                                    &SettingsRecord::Phone5};
constexpr std::array<SettingsField, 5> kEmailFields{&SettingsRecord::Email1, &SettingsRecord::Email2,
                                                    &SettingsRecord::Email3, &SettingsRecord::Email4,
                                                    &SettingsRecord::Email5};

Form5Control controlOf(SettingsField field) {
    return fieldControlsOf(field).control;
}

std::string prefixed(std::string_view text) {
    return std::string(kProgramName) + ": " + std::string(text) + "\n";
}

// Every value of the request with the option that gave it, for the one check they share.
struct NamedValue {
    std::string_view option;
    const std::string* value;
};

std::vector<NamedValue> typedValues(const GenerateRequest& request) {
    std::vector<NamedValue> values{
        {"--apn", &request.apn},
        {"--url", &request.url},
        {"--ip", &request.ip},
        {"--port", &request.port},
        {"--smtp-server", &request.smtpServer},
        {"--smtp-port", &request.smtpPort},
        {"--sender", &request.sender},
        {"--password", &request.password},
        {"PATH", &request.path},
    };
    for (const std::string& phone : request.phones) values.push_back({"--phone", &phone});
    for (const std::string& email : request.emails) values.push_back({"--email", &email});
    if (request.country) values.push_back({"--country", &*request.country});
    if (request.operatorName) values.push_back({"--operator", &*request.operatorName});
    return values;
}

// The window's fields hold one line each; a line break would also break the file's layout.
Result<void> checkSingleLines(const GenerateRequest& request) {
    for (const NamedValue& named : typedValues(request)) {
        if (named.value->find_first_of("\r\n") != std::string::npos) {
            return Error{"the value of " + std::string(named.option) +
                         " holds a line break, but every field of the window holds a single line"};
        }
    }
    return {};
}

void typeInto(Form5& window, SettingsField field, const std::string& text) {
    window.textEdited(controlOf(field), text);
}

void typeInto(Form5& window, SettingsField field, std::optional<std::string_view> text) {
    if (text) typeInto(window, field, std::string(*text));
}

// A country of the catalogue that the "Country" list does not offer cannot be picked. A user who
// looked its preset up types it in Manual mode instead, which writes the same file: the preset's
// account fields are never written.
void typePreset(Form5& window, const OperatorPreset* preset) {
    window.pickItem(Form5Control::Combo2, "Manual");
    if (preset == nullptr) return;
    typeInto(window, &SettingsRecord::APN, preset->apn);
    typeInto(window, &SettingsRecord::URL, preset->url);
    typeInto(window, &SettingsRecord::IP, preset->ip);
    typeInto(window, &SettingsRecord::Port, preset->port);
}

}  // namespace

std::string pathFieldText(const std::string& path) {
    std::error_code ignored;
    const std::filesystem::path native(std::u8string(path.begin(), path.end()));
    if (!path.empty() && path.back() != kNativeSeparator && std::filesystem::is_directory(native, ignored)) {
        return path + kNativeSeparator;
    }
    return path;
}

int generateConfiguration(const GenerateRequest& request, const Terminal& terminal) {
    if (Result<void> lines = checkSingleLines(request); !lines) {
        terminal.err(prefixed(lines.error().message));
        return kUserError;
    }
    std::optional<OperatorChoice> choice;
    if (request.country) {
        Result<OperatorChoice> chosen = chooseOperator(*request.country, request.operatorName);
        if (!chosen) {
            terminal.err(prefixed(chosen.error().message));
            return kUserError;
        }
        choice = chosen.value();
    }

    HeadlessPlatform platform;
    Application application(platform);
    application.start();
    application.startWindow().clicked(Form1Control::Label5);
    Form5& window = *application.settingsWindow();

    if (choice) {
        const OperatorPreset* preset = findPreset(*request.country, choice->operatorName);
        if (!window.pickItem(Form5Control::Combo3, *request.country)) {
            typePreset(window, preset);
        } else if (choice->givenByUser && !window.pickItem(Form5Control::Combo4, choice->operatorName)) {
            terminal.err(prefixed("the \"Operators\" list does not offer \"" + choice->operatorName + "\""));
            return kUserError;
        }
        if (preset == nullptr) {
            terminal.err(prefixed("warning: the catalogue has no preset for \"" + choice->operatorName + "\" of \"" +
                                  *request.country + "\", so the MMS fields stay empty"));
        }
    }
    if (request.manual) {
        window.pickItem(Form5Control::Combo2, "Manual");
        typeInto(window, &SettingsRecord::APN, request.apn);
        typeInto(window, &SettingsRecord::URL, request.url);
        typeInto(window, &SettingsRecord::IP, request.ip);
        typeInto(window, &SettingsRecord::Port, request.port);
    }
    for (std::size_t i = 0; i < request.phones.size() && i < kPhoneFields.size(); ++i) {
        typeInto(window, kPhoneFields[i], request.phones[i]);
    }
    for (std::size_t i = 0; i < request.emails.size() && i < kEmailFields.size(); ++i) {
        typeInto(window, kEmailFields[i], request.emails[i]);
    }
    typeInto(window, &SettingsRecord::Server, request.smtpServer);
    typeInto(window, &SettingsRecord::ePort, request.smtpPort);
    typeInto(window, &SettingsRecord::Sender, request.sender);
    typeInto(window, &SettingsRecord::Password, request.password);
    window.textEdited(Form5Control::Text17, pathFieldText(request.path));

    window.clicked(Form5Control::Command2);

    // "Generate" is always there to press, so it has an outcome.
    const CommandOutcome& outcome = *window.lastOutcome();
    for (const std::string& warning : outcome.warnings) terminal.err(prefixed("warning: " + warning));
    if (outcome.done()) {
        terminal.out(outcome.message + "\n");
        return kSuccess;
    }
    terminal.err(prefixed(outcome.message));
    return kUserError;
}

}  // namespace qx::cli
