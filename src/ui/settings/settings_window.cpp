/*
 * Runs the settings window. load() sets up the connection fields for the starting setting mode,
 * and the selector and click overrides send each control to its step. "Generate" collects every
 * field into a record and writes it to the file named by the Path field. "Read" fills the fields
 * from a fixed file name. Both show one message box and store a CommandOutcome in lastOutcome_,
 * which browse and exit leave unchanged. Exit unloads the window and then notifies the host.
 */
#include "ui/settings/settings_window.h"

#include <array>

#include "model/config_file_reader.h"
#include "model/config_file_writer.h"
#include "ui/settings/file_messages.h"
#include "ui/settings/folder_selection.h"
#include "ui/settings/preset_steps.h"
#include "ui/settings/settings_fields.h"
#include "ui/settings/settings_layout.h"

namespace qx {
namespace {

// These must match Combo2's items in the layout exactly, or load() and modeChosen() will misread
// the mode.
constexpr std::string_view kAuto = "Auto";
constexpr std::string_view kManual = "Manual";

// generate() shows these only as warnings; the file is still written afterwards.
constexpr std::string_view kNeedPhoneNumber = "Need Phone Number Input";
constexpr std::string_view kNeedEmail = "Need Email Input";
constexpr std::string_view kGenerateSucceeded = "Create configure file success.";
constexpr std::string_view kReadSucceeded = "Read configure file success.";

// The MMS fields and the two account fields, in the order the mode steps touch them.
constexpr std::array<Form5Control, 6> kConnectionFields{Form5Control::Text1, Form5Control::Text2, Form5Control::Text3,
                                                        Form5Control::Text4, Form5Control::Text5, Form5Control::Text6};

// Text2 and Text3 are the GPRS password and account fields, which stay disabled and hidden in
// every mode.
bool isAccountField(Form5Control field) {
    return field == Form5Control::Text2 || field == Form5Control::Text3;
}

// Manual mode opens the four MMS fields to typing; the account fields stay shut in every mode.
void enableForManual(Form5Model& window) {
    for (Form5Control field : kConnectionFields) window.setEnabled(field, !isAccountField(field));
}

void showForManual(Form5Model& window) {
    for (Form5Control field : kConnectionFields) window.setVisible(field, !isAccountField(field));
}

}  // namespace

Form5::Form5(Platform& platform, SettingsWindowHost& host) : WindowOf(settingsWindowLayout(), platform), host_(host) {}

// Combo2 starts as "Auto" in the layout, so the first load hides and disables all six connection
// fields. Any other Combo2 text takes the Manual setup.
void Form5::load() {
    model_.setKeyPreview(true);
    if (model_.text(Form5Control::Combo2) == kAuto) {
        for (Form5Control field : kConnectionFields) model_.setEnabled(field, false);
        for (Form5Control field : kConnectionFields) model_.setVisible(field, false);
    } else {
        enableForManual(model_);
        showForManual(model_);
    }
}

void Form5::selectorStep(Form5Control control) {
    switch (control) {
        case Form5Control::Combo2:
            modeChosen();
            break;
        case Form5Control::Combo3:
            countryChosen(model_);
            break;
        case Form5Control::Combo4:
            operatorChosen(model_);
            break;
        default:
            break;
    }
}

// Command1 is created hidden, but a click that reaches this switch still runs read().
void Form5::clickStep(Form5Control control) {
    switch (control) {
        case Form5Control::Command4:
            browse();
            break;
        case Form5Control::Command2:
            lastOutcome_ = generate();
            break;
        case Form5Control::Command1:
            lastOutcome_ = read();
            break;
        case Form5Control::Command3:
            exit();
            break;
        default:
            break;
    }
}

// Auto closes the six fields and reopens both catalogue selectors. Manual closes the selectors,
// then empties them and all six fields, so no preset value stays behind. It then opens the four
// MMS fields. Text matching neither mode changes nothing.
void Form5::modeChosen() {
    const std::string& mode = model_.text(Form5Control::Combo2);
    if (mode == kAuto) {
        for (Form5Control field : kConnectionFields) model_.setEnabled(field, false);
        model_.setEnabled(Form5Control::Combo3, true);
        model_.setEnabled(Form5Control::Combo4, true);
        for (Form5Control field : kConnectionFields) model_.setVisible(field, false);
    } else if (mode == kManual) {
        enableForManual(model_);
        model_.setEnabled(Form5Control::Combo3, false);
        model_.setEnabled(Form5Control::Combo4, false);
        model_.setText(Form5Control::Combo3, "");
        model_.setText(Form5Control::Combo4, "");
        for (Form5Control field : kConnectionFields) model_.setText(field, "");
        showForManual(model_);
    }
}

CommandOutcome Form5::generate() {
    CommandOutcome outcome;
    // Only Phone 1 and Email 1 are checked. With both empty, the user sees two warnings and the
    // write still runs.
    if (model_.text(Form5Control::Text7).empty()) outcome.warnings.emplace_back(kNeedPhoneNumber);
    if (model_.text(Form5Control::Text12).empty()) outcome.warnings.emplace_back(kNeedEmail);
    for (const std::string& warning : outcome.warnings) platform_.showMessage(warning);
    // The target file's path is built from the Path field as it reads now.
    const std::string fileName = configurationFilePath(model_.text(Form5Control::Text17));
    // A failed write leaves the window as it is, so nothing typed is lost.
    outcome.result = writeConfigurationFile(collectSettings(model_), fileName);
    // The message is the success text, or the error's own sentence, taken from the write result.
    outcome.message = outcome.done() ? std::string(kGenerateSucceeded) : writeFailureMessage(outcome.result.error());
    platform_.showMessage(outcome.message);
    return outcome;
}

CommandOutcome Form5::read() {
    CommandOutcome outcome;
    // This reads a fixed file name, not the Path field. On failure the fields keep their text.
    const Result<ConfigurationValues, FileError> values = readConfigurationFile(std::string(kReadFileName));
    if (!values) {
        outcome.result = values.error();
        outcome.message = readFailureMessage(values.error());
    } else {
        applyConfigurationValues(model_, values.value());
        outcome.message = kReadSucceeded;
    }
    platform_.showMessage(outcome.message);
    return outcome;
}

void Form5::browse() {
    const std::optional<std::string> folder = platform_.browseForFolder(*this, kFolderBrowserTitle);
    // Cancel keeps the old Path: an empty one would send "Generate" to the working directory.
    if (!folder || folder->empty()) return;
    // The folder is formatted with the platform's native separator before it becomes the Path
    // text.
    model_.setText(Form5Control::Text17, pathTextForFolder(*folder, kNativeSeparator));
}

void Form5::exit() {
    // The window is unloaded first, and only then is the host told.
    platform_.unloadWindow(*this);
    host_.settingsWindowExited();
}

}  // namespace qx
