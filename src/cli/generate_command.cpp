#include <algorithm>
#include <array>
#include <filesystem>
#include <optional>
#include <string_view>
#include <system_error>

#include "catalogue/operator_catalogue.h"
#include "cli/command.h"
#include "cli/country_choice.h"
#include "cli/exit_status.h"
#include "cli/password_file.h"
#include "cli/providers_file.h"
#include "model/config_file_writer.h"
#include "model/settings_record.h"
#include "providers/provider_choice.h"
#include "ui/headless_platform.h"
#include "ui/settings/preset_steps.h"
#include "ui/settings/settings_fields.h"
#include "ui/settings/settings_layout.h"
#include "ui/start/application.h"

namespace qx::cli {
namespace {

// What "generate" was told: the user's picks and typing in the settings window.
struct GenerateRequest {
    std::optional<std::string> country;
    std::optional<std::string> operatorName;
    bool manual = false;
    std::string apn, url, ip, port;
    std::vector<std::string> phones, emails;  // at most five each, first to fifth
    std::string smtpServer, smtpPort, sender, password;
    std::string path;
    bool verbose = false;  // also say what the window shows no message about
};

constexpr std::size_t kFieldsPerColumn = 5;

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

// The four MMS fields, in the file's order.
constexpr std::array<SettingsField, 4> kMmsFields{&SettingsRecord::URL, &SettingsRecord::APN, &SettingsRecord::IP,
                                                  &SettingsRecord::Port};

// A country of the catalogue that the "Country" list does not offer cannot be picked. The
// window's own steps run on a model of the window as it opened, the country picked and then the
// operator, and what they leave in the MMS fields is typed in Manual mode, which writes the same
// file: the account fields, which the steps may fill as well, are never written. Fails, as the
// window would, when the steps leave the operator out of the "Operators" list.
Result<void> typeWhatThePicksGive(Form5& window, const std::string& country, const OperatorChoice& choice) {
    Form5Model picked(settingsWindowLayout());
    picked.setText(Form5Control::Combo3, country);
    countryChosen(picked);
    if (choice.givenByUser) {
        const std::vector<std::string>& offered = picked.control(Form5Control::Combo4).items;
        if (std::find(offered.begin(), offered.end(), choice.operatorName) == offered.end()) {
            return Error{"the \"Operators\" list does not offer \"" + choice.operatorName + "\""};
        }
        picked.setText(Form5Control::Combo4, choice.operatorName);
        operatorChosen(picked);
    }
    window.pickItem(Form5Control::Combo2, "Manual");
    for (SettingsField field : kMmsFields) typeInto(window, field, picked.text(controlOf(field)));
    return {};
}

// Said with --verbose only, as the window says nothing of it: the picked operator has no preset,
// so its pick changed no field, and what the MMS fields hold instead.
std::string noPresetNote(const Form5& window, const std::string& country, const OperatorChoice& choice) {
    const std::string missing = "note: the catalogue has no preset for \"" + choice.operatorName + "\" of \"" +
                                country + "\", so the MMS fields ";
    std::string values;
    bool empty = true;
    for (SettingsField field : kMmsFields) {
        const std::string& text = window.model().text(controlOf(field));
        empty = empty && text.empty();
        values += (values.empty() ? "" : ", ") + std::string(fieldLabel(field)) + "=" + text;
    }
    if (empty) return missing + "stay empty";
    // Before the operator, only the country's pick wrote into them: its default operator's preset.
    const std::optional<std::string_view> defaultOperator = choice.country->defaultOperator;
    if (choice.givenByUser && defaultOperator && findPreset(country, *defaultOperator) != nullptr) {
        return missing + "keep what picking \"" + country + "\" wrote, the preset of its default operator \"" +
               std::string(*defaultOperator) + "\": " + values;
    }
    return missing + "keep " + values;
}

// The text that goes into the "Path" field for PATH. An existing folder is taken as the folder to
// write into even without a final separator, which the window's rule would otherwise read as a
// file name and drop.
std::string pathFieldText(const std::string& path) {
    std::error_code ignored;
    const std::filesystem::path native(std::u8string(path.begin(), path.end()));
    if (!path.empty() && path.back() != kNativeSeparator && std::filesystem::is_directory(native, ignored)) {
        return path + kNativeSeparator;
    }
    return path;
}

// Opens the settings window headless, makes the request's picks and typing, presses "Generate"
// and reports what the window said: warnings and errors on standard error, the success text on
// standard output. Returns the exit status.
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
        if (!window.pickItem(Form5Control::Combo3, *request.country)) {
            if (Result<void> typed = typeWhatThePicksGive(window, *request.country, *choice); !typed) {
                terminal.err(prefixed(typed.error().message));
                return kUserError;
            }
        } else if (choice->givenByUser && !window.pickItem(Form5Control::Combo4, choice->operatorName)) {
            terminal.err(prefixed("the \"Operators\" list does not offer \"" + choice->operatorName + "\""));
            return kUserError;
        }
        if (request.verbose && findPreset(*request.country, choice->operatorName) == nullptr) {
            terminal.err(prefixed(noPresetNote(window, *request.country, *choice)));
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

class GenerateCommand : public Command {
public:
    CLI::App& declare(CLI::App& app) override {
        CLI::App& generate = *app.add_subcommand(
            "generate",
            "Write MMS.INI as the settings window's \"Generate\" does, after the same picks and typing. "
            "The warnings \"Need Phone Number Input\" and \"Need Email Input\" go to standard error.");
        generate
            .add_option("PATH", request_.path,
                        "The window's Path text. An existing folder, with or without a final separator, is the "
                        "folder to write into; any other text is a file name whose folder is used, as in the window "
                        "(\"card/NET.CFG\" writes card/MMS.INI).")
            ->required();
        CLI::Option* country = generate.add_option(
            "--country", request_.country,
            "Pick this country in \"Country\" (Auto mode): any country of \"qx410-ini countries --all\", not only "
            "the 35 that the window's list offers. It shows the country's default operator and writes its preset.");
        CLI::Option* operatorName =
            generate
                .add_option("--operator", request_.operatorName,
                            "Then pick this operator in \"Operators\"; one of \"qx410-ini operators COUNTRY\". "
                            "Needed for a country without a default operator.")
                ->needs(country);
        CLI::Option* manual =
            generate
                .add_flag("--manual", request_.manual, "Choose the \"Manual\" setting mode and type the MMS fields.")
                ->excludes(country)
                ->excludes(operatorName);
        generate.add_option("--apn", request_.apn, "APN, typed in Manual mode")->needs(manual);
        generate.add_option("--url", request_.url, "MMS centre URL, typed in Manual mode")->needs(manual);
        generate.add_option("--ip", request_.ip, "MMS proxy IP address, typed in Manual mode")->needs(manual);
        generate.add_option("--port", request_.port, "MMS proxy port, typed in Manual mode")->needs(manual);
        addRepeated(generate, "--phone", request_.phones, "Phone 1 to Phone 5: up to five times, in order");
        addRepeated(generate, "--email", request_.emails, "Email 1 to Email 5: up to five times, in order");
        generate.add_option("--smtp-server", request_.smtpServer, "The mail server");
        generate.add_option("--smtp-port", request_.smtpPort, "The mail server's port");
        generate.add_option("--sender", request_.sender, "The e-mail address the camera sends from");
        CLI::Option* password =
            generate.add_option("--password", request_.password,
                                "The mail account's password (visible to other users in the process list)");
        generate
            .add_option("--password-file", passwordFile_,
                        "Take the password from the first line of this file; \"-\" reads standard input")
            ->excludes(password);
        CLI::Option* provider = generate
                                    .add_option("--provider", provider_,
                                                "Type the MMS settings of this operator of the public provider "
                                                "database in Manual mode, as \"qx410-ini providers\" lists them; "
                                                "\"CC:NAME\" (such as \"DE:Vodafone\") names one of a country")
                                    ->excludes(country)
                                    ->excludes(manual);
        generate
            .add_option("--network", network_,
                        "The same for the operator of this network, MCC and MNC (26202 or 262-02)")
            ->excludes(provider)
            ->excludes(country)
            ->excludes(manual);
        addProvidersFileOption(generate, providersFile_, " for --provider and --network");
        generate.add_flag("--verbose", request_.verbose,
                          "Also say on standard error what the window shows no message about: that the operator "
                          "picked has no preset, and which values the MMS fields keep instead");
        return generate;
    }

    std::vector<const std::string*> names() const override {
        std::vector<const std::string*> names{&request_.path};
        if (passwordFile_) names.push_back(&*passwordFile_);
        if (providersFile_) names.push_back(&*providersFile_);
        return names;
    }

    int run(const CommandContext& context) override {
        if (request_.phones.size() > kFieldsPerColumn) {
            return context.usageError("--phone: at most five phone numbers, one for each of Phone 1 to Phone 5");
        }
        if (request_.emails.size() > kFieldsPerColumn) {
            return context.usageError("--email: at most five e-mail addresses, one for each of Email 1 to Email 5");
        }
        if (provider_ || network_) {
            if (Result<void> typed = typeFromDatabase(); !typed)
                return userError(context.terminal, typed.error().message);
        }
        if (passwordFile_) {
            Result<std::string> text = readPasswordFile(*passwordFile_, context.terminal);
            if (!text) return userError(context.terminal, text.error().message);
            request_.password = std::move(text).value();
        }
        return generateConfiguration(request_, context.terminal);
    }

private:
    // The MMS settings of the operator that --provider or --network names, to be typed in Manual
    // mode as a user who looked them up would type them.
    Result<void> typeFromDatabase() {
        const Result<providers::Database> database = readProvidersFile(providersFile_);
        if (!database) return database.error();
        const Result<providers::ProviderMatch> match = provider_ ? providers::findProvider(database.value(), *provider_)
                                                                 : providers::findNetwork(database.value(), *network_);
        if (!match) return match.error();
        const std::optional<providers::MmsValues> values = providers::mmsValuesOf(*match.value().provider);
        if (!values)
            return Error{"the provider database has no MMS settings for " + providers::describe(match.value())};
        request_.manual = true;
        request_.url = values->url;
        request_.apn = values->apn;
        request_.ip = values->ip;
        request_.port = values->port;
        return {};
    }

    GenerateRequest request_;
    std::optional<std::string> passwordFile_;
    std::optional<std::string> provider_;
    std::optional<std::string> network_;
    std::optional<std::string> providersFile_;
};

}  // namespace

std::unique_ptr<Command> makeGenerateCommand() {
    return std::make_unique<GenerateCommand>();
}

}  // namespace qx::cli
