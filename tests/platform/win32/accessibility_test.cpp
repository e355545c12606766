#include <gtest/gtest.h>

#include <windows.h>

#include <oleacc.h>

#include <condition_variable>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <utility>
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

// A screen reader's questions wait for the program's answer without a time-out of their own (the
// SendMessage inside AccessibleObjectFromWindow, each COM call). Should the program leave one
// unanswered for the tests' patience, the watch ends it, which ends the wait, and the question fails.
class AnswerWatch {
public:
    AnswerWatch(const ToolSession& session, std::string question)
        : question_(std::move(question)), watcher_([this, &session] {
              std::unique_lock lock(mutex_);
              if (!answered_.wait_for(lock, kPatience, [this] { return done_; })) {
                  expired_ = true;
                  session.terminate();
              }
          }) {}
    ~AnswerWatch() {
        {
            const std::lock_guard lock(mutex_);
            done_ = true;
        }
        answered_.notify_one();
        watcher_.join();
        if (expired_) ADD_FAILURE() << "the program left \"" << question_ << "\" unanswered and was ended";
    }
    AnswerWatch(const AnswerWatch&) = delete;
    AnswerWatch& operator=(const AnswerWatch&) = delete;

private:
    std::string question_;
    std::mutex mutex_;
    std::condition_variable answered_;
    bool done_ = false;
    bool expired_ = false;
    std::thread watcher_;
};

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

// What a screen reader asks of the program's controls, from the other process, each question
// under a watch.
class ScreenReader {
public:
    explicit ScreenReader(const ToolSession& session) : session_(session) {}

    // The program's answer to WM_GETOBJECT for the control.
    Accessible accessibleOf(HWND control) const {
        const AnswerWatch watch(session_, "AccessibleObjectFromWindow");
        Accessible accessible;
        const HRESULT result = AccessibleObjectFromWindow(control, static_cast<DWORD>(OBJID_CLIENT),
                                                          __uuidof(IAccessible), accessible.receiveVoid());
        if (FAILED(result) || !accessible) {
            ADD_FAILURE() << "no accessible object: HRESULT 0x" << std::hex << static_cast<unsigned long>(result);
            return Accessible();
        }
        return accessible;
    }

    std::string nameOf(const Accessible& accessible) const {
        const AnswerWatch watch(session_, "get_accName");
        BSTR name = nullptr;
        if (!accessible || FAILED(accessible->get_accName(self(), &name))) return "(no name)";
        return takeText(name);
    }
    std::string nameOf(HWND control) const { return nameOf(accessibleOf(control)); }

    long roleOf(const Accessible& accessible) const {
        const AnswerWatch watch(session_, "get_accRole");
        VARIANT role;
        VariantInit(&role);
        if (!accessible || FAILED(accessible->get_accRole(self(), &role)) || role.vt != VT_I4) return -1;
        return role.lVal;
    }
    long roleOf(HWND control) const { return roleOf(accessibleOf(control)); }

    std::optional<std::string> defaultActionOf(const Accessible& accessible) const {
        const AnswerWatch watch(session_, "get_accDefaultAction");
        BSTR action = nullptr;
        if (accessible->get_accDefaultAction(self(), &action) != S_OK) return std::nullopt;
        return takeText(action);
    }

    HRESULT doDefaultAction(const Accessible& accessible) const {
        const AnswerWatch watch(session_, "accDoDefaultAction");
        return accessible->accDoDefaultAction(self());
    }

private:
    const ToolSession& session_;
};

TEST(Win32Accessibility, EveryControlIsNamedAsItsLayoutNamesIt) {
    const ComApartment com(kScreenReaderApartment);
    ToolDriver driver;
    const ScreenReader reader(driver.session());
    HWND settings = driver.openSettings();
    for (const auto& [window, layout] :
         {std::pair{driver.startWindow(), &startWindowLayout()}, std::pair{settings, &settingsWindowLayout()}}) {
        for (const ControlLayout& row : layout->controls) {
            const std::string_view expected = accessibleName(*layout, row);
            if (expected.empty()) continue;
            SCOPED_TRACE(std::string(layout->name) + "." + std::string(row.id.name));
            HWND control = controlOf(window, *layout, row.id);
            EXPECT_EQ(reader.nameOf(control), expected);
            if (row.kind == ControlKind::Selector) {
                // The edit part, which has the focus while the user types in the selector.
                HWND edit = FindWindowExW(control, nullptr, L"Edit", nullptr);
                ASSERT_NE(edit, nullptr);
                EXPECT_EQ(reader.nameOf(edit), expected);
            }
        }
    }
    EXPECT_EQ(reader.roleOf(driver.startControl(Form1Control::Picture1)), ROLE_SYSTEM_GRAPHIC);
    EXPECT_EQ(reader.roleOf(driver.settingsControl(Form5Control::Text7)), ROLE_SYSTEM_TEXT);
    pressKey(VK_ESCAPE);
    driver.session().waitForExit();
}

TEST(Win32Accessibility, TheLinksDefaultActionOpensTheSettingsWindow) {
    const ComApartment com(kScreenReaderApartment);
    ToolDriver driver;
    const ScreenReader reader(driver.session());
    const Accessible link = reader.accessibleOf(driver.startControl(Form1Control::Label5));
    ASSERT_TRUE(link);
    EXPECT_EQ(reader.nameOf(link), "MMS/SMTP Settings");
    EXPECT_EQ(reader.roleOf(link), ROLE_SYSTEM_LINK);
    const std::optional<std::string> action = reader.defaultActionOf(link);
    ASSERT_TRUE(action.has_value());
    EXPECT_FALSE(action->empty());

    ASSERT_EQ(reader.doDefaultAction(link), S_OK);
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
    const ScreenReader reader(driver.session());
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
    std::vector<std::string> heard{reader.nameOf(focus)};
    for (std::size_t step = 1; step < expected.size(); ++step) {
        const HWND before = tabStopOf(focus);
        pressKey(VK_TAB);
        focus = waitFor("Tab to move the focus on from \"" + heard.back() + "\"", [&]() -> std::optional<HWND> {
            HWND now = focusOf(thread);
            return now != nullptr && tabStopOf(now) != before ? std::optional<HWND>(now) : std::nullopt;
        });
        heard.push_back(reader.nameOf(focus));
    }
    EXPECT_EQ(heard, expected);
    pressKey(VK_ESCAPE);
    driver.session().waitForExit();
}

}  // namespace
}  // namespace qx::test::win32
