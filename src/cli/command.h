#pragma once

// One command of qx410-ini: it declares its own options on its CLI11 subcommand and runs itself.
// runCommandLine (command_line.cpp) only registers the commands, parses and hands over.

#include <CLI/CLI.hpp>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "cli/terminal.h"

namespace qx::cli {

// What a command gets to run with: the terminal, and the way to report a wrong command line
// (exit status 2, with the hint to the usage).
struct CommandContext {
    const Terminal& terminal;
    std::function<int(const std::string& message)> usageError;
};

class Command {
public:
    virtual ~Command() = default;

    // Adds the subcommand with its options and arguments to `app`; returns it.
    virtual CLI::App& declare(CLI::App& app) = 0;

    // The arguments that name files or folders, which may be any bytes rather than text: every
    // other argument must be text for the window's fields.
    virtual std::vector<const std::string*> names() const { return {}; }

    // Runs the command once the command line is parsed; returns the exit status.
    virtual int run(const CommandContext& context) = 0;
};

// A repeatable option that takes exactly one value each time, so that a value after it is never
// swallowed as a second one.
inline CLI::Option* addRepeated(CLI::App& command, const std::string& name, std::vector<std::string>& values,
                                const std::string& description) {
    return command.add_option(name, values, description)->expected(1)->allow_extra_args(false)->take_all();
}

// Writes "qx410-ini: " and the message on standard error; the exit status of a user error.
int userError(const Terminal& terminal, const std::string& message);

}  // namespace qx::cli
