#pragma once

#include <windows.h>
#include <objbase.h>

#include <memory>
#include <type_traits>
#include <utility>

#include "model/handle_win32.h"

namespace qx::win32 {

// One small owner per kind of thing that the system hands out and takes back; each converts to
// the raw handle, so that a call site reads like the plain API and cannot leak on an early return.

// A window's device context from GetDC, given back by ReleaseDC; for no window, the screen's.
class WindowDc {
public:
    explicit WindowDc(HWND window = nullptr) : window_(window), dc_(GetDC(window)) {}
    ~WindowDc() {
        if (dc_ != nullptr) ReleaseDC(window_, dc_);
    }
    WindowDc(const WindowDc&) = delete;
    WindowDc& operator=(const WindowDc&) = delete;

    operator HDC() const { return dc_; }

private:
    HWND window_;
    HDC dc_;
};

// The device context of one WM_PAINT, from BeginPaint to EndPaint.
class PaintDc {
public:
    explicit PaintDc(HWND window) : window_(window), dc_(BeginPaint(window, &paint_)) {}
    ~PaintDc() { EndPaint(window_, &paint_); }
    PaintDc(const PaintDc&) = delete;
    PaintDc& operator=(const PaintDc&) = delete;

    operator HDC() const { return dc_; }

private:
    HWND window_;
    PAINTSTRUCT paint_{};
    HDC dc_;
};

// A GDI object (font, brush) that DeleteObject ends: GdiObject<HFONT>, GdiObject<HBRUSH>.
struct GdiObjectDeleter {
    void operator()(void* object) const { DeleteObject(static_cast<HGDIOBJ>(object)); }
};
template <typename Handle>
using GdiObject = std::unique_ptr<std::remove_pointer_t<Handle>, GdiObjectDeleter>;

// Memory from GlobalAlloc that GlobalFree gives back, unless it was handed on.
struct GlobalFreeDeleter {
    void operator()(void* memory) const { GlobalFree(static_cast<HGLOBAL>(memory)); }
};
using GlobalMemory = std::unique_ptr<void, GlobalFreeDeleter>;

// Memory that a COM or shell call allocated for the caller (an item id list), freed by CoTaskMemFree.
struct CoTaskMemFreeDeleter {
    void operator()(void* memory) const { CoTaskMemFree(memory); }
};
template <typename T>
using CoTaskMemory = std::unique_ptr<T, CoTaskMemFreeDeleter>;

// COM on the calling thread, from CoInitializeEx to CoUninitialize when it did start.
class ComApartment {
public:
    explicit ComApartment(DWORD model) : started_(SUCCEEDED(CoInitializeEx(nullptr, model))) {}
    ~ComApartment() {
        if (started_) CoUninitialize();
    }
    ComApartment(const ComApartment&) = delete;
    ComApartment& operator=(const ComApartment&) = delete;

private:
    bool started_;
};

// One reference to a COM object, released when it goes.
template <typename Interface>
class ComPtr {
public:
    ComPtr() = default;
    // Takes over a reference that the caller holds, such as the first one of an object it made.
    explicit ComPtr(Interface* owned) : object_(owned) {}
    ~ComPtr() { reset(); }
    ComPtr(ComPtr&& other) noexcept : object_(std::exchange(other.object_, nullptr)) {}
    ComPtr& operator=(ComPtr&& other) noexcept {
        if (this != &other) {
            reset();
            object_ = std::exchange(other.object_, nullptr);
        }
        return *this;
    }
    ComPtr(const ComPtr&) = delete;
    ComPtr& operator=(const ComPtr&) = delete;

    Interface* get() const { return object_; }
    Interface* operator->() const { return object_; }
    explicit operator bool() const { return object_ != nullptr; }

    // Where a call that hands out a reference puts it; whatever was held before is released first.
    Interface** receive() {
        reset();
        return &object_;
    }
    // The same, for the calls that take the interface's id and a void**.
    void** receiveVoid() { return reinterpret_cast<void**>(receive()); }

    // Lets go of the reference without releasing it, for an object that is to live as long as the
    // process.
    Interface* detach() { return std::exchange(object_, nullptr); }

    void reset() {
        if (Interface* object = std::exchange(object_, nullptr); object != nullptr) object->Release();
    }

private:
    Interface* object_ = nullptr;
};

}  // namespace qx::win32
