/*
 * Drives the settings window headlessly and checks how its controls answer user events. Each test
 * opens a new window with run.openSettings(), sends events through pick, textEdited, clicked,
 * pickItem or itemChosen, and then reads back each control's text, enabled, visible and items
 * state from the model. The Auto/Manual mode decides which fields can be reached, a picked country
 * refills the operator list and may apply a catalogue preset, and the file buttons read MMS.INT
 * from the working directory or write MMS.INI beside a chosen path. Events on hidden or disabled
 * controls are refused, while unreachableForTests() gets past that gate. Messages the window shows
 * collect in run.platform.messages.
 */
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "catalogue/operator_catalogue.h"
#include "model/config_file_writer.h"
#include "support/control_ids.h"
#include "support/temp_dir.h"
#include "support/working_directory.h"
#include "support/headless_run.h"
#include "ui/settings/folder_selection.h"

namespace qx {
namespace {

using test::HeadlessRun;
using test::pick;

// The expected enabled and visible flags of one control, checked together by expectStates.
struct FieldState {
    Form5Control control;
    bool enabled;
    bool visible;
};

// Uses non-fatal checks and tags each failure with the control and the flag, so one call reports
// every mismatch in the list instead of stopping at the first.
void expectStates(const Form5Model& window, std::initializer_list<FieldState> states) {
    for (const FieldState& state : states) {
        EXPECT_EQ(window.control(state.control).enabled, state.enabled) << state.control << " enabled";
        EXPECT_EQ(window.control(state.control).visible, state.visible) << state.control << " visible";
    }
}

// The Auto layout: Text1 to Text6 are hidden and disabled, while Combo3 and Combo4 are shown and
// usable.
const std::initializer_list<FieldState> kAutoStates{
    {Form5Control::Text1, false, false}, {Form5Control::Text2, false, false}, {Form5Control::Text3, false, false},
    {Form5Control::Text4, false, false}, {Form5Control::Text5, false, false}, {Form5Control::Text6, false, false},
    {Form5Control::Combo3, true, true},  {Form5Control::Combo4, true, true}};

// The Manual layout: Text1, Text4, Text5 and Text6 open, Text2 and Text3 stay hidden, and Combo3
// and Combo4 remain visible but disabled, which is why user picks on them are refused in Manual
// mode.
const std::initializer_list<FieldState> kManualStates{
    {Form5Control::Text1, true, true},   {Form5Control::Text2, false, false}, {Form5Control::Text3, false, false},
    {Form5Control::Text4, true, true},   {Form5Control::Text5, true, true},   {Form5Control::Text6, true, true},
    {Form5Control::Combo3, false, true}, {Form5Control::Combo4, false, true}};

// A freshly opened window replaces Form1 on screen and starts in Auto with every field empty;
// Command1 and Combo5 are enabled but hidden, so a user still cannot reach them.
TEST(SettingsWindow, LoadStateIsAutoWithEmptyHiddenFields) {
    HeadlessRun run;
    Form5& window = run.openSettings();
    const Form5Model& model = window.model();
    EXPECT_TRUE(run.platform.isVisible("Form5"));
    EXPECT_FALSE(run.platform.isVisible("Form1"));
    EXPECT_TRUE(model.keyPreview());
    expectStates(model, kAutoStates);
    expectStates(model, {{Form5Control::Combo1, false, true},
                         {Form5Control::Command1, true, false},
                         {Form5Control::Combo5, true, false}});
    EXPECT_EQ(model.text(Form5Control::Combo2), "Auto");
    EXPECT_EQ(model.text(Form5Control::Combo3), "");
    EXPECT_EQ(model.text(Form5Control::Combo4), "");
    // Combo4 already holds these two items while Combo3 is empty, compared as an exact ordered
    // list.
    EXPECT_EQ(model.control(Form5Control::Combo4).items, (std::vector<std::string>{"China Mobile", "China Unicom"}));
    for (Form5Control field : {Form5Control::Text1, Form5Control::Text2, Form5Control::Text3, Form5Control::Text4,
                               Form5Control::Text5, Form5Control::Text6})
        EXPECT_EQ(model.text(field), "");
}

// Picking Canada first fills Text1 from a preset, so the later empty checks prove that the switch
// to Manual clears the fields rather than finding them already empty.
TEST(SettingsWindow, ManualEmptiesThePresetAndAutoKeepsWhatWasTyped) {
    HeadlessRun run;
    Form5& window = run.openSettings();
    pick(window, Form5Control::Combo3, "Canada");
    ASSERT_NE(window.model().text(Form5Control::Text1), "");

    // Manual clears all six text fields and both selector texts, yet Combo4 keeps Canada's
    // operator items, as the size comparison with the catalogue shows.
    pick(window, Form5Control::Combo2, "Manual");
    expectStates(window.model(), kManualStates);
    for (Form5Control control :
         {Form5Control::Text1, Form5Control::Text2, Form5Control::Text3, Form5Control::Text4, Form5Control::Text5,
          Form5Control::Text6, Form5Control::Combo3, Form5Control::Combo4}) {
        EXPECT_EQ(window.model().text(control), "") << control;
    }
    EXPECT_EQ(window.model().control(Form5Control::Combo4).items.size(), findCountry("Canada")->operators.size())
        << "the operator list stays";

    // These fields are enabled in Manual, so the edits are accepted; going back to Auto hides them
    // but keeps the typed values.
    window.textEdited(Form5Control::Text1, "my.apn");
    window.textEdited(Form5Control::Text4, "mms.example:8002/");
    window.textEdited(Form5Control::Text5, "10.0.0.1");
    window.textEdited(Form5Control::Text6, "8080");
    pick(window, Form5Control::Combo2, "Auto");
    expectStates(window.model(), kAutoStates);
    EXPECT_EQ(window.model().text(Form5Control::Text1), "my.apn");
    EXPECT_EQ(window.model().text(Form5Control::Text6), "8080");

    // Each entry into Manual empties the fields again, including values typed during an earlier
    // Manual session.
    pick(window, Form5Control::Combo2, "Manual");
    EXPECT_EQ(window.model().text(Form5Control::Text1), "") << "Manual again empties the fields";
}

// Only a pick changes the mode; typing "Manual" into Combo2, in any letter case, leaves the Auto
// layout in place.
TEST(SettingsWindow, TypingAModeChangesNothing) {
    HeadlessRun run;
    Form5& window = run.openSettings();
    for (const char* typed : {"Manual", "manual", "MANUAL"}) {
        window.textEdited(Form5Control::Combo2, typed);
        expectStates(window.model(), kAutoStates);
    }
    // A picked mode with a text other than the two exact ones does nothing either.
    window.unreachableForTests().selectorStep(Form5Control::Combo2);
    expectStates(window.model(), kAutoStates);
}

// APN, URL, IP and port must always match the preset, while the account and password are compared
// only when the preset holds them, because a preset without them leaves Text3 and Text2 as they
// were.
void expectPresetApplied(const Form5Model& window, const OperatorPreset& preset) {
    EXPECT_EQ(window.text(Form5Control::Text1), preset.apn);
    EXPECT_EQ(window.text(Form5Control::Text4), preset.url);
    EXPECT_EQ(window.text(Form5Control::Text5), preset.ip);
    EXPECT_EQ(window.text(Form5Control::Text6), preset.port);
    if (preset.account) {
        EXPECT_EQ(window.text(Form5Control::Text3), *preset.account);
    }
    if (preset.password) {
        EXPECT_EQ(window.text(Form5Control::Text2), *preset.password);
    }
}

// One country to pick and the operator text Combo4 should then show; an empty string means no
// operator is shown.
struct CascadeCase {
    const char* country;
    const char* defaultOperator;  // "" for none
};

class CountryCascade : public testing::TestWithParam<CascadeCase> {};

// Text1 is set to "before" so that, when findPreset finds no entry for the country and its
// default, the test can show that picking the country leaves the fields untouched.
TEST_P(CountryCascade, RefillsOperatorsShowsTheDefaultAndAppliesItsPreset) {
    HeadlessRun run;
    Form5& window = run.openSettings();
    window.model().setText(Form5Control::Text1, "before");
    pick(window, Form5Control::Combo3, GetParam().country);
    const CountryOperators* entry = findCountry(GetParam().country);
    ASSERT_NE(entry, nullptr);
    // The operator items must equal the catalogue entry's operators in the same order.
    const std::vector<std::string> expected(entry->operators.begin(), entry->operators.end());
    EXPECT_EQ(window.model().control(Form5Control::Combo4).items, expected);
    EXPECT_EQ(window.model().text(Form5Control::Combo4), GetParam().defaultOperator);
    const OperatorPreset* preset = findPreset(GetParam().country, GetParam().defaultOperator);
    if (preset != nullptr) {
        expectPresetApplied(window.model(), *preset);
    } else {
        EXPECT_EQ(window.model().text(Form5Control::Text1), "before") << "no default, no preset: the fields stay";
    }
}

// Seven countries, five with a default operator and two without; the lambda names each instance
// after its country.
INSTANTIATE_TEST_SUITE_P(Countries, CountryCascade,
                         testing::Values(CascadeCase{"Canada", "Roger"}, CascadeCase{"Australia", "Optus"},
                                         CascadeCase{"Slovakia", "T-Mobile"}, CascadeCase{"Italy", "TIM"},
                                         CascadeCase{"Croatia", "VIPNet"}, CascadeCase{"Germany", ""},
                                         CascadeCase{"Russia", ""}),
                         [](const testing::TestParamInfo<CascadeCase>& param) {
                             return std::string(param.param.country);
                         });

// Once a country is set, an operator pick applies the preset found under the current Combo3 text
// and the picked name.
TEST(SettingsWindow, OperatorStepUsesTheCountryTextOfTheMoment) {
    HeadlessRun run;
    Form5& window = run.openSettings();
    pick(window, Form5Control::Combo3, "Germany");
    pick(window, Form5Control::Combo4, "T-Mobile");
    const OperatorPreset& germany = *findPreset("Germany", "T-Mobile");
    expectPresetApplied(window.model(), germany);
    // Makes sure the T-Mobile preset has an account, so the check that a Vodafone pick keeps it
    // tests something.
    ASSERT_TRUE(germany.account.has_value());

    // A preset without account and password keeps the ones shown.
    pick(window, Form5Control::Combo4, "Vodafone");
    expectPresetApplied(window.model(), *findPreset("Germany", "Vodafone"));
    EXPECT_EQ(window.model().text(Form5Control::Text3), *germany.account);
    EXPECT_EQ(window.model().text(Form5Control::Text2), *germany.password);

    // An offered name without a preset changes nothing.
    const std::string apn = window.model().text(Form5Control::Text1);
    pick(window, Form5Control::Combo4, "O2(Vertrag)");
    EXPECT_EQ(window.model().text(Form5Control::Text1), apn);

    // Typed over, the country text of the moment decides: a country-wide key the list lacks.
    window.textEdited(Form5Control::Combo3, "Moldva");
    pick(window, Form5Control::Combo4, "Vodafone");
    expectPresetApplied(window.model(), *findPreset("Moldva", ""));
    EXPECT_EQ(window.model().text(Form5Control::Combo4), "Vodafone");
}

// With Combo3 still empty, picking a name that the starting list holds applies no preset, and all
// six fields stay empty.
TEST(SettingsWindow, PickingAnOperatorBeforeAnyCountryChangesNothing) {
    HeadlessRun run;
    Form5& window = run.openSettings();
    pick(window, Form5Control::Combo4, "China Mobile");
    for (Form5Control field : {Form5Control::Text1, Form5Control::Text2, Form5Control::Text3, Form5Control::Text4,
                               Form5Control::Text5, Form5Control::Text6}) {
        EXPECT_EQ(window.model().text(field), "") << field;
    }
}

// Command3 closes the window: the app drops its settings window and Form1 shows again, so the
// second openSettings builds a new window that carries no Manual mode or typed text over.
TEST(SettingsWindow, ExitAndReopenGivesAFreshWindowInAutoMode) {
    HeadlessRun run;
    Form5& first = run.openSettings();
    pick(first, Form5Control::Combo2, "Manual");
    first.textEdited(Form5Control::Text7, "0123");
    first.textEdited(Form5Control::Text1, "typed");
    first.clicked(Form5Control::Command3);
    EXPECT_EQ(run.app.settingsWindow(), nullptr);
    EXPECT_TRUE(run.platform.isVisible("Form1"));
    EXPECT_FALSE(run.platform.isVisible("Form5"));

    Form5& second = run.openSettings();
    expectStates(second.model(), kAutoStates);
    EXPECT_EQ(second.model().text(Form5Control::Combo2), "Auto");
    EXPECT_EQ(second.model().text(Form5Control::Text7), "");
    EXPECT_EQ(second.model().text(Form5Control::Text1), "");
}

// A configuration text with only the APN set, so a Read that runs shows up as a change in Text1.
std::string fileWithApn() {
    SettingsRecord record;
    record.APN = "from the file";
    return formatConfigurationFile(record);
}

// The gate of user events: a person cannot click, pick or type on a control that is hidden or
// disabled, nor pick an item that the list does not hold. A refused event changes nothing.
struct RefusedEvent {
    // A label for SCOPED_TRACE that names the failing case.
    const char* what;
    // Returns whether the window accepted the event; every case expects false.
    std::function<bool(Form5&)> event;
};

// Each case gets its own temporary working directory holding MMS.INT, so a Read that got through
// by mistake would load the APN and show a message, and both would be caught.
TEST(SettingsWindow, UserEventsOnlyReachVisibleEnabledControls) {
    const RefusedEvent cases[] = {
        {"click on the hidden Read button", [](Form5& w) { return w.clicked(Form5Control::Command1); }},
        {"typing into the hidden Account field", [](Form5& w) { return w.textEdited(Form5Control::Text3, "account"); }},
        {"typing into the APN field, hidden in Auto mode",
         [](Form5& w) { return w.textEdited(Form5Control::Text1, "apn"); }},
        {"pick from the disabled Wireless Mode list", [](Form5& w) { return w.pickItem(Form5Control::Combo1, "MMS"); }},
        {"pick by index from the disabled Wireless Mode list",
         [](Form5& w) { return w.itemChosen(Form5Control::Combo1, 0); }},
        {"typing into the disabled Wireless Mode selector",
         [](Form5& w) { return w.textEdited(Form5Control::Combo1, "SMTP"); }},
        {"pick of an item the list lacks", [](Form5& w) { return w.pickItem(Form5Control::Combo3, "Atlantis"); }},
        {"pick of an index past the list", [](Form5& w) { return w.itemChosen(Form5Control::Combo2, 2); }},
        {"click on the hidden SSL selector", [](Form5& w) { return w.clicked(Form5Control::Combo5); }},
    };
    for (const RefusedEvent& c : cases) {
        SCOPED_TRACE(c.what);
        test::TempDir dir;
        test::ScopedWorkingDirectory cwd(dir.path());
        test::writeBytes(dir.file("MMS.INT"), fileWithApn());
        HeadlessRun run;
        Form5& window = run.openSettings();
        // A snapshot of every control, compared by index afterwards; this relies on controls()
        // keeping the same count and order across the event.
        std::vector<Control> before = window.model().controls();
        // A refused event returns false, shows no message and leaves lastOutcome empty.
        EXPECT_FALSE(c.event(window));
        EXPECT_TRUE(run.platform.messages.empty());
        EXPECT_FALSE(window.lastOutcome().has_value());
        for (std::size_t i = 0; i < before.size(); ++i) {
            const Control& now = window.model().controls()[i];
            EXPECT_EQ(now.text, before[i].text) << now.name();
            EXPECT_EQ(now.enabled, before[i].enabled) << now.name();
            EXPECT_EQ(now.visible, before[i].visible) << now.name();
            EXPECT_EQ(now.items, before[i].items) << now.name();
        }
    }
}

// In Manual, Combo3 and Combo4 are visible but disabled, so both the pick and the typing are
// refused and no preset fills Text1.
TEST(SettingsWindow, ManualModeShutsCountryAndOperatorsToUserEvents) {
    HeadlessRun run;
    Form5& window = run.openSettings();
    pick(window, Form5Control::Combo2, "Manual");
    EXPECT_FALSE(window.pickItem(Form5Control::Combo3, "Canada"));
    EXPECT_FALSE(window.textEdited(Form5Control::Combo4, "Roger"));
    EXPECT_EQ(window.model().text(Form5Control::Combo3), "");
    EXPECT_EQ(window.model().text(Form5Control::Text1), "");
    EXPECT_TRUE(window.textEdited(Form5Control::Text1, "my.apn")) << "the APN field opens in Manual mode";
}

// "Read" is reachable from tests alone, through the entry named for it; the same click by a user is refused.
TEST(SettingsWindow, OnlyTheTestEntryRunsTheHiddenReadButton) {
    test::TempDir dir;
    test::ScopedWorkingDirectory cwd(dir.path());
    test::writeBytes(dir.file("MMS.INT"), fileWithApn());
    HeadlessRun run;
    Form5& window = run.openSettings();
    // The user click on Command1 is refused, but the same click through unreachableForTests()
    // reads MMS.INT from the working directory and reports success.
    EXPECT_FALSE(window.clicked(Form5Control::Command1));
    EXPECT_EQ(window.model().text(Form5Control::Text1), "");
    EXPECT_TRUE(window.unreachableForTests().clicked(Form5Control::Command1));
    EXPECT_EQ(window.model().text(Form5Control::Text1), "from the file");
    EXPECT_EQ(run.platform.messages, std::vector<std::string>{"Read configure file success."});
}

// Members are built in declaration order: dir comes first, and window is taken from run once run
// exists.
class SettingsWindowFiles : public testing::Test {
protected:
    test::TempDir dir;
    HeadlessRun run;
    Form5& window = run.openSettings();

    // Joins a folder, the native separator and NET.CFG, as the Browse button would build it.
    std::string pathIn(const std::string& folder) { return folder + kNativeSeparator + "NET.CFG"; }
};

// With phone and email left empty, Generate shows both warnings before the success message, writes
// the default record's text to MMS.INI in the folder of the NET.CFG path, and creates no other
// file.
TEST_F(SettingsWindowFiles, GenerateWarnsThenWritesAndConfirms) {
    window.textEdited(Form5Control::Text17, pathIn(dir.path().string()));
    window.clicked(Form5Control::Command2);
    EXPECT_EQ(run.platform.messages, (std::vector<std::string>{"Need Phone Number Input", "Need Email Input",
                                                               "Create configure file success."}));
    ASSERT_TRUE(window.lastOutcome().has_value());
    // done() marks a successful outcome; the warnings are kept apart from the final message.
    EXPECT_TRUE(window.lastOutcome()->done());
    EXPECT_EQ(window.lastOutcome()->warnings,
              (std::vector<std::string>{"Need Phone Number Input", "Need Email Input"}));
    EXPECT_EQ(window.lastOutcome()->message, "Create configure file success.");
    EXPECT_EQ(test::readBytes(dir.file("MMS.INI")), formatConfigurationFile(SettingsRecord{}));
    EXPECT_EQ(test::listFolder(dir.path()), "MMS.INI") << "NET.CFG is never created";
}

// The path lies in a folder that does not exist; phone and email are filled so that no warnings
// come first, and the window stays open with every typed value kept.
TEST_F(SettingsWindowFiles, GenerateFailureShowsTheErrorAndKeepsEveryValue) {
    const std::string path = pathIn((dir.path() / "missing").string());
    window.textEdited(Form5Control::Text17, path);
    window.textEdited(Form5Control::Text7, "0123456789");
    window.textEdited(Form5Control::Text12, "a@example.com");
    window.clicked(Form5Control::Command2);
    ASSERT_EQ(run.platform.messages.size(), 1u);
    // rfind with position 0 checks that the message starts with this prefix, naming the file path
    // that configurationFilePath derives from the typed path.
    EXPECT_EQ(run.platform.messages[0].rfind("Cannot write \"" + configurationFilePath(path) + "\": the folder", 0), 0u)
        << run.platform.messages[0];
    ASSERT_TRUE(window.lastOutcome().has_value());
    EXPECT_FALSE(window.lastOutcome()->done());
    EXPECT_EQ(window.lastOutcome()->result.error().cause, FileCause::FolderMissing);
    EXPECT_TRUE(window.lastOutcome()->warnings.empty());
    EXPECT_EQ(window.lastOutcome()->message, run.platform.messages[0]);
    EXPECT_EQ(run.app.settingsWindow(), &window);
    EXPECT_EQ(window.model().text(Form5Control::Text7), "0123456789");
    EXPECT_EQ(window.model().text(Form5Control::Text12), "a@example.com");
    EXPECT_EQ(window.model().text(Form5Control::Text17), path);
}

// The working directory is changed after the window opens, so Read uses the directory current at
// click time, and fields the file does not set, such as Text17 and the account, keep their text.
TEST_F(SettingsWindowFiles, ReadSetsTheFieldsFromMmsIntInTheWorkingDirectory) {
    SettingsRecord record;
    record.APN = "apn";
    record.Phone3 = "333";
    record.Email5 = "five@example.com";
    record.Password = "secret";
    test::writeBytes(dir.file("MMS.INT"), formatConfigurationFile(record));
    test::ScopedWorkingDirectory cwd(dir.path());
    window.textEdited(Form5Control::Text17, "kept");
    // Text3 is hidden, so only the test entry can type into it.
    window.unreachableForTests().textEdited(Form5Control::Text3, "account kept");
    window.unreachableForTests().clicked(Form5Control::Command1);
    EXPECT_EQ(run.platform.messages, std::vector<std::string>{"Read configure file success."});
    ASSERT_TRUE(window.lastOutcome().has_value());
    EXPECT_TRUE(window.lastOutcome()->done());
    EXPECT_EQ(window.model().text(Form5Control::Text1), "apn");
    EXPECT_EQ(window.model().text(Form5Control::Text9), "333");
    EXPECT_EQ(window.model().text(Form5Control::Text16), "five@example.com");
    EXPECT_EQ(window.model().text(Form5Control::Text18), "secret");
    EXPECT_EQ(window.model().text(Form5Control::Text17), "kept");
    EXPECT_EQ(window.model().text(Form5Control::Text3), "account kept");
    EXPECT_EQ(window.model().text(Form5Control::Combo2), "Auto");
}

// An MMS.INI in the folder does not satisfy Read, which looks for MMS.INT and so fails with
// FileMissing.
TEST_F(SettingsWindowFiles, ReadOfAMissingOrShortFileChangesNoField) {
    test::writeBytes(dir.file("MMS.INI"), formatConfigurationFile(SettingsRecord{}));
    test::ScopedWorkingDirectory cwd(dir.path());
    window.textEdited(Form5Control::Text7, "0123");
    window.unreachableForTests().clicked(Form5Control::Command1);
    ASSERT_EQ(run.platform.messages.size(), 1u);
    EXPECT_NE(run.platform.messages[0].find("MMS.INT\": the file does not exist"), std::string::npos);
    ASSERT_TRUE(window.lastOutcome().has_value());
    EXPECT_EQ(window.lastOutcome()->result.error().cause, FileCause::FileMissing);

    // The text is cut just before the line that starts "Reciver5=", which leaves the 24 lines the
    // error reports; the failed Read leaves Text7 at "0123".
    std::string shortFile = formatConfigurationFile(SettingsRecord{});
    shortFile.resize(shortFile.rfind("Reciver5="));
    test::writeBytes(dir.file("MMS.INT"), shortFile);
    window.unreachableForTests().clicked(Form5Control::Command1);
    ASSERT_EQ(run.platform.messages.size(), 2u);
    EXPECT_NE(run.platform.messages[1].find("it has 24 lines"), std::string::npos);
    EXPECT_EQ(window.model().text(Form5Control::Text7), "0123");
}

// The three queued browser answers are used one per Command4 click, in order: a folder, a cancel
// and the same folder with a trailing separator.
TEST_F(SettingsWindowFiles, BrowseBuildsThePathAndCancelKeepsIt) {
    const std::string folder = dir.path().string();
    run.platform.answerFolderBrowser(folder);
    run.platform.answerFolderBrowser(std::nullopt);
    run.platform.answerFolderBrowser(folder + kNativeSeparator);
    window.textEdited(Form5Control::Text17, "typed by hand");
    window.clicked(Form5Control::Command4);
    EXPECT_EQ(window.model().text(Form5Control::Text17), pathIn(folder));
    window.clicked(Form5Control::Command4);
    EXPECT_EQ(window.model().text(Form5Control::Text17), pathIn(folder)) << "cancel keeps the old text";
    window.clicked(Form5Control::Command4);
    // A trailing separator is not doubled, and the built path replaces the old text instead of
    // extending it.
    EXPECT_EQ(window.model().text(Form5Control::Text17), pathIn(folder))
        << "one separator, never built on the old text";
    // Each click opens one folder request, owned by the Form5 window.
    ASSERT_EQ(run.platform.folderRequests.size(), 3u);
    EXPECT_EQ(run.platform.folderRequests[0].owner, "Form5");
    EXPECT_EQ(run.platform.folderRequests[0].title, "请选择软件安装路径：");
    EXPECT_TRUE(run.platform.messages.empty());
}

// pathTextForFolder adds the separator only when the folder does not already end in it, so "E:\\"
// gives "E:\\NET.CFG", and network-share and non-ASCII folder names pass through unchanged.
TEST(FolderSelection, PathTextForWindowsFolders) {
    EXPECT_EQ(pathTextForFolder("D:\\cam", '\\'), "D:\\cam\\NET.CFG");
    EXPECT_EQ(pathTextForFolder("E:\\", '\\'), "E:\\NET.CFG");
    EXPECT_EQ(pathTextForFolder("\\\\host\\share\\cam", '\\'), "\\\\host\\share\\cam\\NET.CFG");
    EXPECT_EQ(pathTextForFolder("D:\\相机", '\\'), "D:\\相机\\NET.CFG");
    EXPECT_EQ(pathTextForFolder("/", '/'), "/NET.CFG");
}

}  // namespace
}  // namespace qx
