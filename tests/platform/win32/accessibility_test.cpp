#include <gtest/gtest.h>

#include <windows.h>

#include <oleacc.h>

#include <memory>
#include <string>

#include "model/wide_text.h"
#include "tool_driver.h"
#include "ui/settings/settings_layout.h"
#include "ui/start/start_layout.h"
#include "user_input.h"
#include "waiting.h"
#include "window_controls.h"

namespace qx::test::win32 {
namespace {

// COM on the test's thread for as long as the test runs, as a screen reader has it.
class ComApartment {
public:
    ComApartment() : result_(CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED)) {}
    ~ComApartment() {
        if (SUCCEEDED(result_)) CoUninitialize();
    }
    ComApartment(const ComApartment&) = delete;
    ComApartment& operator=(const ComApartment&) = delete;

private:
    HRESULT result_;
};

struct Release {
    void operator()(IAccessible* accessible) const { accessible->Release(); }
};
using Accessible = std::unique_ptr<IAccessible, Release>;

// What a screen reader gets for the control: the program's answer to WM_GETOBJECT, from the
// other process.
Accessible accessibleOf(HWND control) {
    IAccessible* accessible = nullptr;
    const HRESULT result = AccessibleObjectFromWindow(control, static_cast<DWORD>(OBJID_CLIENT), __uuidof(IAccessible),
                                                      reinterpret_cast<void**>(&accessible));
    if (FAILED(result) || accessible == nullptr) {
        ADD_FAILURE() << "no accessible object: HRESULT 0x" << std::hex << static_cast<unsigned long>(result);
        return nullptr;
    }
    return Accessible(accessible);
}

// Under 32-bit Wine the first AccessibleObjectFromWindow on the program's controls never returns;
// the 64-bit program answers every one. Until the cause is found, the 32-bit run skips these.
bool accessibleFromOtherProcessHangs() {
    return sizeof(void*) == 4;
}

VARIANT self() {
    VARIANT child;
    VariantInit(&child);
    child.vt = VT_I4;
    child.lVal = CHILDID_SELF;
    return child;
}

std::string takeText(BSTR text) {
    if (text == nullptr) return {};
    const std::wstring wide(text, SysStringLen(text));
    SysFreeString(text);
    return narrow(wide);
}

std::string nameOf(const Accessible& accessible) {
    BSTR name = nullptr;
    if (accessible == nullptr || FAILED(accessible->get_accName(self(), &name))) return "(no name)";
    return takeText(name);
}

long roleOf(const Accessible& accessible) {
    VARIANT role;
    VariantInit(&role);
    if (accessible == nullptr || FAILED(accessible->get_accRole(self(), &role)) || role.vt != VT_I4) return -1;
    return role.lVal;
}

TEST(Win32Accessibility, EveryControlIsNamedAsItsLayoutNamesIt) {
    if (accessibleFromOtherProcessHangs()) GTEST_SKIP() << "AccessibleObjectFromWindow hangs under 32-bit Wine";
    ComApartment com;
    ToolDriver driver;
    HWND settings = driver.openSettings();
    for (const auto& [window, layout] :
         {std::pair{driver.startWindow(), &startWindowLayout()}, std::pair{settings, &settingsWindowLayout()}}) {
        for (const ControlLayout& row : layout->controls) {
            const std::string_view expected = accessibleName(*layout, row);
            if (expected.empty()) continue;
            SCOPED_TRACE(std::string(layout->name) + "." + std::string(row.id.name));
            HWND control = controlOf(window, *layout, row.id);
            EXPECT_EQ(nameOf(accessibleOf(control)), expected);
            if (row.kind == ControlKind::Selector) {
                // The edit part, which has the focus while the user types in the selector.
                HWND edit = FindWindowExW(control, nullptr, L"Edit", nullptr);
                ASSERT_NE(edit, nullptr);
                EXPECT_EQ(nameOf(accessibleOf(edit)), expected);
            }
        }
    }
    EXPECT_EQ(roleOf(accessibleOf(driver.startControl(Form1Control::Picture1))), ROLE_SYSTEM_GRAPHIC);
    EXPECT_EQ(roleOf(accessibleOf(driver.settingsControl(Form5Control::Text7))), ROLE_SYSTEM_TEXT);
    pressKey(VK_ESCAPE);
    driver.session().waitForExit();
}

TEST(Win32Accessibility, TheLinksDefaultActionOpensTheSettingsWindow) {
    if (accessibleFromOtherProcessHangs()) GTEST_SKIP() << "AccessibleObjectFromWindow hangs under 32-bit Wine";
    ComApartment com;
    ToolDriver driver;
    Accessible link = accessibleOf(driver.startControl(Form1Control::Label5));
    ASSERT_NE(link, nullptr);
    EXPECT_EQ(nameOf(link), "MMS/SMTP Settings");
    EXPECT_EQ(roleOf(link), ROLE_SYSTEM_LINK);
    BSTR action = nullptr;
    ASSERT_EQ(link->get_accDefaultAction(self(), &action), S_OK);
    EXPECT_FALSE(takeText(action).empty());

    ASSERT_EQ(link->accDoDefaultAction(self()), S_OK);
    HWND settings = driver.session().waitForWindow(widen(settingsWindowLayout().caption));
    waitUntil("the start window to be hidden", [&] { return !IsWindowVisible(driver.startWindow()); });
    EXPECT_TRUE(IsWindowVisible(settings));
    waitUntil("the settings window to have the focus",
              [&] { return IsChild(settings, focusOf(driver.session().threadId())); });
    pressKey(VK_ESCAPE);
    EXPECT_EQ(driver.session().waitForExit(), 0u);
}

}  // namespace
}  // namespace qx::test::win32
