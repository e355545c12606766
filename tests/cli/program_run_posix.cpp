/*
 * Runs a program as a child process with given arguments, environment changes and standard input,
 * and gathers its standard output, standard error and exit code. changedEnvironment builds the
 * child's environment from this process's environ, Pipe supplies the three stream pipes, and
 * runProgram forks, wires the pipes onto the child's standard descriptors and executes the
 * program. The parent writes all input and closes that pipe before reading, then polls both output
 * pipes until each reaches end of file, and only then reaps the child.
 */
#include <fcntl.h>
#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstring>
#include <stdexcept>

#include "program_run.h"

extern char** environ;

namespace qx::test {
namespace {

// Every inherited entry whose name matches any setting is dropped, and only settings holding a
// value are appended, so a setting with no value removes the variable outright; for example, LANG
// with no value leaves no LANG at all.
std::vector<std::string> changedEnvironment(const std::vector<EnvironmentSetting>& settings) {
    std::vector<std::string> entries;
    for (char** entry = environ; *entry != nullptr; ++entry) {
        const std::string text = *entry;
        // An entry without '=' makes find return npos, so the whole entry is taken as the name.
        const std::string name = text.substr(0, text.find('='));
        bool replaced = false;
        for (const EnvironmentSetting& setting : settings) replaced = replaced || setting.name == name;
        if (!replaced) entries.push_back(text);
    }
    for (const EnvironmentSetting& setting : settings) {
        if (setting.value) entries.push_back(setting.name + "=" + *setting.value);
    }
    return entries;
}

// Pipe never closes its descriptors; runProgram closes each end itself.
struct Pipe {
    int read = -1;
    int write = -1;
    Pipe() {
        int fds[2];
        // Close-on-exec keeps unused pipe ends out of the executed program; dup2 clears the flag
        // on the copies, so the standard streams still survive execve.
        if (::pipe2(fds, O_CLOEXEC) != 0) throw std::runtime_error(std::string("pipe: ") + std::strerror(errno));
        read = fds[0];
        write = fds[1];
    }
};

// Retries writes interrupted by a signal and stops silently on any other failure or zero-length
// write.
void writeAll(int fd, const std::string& bytes) {
    std::size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0 && errno == EINTR) continue;
        // Returning early here leaves the rest of the input unwritten.
        if (n <= 0) return;  // the program stopped reading
        done += static_cast<std::size_t>(n);
    }
}

}  // namespace

ProgramRun runProgram(const std::string& program, const std::vector<std::string>& arguments,
                      const std::vector<EnvironmentSetting>& environment, const std::string& input) {
    std::vector<std::string> argumentTexts{program};
    argumentTexts.insert(argumentTexts.end(), arguments.begin(), arguments.end());
    std::vector<char*> argv;
    argv.reserve(argumentTexts.size() + 1);
    // The argv pointers point into argumentTexts, which is not resized afterwards and stays alive
    // until execve, so the pointers remain valid.
    for (std::string& text : argumentTexts) argv.push_back(text.data());
    argv.push_back(nullptr);
    std::vector<std::string> environmentTexts = changedEnvironment(environment);
    std::vector<char*> envp;
    envp.reserve(environmentTexts.size() + 1);
    for (std::string& text : environmentTexts) envp.push_back(text.data());
    envp.push_back(nullptr);

    Pipe in, out, err;
    const pid_t child = ::fork();
    if (child < 0) throw std::runtime_error(std::string("fork: ") + std::strerror(errno));
    // The child turns the pipe ends into its standard streams; if execve fails it exits with 127.
    if (child == 0) {
        ::dup2(in.read, STDIN_FILENO);
        ::dup2(out.write, STDOUT_FILENO);
        ::dup2(err.write, STDERR_FILENO);
        ::execve(program.c_str(), argv.data(), envp.data());
        ::_exit(127);
    }
    ::close(in.read);
    ::close(out.write);
    ::close(err.write);
    // The inputs are small, far below what a pipe holds, so writing first cannot block; a program
    // that exits without reading must not take the test down with SIGPIPE.
    ::signal(SIGPIPE, SIG_IGN);
    // Closing the write end after the input lets the program see end of file on its standard
    // input.
    writeAll(in.write, input);
    ::close(in.write);

    ProgramRun run;
    // Both outputs are polled together, so a program that fills one pipe while the test waits on
    // the other cannot stall either side.
    pollfd fds[2] = {{out.read, POLLIN, 0}, {err.read, POLLIN, 0}};
    std::string* sinks[2] = {&run.out, &run.err};
    int open = 2;
    while (open > 0) {
        if (::poll(fds, 2, -1) < 0) {
            if (errno == EINTR) continue;
            break;
        }
        for (int i = 0; i < 2; ++i) {
            // A descriptor set to -1 marks a closed stream and is ignored by poll; a hung-up pipe
            // also sets revents, and the read then returns 0.
            if (fds[i].fd < 0 || fds[i].revents == 0) continue;
            char buffer[4096];
            const ssize_t n = ::read(fds[i].fd, buffer, sizeof buffer);
            // A read of 0 means end of file; any error other than EINTR also closes the stream,
            // while EINTR is retried on the next poll.
            if (n > 0) {
                sinks[i]->append(buffer, static_cast<std::size_t>(n));
            } else if (n == 0 || errno != EINTR) {
                ::close(fds[i].fd);
                fds[i].fd = -1;
                --open;
            }
        }
    }
    int status = 0;
    // waitpid is retried while a signal interrupts it, so the child is always reaped before the
    // status is read.
    while (::waitpid(child, &status, 0) < 0 && errno == EINTR) {}
    // A normal exit gives its status; death by signal gives 128 plus the signal number, for
    // example 137 for SIGKILL (9).
    run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    return run;
}

std::string cliProgram() {
    return QX_INI_PROGRAM;
}

}  // namespace qx::test
