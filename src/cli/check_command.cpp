// "qx410-ini check PATH": which built-in preset and which operator of the public provider
// database the MMS settings on a card match, and what the database has where they differ.
#include <string>
#include <vector>

#include "catalogue/operator_catalogue.h"
#include "cli/command.h"
#include "cli/exit_status.h"
#include "cli/providers_file.h"
#include "cli/visible_text.h"
#include "model/config_file_reader.h"
#include "model/config_file_writer.h"
#include "model/file_system.h"
#include "providers/country_codes.h"
#include "providers/database_location.h"
#include "providers/provider_choice.h"
#include "ui/settings/file_messages.h"

namespace qx::cli {
namespace {

using providers::MmsValues;

// The card's settings differ from every operator of the database.
constexpr int kDiffers = 3;

// Exact comparison of all four strings, so any difference in case or whitespace counts as a
// mismatch.
bool same(const MmsValues& a, const MmsValues& b) {
    return a.url == b.url && a.apn == b.apn && a.ip == b.ip && a.port == b.port;
}

std::string valuesText(const MmsValues& values) {
    return "URL=" + visibleText(values.url) + "  APN=" + visibleText(values.apn) + "  IP=" + visibleText(values.ip) +
           "  Port=" + visibleText(values.port);
}

// A built-in preset that holds these values: "Morocco / MarocTelecom", or "Ireland" for a preset
// of the whole country.
struct PresetMatch {
    std::string_view country;
    std::string_view operatorName;  // empty for a country-wide preset
};

// Collects every preset whose four MMS fields equal the card's, so one card can match several
// presets of different countries. The preset's fields are copied into std::string so both sides
// have the MmsValues shape.
std::vector<PresetMatch> builtInMatches(const MmsValues& card) {
    const auto holds = [&](const OperatorPreset& preset) {
        return same(
            card, {std::string(preset.url), std::string(preset.apn), std::string(preset.ip), std::string(preset.port)});
    };
    std::vector<PresetMatch> matches;
    for (const CountryPresets& entry : OperatorCatalogue::presetTable()) {
        if (entry.isCountryWide()) {
            // Country-wide presets are recorded with an empty operator name, which presetName and
            // the database lookup below treat as "whole country".
            if (holds(*entry.countryWide)) matches.push_back({entry.country, {}});
            continue;
        }
        for (const OperatorPresetPair& pair : entry.perOperator) {
            if (holds(pair.preset)) matches.push_back({entry.country, pair.operatorName});
        }
    }
    return matches;
}

std::string presetName(const PresetMatch& match) {
    return match.operatorName.empty() ? std::string(match.country)
                                      : std::string(match.country) + " / " + std::string(match.operatorName);
}

class CheckCommand : public Command {
public:
    CLI::App& declare(CLI::App& app) override {
        CLI::App& command = *app.add_subcommand(
            "check",
            "Say which built-in preset and which operator of the public provider database the MMS settings of a "
            "card's MMS.INI match, and what the database has where they differ. Exit status 0: the database has "
            "them; 3: it does not; 1: the file or the database cannot be read");
        command.add_option("PATH", path_, "The card's folder, or its MMS.INI")->required();
        addProvidersFileOption(command, file_);
        return command;
    }

    // The path argument, plus the providers file only when one was given.
    std::vector<const std::string*> names() const override {
        std::vector<const std::string*> names{&path_};
        if (file_) names.push_back(&*file_);
        return names;
    }

    int run(const CommandContext& context) override {
        const Terminal& terminal = context.terminal;
        std::string fileName = path_;
        // A folder gets the configuration file name appended, adding a separator only when the
        // path does not already end in one.
        if (isFolder(path_)) {
            fileName += (path_.ends_with(kNativeSeparator) ? "" : std::string(1, kNativeSeparator)) +
                        std::string(kConfigurationFileName);
        }
        const Result<ConfigurationValues, FileError> values = readCameraFile(fileName);
        if (!values) return userError(terminal, readFailureMessage(values.error()));
        const SettingsRecord record = recordFromValues(values.value());
        // Fields in MmsValues' order (url, apn, ip, port), the same order builtInMatches uses.
        const MmsValues card{record.URL, record.APN, record.IP, record.Port};

        const Result<providers::Database> database = readProvidersFile(file_);
        if (!database) return userError(terminal, database.error().message);

        std::string text = "On the card:       " + valuesText(card) + "\n";
        const std::vector<PresetMatch> presets = builtInMatches(card);
        text += "Built-in preset:   ";
        if (presets.empty()) text += "none has these settings";
        for (std::size_t i = 0; i < presets.size(); ++i) text += (i == 0 ? "" : ", ") + presetName(presets[i]);
        text += "\n";

        std::vector<providers::ProviderMatch> found;
        for (const providers::Country& country : database.value().countries) {
            for (const providers::Provider& provider : country.providers) {
                const std::optional<MmsValues> mms = providers::mmsValuesOf(provider);
                // Providers from which no MMS values can be derived are skipped. Every exact match
                // is kept, across all countries.
                if (mms && same(*mms, card)) found.push_back({&country, &provider});
            }
        }
        text += "Provider database: ";
        if (found.empty()) text += "no operator has these settings";
        for (std::size_t i = 0; i < found.size(); ++i) text += (i == 0 ? "" : ", ") + providers::describe(found[i]);
        text += "\n";

        // Where the database lacks them, what it has for the operators of the matching presets, and
        // since when: the day of its file.
        const std::string databaseDay = providers::fileDay(file_.value_or(providers::defaultDatabaseFile()));
        // Runs only when no provider matches. A preset that is country-wide, whose country has no
        // code, or whose "code:operator" key finds no provider is skipped without a message.
        if (found.empty()) {
            for (const PresetMatch& preset : presets) {
                const std::optional<std::string> code = providers::countryCode(preset.country);
                if (!code || preset.operatorName.empty()) continue;
                const Result<providers::ProviderMatch> named =
                    providers::findProvider(database.value(), *code + ":" + std::string(preset.operatorName));
                if (!named) continue;
                const std::optional<MmsValues> current = providers::mmsValuesOf(*named.value().provider);
                text += "The database of " + databaseDay + " has " + providers::describe(named.value()) + ": " +
                        (current ? valuesText(*current) : std::string("no MMS settings")) + "\n";
            }
        }
        terminal.out(text);
        // Any database match gives kSuccess. Otherwise the result is kDiffers, even when a
        // built-in preset holds the card's settings.
        return found.empty() ? kDiffers : kSuccess;
    }

private:
    std::string path_;
    std::optional<std::string> file_;
};

}  // namespace

std::unique_ptr<Command> makeCheckCommand() {
    return std::make_unique<CheckCommand>();
}

}  // namespace qx::cli
