#pragma once

#ifdef _WIN32

#include <windows.h>

#include <memory>
#include <utility>

namespace qx {

// A kernel object's HANDLE (a file, a pipe end, a process), closed by CloseHandle when it goes.
// Both of the API's "no handle" values, nullptr and INVALID_HANDLE_VALUE, hold nothing.
class UniqueHandle {
public:
    UniqueHandle() = default;
    explicit UniqueHandle(HANDLE handle) : handle_(handle) {}
    ~UniqueHandle() { close(); }
    UniqueHandle(UniqueHandle&& other) noexcept : handle_(std::exchange(other.handle_, nullptr)) {}
    UniqueHandle& operator=(UniqueHandle&& other) noexcept {
        if (this != &other) {
            close();
            handle_ = std::exchange(other.handle_, nullptr);
        }
        return *this;
    }
    UniqueHandle(const UniqueHandle&) = delete;
    UniqueHandle& operator=(const UniqueHandle&) = delete;

    operator HANDLE() const { return handle_; }
    bool valid() const { return handle_ != nullptr && handle_ != INVALID_HANDLE_VALUE; }

    // Where a call that hands out a handle puts it; whatever was held before is closed first.
    HANDLE* receive() {
        close();
        return &handle_;
    }

    // Closes now, for a caller that needs CloseHandle's answer: a file's last write can fail there.
    bool close() {
        const HANDLE handle = std::exchange(handle_, nullptr);
        return handle == nullptr || handle == INVALID_HANDLE_VALUE || CloseHandle(handle) != FALSE;
    }

private:
    HANDLE handle_ = nullptr;
};

// A directory search from FindFirstFileW, ended by FindClose.
class FindHandle {
public:
    explicit FindHandle(HANDLE search) : search_(search) {}
    ~FindHandle() {
        if (valid()) FindClose(search_);
    }
    FindHandle(const FindHandle&) = delete;
    FindHandle& operator=(const FindHandle&) = delete;

    operator HANDLE() const { return search_; }
    bool valid() const { return search_ != INVALID_HANDLE_VALUE && search_ != nullptr; }

private:
    HANDLE search_;
};

// Memory that the system allocated for the caller and that LocalFree gives back (FormatMessage's
// text, CommandLineToArgvW's list).
struct LocalFreeDeleter {
    void operator()(void* memory) const { LocalFree(memory); }
};
template <typename T>
using LocalMemory = std::unique_ptr<T, LocalFreeDeleter>;

}  // namespace qx

#endif
