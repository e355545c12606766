#pragma once

#include <array>

#include "model/config_file_reader.h"
#include "model/settings_record.h"
#include "ui/settings/settings_layout.h"

namespace qx {

// A field of the record as the settings window shows it: the text field that holds it and the
// label beside that field, whose caption names it for the user.
struct FieldControls {
    SettingsField field;
    Form5Control control;
    Form5Control label;
};

// In the order of kSettingsFields.
inline constexpr std::array<FieldControls, kSettingsFields.size()> kFieldControls{{
    {&SettingsRecord::URL, Form5Control::Text4, Form5Control::Label8},
    {&SettingsRecord::APN, Form5Control::Text1, Form5Control::Label5},
    {&SettingsRecord::IP, Form5Control::Text5, Form5Control::Label9},
    {&SettingsRecord::Port, Form5Control::Text6, Form5Control::Label10},
    {&SettingsRecord::Phone1, Form5Control::Text7, Form5Control::Label12},
    {&SettingsRecord::Phone2, Form5Control::Text8, Form5Control::Label13},
    {&SettingsRecord::Phone3, Form5Control::Text9, Form5Control::Label14},
    {&SettingsRecord::Phone4, Form5Control::Text10, Form5Control::Label15},
    {&SettingsRecord::Phone5, Form5Control::Text11, Form5Control::Label16},
    {&SettingsRecord::Email1, Form5Control::Text12, Form5Control::Label17},
    {&SettingsRecord::Email2, Form5Control::Text13, Form5Control::Label18},
    {&SettingsRecord::Email3, Form5Control::Text14, Form5Control::Label19},
    {&SettingsRecord::Email4, Form5Control::Text15, Form5Control::Label20},
    {&SettingsRecord::Email5, Form5Control::Text16, Form5Control::Label21},
    {&SettingsRecord::Server, Form5Control::Text20, Form5Control::Label25},
    {&SettingsRecord::ePort, Form5Control::Text21, Form5Control::Label26},
    {&SettingsRecord::Sender, Form5Control::Text19, Form5Control::Label24},
    {&SettingsRecord::Password, Form5Control::Text18, Form5Control::Label23},
}};

constexpr bool fieldControlsFollowFields() {
    for (std::size_t index = 0; index < kFieldControls.size(); ++index) {
        if (kFieldControls[index].field != kSettingsFields[index].field) return false;
    }
    return true;
}
static_assert(fieldControlsFollowFields());

constexpr const FieldControls& fieldControlsOf(SettingsField field) {
    return kFieldControls[fieldIndex(field)];
}

// The caption of the label beside a field, which names it for the user.
inline std::string_view fieldLabel(SettingsField field) {
    return settingsControlLayout(fieldControlsOf(field).label).text;
}

// The record as the settings window's fields hold it at this moment.
SettingsRecord collectSettings(const Form5Model& window);

// Sets the fields from a file's values, line by line in the file's order, so the later of
// two lines that feed one field decides.
void applyConfigurationValues(Form5Model& window, const ConfigurationValues& values);

}  // namespace qx
