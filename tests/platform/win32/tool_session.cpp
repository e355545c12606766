/*
 * Starts the program under test as a child process in a given working folder, keeps its process
 * and thread handles, and answers questions about it: which visible top-level windows it owns,
 * whether one with a title exists or appears, and whether and how it ended. Window lookups
 * enumerate every top-level window and keep the visible ones whose owning process id matches.
 * waitForWindow polls that lookup, and the destructor terminates a process still running.
 */
#include "tool_session.h"

#include <stdexcept>

#include "model/wide_text.h"
#include "support/windows_path.h"
#include "waiting.h"

namespace qx::test::win32 {
namespace {

std::wstring titleOf(HWND window) {
    wchar_t title[256] = {};
    GetWindowTextW(window, title, 256);
    return title;
}

struct Search {
    DWORD processId;
    std::vector<HWND> found;
};

// EnumWindows calls this for each top-level window; returning TRUE keeps the enumeration going, so
// every match is collected.
BOOL CALLBACK collect(HWND window, LPARAM parameter) {
    auto* search = reinterpret_cast<Search*>(parameter);
    DWORD owner = 0;
    GetWindowThreadProcessId(window, &owner);
    if (owner == search->processId && IsWindowVisible(window)) search->found.push_back(window);
    return TRUE;
}

}  // namespace

std::wstring toolProgram() {
    return test::windowsPath(QX_SETTING_TOOLS_PROGRAM);
}

ToolSession::ToolSession(const std::filesystem::path& workingFolder) {
    const std::wstring program = toolProgram();
    // The path is quoted so a path with spaces stays one argument for the child.
    std::wstring commandLine = L"\"" + program + L"\"";
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION started{};
    // CreateProcessW may write into the command line, so it gets a writable buffer rather than a
    // literal.
    if (!CreateProcessW(program.c_str(), commandLine.data(), nullptr, nullptr, FALSE, 0, nullptr,
                        workingFolder.wstring().c_str(), &startup, &started)) {
        throw std::runtime_error("could not start " + narrow(program) + ": error " + std::to_string(GetLastError()));
    }
    process_ = UniqueHandle(started.hProcess);
    thread_ = UniqueHandle(started.hThread);
    processId_ = started.dwProcessId;
    threadId_ = started.dwThreadId;
}

ToolSession::~ToolSession() {
    if (!hasEnded()) {
        TerminateProcess(process_, 1);
        // Waits up to kPatience for the terminated process to be signalled.
        WaitForSingleObject(process_, static_cast<DWORD>(kPatience.count()));
    }
}

std::vector<HWND> ToolSession::visibleWindows() const {
    Search search{processId_, {}};
    EnumWindows(collect, reinterpret_cast<LPARAM>(&search));
    return search.found;
}

HWND ToolSession::findWindow(const std::wstring& title) const {
    for (HWND window : visibleWindows()) {
        if (titleOf(window) == title) return window;
    }
    return nullptr;
}

HWND ToolSession::waitForWindow(const std::wstring& title) const {
    return waitFor("the window \"" + narrow(title) + "\"", [&]() -> std::optional<HWND> {
        if (HWND window = findWindow(title); window != nullptr) return window;
        // Checked after the search, so a window shown just before the exit is still found. Once
        // the program has ended, the wait fails at once instead of running out its time.
        if (hasEnded()) throw std::runtime_error("the program ended before showing \"" + narrow(title) + "\"");
        return std::nullopt;
    });
}

void ToolSession::terminate() const {
    TerminateProcess(process_, 1);
}

// A zero timeout only polls; the process handle is signalled once the process has ended.
bool ToolSession::hasEnded() const {
    return WaitForSingleObject(process_, 0) == WAIT_OBJECT_0;
}

DWORD ToolSession::waitForExit() const {
    // kPatience's count is taken as milliseconds, the same unit the message divides by 1000 to
    // give seconds.
    if (WaitForSingleObject(process_, static_cast<DWORD>(kPatience.count())) != WAIT_OBJECT_0) {
        throw WaitExpired("timed out after " + std::to_string(kPatience.count() / 1000) +
                          " s waiting for the program to end");
    }
    DWORD code = 0;
    GetExitCodeProcess(process_, &code);
    return code;
}

}  // namespace qx::test::win32
