/*
 * Backs the "countries", "operators", "preset" and "presets" subcommands, which read the built-in
 * catalogue. Each Command class binds its CLI11 options to its own members in declare. Its run
 * then passes those members to a free function, which builds all the output in one string and
 * writes it with a single terminal call. Preset output goes through kPresetFields, so the text
 * listing and the JSON share one field order. A country or operator the catalogue does not know is
 * reported on the error stream with exit status kUserError.
 */
#include <array>

#include "catalogue/operator_catalogue.h"
#include "cli/command.h"
#include "cli/country_choice.h"
#include "cli/exit_status.h"
#include "cli/json_text.h"
#include "cli/visible_text.h"

namespace qx::cli {
namespace {

// A preset's fields in the order the window writes them, with the window's labels and the
// names that JSON output uses.
struct PresetField {
    std::string_view label;
    std::string_view key;
    // Captureless lambdas convert to this pointer only when they return exactly this optional
    // type. Where a preset lacks a field the function gives nullopt.
    std::optional<std::string_view> (*value)(const OperatorPreset&);
};

// The order of this array is the order of the lines in a listing and of the keys in the JSON
// object.
constexpr std::array<PresetField, 6> kPresetFields{{
    {"APN", "apn", [](const OperatorPreset& p) -> std::optional<std::string_view> { return p.apn; }},
    {"Password", "password", [](const OperatorPreset& p) { return p.password; }},
    {"Account", "account", [](const OperatorPreset& p) { return p.account; }},
    {"URL", "url", [](const OperatorPreset& p) -> std::optional<std::string_view> { return p.url; }},
    {"IP", "ip", [](const OperatorPreset& p) -> std::optional<std::string_view> { return p.ip; }},
    {"Port", "port", [](const OperatorPreset& p) -> std::optional<std::string_view> { return p.port; }},
}};

// Values start in this column. "Operator" (8 characters) gets 2 padding spaces, so every label
// here must be at most this wide.
constexpr std::size_t kLabelWidth = 10;

std::string labelled(std::string_view label, std::string_view value) {
    std::string line(label);
    if (!value.empty()) line += std::string(kLabelWidth - label.size(), ' ') + visibleText(value);
    return line + "\n";
}

// A missing operator prints "(any)" and a missing field prints "(absent)". A field that is present
// but empty prints just its label, which keeps the two cases apart.
std::string presetListing(std::string_view country, std::optional<std::string_view> operatorName,
                          const OperatorPreset& preset) {
    std::string text = labelled("Country", country);
    text += labelled("Operator", operatorName.value_or("(any)"));
    for (const PresetField& field : kPresetFields) {
        text += labelled(field.label, field.value(preset).value_or("(absent)"));
    }
    return text;
}

std::string presetJson(const OperatorPreset& preset) {
    JsonObject object;
    // A field the preset lacks goes to addString as nullopt, which the "--json" help describes as
    // null.
    for (const PresetField& field : kPresetFields) object.addString(field.key, field.value(preset));
    return object.text();
}

// The one name that the operator list offers for a country whose preset is country-wide.
std::optional<std::string_view> listedOperatorOf(std::string_view country) {
    const CountryOperators* entry = findCountry(country);
    // nullopt both when the country is not in the operator lists and when it offers more than one
    // name, since then no single name is the listed one.
    if (entry == nullptr || entry->operators.size() != 1) return std::nullopt;
    return entry->operators.front();
}

std::string presetTableEntryJson(const CountryPresets& entry, std::optional<std::string_view> operatorName,
                                 const OperatorPreset& preset) {
    JsonObject object;
    // For a country-wide entry operatorName is nullopt, and only those entries get the extra
    // "listedOperator" key.
    object.addString("country", entry.country).addString("operator", operatorName);
    if (entry.isCountryWide()) object.addString("listedOperator", listedOperatorOf(entry.country));
    return object.add("preset", presetJson(preset)).text();
}

void fail(const Terminal& terminal, const Error& error) {
    // Prefixes the program name so the message reads like the other command-line errors.
    terminal.err(std::string(kProgramName) + ": " + error.message + "\n");
}

// The settings window's "Country" list, or with `all` every country of the operator list.
int listCountries(bool all, const Terminal& terminal) {
    std::string text;
    if (all) {
        for (const CountryOperators& entry : OperatorCatalogue::operatorLists())
            text += std::string(entry.country) + "\n";
    } else {
        for (std::string_view country : OperatorCatalogue::countrySelectorItems()) text += std::string(country) + "\n";
    }
    terminal.out(text);
    return kSuccess;
}

// A country's operators in display order, the default operator marked with "*".
int listOperators(const std::string& country, const Terminal& terminal) {
    // listedCountry resolves the argument to an entry or to an error with its message.
    const Result<const CountryOperators*> entry = listedCountry(country);
    if (!entry) {
        fail(terminal, entry.error());
        return kUserError;
    }
    std::string text;
    for (std::string_view name : entry.value()->operators) {
        // string_view compared with optional<string_view>: an empty default equals no name, so
        // Germany and Russia get no "*".
        text += (name == entry.value()->defaultOperator ? "* " : "  ") + std::string(name) + "\n";
    }
    terminal.out(text);
    return kSuccess;
}

// The preset that picking the country (and the operator) in the window writes.
int showPreset(const std::string& country, const std::optional<std::string>& operatorName, bool json,
               const Terminal& terminal) {
    // Converts the owned string to a view for chooseOperator; without an OPERATOR argument it gets
    // nullopt.
    const Result<OperatorChoice> choice =
        chooseOperator(country, operatorName ? std::optional<std::string_view>(*operatorName) : std::nullopt);
    if (!choice) {
        fail(terminal, choice.error());
        return kUserError;
    }
    // The name the choice settled on is the one looked up and printed, not the raw argument, which
    // may be absent.
    const std::string& shown = choice.value().operatorName;
    const OperatorPreset* preset = findPreset(country, shown);
    // A listed operator may have no preset; that case is an error, with a message saying what the
    // window does then.
    if (preset == nullptr) {
        fail(terminal, Error{"the catalogue has no preset for \"" + shown + "\" of \"" + country +
                             "\": the window leaves the MMS fields as they are"});
        return kUserError;
    }
    if (json) {
        JsonObject object;
        object.addString("country", country).addString("operator", shown).add("preset", presetJson(*preset));
        terminal.out(object.text() + "\n");
    } else {
        terminal.out(presetListing(country, shown, *preset));
    }
    return kSuccess;
}

// Every preset of the preset table in its stored order.
int listPresets(bool json, const Terminal& terminal) {
    // first decides the separator before each item after the first: a comma between JSON objects,
    // a blank line between text listings. An empty table gives "[\n", then "\n]\n".
    std::string text = json ? "[\n" : "";
    bool first = true;
    const auto emit = [&](const CountryPresets& entry, std::optional<std::string_view> operatorName,
                          const OperatorPreset& preset) {
        if (json) {
            text += (first ? "  " : ",\n  ") + presetTableEntryJson(entry, operatorName, preset);
        } else {
            text += (first ? "" : "\n") + presetListing(entry.country, operatorName, preset);
        }
        first = false;
    };
    for (const CountryPresets& entry : OperatorCatalogue::presetTable()) {
        if (entry.isCountryWide()) {
            // Country-wide entries are emitted once with no operator, so they show "(any)" or
            // null.
            emit(entry, std::nullopt, *entry.countryWide);
        } else {
            for (const OperatorPresetPair& pair : entry.perOperator) emit(entry, pair.operatorName, pair.preset);
        }
    }
    if (json) text += "\n]\n";
    terminal.out(text);
    return kSuccess;
}

class CountriesCommand : public Command {
public:
    CLI::App& declare(CLI::App& app) override {
        CLI::App& countries =
            *app.add_subcommand("countries", "List the 35 countries of the window's \"Country\" list");
        countries.add_flag("--all", all_, "List every country of the catalogue's operator list");
        return countries;
    }

    int run(const CommandContext& context) override { return listCountries(all_, context.terminal); }

private:
    bool all_ = false;
};

class OperatorsCommand : public Command {
public:
    CLI::App& declare(CLI::App& app) override {
        CLI::App& operators = *app.add_subcommand(
            "operators", "List a country's operators in the order of the \"Operators\" list; \"*\" marks the default");
        operators.add_option("COUNTRY", country_, "Any country of \"qx410-ini countries --all\"")->required();
        return operators;
    }

    int run(const CommandContext& context) override { return listOperators(country_, context.terminal); }

private:
    std::string country_;
};

class PresetCommand : public Command {
public:
    CLI::App& declare(CLI::App& app) override {
        CLI::App& preset = *app.add_subcommand(
            "preset", "Print the preset that picking the country (and operator) writes into the window");
        preset.add_option("COUNTRY", country_, "Any country of \"qx410-ini countries --all\"")->required();
        // Left as nullopt when omitted, which makes showPreset use the country's default operator.
        preset.add_option("OPERATOR", operator_, "One of the country's operators; default: its default operator");
        preset.add_flag("--json", json_, "One JSON object; a field the preset lacks is null");
        return preset;
    }

    int run(const CommandContext& context) override { return showPreset(country_, operator_, json_, context.terminal); }

private:
    std::string country_;
    std::optional<std::string> operator_;
    bool json_ = false;
};

class PresetsCommand : public Command {
public:
    CLI::App& declare(CLI::App& app) override {
        CLI::App& presets = *app.add_subcommand("presets", "Print every preset of the catalogue in its stored order");
        presets.add_flag("--json", json_,
                         "A JSON array: country, operator key (null for a country-wide preset), for a country-wide "
                         "preset the one name the operator list offers (listedOperator), and the preset's fields");
        return presets;
    }

    int run(const CommandContext& context) override { return listPresets(json_, context.terminal); }

private:
    bool json_ = false;
};

}  // namespace

// The factories hand out fresh commands whose members take the parsed options once declare has
// bound them.
std::unique_ptr<Command> makeCountriesCommand() {
    return std::make_unique<CountriesCommand>();
}

std::unique_ptr<Command> makeOperatorsCommand() {
    return std::make_unique<OperatorsCommand>();
}

std::unique_ptr<Command> makePresetCommand() {
    return std::make_unique<PresetCommand>();
}

std::unique_ptr<Command> makePresetsCommand() {
    return std::make_unique<PresetsCommand>();
}

}  // namespace qx::cli
