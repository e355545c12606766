#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "model/file_error.h"
#include "model/result.h"
#include "ui/settings/settings_layout.h"
#include "ui/window_controller.h"

namespace qx {

class SettingsWindowHost;

// What "Generate" or "Read" came to: the warnings shown before it, and the file written or read,
// or the error that refused it. `message` is the message box that told the user of it.
struct CommandOutcome {
    std::vector<std::string> warnings;
    Result<void, FileError> result;
    std::string message;

    bool done() const { return result.ok(); }
};

// The settings window `Form5`: the two setting modes, the catalogue cascade and the
// "Generate", "Read", "..." and "Exit" commands. Its fields are the only storage of the
// settings while it is loaded.
class Form5 : public WindowOf<Form5Control> {
public:
    Form5(Platform& platform, SettingsWindowHost& host);

    // Runs once each time the window is loaded, before it is first drawn.
    void load();

    // The outcome of the last "Generate" or "Read" since the window was loaded, if any.
    const std::optional<CommandOutcome>& lastOutcome() const { return lastOutcome_; }

protected:
    void clickStep(Form5Control control) override;
    void selectorStep(Form5Control control) override;

private:
    void modeChosen();
    CommandOutcome generate();
    CommandOutcome read();
    void browse();
    void exit();

    SettingsWindowHost& host_;
    std::optional<CommandOutcome> lastOutcome_;
};

// The one thing the settings window asks of the application: to be unloaded by "Exit".
class SettingsWindowHost {
public:
    virtual ~SettingsWindowHost() = default;
    virtual void settingsWindowExited() = 0;
};

}  // namespace qx
