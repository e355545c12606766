/*
 * Drives the headless application through whole user sessions and checks what the platform
 * records: window visibility, positions, message boxes and whether the program ended. The sessions
 * are a typical run that picks a country, types the fields, browses for a folder and generates
 * MMS.INI, and Escape from either window. They also cover label clicks, the start window's load
 * state, its disabled selectors and language table, and dragging a window with the left button.
 * Each test or loop pass builds its own HeadlessRun, so no window state, message or position
 * carries over from one case to the next.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "catalogue/operator_catalogue.h"
#include "model/config_file_writer.h"
#include "support/temp_dir.h"
#include "support/typical_run.h"
#include "support/headless_run.h"
#include "ui/settings/settings_layout.h"
#include "ui/start/start_layout.h"

namespace qx {
namespace {

using test::HeadlessRun;
using test::pick;

// The file on disk is compared byte for byte with the formatter's text for the same record, so
// this follows the whole road from typed controls to the written file.
TEST(Application, TheRoadOfATypicalRun) {
    test::TempDir dir;
    HeadlessRun run;
    // The start window opens visible at 5000, 2000, the corner the WindowDrag tests below measure
    // their moves from.
    EXPECT_TRUE(run.platform.isVisible("Form1"));
    EXPECT_EQ(run.platform.position("Form1"), (WindowPosition{5000, 2000}));

    Form5& window = run.openSettings();
    // Picking the country also fills the operator selector with that country's default operator,
    // here "TIM".
    pick(window, Form5Control::Combo3, test::kTypicalRunCountry);
    EXPECT_EQ(window.model().text(Form5Control::Combo4), "TIM");
    for (const test::TypedValue& typed : test::kTypicalRunTyping) window.textEdited(typed.control, typed.text);
    // The browser's answer is queued before Command4 is clicked, because the click asks the
    // platform for a folder and takes whatever answer is waiting.
    run.platform.answerFolderBrowser(dir.path().string());
    // Command4 fills the path from the chosen folder, and Command2 generates; a success shows
    // exactly one message and no warnings, since the typed values fill the phone and email fields.
    window.clicked(Form5Control::Command4);
    window.clicked(Form5Control::Command2);
    EXPECT_EQ(run.platform.messages, std::vector<std::string>{"Create configure file success."});

    const SettingsRecord expected = test::typicalRunRecord();
    EXPECT_EQ(test::readBytes(dir.file("MMS.INI")), formatConfigurationFile(expected));

    // After generating, the settings window is still open, so Escape is sent to it rather than to
    // the start window.
    run.app.settingsWindow()->keyPress(kEscapeKey);
    EXPECT_TRUE(run.platform.ended);
}

TEST(Application, EscapeEndsTheProgramFromEitherWindowAndWritesNothing) {
    // The settings pass types a path and a phone number so that a write would have something to
    // write, yet Escape must still leave the folder empty and show no message.
    for (const bool fromSettings : {false, true}) {
        test::TempDir dir;
        HeadlessRun run;
        WindowController* window = &run.app.startWindow();
        if (fromSettings) {
            Form5& settings = run.openSettings();
            settings.textEdited(Form5Control::Text17, dir.path().string() + kNativeSeparator + "NET.CFG");
            settings.textEdited(Form5Control::Text7, "0123");
            window = &settings;
        }
        // An ordinary key does not end the program; only Escape does.
        window->keyPress('a');
        EXPECT_FALSE(run.platform.ended);
        window->keyPress(kEscapeKey);
        EXPECT_TRUE(run.platform.ended);
        EXPECT_FALSE(run.platform.isVisible("Form1")) << "the start window does not come back";
        EXPECT_TRUE(run.platform.messages.empty());
        EXPECT_EQ(test::listFolder(dir.path()), "");
    }
}

// Assistive technology offers to press the labels that the layouts call links: those must be the
// labels whose click does something, and nothing else.
TEST(Application, ALabelIsALinkExactlyWhenItsClickOpensAWindow) {
    // A fresh run for every label keeps one label's click from changing the window the next label
    // is clicked in.
    for (const bool inSettings : {false, true}) {
        const WindowLayout& layout = inSettings ? settingsWindowLayout() : startWindowLayout();
        for (const ControlLayout& label : layout.controls) {
            if (label.kind != ControlKind::Label) continue;
            HeadlessRun run;
            // The cast to the common base lets one reference hold either window type from the
            // conditional.
            WindowController& window = inSettings ? static_cast<WindowController&>(run.openSettings())
                                                  : static_cast<WindowController&>(run.app.startWindow());
            window.clicked(label);
            // The swap is read from both windows. In the start window a link hides Form1 or shows
            // Form5. In the settings window it brings Form1 back or hides Form5.
            const bool changed =
                run.platform.isVisible("Form1") == inSettings || run.platform.isVisible("Form5") != inSettings;
            // The failure names the layout and label so a wrong link flag is easy to find.
            EXPECT_EQ(changed, isLink(layout, label)) << layout.name << "." << label.id.name;
            EXPECT_TRUE(run.platform.messages.empty()) << layout.name << "." << label.id.name;
        }
    }
}

// At load the language code is "2" with English texts, the link caption sits in Label5, and both
// selectors are disabled while still showing "English" and "QX41x".
TEST(StartWindow, LoadState) {
    HeadlessRun run;
    const Form1& window = run.app.startWindow();
    EXPECT_EQ(window.languageCode(), "2");
    EXPECT_EQ(window.model().caption(), "Camera Setting Tool");
    EXPECT_EQ(window.model().text(Form1Control::Label5), kLinkCaption);
    EXPECT_FALSE(window.model().control(Form1Control::Combo1).enabled);
    EXPECT_FALSE(window.model().control(Form1Control::Combo2).enabled);
    EXPECT_EQ(window.model().text(Form1Control::Combo1), "English");
    EXPECT_EQ(window.model().text(Form1Control::Combo2), "QX41x");
    EXPECT_TRUE(window.model().keyPreview());
}

// Start a drag at 100, 100 and move to 400, 250. When Command3 closes the settings window, the
// start window returns at the dragged corner, not at its load position, and the link caption is
// unchanged.
TEST(StartWindow, ComesBackWhereItWasAfterExit) {
    HeadlessRun run;
    Form1& start = run.app.startWindow();
    start.mouseDown(kLeftButton, 0, 100, 100);
    start.mouseMove(kLeftButton, 0, 400, 250);
    const WindowPosition dragged = run.platform.position("Form1");
    run.openSettings().clicked(Form5Control::Command3);
    EXPECT_TRUE(run.platform.isVisible("Form1"));
    EXPECT_EQ(run.platform.position("Form1"), dragged);
    EXPECT_EQ(start.model().text(Form1Control::Label5), kLinkCaption);
}

// Any edit of the model selector, even one naming another model, leaves "QX730" in it, which
// differs from the "QX41x" it shows at load.
TEST(StartWindow, ModelSelectorChangeAlwaysLeavesQX730) {
    HeadlessRun run;
    Form1& window = run.app.startWindow();
    // The selector is disabled: only a test can type into it.
    window.unreachableForTests().textEdited(Form1Control::Combo2, "QX4");
    EXPECT_EQ(window.model().text(Form1Control::Combo2), "QX730");
    window.unreachableForTests().textEdited(Form1Control::Combo2, "QX730");
    EXPECT_EQ(window.model().text(Form1Control::Combo2), "QX730");
}

// The start window's selectors are disabled by the load step: a user can neither pick a
// language or a camera nor type into them, so the language step never runs for a user.
TEST(StartWindow, ItsSelectorsRefuseUserEvents) {
    HeadlessRun run;
    Form1& window = run.app.startWindow();
    // Each user path into a disabled selector returns false, and the checks below show that the
    // language, caption and selector texts did not change.
    EXPECT_FALSE(window.pickItem(Form1Control::Combo1, "中文"));
    EXPECT_FALSE(window.itemChosen(Form1Control::Combo1, 0));
    EXPECT_FALSE(window.textEdited(Form1Control::Combo1, "中文"));
    EXPECT_FALSE(window.pickItem(Form1Control::Combo2, "QX410"));
    EXPECT_FALSE(window.textEdited(Form1Control::Combo2, "QX4"));
    EXPECT_EQ(window.languageCode(), "2");
    EXPECT_EQ(window.model().caption(), "Camera Setting Tool");
    EXPECT_EQ(window.model().text(Form1Control::Combo1), "English");
    EXPECT_EQ(window.model().text(Form1Control::Combo2), "QX41x");
    // Label5 is the control here that still takes a click, and that click loads the settings
    // window.
    EXPECT_TRUE(window.clicked(Form1Control::Label5)) << "the link is there to click";
    EXPECT_NE(run.app.settingsWindow(), nullptr);
}

// One row of the language table: the item picked, the code it sets, the window caption and
// Label2's text.
struct LanguageCase {
    const char* picked;
    const char* code;
    const char* caption;
    const char* label;
};

TEST(StartWindow, LanguageSelection) {
    // "Deutsch" gets code "2" and the English texts, the same as "English".
    const LanguageCase cases[] = {
        {"中文", "1", "相机设置工具", "语言"},
        {"English", "2", "Camera Setting Tool", "Language"},
        {"Deutsch", "2", "Camera Setting Tool", "Language"},
    };
    for (const LanguageCase& c : cases) {
        HeadlessRun run;
        Form1& window = run.app.startWindow();
        // The selector is disabled: only a test can pick from it.
        ASSERT_TRUE(window.unreachableForTests().pickItem(Form1Control::Combo1, c.picked));
        EXPECT_EQ(window.languageCode(), c.code) << c.picked;
        EXPECT_EQ(window.model().caption(), c.caption) << c.picked;
        EXPECT_EQ(window.model().text(Form1Control::Label2), c.label) << c.picked;
    }
    // A code keeps what it had for texts that match neither name, letter case included.
    HeadlessRun run;
    // setText changes the selector's text without a pick, so selectorStep then sees a text that no
    // item has.
    Form1& window = run.app.startWindow();
    ASSERT_TRUE(window.unreachableForTests().pickItem(Form1Control::Combo1, "中文"));
    window.model().setText(Form1Control::Combo1, "english");
    window.unreachableForTests().selectorStep(Form1Control::Combo1);
    EXPECT_EQ(window.languageCode(), "1");
    EXPECT_EQ(window.model().caption(), "相机设置工具");
}

// One press or move of a drag, with the corner the window must have after it.
struct DragStep {
    bool down;
    int button;
    float x, y;
    float left, top;  // the window's corner afterwards
};

// Applies the steps in order and checks the window's corner after each one, reporting the step's
// index on failure.
void runDrag(WindowController& window, HeadlessPlatform& platform, std::initializer_list<DragStep> steps) {
    int index = 0;
    for (const DragStep& step : steps) {
        if (step.down) {
            window.mouseDown(step.button, 0, step.x, step.y);
        } else {
            window.mouseMove(step.button, 0, step.x, step.y);
        }
        const WindowPosition at = platform.position(window.model().name());
        EXPECT_EQ(at, (WindowPosition{step.left, step.top})) << "after step " << index;
        ++index;
    }
}

// The corner after a move is the corner plus the pointer minus the press point. Pressing at 1000,
// 500 with the corner at 5000, 2000, then moving to 1300, 650, gives 5300, 2150. Moving back to
// 1000, 500 keeps 5300, 2150. A right press at 10, 10 and then a left press at 200, 100 replace
// the press point, so a move to 210, 130 gives 5310, 2180.
TEST(WindowDrag, FollowsTheLeftButtonAloneAndMeasuresFromTheLastPress) {
    HeadlessRun run;
    Form1& window = run.app.startWindow();
    runDrag(window, run.platform,
            {
                {true, kLeftButton, 1000, 500, 5000, 2000},
                {false, kLeftButton, 1300, 650, 5300, 2150},  // 300 × 150 twips right and down
                {false, kLeftButton, 1000, 500, 5300, 2150},  // the pressed point stays under the pointer
                {false, kRightButton, 1500, 900, 5300, 2150},
                {false, kMiddleButton, 1500, 900, 5300, 2150},
                {false, kLeftButton | kRightButton, 1500, 900, 5300, 2150},
                {false, 0, 1500, 900, 5300, 2150},          // no button
                {true, kRightButton, 10, 10, 5300, 2150},   // a right press stores its point too ...
                {true, kLeftButton, 200, 100, 5300, 2150},  // ... and the left press after it its own
                {false, kLeftButton, 210, 130, 5310, 2180},
            });
}

// The shift state is ignored: 5000 + 30 − 0 = 5030 and 2000 + 45 − 0 = 2045.
TEST(WindowDrag, ShiftStateDoesNotMatter) {
    HeadlessRun run;
    Form1& window = run.app.startWindow();
    window.mouseDown(kLeftButton, 0, 0, 0);
    window.mouseMove(kLeftButton, kShiftMask | kCtrlMask | kAltMask, 30, 45);
    EXPECT_EQ(run.platform.position("Form1"), (WindowPosition{5030, 2045}));
}

// With no press the start point is 0, 0, so a move to 20, 30 from the corner 100, 100 gives 120,
// 130.
TEST(WindowDrag, WithoutAPressTheStartPointIsZero) {
    HeadlessRun run;
    Form5& window = run.openSettings();
    run.platform.moveWindow(window, {100, 100});
    window.mouseMove(kLeftButton, 0, 20, 30);
    EXPECT_EQ(run.platform.position("Form5"), (WindowPosition{120, 130}));
}

// The corner (the float maximum) plus the pointer (the maximum) minus a press at minus the maximum
// comes to three times what a float holds. A NaN pointer gives a NaN corner. In both cases the
// window stays where it was and the program keeps running.
TEST(WindowDrag, APositionThatOverflowsLeavesTheWindowWhereItIs) {
    HeadlessRun run;
    Form1& window = run.app.startWindow();
    const float huge = std::numeric_limits<float>::max();
    run.platform.moveWindow(window, {huge, 0});
    window.mouseDown(kLeftButton, 0, -huge, 0);
    window.mouseMove(kLeftButton, 0, huge, 0);
    EXPECT_EQ(run.platform.position("Form1"), (WindowPosition{huge, 0}));
    window.mouseMove(kLeftButton, 0, std::nanf(""), 0);
    EXPECT_EQ(run.platform.position("Form1"), (WindowPosition{huge, 0}));
    EXPECT_FALSE(run.platform.ended);
}

}  // namespace
}  // namespace qx
