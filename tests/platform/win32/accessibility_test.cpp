#include <gtest/gtest.h>

#include <windows.h>

#include <oleacc.h>

#include <optional>
#include <string>
#include <vector>

#include "model/wide_text.h"
#include "platform/win32/scoped_handles.h"
#include "tool_driver.h"
#include "ui/settings/settings_layout.h"
#include "ui/start/start_layout.h"
#include "user_input.h"
#include "waiting.h"
#include "window_controls.h"

namespace qx::test::win32 {
namespace {

using qx::win32::ComApartment;
using qx::win32::ComPtr;
using Accessible = ComPtr<IAccessible>;

// Each test has COM on its thread for as long as it runs, in a single-threaded apartment, as a
// screen reader has it.
constexpr DWORD kScreenReaderApartment = COINIT_APARTMENTTHREADED;

// What a screen reader gets for the control: the program's answer to WM_GETOBJECT, from the
// other process.
Accessible accessibleOf(HWND control) {
    Accessible accessible;
    const HRESULT result = AccessibleObjectFromWindow(control, static_cast<DWORD>(OBJID_CLIENT), __uuidof(IAccessible),
                                                      accessible.receiveVoid());
    if (FAILED(result) || !accessible) {
        ADD_FAILURE() << "no accessible object: HRESULT 0x" << std::hex << static_cast<unsigned long>(result);
        return Accessible();
    }
    return accessible;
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
    if (!accessible || FAILED(accessible->get_accName(self(), &name))) return "(no name)";
    return takeText(name);
}

long roleOf(const Accessible& accessible) {
    VARIANT role;
    VariantInit(&role);
    if (!accessible || FAILED(accessible->get_accRole(self(), &role)) || role.vt != VT_I4) return -1;
    return role.lVal;
}

TEST(Win32Accessibility, EveryControlIsNamedAsItsLayoutNamesIt) {
    const ComApartment com(kScreenReaderApartment);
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
    const ComApartment com(kScreenReaderApartment);
    ToolDriver driver;
    Accessible link = accessibleOf(driver.startControl(Form1Control::Label5));
    ASSERT_TRUE(link);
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

// What a screen reader announces for a row of the layout: its accessible name, or where the
// layout leaves that to the toolkit (a button), its caption.
std::string announced(const WindowLayout& layout, const ControlLayout& row) {
    const std::string_view name = accessibleName(layout, row);
    return std::string(name.empty() ? row.text : name);
}

// The control a Tab moved to: a selector for its edit part, which takes the focus in its place.
HWND tabStopOf(HWND focus) {
    HWND parent = GetParent(focus);
    return parent != nullptr && classOf(parent) == L"ComboBox" ? parent : focus;
}

// Tab round the settings window as it opens, hearing after each press the name of the control
// with the focus as a screen reader asks for it; the names come in tab order from the layout,
// as the Qt program's AT-SPI test hears them.
TEST(Win32Accessibility, TabAnnouncesEachControlOfTheSettingsWindowByItsLayoutName) {
    const ComApartment com(kScreenReaderApartment);
    ToolDriver driver;
    driver.openSettings();
    const std::vector<const ControlLayout*> order = driver.settingsTabOrder();
    ASSERT_FALSE(order.empty());
    std::vector<std::string> expected;
    for (std::size_t step = 0; step <= order.size(); ++step)
        expected.push_back(announced(settingsWindowLayout(), *order[step % order.size()]));

    const DWORD thread = driver.session().threadId();
    HWND settings = driver.settingsWindow();
    HWND focus = waitFor("the focus in the settings window", [&]() -> std::optional<HWND> {
        HWND now = focusOf(thread);
        return now != nullptr && IsChild(settings, now) ? std::optional<HWND>(now) : std::nullopt;
    });
    std::vector<std::string> heard{nameOf(accessibleOf(focus))};
    for (std::size_t step = 1; step < expected.size(); ++step) {
        const HWND before = tabStopOf(focus);
        pressKey(VK_TAB);
        focus = waitFor("Tab to move the focus on from \"" + heard.back() + "\"", [&]() -> std::optional<HWND> {
            HWND now = focusOf(thread);
            return now != nullptr && tabStopOf(now) != before ? std::optional<HWND>(now) : std::nullopt;
        });
        heard.push_back(nameOf(accessibleOf(focus)));
    }
    EXPECT_EQ(heard, expected);
    pressKey(VK_ESCAPE);
    driver.session().waitForExit();
}

}  // namespace
}  // namespace qx::test::win32
