#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string_view>
#include <vector>

#include "support/control_ids.h"
#include "ui/focus_order.h"
#include "support/headless_run.h"

namespace qx {
namespace {

using test::HeadlessRun;

template <WindowControlId Id>
std::vector<std::string_view> nameList(std::initializer_list<Id> ids) {
    std::vector<std::string_view> list;
    for (Id id : ids) list.push_back(controlName(id));
    return list;
}

std::vector<std::string_view> namesOf(const WindowLayout& layout, const std::vector<std::size_t>& order) {
    std::vector<std::string_view> names;
    names.reserve(order.size());
    for (std::size_t index : order) names.push_back(layout.controls[index].id.name);
    return names;
}

std::string_view nameOf(const WindowLayout& layout, std::optional<std::size_t> control) {
    return control ? layout.controls[*control].id.name : "(none)";
}

using enum Form5Control;

TEST(SettingsWindowFocus, TabOrderInAutoModeStartsAtExit) {
    HeadlessRun run;
    const Form5& window = run.openSettings();
    const std::vector<std::string_view> expected =
        nameList({Command3, Command2, Text12, Text13, Text14, Text15,   Text16, Text7,  Text8,  Text9, Text10,
                  Text11,   Combo3,   Combo4, Combo2, Text17, Command4, Text21, Text20, Text19, Text18});
    EXPECT_EQ(namesOf(settingsWindowLayout(), reachableTabOrder(window.model())), expected);
    EXPECT_EQ(nameOf(settingsWindowLayout(), firstFocus(window.model())), "Command3");
}

// The four MMS fields join; "Country" and "Operators" leave, being disabled in Manual.
TEST(SettingsWindowFocus, InManualModeApnPortUrlAndIpJoinTheTabOrderAtTheirIndexes) {
    HeadlessRun run;
    Form5& window = run.openSettings();
    test::pick(window, Combo2, "Manual");
    const std::vector<std::string_view> expected =
        nameList({Command3, Command2, Text12, Text13, Text14, Text15, Text16,   Text7,  Text8,  Text9,  Text10, Text11,
                  Text1,    Combo2,   Text6,  Text4,  Text5,  Text17, Command4, Text21, Text20, Text19, Text18});
    EXPECT_EQ(namesOf(settingsWindowLayout(), reachableTabOrder(window.model())), expected);
    EXPECT_EQ(nameOf(settingsWindowLayout(), firstFocus(window.model())), "Command3");
}

// The order itself holds every control that takes the focus, reachable or not: the hidden "Read"
// button, the hidden password fields and the disabled "Wireless mode" among them.
TEST(SettingsWindowFocus, TheTabOrderHoldsTheControlsThatCannotHaveTheFocusWhereTheirIndexesPutThem) {
    const std::vector<std::string_view> expected =
        nameList({Text2, Command3, Command2, Command1, Text12,   Text13, Text14, Text15, Text16, Text7,
                  Text8, Text9,    Text10,   Text11,   Text1,    Combo3, Combo4, Combo2, Combo1, Text3,
                  Text6, Text4,    Text5,    Text17,   Command4, Text21, Text20, Text19, Text18, Combo5});
    EXPECT_EQ(namesOf(settingsWindowLayout(), tabOrder(settingsWindowLayout())), expected);
}

struct ReachCase {
    const char* what;
    void (*change)(Form5Model& window);
    Form5Control control;
    bool reachable;
};

// A control has the focus only while it and each frame that holds it are visible and enabled.
TEST(SettingsWindowFocus, AControlIsReachableWhileItAndItsFramesAreShownAndEnabled) {
    const ReachCase cases[] = {
        {"as laid out", [](Form5Model&) {}, Text1, true},
        {"as laid out", [](Form5Model&) {}, Combo1, false},
        {"as laid out", [](Form5Model&) {}, Command1, false},
        {"as laid out", [](Form5Model&) {}, Label11, false},
        {"field hidden", [](Form5Model& w) { w.setVisible(Text1, false); }, Text1, false},
        {"field disabled", [](Form5Model& w) { w.setEnabled(Text1, false); }, Text1, false},
        {"frame hidden", [](Form5Model& w) { w.setVisible(Frame2, false); }, Text1, false},
        {"frame disabled", [](Form5Model& w) { w.setEnabled(Frame2, false); }, Text1, false},
        {"another frame hidden", [](Form5Model& w) { w.setVisible(Frame3, false); }, Text1, true},
        {"button shown", [](Form5Model& w) { w.setVisible(Command1, true); }, Command1, true},
    };
    for (const ReachCase& c : cases) {
        Form5Model window(settingsWindowLayout());
        c.change(window);
        const std::size_t index = Form5Model::index(c.control);
        EXPECT_EQ(canHaveFocus(window, index), c.reachable) << c.control << ", " << c.what;
        const std::vector<std::size_t> order = reachableTabOrder(window);
        EXPECT_EQ(std::ranges::count(order, index), c.reachable ? 1 : 0) << c.control << ", " << c.what;
    }
}

TEST(SettingsWindowFocus, WithNothingReachableNoControlHasTheFocus) {
    Form5Model window(settingsWindowLayout());
    for (Form5Control frame : {Frame1, Frame2, Frame3, Frame4, Frame6, Frame10}) window.setVisible(frame, false);
    for (Form5Control control : {Text17, Command4, Command2, Command3}) window.setEnabled(control, false);
    EXPECT_EQ(firstFocus(window), std::nullopt);
    EXPECT_TRUE(reachableTabOrder(window).empty());
    window.setEnabled(Command4, true);
    EXPECT_EQ(nameOf(settingsWindowLayout(), firstFocus(window)), "Command4");
}

// The start window's selectors and its link take the focus; the load step disables both
// selectors, so the window opens with the focus on none, and Tab reaches the link alone.
TEST(StartWindowFocus, TheLinkIsReachedByTabAloneOnceLoaded) {
    const WindowLayout& layout = startWindowLayout();
    EXPECT_EQ(namesOf(layout, tabOrder(layout)),
              nameList({Form1Control::Combo1, Form1Control::Combo2, Form1Control::Label5}));
    const WindowControls<Form1Control> laidOut(layout);
    EXPECT_EQ(nameOf(layout, firstFocus(laidOut)), "Combo1");
    HeadlessRun run;
    EXPECT_EQ(namesOf(layout, reachableTabOrder(run.app.startWindow().model())), nameList({Form1Control::Label5}));
    EXPECT_EQ(firstFocus(run.app.startWindow().model()), std::nullopt);
}

// The controls in the order they are made, for a system whose Tab key walks child windows in that
// order: a frame before its contents, its place among its container's by its first control that
// takes the focus, and labels beneath the rest of their container.
TEST(CreationOrder, FramesByTheirFirstFocusableControlAndLabelsLast) {
    const std::vector<std::string_view> settings =
        nameList({Command3, Command2, Command1, Frame10, Text12,  Text13,   Text14, Text15, Text16, Label17, Label18,
                  Label19,  Label20,  Label21,  Frame6,  Text7,   Text8,    Text9,  Text10, Text11, Label14, Label13,
                  Label12,  Label15,  Label16,  Frame2,  Text2,   Text1,    Text3,  Label7, Label6, Label5,  Frame1,
                  Combo3,   Combo4,   Combo2,   Combo1,  Label3,  Label4,   Label2, Label1, Frame3, Text6,   Text4,
                  Text5,    Label10,  Label8,   Label9,  Text17,  Command4, Frame4, Text21, Text20, Text19,  Text18,
                  Combo5,   Label26,  Label25,  Label24, Label23, Label22,  Label11});
    EXPECT_EQ(namesOf(settingsWindowLayout(), creationOrder(settingsWindowLayout())), settings);
    using enum Form1Control;
    const std::vector<std::string_view> start =
        nameList({Combo1, Combo2, Frame3, Label5, Picture1, Label2, Label3, Label7, Label1});
    EXPECT_EQ(namesOf(startWindowLayout(), creationOrder(startWindowLayout())), start);
}

// Walking the controls in the order they were made, as such a system's Tab key does, visits the
// controls that the layout lets take the focus in tab order: both front-ends move alike.
TEST(CreationOrder, WalkedLikeTheDialogManagerIsTheTabOrder) {
    for (const WindowLayout* layout : {&settingsWindowLayout(), &startWindowLayout()}) {
        const auto focusable = [&](std::size_t index) {
            const ControlLayout& row = layout->controls[index];
            return takesFocus(*layout, row) && row.visible && row.enabled;
        };
        std::vector<std::size_t> walked = creationOrder(*layout);
        std::erase_if(walked, [&](std::size_t index) { return !focusable(index); });
        std::vector<std::size_t> tabbed = tabOrder(*layout);
        std::erase_if(tabbed, [&](std::size_t index) { return !focusable(index); });
        EXPECT_EQ(namesOf(*layout, walked), namesOf(*layout, tabbed)) << layout->name;
        EXPECT_FALSE(walked.empty()) << layout->name;
    }
}

}  // namespace
}  // namespace qx
