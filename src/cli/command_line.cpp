#include "cli/command_line.h"

#include <CLI/CLI.hpp>

#include <algorithm>
#include <array>
#include <memory>
#include <sstream>

#include "cli/command.h"
#include "cli/country_choice.h"
#include "cli/exit_status.h"

namespace qx::cli {

// The commands, in the order that --help lists them; each is defined in its own file.
std::unique_ptr<Command> makeGenerateCommand();
std::unique_ptr<Command> makeShowCommand();
std::unique_ptr<Command> makeCountriesCommand();
std::unique_ptr<Command> makeOperatorsCommand();
std::unique_ptr<Command> makePresetCommand();
std::unique_ptr<Command> makePresetsCommand();
std::unique_ptr<Command> makeProvidersCommand();
std::unique_ptr<Command> makeCheckCommand();
std::unique_ptr<Command> makeInfoCommand();

namespace {

using CommandMaker = std::unique_ptr<Command> (*)();
// clang-format off
constexpr std::array kCommands{
    CommandMaker{makeGenerateCommand},
    CommandMaker{makeShowCommand},
    CommandMaker{makeCountriesCommand},
    CommandMaker{makeOperatorsCommand},
    CommandMaker{makePresetCommand},
    CommandMaker{makePresetsCommand},
    CommandMaker{makeProvidersCommand},
    CommandMaker{makeCheckCommand},
    CommandMaker{makeInfoCommand},
};
// clang-format on

std::string usageHint(const CLI::App& app) {
    std::string command(kProgramName);
    for (const CLI::App* sub : app.get_subcommands()) command += " " + sub->get_name();
    return "\"" + command + " --help\" shows the usage";
}

int usageError(const Terminal& terminal, const CLI::App& app, const std::string& message) {
    terminal.err(std::string(kProgramName) + ": " + message + "; " + usageHint(app) + "\n");
    return kUsageError;
}

// "generate, show, ... and info", as a sentence names the commands.
std::string commandNames(const CLI::App& app) {
    const std::vector<const CLI::App*> commands = app.get_subcommands([](const CLI::App*) { return true; });
    std::string names;
    for (std::size_t i = 0; i < commands.size(); ++i) {
        if (i > 0) names += i + 1 == commands.size() ? " and " : ", ";
        names += commands[i]->get_name();
    }
    return names;
}

// The arguments as CLI11 gets them. CLI11 reads "--name=" like "--name" without its value and
// then takes the next argument as the value, so "--phone= --email=a" would make "--email=a" the
// phone number. For an option that takes a value, "--name=" is therefore passed on as "--name"
// and an empty argument, which CLI11 takes as that option's empty value. An argument that CLI11
// takes as the value of the option before it, and every argument after "--", stays as it is.
std::vector<std::string> argumentsForParser(const CLI::App& app, const std::vector<Argument>& arguments) {
    std::vector<std::string> result;
    const CLI::App* command = &app;
    int valuesToTake = 0;
    bool onlyPositionals = false;
    for (const Argument& argument : arguments) {
        const std::string& text = argument.text;
        if (onlyPositionals || valuesToTake > 0) {
            result.push_back(text);
            if (valuesToTake > 0) --valuesToTake;
            continue;
        }
        if (text == "--") {
            onlyPositionals = true;
        } else if (text.starts_with("--")) {
            const std::size_t equals = text.find('=');
            const std::string name = text.substr(0, equals);
            const CLI::Option* option = command->get_option_no_throw(name);
            if (option != nullptr && option->get_items_expected_max() > 0) {
                if (equals == std::string::npos) {
                    valuesToTake = std::min(option->get_type_size_min(), option->get_items_expected_min());
                } else if (equals + 1 == text.size()) {
                    result.push_back(name);
                    result.emplace_back();
                    continue;
                }
            }
        } else if (command == &app) {
            const std::vector<const CLI::App*> named =
                app.get_subcommands([&](const CLI::App* sub) { return sub->get_name() == text; });
            if (!named.empty()) command = named.front();
        }
        result.push_back(text);
    }
    return result;
}

}  // namespace

int runCommandLine(const std::vector<Argument>& arguments, const Terminal& terminal) {
    CLI::App app{
        "Writes and checks MMS.INI, the configuration file of the QX410 2G camera, exactly as the "
        "settings window of qx410-setup does.",
        std::string(kProgramName)};
    app.set_version_flag("--version", std::string(kProgramName) + " " + QX_VERSION);
    app.require_subcommand(1);

    std::vector<std::unique_ptr<Command>> commands;
    std::vector<const CLI::App*> declared;
    for (const CommandMaker make : kCommands) {
        commands.push_back(make());
        declared.push_back(&commands.back()->declare(app));
    }

    // CLI11 would only say that a command is missing; a mistyped one deserves its name.
    if (!arguments.empty() && !arguments.front().text.starts_with("-") &&
        app.get_subcommands([&](const CLI::App* sub) { return sub->get_name() == arguments.front().text; }).empty()) {
        return usageError(
            terminal, app,
            "there is no command \"" + arguments.front().text + "\"; the commands are " + commandNames(app));
    }

    const std::vector<std::string> parserArguments = argumentsForParser(app, arguments);
    std::vector<const char*> argv{kProgramName.data()};
    for (const std::string& argument : parserArguments) argv.push_back(argument.c_str());
    try {
        app.parse(static_cast<int>(argv.size()), argv.data());
    } catch (const CLI::Error& error) {
        if (error.get_exit_code() == 0) {
            std::ostringstream out;
            std::ostringstream ignored;
            app.exit(error, out, ignored);
            terminal.out(out.str());
            return kSuccess;
        }
        return usageError(terminal, app, error.what());
    }

    std::size_t parsed = 0;
    while (parsed < declared.size() && !declared[parsed]->parsed()) ++parsed;
    if (parsed == declared.size()) return usageError(terminal, app, "no command given");
    Command& command = *commands[parsed];

    // Names are bytes and may be any; every other argument is text for the window's fields.
    const std::vector<const std::string*> names = command.names();
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        if (!arguments[i].notText) continue;
        const bool isName = std::any_of(names.begin(), names.end(),
                                        [&](const std::string* name) { return *name == arguments[i].text; });
        if (!isName) {
            return userError(terminal, "argument " + std::to_string(i + 1) + " " + *arguments[i].notText);
        }
    }
    const CommandContext context{terminal,
                                 [&](const std::string& message) { return usageError(terminal, app, message); }};
    return command.run(context);
}

int userError(const Terminal& terminal, const std::string& message) {
    terminal.err(std::string(kProgramName) + ": " + message + "\n");
    return kUserError;
}

}  // namespace qx::cli
