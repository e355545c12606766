#include "user_input.h"

#include <stdexcept>
#include <vector>

#include "waiting.h"

namespace qx::test::win32 {
namespace {

// The system takes input only from a thread of the input desktop and refuses that of any other
// (ERROR_ACCESS_DENIED). Under Wine 10 the desktop of the tests and the program is not always the
// input desktop: Wine closes its default desktop a second after it finds no program on it but its
// own desktop process, the next program to start gets a new desktop of the same name, and the
// closed one stays the input desktop for as long as Wine's services still hold it. So before each
// input the tests make their own desktop the input desktop, as a user does who switches to it.
void makeOwnDesktopTheInputDesktop() {
    if (!SwitchDesktop(GetThreadDesktop(GetCurrentThreadId()))) {
        throw std::runtime_error("the tests' desktop could not be made the input desktop: error " +
                                 std::to_string(GetLastError()));
    }
}

void send(std::vector<INPUT> inputs) {
    makeOwnDesktopTheInputDesktop();
    const UINT sent = SendInput(static_cast<UINT>(inputs.size()), inputs.data(), sizeof(INPUT));
    if (sent != inputs.size())
        throw std::runtime_error("SendInput refused the input: error " + std::to_string(GetLastError()));
}

INPUT mouse(DWORD flags, LONG x = 0, LONG y = 0) {
    INPUT input{};
    input.type = INPUT_MOUSE;
    input.mi.dx = x;
    input.mi.dy = y;
    input.mi.dwFlags = flags;
    return input;
}

INPUT key(WORD virtualKey, DWORD flags) {
    INPUT input{};
    input.type = INPUT_KEYBOARD;
    input.ki.wVk = virtualKey;
    input.ki.wScan = static_cast<WORD>(MapVirtualKeyW(virtualKey, MAPVK_VK_TO_VSC));
    input.ki.dwFlags = flags;
    return input;
}

INPUT character(wchar_t c, DWORD flags) {
    INPUT input{};
    input.type = INPUT_KEYBOARD;
    input.ki.wScan = c;
    input.ki.dwFlags = KEYEVENTF_UNICODE | flags;
    return input;
}

DWORD downFlag(int button) {
    switch (button) {
        case MK_RBUTTON:
            return MOUSEEVENTF_RIGHTDOWN;
        case MK_MBUTTON:
            return MOUSEEVENTF_MIDDLEDOWN;
        default:
            return MOUSEEVENTF_LEFTDOWN;
    }
}

DWORD upFlag(int button) {
    switch (button) {
        case MK_RBUTTON:
            return MOUSEEVENTF_RIGHTUP;
        case MK_MBUTTON:
            return MOUSEEVENTF_MIDDLEUP;
        default:
            return MOUSEEVENTF_LEFTUP;
    }
}

// The absolute position of a screen pixel: 65536 steps across the primary screen, and the
// system takes the pixel that a step falls in, so aim at the first step of the wanted pixel.
INPUT pointerAt(POINT screen, DWORD flags) {
    const auto steps = [](LONG pixel, int size) {
        return static_cast<LONG>((static_cast<long long>(pixel) * 65536 + size - 1) / size);
    };
    return mouse(MOUSEEVENTF_MOVE | MOUSEEVENTF_ABSOLUTE | flags, steps(screen.x, GetSystemMetrics(SM_CXSCREEN)),
                 steps(screen.y, GetSystemMetrics(SM_CYSCREEN)));
}

}  // namespace

void bringToFront(HWND window) {
    waitUntil("the program's window to come to the front", [&] {
        if (GetForegroundWindow() == window) return true;
        SetForegroundWindow(window);
        return false;
    });
}

// Under Wine each pointer move of SendInput also moves the X pointer, and the X server reports
// that move to the program whose window is under the pointer; the program's X11 driver passes it
// on as a move of its own, whenever it gets round to reading its X events. On a busy machine such
// a late echo of an earlier position can land between a move and the button press or release
// that was meant to follow it. A press or release is therefore sent with its position in one
// input: the system moves the pointer there and changes the button in one step, and no echo can
// come between them.
void movePointer(POINT screen) {
    send({pointerAt(screen, 0)});
}

void pressButtonAt(POINT screen, int button) {
    send({pointerAt(screen, downFlag(button))});
}

void releaseButtonAt(POINT screen, int button) {
    send({pointerAt(screen, upFlag(button))});
}

void clickAt(POINT screen, int button) {
    send({pointerAt(screen, downFlag(button)), pointerAt(screen, upFlag(button))});
}

void holdKey(WORD virtualKey) {
    send({key(virtualKey, 0)});
}

void releaseKey(WORD virtualKey) {
    send({key(virtualKey, KEYEVENTF_KEYUP)});
}

void pressKey(WORD virtualKey, std::initializer_list<WORD> modifiers) {
    std::vector<INPUT> inputs;
    for (WORD modifier : modifiers) inputs.push_back(key(modifier, 0));
    inputs.push_back(key(virtualKey, 0));
    inputs.push_back(key(virtualKey, KEYEVENTF_KEYUP));
    for (auto modifier = std::rbegin(modifiers); modifier != std::rend(modifiers); ++modifier) {
        inputs.push_back(key(*modifier, KEYEVENTF_KEYUP));
    }
    send(inputs);
}

void typeText(const std::wstring& text) {
    std::vector<INPUT> inputs;
    for (wchar_t c : text) {
        inputs.push_back(character(c, 0));
        inputs.push_back(character(c, KEYEVENTF_KEYUP));
    }
    send(inputs);
}

}  // namespace qx::test::win32
