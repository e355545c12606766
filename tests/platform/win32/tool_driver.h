#pragma once

#include <windows.h>

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "folder_dialog.h"
#include "support/temp_dir.h"
#include "tool_session.h"
#include "ui/settings/settings_layout.h"
#include "ui/start/start_layout.h"

namespace qx::test::win32 {

// The program started in a fresh working folder and operated as a user would: by the pointer
// on the controls that the layouts place, and by the keyboard.
class ToolDriver {
public:
    ToolDriver();

    const TempDir& workingFolder() const { return work_; }
    const ToolSession& session() const { return *session_; }

    HWND startWindow() const { return start_; }
    // The settings window that the link opened last.
    HWND settingsWindow() const { return settings_; }

    // Clicks the blank top-left corner of the link and waits for the settings window.
    HWND openSettings();

    HWND startControl(Form1Control control) const;
    HWND settingsControl(Form5Control control) const;

    // The settings window's rows whose controls can take the focus now (shown and enabled text
    // fields, selectors and buttons), in ascending tab index: the order Tab goes round.
    std::vector<const ControlLayout*> settingsTabOrder() const;

    // A click in the middle of a control of the settings window, or of the start window.
    void clickSettings(Form5Control control);
    void clickStart(Form1Control control);

    // Clicks into a settings field and types the text after what it holds.
    void typeInto(Form5Control control, const std::wstring& text);
    // Clicks into a settings selector's edit part and waits for it to have the focus.
    void clickSelectorText(Form5Control control);
    // Replaces the text in a settings selector's edit part by typing over it.
    void typeOver(Form5Control control, const std::wstring& text);
    // Picks an item of a settings selector with the arrow keys from the list's selection, as a
    // user does: the selector's step runs for each item passed on the way.
    void pick(Form5Control control, std::string_view item);

    // Waits for the next message box, reads its prompt and closes it with its OK button.
    std::string closeMessageBox();
    // Presses "..." and waits for the folder browser.
    FolderBrowser openFolderBrowser();

private:
    TempDir work_;
    std::unique_ptr<ToolSession> session_;
    HWND start_ = nullptr;
    HWND settings_ = nullptr;
};

// The caption of every message box of the program.
inline constexpr wchar_t kMessageBoxCaption[] = L"QX730 Setting Tools";

}  // namespace qx::test::win32
