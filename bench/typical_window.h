#pragma once

// The settings window of a typical run, which the file benchmarks write from: Italy's preset,
// two phones, one e-mail, the mail account, and the Path on a benchmark's disk.
#include <string>

#include "bench_disk.h"
#include "model/code_page.h"
#include "model/config_file_writer.h"
#include "ui/headless_platform.h"
#include "ui/settings/settings_fields.h"
#include "ui/start/application.h"

namespace qx::bench {

struct TypicalWindow {
    HeadlessPlatform platform;
    Application app{platform};
    Form5* window = nullptr;

    explicit TypicalWindow(const std::string& folder) {
        app.start();
        app.startWindow().clicked(Form1Control::Label5);
        window = app.settingsWindow();
        window->pickItem(Form5Control::Combo3, "Italy");
        window->textEdited(Form5Control::Text7, "+39 333 1234567");
        window->textEdited(Form5Control::Text8, "+39 347 7654321");
        window->textEdited(Form5Control::Text12, "me@example.it");
        window->textEdited(Form5Control::Text20, "smtp.example.it");
        window->textEdited(Form5Control::Text21, "25");
        window->textEdited(Form5Control::Text19, "camera@example.it");
        window->textEdited(Form5Control::Text18, "pass word");
        platform.answerFolderBrowser(folder);
        window->clicked(Form5Control::Command4);
    }

    // The file that "Generate" writes, and its bytes.
    std::string target() const { return configurationFilePath(window->model().text(Form5Control::Text17)); }
    Result<std::string, FileError> bytes() const {
        return encodeConfigurationFile(collectSettings(window->model()), activeCodePage());
    }
};

}  // namespace qx::bench
