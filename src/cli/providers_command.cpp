// "qx410-ini providers": the public provider database's operators of a country, or of every
// country, with their networks and MMS settings.
#include <string>
#include <vector>

#include "cli/command.h"
#include "cli/exit_status.h"
#include "cli/json_text.h"
#include "cli/providers_file.h"
#include "cli/visible_text.h"
#include "providers/country_codes.h"

namespace qx::cli {
namespace {

using providers::AccessPoint;
using providers::Country;
using providers::Database;
using providers::Provider;

// Example: MCC 262 and MNC 01 print as "262-01".
std::string networkText(const providers::NetworkId& network) {
    return network.mcc + "-" + network.mnc;
}

// The pointers point into provider.accessPoints, so they stay valid only as long as the database
// they came from.
std::vector<const AccessPoint*> mmsAccessPoints(const Provider& provider) {
    std::vector<const AccessPoint*> found;
    for (const AccessPoint& accessPoint : provider.accessPoints) {
        if (accessPoint.hasMms()) found.push_back(&accessPoint);
    }
    return found;
}

std::string countryTitle(const Country& country) {
    const std::optional<std::string_view> name = providers::catalogueName(country.code);
    // Without a catalogue name the bare code stands alone; otherwise the name is followed by the
    // code in parentheses.
    return name ? std::string(*name) + " (" + country.code + ")" : country.code;
}

std::string listing(const Country& country, bool mmsOnly) {
    std::string text = countryTitle(country) + "\n";
    for (const Provider& provider : country.providers) {
        const std::vector<const AccessPoint*> mms = mmsAccessPoints(provider);
        // With --mms an operator without MMS settings is left out. Without --mms it is still
        // listed, with a "no MMS settings" line.
        if (mmsOnly && mms.empty()) continue;
        // Every value from the database goes through visibleText, so control characters in the
        // file cannot act on the terminal.
        text += "  " + visibleText(provider.name());
        for (const providers::NetworkId& network : provider.networks) text += "  " + visibleText(networkText(network));
        text += "\n";
        if (mms.empty()) text += "    no MMS settings\n";
        for (const AccessPoint* accessPoint : mms) {
            text += "    MMS  APN " + visibleText(accessPoint->apn) + "  server " + visibleText(accessPoint->mmsc);
            // Empty proxy, user and password are left out here. The JSON form still writes them,
            // as empty strings.
            if (!accessPoint->mmsproxy.empty()) text += "  proxy " + visibleText(accessPoint->mmsproxy);
            if (!accessPoint->username.empty()) text += "  user " + visibleText(accessPoint->username);
            if (!accessPoint->password.empty()) text += "  password " + visibleText(accessPoint->password);
            text += "\n";
        }
    }
    return text;
}

std::string jsonOf(const Country& country, const Provider& provider, const std::vector<const AccessPoint*>& mms) {
    std::string networks = "[";
    for (const providers::NetworkId& network : provider.networks) {
        // networks starts as "[", so a length above one means an element is already there and
        // needs a comma.
        networks += (networks.size() > 1 ? ", " : "") + jsonString(networkText(network));
    }
    std::string settings = "[";
    for (const AccessPoint* accessPoint : mms) {
        JsonObject object;
        object.addString("apn", accessPoint->apn)
            .addString("mmsc", accessPoint->mmsc)
            .addString("mmsproxy", accessPoint->mmsproxy)
            .addString("username", accessPoint->username)
            .addString("password", accessPoint->password);
        settings += (settings.size() > 1 ? ", " : "") + object.text();
    }
    JsonObject object;
    object.addString("country", country.code)
        .addString("provider", provider.name())
        .add("networks", networks + "]")
        .add("mms", settings + "]");
    return object.text();
}

class ProvidersCommand : public Command {
public:
    CLI::App& declare(CLI::App& app) override {
        CLI::App& command = *app.add_subcommand(
            "providers",
            "List the operators of the public provider database (mobile-broadband-provider-info), with their "
            "networks (MCC-MNC) and MMS settings: of one country, or of every country");
        command.add_option("COUNTRY", country_,
                           "An ISO country code (DE) or a country of \"qx410-ini countries --all\"; default: all");
        command.add_flag("--mms", mmsOnly_, "Only the operators that have MMS settings");
        command.add_flag("--json", json_, "A JSON array, one object for each operator");
        addProvidersFileOption(command, file_);
        return command;
    }

    std::vector<const std::string*> names() const override {
        if (file_) return {&*file_};
        return {};
    }

    int run(const CommandContext& context) override {
        std::optional<std::string> code;
        // The country is resolved before the database is read, so an unknown name fails without
        // opening the file.
        if (country_) {
            code = providers::countryCode(*country_);
            if (!code) {
                return userError(
                    context.terminal,
                    "\"" + *country_ +
                        "\" is neither an ISO country code nor a country of \"qx410-ini countries --all\"");
            }
        }
        const Result<Database> read = readProvidersFile(file_);
        if (!read) return userError(context.terminal, read.error().message);
        std::vector<const Country*> countries;
        for (const Country& country : read.value().countries) {
            if (!code || country.code == *code) countries.push_back(&country);
        }
        // Only a named country that the database lacks is an error. Without a filter, an empty
        // database prints nothing, or "[]" with --json.
        if (code && countries.empty()) {
            return userError(context.terminal, "the provider database has no operator of \"" + *country_ + "\"");
        }
        std::string text = json_ ? "[" : "";
        for (const Country* country : countries) {
            if (!json_) {
                // Each listing ends with a newline, so the extra "\n" leaves a blank line between
                // countries.
                text += (text.empty() ? "" : "\n") + listing(*country, mmsOnly_);
                continue;
            }
            for (const Provider& provider : country->providers) {
                const std::vector<const AccessPoint*> mms = mmsAccessPoints(provider);
                if (mmsOnly_ && mms.empty()) continue;
                // After the opening "[", the first object gets no comma. Each object goes on its
                // own line, indented by two spaces.
                text += (text.size() > 1 ? ",\n  " : "\n  ") + jsonOf(*country, provider, mms);
            }
        }
        // With no objects the text is "[]". Otherwise the bracket closes on its own line, so one
        // object gives "[\n  {...}\n]".
        if (json_) text += text.size() > 1 ? "\n]" : "]";
        // JSON gets a final newline here; a listing already ends with one.
        context.terminal.out(text + (json_ ? "\n" : ""));
        return kSuccess;
    }

private:
    // The argument as typed, kept for the error messages; the resolved code exists only inside
    // run.
    std::optional<std::string> country_;
    std::optional<std::string> file_;
    bool mmsOnly_ = false;
    bool json_ = false;
};

}  // namespace

std::unique_ptr<Command> makeProvidersCommand() {
    return std::make_unique<ProvidersCommand>();
}

}  // namespace qx::cli
