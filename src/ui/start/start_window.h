#pragma once

#include <string>
#include <string_view>

#include "ui/start/start_layout.h"
#include "ui/window_controller.h"

namespace qx {

class StartWindowHost;

// The start window `Form1`: brand, version, the link to the settings window, and two
// selectors that stay disabled.
class Form1 : public WindowOf<Form1Control> {
public:
    Form1(Platform& platform, StartWindowHost& host);

    void load();

    const std::string& languageCode() const { return LanguageCode; }

protected:
    void clickStep(Form1Control control) override;
    void selectorStep(Form1Control control) override;
    void textChanged(Form1Control control) override;

private:
    void followLink();
    void languageChosen();

    StartWindowHost& host_;
    std::string LanguageCode;
};

class StartWindowHost {
public:
    virtual ~StartWindowHost() = default;
    virtual void showSettingsWindow() = 0;
};

}  // namespace qx
