#pragma once

#include <array>
#include <cstddef>
#include <string>
#include <string_view>

namespace qx {

// The values that the camera's MMS.INI carries, as the settings window holds them.
// Every field is plain text, kept exactly as typed: ports included.
struct SettingsRecord {
    std::string URL, APN, IP, Port;
    std::string Phone1, Phone2, Phone3, Phone4, Phone5;
    std::string Email1, Email2, Email3, Email4, Email5;
    std::string Server, ePort, Sender, Password;

    bool operator==(const SettingsRecord&) const = default;
};

using SettingsField = std::string SettingsRecord::*;

// One field of the record and its name.
struct FieldBinding {
    SettingsField field;
    std::string_view name;
};

inline constexpr std::array<FieldBinding, 18> kSettingsFields{{
    {&SettingsRecord::URL, "URL"},
    {&SettingsRecord::APN, "APN"},
    {&SettingsRecord::IP, "IP"},
    {&SettingsRecord::Port, "Port"},
    {&SettingsRecord::Phone1, "Phone1"},
    {&SettingsRecord::Phone2, "Phone2"},
    {&SettingsRecord::Phone3, "Phone3"},
    {&SettingsRecord::Phone4, "Phone4"},
    {&SettingsRecord::Phone5, "Phone5"},
    {&SettingsRecord::Email1, "Email1"},
    {&SettingsRecord::Email2, "Email2"},
    {&SettingsRecord::Email3, "Email3"},
    {&SettingsRecord::Email4, "Email4"},
    {&SettingsRecord::Email5, "Email5"},
    {&SettingsRecord::Server, "Server"},
    {&SettingsRecord::ePort, "ePort"},
    {&SettingsRecord::Sender, "Sender"},
    {&SettingsRecord::Password, "Password"},
}};

// One line of MMS.INI: its key and the field whose value follows it (none for "[MMS]").
// The reader finds a value at the character after the key, so the key's length is the
// value's position.
struct ConfigurationLine {
    std::string_view key;
    SettingsField field;
};

inline constexpr std::size_t kConfigurationLineCount = 25;

inline constexpr std::array<ConfigurationLine, kConfigurationLineCount> kConfigurationLines{{
    {"[MMS]", nullptr},
    {"URL=", &SettingsRecord::URL},
    {"APN=", &SettingsRecord::APN},
    {"IP=", &SettingsRecord::IP},
    {"Port=", &SettingsRecord::Port},
    {"Phone1=", &SettingsRecord::Phone1},
    {"Phone2=", &SettingsRecord::Phone2},
    {"Phone3=", &SettingsRecord::Phone3},
    {"Phone4=", &SettingsRecord::Phone4},
    {"Phone5=", &SettingsRecord::Phone5},
    {"Email1=", &SettingsRecord::Email1},
    {"Email2=", &SettingsRecord::Email2},
    {"Email3=", &SettingsRecord::Email3},
    {"Email4=", &SettingsRecord::Email4},
    {"Email5=", &SettingsRecord::Email5},
    {"Server=", &SettingsRecord::Server},
    {"ePort=", &SettingsRecord::ePort},
    {"eAPN=", &SettingsRecord::APN},
    {"Sender=", &SettingsRecord::Sender},
    {"Password=", &SettingsRecord::Password},
    {"Reciver1=", &SettingsRecord::Email1},
    {"Reciver2=", &SettingsRecord::Email2},
    {"Reciver3=", &SettingsRecord::Email3},
    {"Reciver4=", &SettingsRecord::Email4},
    {"Reciver5=", &SettingsRecord::Email5},
}};

// The place of a field in kSettingsFields; every field of the record has one.
constexpr std::size_t fieldIndex(SettingsField field) {
    std::size_t index = 0;
    while (index < kSettingsFields.size() && kSettingsFields[index].field != field) ++index;
    return index;
}

constexpr bool everyLineFieldIsBound() {
    for (const ConfigurationLine& line : kConfigurationLines) {
        if (line.field != nullptr && fieldIndex(line.field) == kSettingsFields.size()) return false;
    }
    return true;
}
static_assert(everyLineFieldIsBound());

// The binding of a field, found by its member pointer.
constexpr const FieldBinding& bindingOf(SettingsField field) {
    return kSettingsFields[fieldIndex(field)];
}

}  // namespace qx
