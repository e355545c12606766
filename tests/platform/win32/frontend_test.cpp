#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>

#include "catalogue/operator_catalogue.h"
#include "model/code_page.h"
#include "model/config_file_writer.h"
#include "model/wide_text.h"
#include "platform/win32/scoped_handles.h"
#include "support/control_ids.h"
#include "tool_driver.h"
#include "ui/settings/file_messages.h"
#include "ui/settings/folder_selection.h"
#include "ui/settings/settings_layout.h"
#include "ui/start/start_layout.h"
#include "user_input.h"
#include "waiting.h"
#include "window_controls.h"

namespace qx::test::win32 {
namespace {

// The code page that this run's locale gives Wine, as the test registration states it.
unsigned expectedCodePage() {
    const char* stated = std::getenv("QX_EXPECTED_ANSI_CODE_PAGE");
    return stated != nullptr ? static_cast<unsigned>(std::strtoul(stated, nullptr, 10)) : GetACP();
}

std::wstring pathText(const std::filesystem::path& folder) {
    return folder.wstring() + L"\\NET.CFG";
}

// A folder straight below C:\, for the folder browser to reach in few steps; removed afterwards.
class DriveFolder {
public:
    explicit DriveFolder(const std::wstring& stem) {
        for (unsigned attempt = GetCurrentProcessId();; ++attempt) {
            path_ = L"C:\\" + stem + L"-" + std::to_wstring(attempt);
            if (CreateDirectoryW(path_.c_str(), nullptr)) break;
            if (GetLastError() != ERROR_ALREADY_EXISTS) throw std::runtime_error("cannot make a folder on C:");
        }
    }
    ~DriveFolder() { RemoveDirectoryW(path_.c_str()); }
    DriveFolder(const DriveFolder&) = delete;
    DriveFolder& operator=(const DriveFolder&) = delete;
    const std::wstring& path() const { return path_; }

private:
    std::wstring path_;
};

COLORREF screenPixel(POINT point) {
    const qx::win32::WindowDc screen;
    return GetPixel(screen, point.x, point.y);
}

bool closeTo(COLORREF colour, COLORREF expected, int tolerance) {
    return std::abs(GetRValue(colour) - GetRValue(expected)) <= tolerance &&
           std::abs(GetGValue(colour) - GetGValue(expected)) <= tolerance &&
           std::abs(GetBValue(colour) - GetBValue(expected)) <= tolerance;
}

// The window's client-area corner on the screen.
POINT clientCorner(HWND window) {
    POINT corner{0, 0};
    ClientToScreen(window, &corner);
    return corner;
}

// Drags the window's bare surface: press at `from` (client pixels), move by `by`, release.
void dragBy(HWND window, POINT from, POINT by, int button = MK_LBUTTON, std::initializer_list<WORD> held = {}) {
    const POINT corner = clientCorner(window);
    const POINT start{corner.x + from.x, corner.y + from.y};
    const POINT end{start.x + by.x, start.y + by.y};
    for (WORD key : held) holdKey(key);
    pressButtonAt(start, button);
    movePointer(end);
    releaseButtonAt(end, button);
    for (WORD key : held) releaseKey(key);
}

// The Canada preset that picking "Canada" applies, with the values the tests type.
SettingsRecord canadaRecord(std::string_view operatorName) {
    const OperatorPreset* preset = findPreset("Canada", operatorName);
    if (preset == nullptr) throw std::logic_error("the catalogue has no Canada preset for the default operator");
    SettingsRecord record;
    record.URL = preset->url;
    record.APN = preset->apn;
    record.IP = preset->ip;
    record.Port = preset->port;
    record.Phone1 = "+1 416 555 0100";
    record.Phone3 = "+1 604 555 0199";
    record.Email1 = "owner@example.ca";
    record.Email2 = "night.watch@example.ca";
    record.Server = "smtp.example.ca";
    record.ePort = "587";
    record.Sender = "camera@example.ca";
    record.Password = "p4ss word";
    return record;
}

void typeCanadaValues(ToolDriver& driver, const SettingsRecord& record) {
    driver.typeInto(Form5Control::Text7, widen(record.Phone1));
    driver.typeInto(Form5Control::Text9, widen(record.Phone3));
    driver.typeInto(Form5Control::Text12, widen(record.Email1));
    driver.typeInto(Form5Control::Text13, widen(record.Email2));
    driver.typeInto(Form5Control::Text20, widen(record.Server));
    driver.typeInto(Form5Control::Text21, widen(record.ePort));
    driver.typeInto(Form5Control::Text19, widen(record.Sender));
    driver.typeInto(Form5Control::Text18, widen(record.Password));
}

TEST(Win32FrontEnd, TheStartWindowOpensWhereTheLoadStepPutsItWithThePicture) {
    ToolDriver driver;
    HWND start = driver.startWindow();
    const POINT corner = cornerOf(start);
    EXPECT_EQ(corner.x, pixels(kStartWindowLeft));
    EXPECT_EQ(corner.y, pixels(kStartWindowTop));
    RECT client{};
    GetClientRect(start, &client);
    EXPECT_EQ(client.right, pixels(startWindowLayout().clientWidth));
    EXPECT_EQ(client.bottom, pixels(startWindowLayout().clientHeight));

    HWND language = driver.startControl(Form1Control::Combo1);
    HWND model = driver.startControl(Form1Control::Combo2);
    EXPECT_EQ(textOf(language), "English");
    EXPECT_EQ(itemsOf(language).front(), "\u4E2D\u6587");
    EXPECT_EQ(itemsOf(language).size(), 12u);
    EXPECT_EQ(textOf(model), "QX41x");
    EXPECT_EQ(itemsOf(model), (std::vector<std::string>{"QX520", "QX410", "QX411"}));
    EXPECT_FALSE(isEnabled(language));
    EXPECT_FALSE(isEnabled(model));
    EXPECT_EQ(textOf(driver.startControl(Form1Control::Label5)), kLinkCaption);

    // The window's bare surface in the highlight colour; the picture's blue field at the box's
    // corner, and the box cut off where the picture would go on.
    const POINT surface = clientCorner(start);
    const POINT box = screenPointOf(start, startWindowLayout(), Form1Control::Picture1, 0, 0);
    // The window is found as soon as it is mapped, which can be before its first paint.
    waitUntil("the start window and its picture to be painted", [&] {
        return screenPixel({surface.x + 10, surface.y + 10}) == GetSysColor(COLOR_HIGHLIGHT) &&
               closeTo(screenPixel({box.x + 2, box.y + 2}), RGB(0, 0, 255), 24);
    });
    EXPECT_EQ(screenPixel({surface.x + 10, surface.y + 10}), GetSysColor(COLOR_HIGHLIGHT));
    EXPECT_TRUE(closeTo(screenPixel({box.x + 2, box.y + 2}), RGB(0, 0, 255), 24));
    const int boxWidth = pixels(startWindowLayout().controls[ControlId(Form1Control::Picture1).index].width);
    EXPECT_EQ(screenPixel({box.x + boxWidth + 2, box.y + 2}), GetSysColor(COLOR_HIGHLIGHT));

    pressKey(VK_ESCAPE);
    EXPECT_EQ(driver.session().waitForExit(), 0u);
}

TEST(Win32FrontEnd, EveryControlSitsWhereItsLayoutRowPutsIt) {
    ToolDriver driver;
    HWND settings = driver.openSettings();
    for (const auto& [window, layout] :
         {std::pair{driver.startWindow(), &startWindowLayout()}, std::pair{settings, &settingsWindowLayout()}}) {
        for (const ControlLayout& row : layout->controls) {
            SCOPED_TRACE(std::string(layout->name) + "." + std::string(row.id.name));
            HWND control = controlOf(window, *layout, row.id);
            RECT place{};
            GetWindowRect(control, &place);
            MapWindowPoints(nullptr, GetParent(control), reinterpret_cast<POINT*>(&place), 2);
            const RECT expected = layoutRect(row);
            EXPECT_EQ(place.left, expected.left);
            EXPECT_EQ(place.top, expected.top);
            EXPECT_EQ(place.right, expected.right);
            // The system sizes a selector's field by its font.
            if (row.kind != ControlKind::Selector) {
                EXPECT_EQ(place.bottom, expected.bottom);
            }
            EXPECT_EQ(textOf(control), row.text);
        }
    }
    pressKey(VK_ESCAPE);
    driver.session().waitForExit();
}

TEST(Win32FrontEnd, TheRoadOfATypicalRunWritesMmsIniAndEscapeEndsItWritingNothingMore) {
    ToolDriver driver;
    HWND settings = driver.openSettings();
    EXPECT_FALSE(isShown(driver.startWindow()));
    EXPECT_EQ(focusOf(driver.session().threadId()), driver.settingsControl(Form5Control::Command3));

    driver.pick(Form5Control::Combo3, "Canada");
    const std::string operatorName = textOf(driver.settingsControl(Form5Control::Combo4));
    ASSERT_TRUE(findCountry("Canada")->defaultOperator.has_value());
    EXPECT_EQ(operatorName, *findCountry("Canada")->defaultOperator);
    const SettingsRecord expected = canadaRecord(operatorName);
    // The preset sits in the hidden MMS fields.
    EXPECT_FALSE(isShown(driver.settingsControl(Form5Control::Text1)));
    EXPECT_EQ(textOf(driver.settingsControl(Form5Control::Text1)), expected.APN);

    typeCanadaValues(driver, expected);
    const TempDir output;
    driver.typeInto(Form5Control::Text17, pathText(output.path()));
    driver.clickSettings(Form5Control::Command2);
    EXPECT_EQ(driver.closeMessageBox(), "Create configure file success.");

    const std::string written = readBytes(output.path() / "MMS.INI");
    const Result<std::string, FileError> bytes = encodeConfigurationFile(expected, expectedCodePage());
    ASSERT_TRUE(bytes.ok());
    EXPECT_EQ(written, bytes.value());
    const std::string opening = "[MMS]\r\nURL=" + expected.URL + "\r\n";
    EXPECT_EQ(written.substr(0, opening.size()), opening);
    EXPECT_NE(written.find("\r\nPhone3=+1 604 555 0199\r\n"), std::string::npos);
    EXPECT_EQ(listFolder(output.path()), "MMS.INI");

    // Escape with the focus in a text field ends the program at once.
    driver.typeInto(Form5Control::Text8, L"0");
    pressKey(VK_ESCAPE);
    EXPECT_EQ(driver.session().waitForExit(), 0u);
    EXPECT_FALSE(IsWindow(settings));
    EXPECT_EQ(readBytes(output.path() / "MMS.INI"), written);
    EXPECT_EQ(listFolder(output.path()), "MMS.INI");
    EXPECT_EQ(listFolder(driver.workingFolder().path()), "");
}

TEST(Win32FrontEnd, GenerateWarnsOfTheMissingPhoneAndEmailThenWritesAllTheSame) {
    ToolDriver driver;
    HWND settings = driver.openSettings();
    driver.typeInto(Form5Control::Text8, L"555 0102");
    const TempDir output;
    driver.typeInto(Form5Control::Text17, pathText(output.path()));
    driver.clickSettings(Form5Control::Command2);
    EXPECT_EQ(driver.closeMessageBox(), "Need Phone Number Input");
    EXPECT_EQ(driver.closeMessageBox(), "Need Email Input");
    EXPECT_EQ(driver.closeMessageBox(), "Create configure file success.");

    SettingsRecord expected;
    expected.Phone2 = "555 0102";
    EXPECT_EQ(readBytes(output.path() / "MMS.INI"), formatConfigurationFile(expected));
    EXPECT_TRUE(isShown(settings));
    EXPECT_EQ(textOf(driver.settingsControl(Form5Control::Text8)), "555 0102");
    pressKey(VK_ESCAPE);
    driver.session().waitForExit();
}

// The MMS connection's fields that "Manual" shows for typing.
constexpr std::array<Form5Control, 4> kMmsFields{Form5Control::Text1, Form5Control::Text4, Form5Control::Text5,
                                                 Form5Control::Text6};

bool mmsFieldsShown(const ToolDriver& driver) {
    return std::all_of(kMmsFields.begin(), kMmsFields.end(),
                       [&](Form5Control field) { return isShown(driver.settingsControl(field)); });
}

bool mmsFieldsHidden(const ToolDriver& driver) {
    return std::none_of(kMmsFields.begin(), kMmsFields.end(),
                        [&](Form5Control field) { return isShown(driver.settingsControl(field)); });
}

TEST(Win32FrontEnd, ManualShowsTheMmsFieldsWhileTypingAModeRunsNothing) {
    ToolDriver driver;
    driver.openSettings();

    // Typed over the edit part, "Manual" is only text.
    driver.typeOver(Form5Control::Combo2, L"Manual");
    for (Form5Control field : kMmsFields) EXPECT_FALSE(isShown(driver.settingsControl(field))) << field;
    EXPECT_TRUE(isEnabled(driver.settingsControl(Form5Control::Combo3)));

    driver.pick(Form5Control::Combo3, "Canada");
    driver.pick(Form5Control::Combo2, "Manual");
    waitUntil("the MMS fields to show", [&] { return mmsFieldsShown(driver); });
    for (Form5Control field : kMmsFields) {
        EXPECT_TRUE(isShown(driver.settingsControl(field))) << field;
        EXPECT_TRUE(isEnabled(driver.settingsControl(field))) << field;
        EXPECT_EQ(textOf(driver.settingsControl(field)), "") << field;
    }
    for (Form5Control selector : {Form5Control::Combo3, Form5Control::Combo4}) {
        EXPECT_FALSE(isEnabled(driver.settingsControl(selector))) << selector;
        EXPECT_EQ(textOf(driver.settingsControl(selector)), "") << selector;
    }
    for (Form5Control account : {Form5Control::Text2, Form5Control::Text3})
        EXPECT_FALSE(isShown(driver.settingsControl(account)));

    driver.typeInto(Form5Control::Text1, L"internet.example");
    driver.pick(Form5Control::Combo2, "Auto");
    waitUntil("the APN field to hide", [&] { return !isShown(driver.settingsControl(Form5Control::Text1)); });
    EXPECT_EQ(textOf(driver.settingsControl(Form5Control::Text1)), "internet.example");
    EXPECT_TRUE(isEnabled(driver.settingsControl(Form5Control::Combo3)));
    pressKey(VK_ESCAPE);
    driver.session().waitForExit();
}

TEST(Win32FrontEnd, TheFirstDownOnSettingModeGivesManualAndUpGivesAutoBack) {
    ToolDriver driver;
    driver.openSettings();
    HWND mode = driver.settingsControl(Form5Control::Combo2);
    // The shown mode is the list's choice too, so that the arrow keys step on from it.
    ASSERT_EQ(itemsOf(mode), (std::vector<std::string>{"Auto", "Manual"}));
    EXPECT_EQ(textOf(mode), "Auto");
    EXPECT_EQ(selectionOf(mode), 0);
    ASSERT_TRUE(mmsFieldsHidden(driver));

    driver.clickSelectorText(Form5Control::Combo2);
    const struct {
        WORD key;
        int item;
        const char* text;
        bool mmsFields;
    } presses[] = {{VK_DOWN, 1, "Manual", true}, {VK_UP, 0, "Auto", false}};
    for (const auto& press : presses) {
        const int before = selectionOf(mode);
        pressKey(press.key);
        waitUntil("the list's selection to move on from " + std::to_string(before),
                  [&] { return selectionOf(mode) != before; });
        // The text and the step follow while the key is handled, and the program answers only
        // after that handling: they are there by now.
        EXPECT_EQ(selectionOf(mode), press.item);
        EXPECT_EQ(textOf(mode), press.text);
        EXPECT_TRUE(press.mmsFields ? mmsFieldsShown(driver) : mmsFieldsHidden(driver)) << press.text;
    }
    pressKey(VK_ESCAPE);
    driver.session().waitForExit();
}

TEST(Win32FrontEnd, TheFolderBrowserFillsThePathAndCancelKeepsIt) {
    ToolDriver driver;
    driver.openSettings();
    HWND path = driver.settingsControl(Form5Control::Text17);
    driver.typeInto(Form5Control::Text17, L"typed by hand");

    // A name in this code page beyond ASCII: the browser's ANSI answer must come back whole.
    const DriveFolder folder(expectedCodePage() == 936 ? L"\u76F8\u673A" : L"Caf\u00E9");
    {
        FolderBrowser browser = driver.openFolderBrowser();
        const Result<std::string> title = toCodePage(kFolderBrowserTitle, expectedCodePage());
        EXPECT_EQ(browser.title(), title ? std::string(kFolderBrowserTitle) : std::string(10, '?'));
        browser.choose(folder.path());
        waitUntil("the browser to close", [&] { return !IsWindow(browser.dialog()); });
    }
    const std::string chosen = narrow(folder.path()) + "\\NET.CFG";
    waitUntil("the Path field to show " + chosen, [&] { return textOf(path) == chosen; });

    {
        FolderBrowser browser = driver.openFolderBrowser();
        browser.cancel();
        waitUntil("the cancelled browser to close", [&] { return !IsWindow(browser.dialog()); });
    }
    EXPECT_EQ(textOf(path), chosen);

    driver.openFolderBrowser().choose(L"C:\\");
    waitUntil("the Path field to show the drive", [&] { return textOf(path) == "C:\\NET.CFG"; });
    pressKey(VK_ESCAPE);
    driver.session().waitForExit();
}

TEST(Win32FrontEnd, TheBareSurfaceDragsTheStartWindowAndNothingElseDoes) {
    ToolDriver driver;
    HWND start = driver.startWindow();
    const POINT bare{12, 12};
    const POINT before = cornerOf(start);

    // 20 by 10 pixels are 300 by 150 twips at 96 dots per inch.
    dragBy(start, bare, {20, 10});
    waitUntil("the start window to follow the pointer",
              [&] { return cornerOf(start).x == before.x + 20 && cornerOf(start).y == before.y + 10; });
    dragBy(start, bare, {-8, 6}, MK_LBUTTON, {VK_SHIFT});
    waitUntil("the start window to follow a drag with Shift held",
              [&] { return cornerOf(start).x == before.x + 12 && cornerOf(start).y == before.y + 16; });

    // None of these moves the window; the drag after them shows that they were all handled.
    const RECT label = layoutRect(startWindowLayout().controls[ControlId(Form1Control::Label2).index]);
    dragBy(start, {label.left + 4, label.top + 4}, {30, 30});
    const RECT picture = layoutRect(startWindowLayout().controls[ControlId(Form1Control::Picture1).index]);
    dragBy(start, {picture.left + 4, picture.top + 4}, {30, 30});
    dragBy(start, bare, {30, 30}, MK_RBUTTON);
    dragBy(start, bare, {30, 30}, MK_MBUTTON);
    dragBy(start, bare, {1, 1});
    waitUntil("the start window to move by the last drag alone",
              [&] { return cornerOf(start).x == before.x + 13 && cornerOf(start).y == before.y + 17; });
    pressKey(VK_ESCAPE);
    driver.session().waitForExit();
}

TEST(Win32FrontEnd, ExitReturnsToTheStartWindowWhereItWasAndTheSettingsWindowReopensFresh) {
    ToolDriver driver;
    HWND start = driver.startWindow();
    dragBy(start, {12, 12}, {16, 24});
    const POINT moved = waitFor("the start window to move", [&]() -> std::optional<POINT> {
        const POINT corner = cornerOf(start);
        if (corner.x == pixels(kStartWindowLeft) + 16 && corner.y == pixels(kStartWindowTop) + 24) return corner;
        return std::nullopt;
    });

    HWND first = driver.openSettings();
    // The settings window's pointer positions are twips as well, so it follows the pointer too.
    const POINT opened = cornerOf(first);
    dragBy(first, {6, 6}, {-3, 14});
    waitUntil("the settings window to follow the pointer",
              [&] { return cornerOf(first).x == opened.x - 3 && cornerOf(first).y == opened.y + 14; });
    driver.typeInto(Form5Control::Text7, L"12345");
    driver.pick(Form5Control::Combo2, "Manual");
    driver.clickSettings(Form5Control::Command3);
    waitUntil("the settings window to go", [&] { return !IsWindow(first); });
    waitUntil("the start window to come back", [&] { return isShown(start); });
    EXPECT_EQ(cornerOf(start).x, moved.x);
    EXPECT_EQ(cornerOf(start).y, moved.y);

    bringToFront(start);
    driver.openSettings();
    EXPECT_EQ(textOf(driver.settingsControl(Form5Control::Text7)), "");
    EXPECT_EQ(textOf(driver.settingsControl(Form5Control::Combo2)), "Auto");
    EXPECT_FALSE(isShown(driver.settingsControl(Form5Control::Text1)));
    EXPECT_EQ(itemsOf(driver.settingsControl(Form5Control::Combo4)),
              (std::vector<std::string>{"China Mobile", "China Unicom"}));
    pressKey(VK_ESCAPE);
    driver.session().waitForExit();
}

// The controls that can take the focus now, in ascending tab index.
std::vector<HWND> tabOrder(const ToolDriver& driver) {
    std::vector<HWND> order;
    for (const ControlLayout* row : driver.settingsTabOrder())
        order.push_back(driver.settingsControl(static_cast<Form5Control>(row->id.index)));
    return order;
}

// Presses Tab once round the whole order, from the control that has the focus.
void walkTabOrder(const ToolDriver& driver) {
    const std::vector<HWND> order = tabOrder(driver);
    const DWORD thread = driver.session().threadId();
    const auto owns = [&](HWND control) {
        HWND focus = focusOf(thread);
        return focus == control || GetParent(focus) == control;
    };
    const auto from = std::find_if(order.begin(), order.end(), owns);
    ASSERT_NE(from, order.end()) << "the focus is on no control of the tab order";
    const auto start = static_cast<std::size_t>(from - order.begin());
    for (std::size_t step = 1; step <= order.size(); ++step) {
        pressKey(VK_TAB);
        HWND next = order[(start + step) % order.size()];
        waitUntil("Tab to reach the control with tab index place " + std::to_string((start + step) % order.size()) +
                      " (" + narrow(classOf(next)) + " \"" + textOf(next) + "\")",
                  [&] { return owns(next); });
    }
}

TEST(Win32FrontEnd, TabMovesThroughTheSettingsWindowByTabIndexInBothModes) {
    ToolDriver driver;
    driver.openSettings();
    EXPECT_EQ(tabOrder(driver).front(), driver.settingsControl(Form5Control::Command3));
    walkTabOrder(driver);
    // Manual mode puts the MMS fields into the order between frames that come before and after.
    driver.pick(Form5Control::Combo2, "Manual");
    EXPECT_EQ(tabOrder(driver).size(), 23u);
    walkTabOrder(driver);
    pressKey(VK_ESCAPE);
    driver.session().waitForExit();
}

// Whether the link shows a focus mark: a pixel of its row just inside the top edge that is not
// the label's background, taken a few pixels further in, clear of the mark and of the words,
// which stand lower. The label runs a little past its frame on the right, so only the frame's
// width is looked at.
bool showsFocusMark(HWND link) {
    RECT area{};
    GetClientRect(link, &area);
    MapWindowPoints(link, nullptr, reinterpret_cast<POINT*>(&area), 2);
    RECT frame{};
    GetClientRect(GetParent(link), &frame);
    const COLORREF background = screenPixel({area.left + 4, area.top + 4});
    for (LONG x = area.left + 2; x < area.left + frame.right - 2; ++x) {
        if (screenPixel({x, area.top + 1}) != background) return true;
    }
    return false;
}

// The start window opens with the focus on nothing; Tab reaches the link, the only control there
// that can take it, which then shows its focus mark and opens by Return or Space as by a click.
// Escape on the link still ends the program.
TEST(Win32FrontEnd, TabReachesTheLinkAndReturnOrSpaceOpensTheSettingsWindow) {
    struct Case {
        WORD key;
        bool opens;
    };
    for (const Case& pressed : {Case{VK_RETURN, true}, Case{VK_SPACE, true}, Case{VK_ESCAPE, false}}) {
        SCOPED_TRACE("key " + std::to_string(pressed.key));
        ToolDriver driver;
        HWND link = driver.startControl(Form1Control::Label5);
        const DWORD thread = driver.session().threadId();
        EXPECT_NE(focusOf(thread), link);
        waitUntil("the link to be painted", [&] {
            RECT area{};
            GetWindowRect(link, &area);
            return screenPixel({area.left + 4, area.top + 4}) == GetSysColor(COLOR_WINDOW);
        });
        EXPECT_FALSE(showsFocusMark(link));

        pressKey(VK_TAB);
        waitUntil("Tab to reach the link", [&] { return focusOf(thread) == link; });
        waitUntil("the link to show its focus mark", [&] { return showsFocusMark(link); });

        pressKey(pressed.key);
        if (!pressed.opens) {
            EXPECT_EQ(driver.session().waitForExit(), 0u);
            continue;
        }
        HWND settings = driver.session().waitForWindow(widen(settingsWindowLayout().caption));
        waitUntil("the start window to hide", [&] { return !isShown(driver.startWindow()); });
        waitUntil("the settings window to have the focus", [&] { return IsChild(settings, focusOf(thread)); });
        EXPECT_EQ(focusOf(thread), controlOf(settings, settingsWindowLayout(), Form5Control::Command3));
        pressKey(VK_ESCAPE);
        EXPECT_EQ(driver.session().waitForExit(), 0u);
    }
}

TEST(Win32FrontEnd, EscapeInTheStartWindowEndsTheProgram) {
    ToolDriver driver;
    pressKey(VK_ESCAPE);
    EXPECT_EQ(driver.session().waitForExit(), 0u);
    EXPECT_EQ(listFolder(driver.workingFolder().path()), "");
}

// Asks `window` to close in each way a window manager or a user can: WM_CLOSE, the system
// menu's SC_CLOSE (both answered only once the window procedure has handled them) and Alt+F4.
void requestClose(HWND window) {
    DWORD_PTR ignored = 0;
    ASSERT_NE(SendMessageTimeoutW(window, WM_CLOSE, 0, 0, SMTO_NORMAL, 60'000, &ignored), 0);
    ASSERT_NE(SendMessageTimeoutW(window, WM_SYSCOMMAND, SC_CLOSE, 0, SMTO_NORMAL, 60'000, &ignored), 0);
    pressKey(VK_F4, {VK_MENU});
}

TEST(Win32FrontEnd, CloseRequestsChangeNothingInEitherWindow) {
    ToolDriver driver;
    HWND start = driver.startWindow();
    requestClose(start);
    // Input is handled in order: once the link's click has opened the settings window, Alt+F4
    // before it has been handled too.
    HWND settings = driver.openSettings();
    EXPECT_TRUE(IsWindow(start));
    EXPECT_FALSE(driver.session().hasEnded());

    driver.typeInto(Form5Control::Text7, L"12");
    requestClose(settings);
    driver.typeInto(Form5Control::Text7, L"3");
    EXPECT_TRUE(isShown(settings));
    EXPECT_TRUE(IsWindow(start));
    EXPECT_EQ(textOf(driver.settingsControl(Form5Control::Text7)), "123");
    EXPECT_FALSE(driver.session().hasEnded());

    // Escape is the way out.
    pressKey(VK_ESCAPE);
    EXPECT_EQ(driver.session().waitForExit(), 0u);
    EXPECT_EQ(listFolder(driver.workingFolder().path()), "");
}

TEST(Win32FrontEnd, AChineseValueReachesTheFileInTheAnsiCodePageOrIsRefusedByName) {
    ToolDriver driver;
    HWND settings = driver.openSettings();
    const std::wstring server = L"\u6DF1\u5733.example.cn";  // 深圳
    driver.typeInto(Form5Control::Text7, L"+86 755 0100");
    driver.typeInto(Form5Control::Text12, L"owner@example.cn");
    driver.typeInto(Form5Control::Text20, server);
    const TempDir output;
    driver.typeInto(Form5Control::Text17, pathText(output.path()));
    driver.clickSettings(Form5Control::Command2);

    SettingsRecord expected;
    expected.Phone1 = "+86 755 0100";
    expected.Email1 = "owner@example.cn";
    expected.Server = narrow(server);
    const Result<std::string, FileError> bytes = encodeConfigurationFile(expected, expectedCodePage());
    if (expectedCodePage() == 936) {
        ASSERT_TRUE(bytes.ok());
        EXPECT_EQ(driver.closeMessageBox(), "Create configure file success.");
        const std::string written = readBytes(output.path() / "MMS.INI");
        EXPECT_EQ(written, bytes.value());
        EXPECT_NE(written.find("\r\nServer=\xC9\xEE\xDB\xDA.example.cn\r\n"), std::string::npos);
    } else {
        // The code page cannot hold the characters: the writer's message names the field, and
        // nothing is written.
        ASSERT_FALSE(bytes.ok());
        EXPECT_EQ(driver.closeMessageBox(), writeFailureMessage(bytes.error()));
        EXPECT_EQ(listFolder(output.path()), "");
        EXPECT_TRUE(isShown(settings));
        EXPECT_EQ(textOf(driver.settingsControl(Form5Control::Text20)), narrow(server));
    }
    pressKey(VK_ESCAPE);
    driver.session().waitForExit();
}

}  // namespace
}  // namespace qx::test::win32
