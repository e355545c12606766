#pragma once

#include <string_view>

#include "ui/settings/settings_layout.h"
#include "ui/window_controller.h"

namespace qx {

class SettingsWindowHost;

// The settings window `Form5`: the two setting modes, the catalogue cascade and the
// "Generate", "Read", "..." and "Exit" commands. Its fields are the only storage of the
// settings while it is loaded.
class Form5 : public WindowOf<Form5Control> {
public:
    Form5(Platform& platform, SettingsWindowHost& host);

    // Runs once each time the window is loaded, before it is first drawn.
    void load();

    void modeChosen();
    void generate();
    void read();
    void browse();
    void exit();

protected:
    void clickStep(Form5Control control) override;
    void selectorStep(Form5Control control) override;

private:
    SettingsWindowHost& host_;
};

// The one thing the settings window asks of the application: to be unloaded by "Exit".
class SettingsWindowHost {
public:
    virtual ~SettingsWindowHost() = default;
    virtual void settingsWindowExited() = 0;
};

}  // namespace qx
