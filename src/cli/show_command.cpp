#include <algorithm>
#include <vector>

#include "cli/command.h"
#include "cli/country_choice.h"
#include "cli/exit_status.h"
#include "cli/json_text.h"
#include "cli/visible_text.h"
#include "model/config_file_reader.h"
#include "model/settings_record.h"
#include "ui/settings/file_messages.h"
#include "ui/layout.h"
#include "ui/settings/settings_fields.h"
#include "ui/settings/settings_layout.h"

namespace qx::cli {
namespace {

// A field where the window shows it: its frame, and its height inside the frame.
struct FieldPlace {
    SettingsField field;
    std::string_view label;
    const ControlLayout* frame;
    int top;
};

// The fields in the window's reading order: column by column, each column's frames from the top,
// and each frame's fields from the top. Two frames share the caption "Server Setting", so only
// the frame tells the two "Port" fields apart.
std::vector<FieldPlace> fieldsInWindowOrder() {
    const WindowLayout& window = settingsWindowLayout();
    std::vector<FieldPlace> places;
    for (const FieldControls& field : kFieldControls) {
        const ControlLayout& control = settingsControlLayout(field.control);
        places.push_back({field.field, settingsControlLayout(field.label).text, &window.controls[control.parent.index],
                          control.top});
    }
    std::stable_sort(places.begin(), places.end(), [](const FieldPlace& a, const FieldPlace& b) {
        if (a.frame != b.frame) {
            return a.frame->left != b.frame->left ? a.frame->left < b.frame->left : a.frame->top < b.frame->top;
        }
        return a.top < b.top;
    });
    return places;
}

std::string listing(const SettingsRecord& record) {
    const std::vector<FieldPlace> places = fieldsInWindowOrder();
    std::size_t width = 0;
    for (const FieldPlace& place : places) width = std::max(width, place.label.size());
    std::string text;
    const ControlLayout* frame = nullptr;
    for (const FieldPlace& place : places) {
        if (place.frame != frame) {
            frame = place.frame;
            text += std::string(frame->text) + "\n";
        }
        const std::string& value = record.*place.field;
        text += "  " + std::string(place.label);
        if (!value.empty()) text += std::string(width + 2 - place.label.size(), ' ') + visibleText(value);
        text += "\n";
    }
    return text;
}

std::string jsonObject(const SettingsRecord& record) {
    JsonObject object;
    for (const FieldBinding& binding : kSettingsFields) object.addString(binding.name, record.*binding.field);
    return object.text() + "\n";
}

// Reads a file in the MMS.INI layout by line position, as the window's reader does, and prints the
// values under the window's frames and labels, or as one JSON object keyed by the record's field
// names.
int showConfiguration(const std::string& fileName, bool json, const Terminal& terminal) {
    const Result<ConfigurationValues, FileError> values = readCameraFile(fileName);
    if (!values) {
        terminal.err(std::string(kProgramName) + ": " + readFailureMessage(values.error()) + "\n");
        return kUserError;
    }
    const SettingsRecord record = recordFromValues(values.value());
    terminal.out(json ? jsonObject(record) : listing(record));
    return kSuccess;
}

class ShowCommand : public Command {
public:
    CLI::App& declare(CLI::App& app) override {
        CLI::App& show = *app.add_subcommand(
            "show",
            "Print the values of a file in the MMS.INI layout, read by line position as the window's reader does");
        show.add_option("FILE", file_, "The file to read, for example the card's MMS.INI")->required();
        show.add_flag("--json", json_, "One JSON object keyed by the field names (URL, APN, ..., Password)");
        return show;
    }

    std::vector<const std::string*> names() const override { return {&file_}; }

    int run(const CommandContext& context) override { return showConfiguration(file_, json_, context.terminal); }

private:
    std::string file_;
    bool json_ = false;
};

}  // namespace

std::unique_ptr<Command> makeShowCommand() {
    return std::make_unique<ShowCommand>();
}

}  // namespace qx::cli
