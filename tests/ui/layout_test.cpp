/*
 * Checks the static layout tables of the settings and start windows: row order against ids, unique
 * names, parents that are earlier frames, which kinds carry items or pictures, tab indexes,
 * containment in the parent, accessible names, and fixed texts, fonts and flags. Every test reads
 * the two tables from settingsWindowLayout() and startWindowLayout() and changes nothing, so the
 * tests need no order among themselves. Small helpers turn control id enums into names through
 * controlName, or collect the names of matching rows, so that results compare as sets or ordered
 * lists of names.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "catalogue/operator_catalogue.h"
#include "support/control_ids.h"
#include "ui/layout.h"
#include "ui/settings/settings_layout.h"
#include "ui/start/start_layout.h"

namespace qx {
namespace {

// Indexes the table by the enum's number, which is only right because the rows follow their ids,
// as RowsAreInTheOrderOfTheirIds checks.
const ControlLayout& startRow(Form1Control id) {
    return startWindowLayout().controls[static_cast<std::size_t>(id)];
}

// Lets the table-wide tests run the same checks over both windows, with window->name in each
// failure message to tell them apart.
std::vector<const WindowLayout*> bothWindows() {
    return {&settingsWindowLayout(), &startWindowLayout()};
}

// A set, so the result ignores row order and compares directly with names(); captureless lambdas
// convert to the function pointer taken here.
std::set<std::string_view> namesWhere(const WindowLayout& window, bool (*test)(const ControlLayout&)) {
    std::set<std::string_view> names;
    for (const ControlLayout& control : window.controls) {
        if (test(control)) names.emplace(control.id.name);
    }
    return names;
}

// Builds a set, so repeated ids collapse and order does not count; used where only membership
// matters.
template <WindowControlId Id>
std::set<std::string_view> names(std::initializer_list<Id> ids) {
    std::set<std::string_view> set;
    for (Id id : ids) set.insert(controlName(id));
    return set;
}

template <WindowControlId Id>
std::vector<std::string_view> nameList(std::initializer_list<Id> ids) {
    std::vector<std::string_view> list;
    for (Id id : ids) list.push_back(controlName(id));
    return list;
}

// The window model reaches a control by its id's number, so row i of a table must be the control of id i.
TEST(WindowLayouts, RowsAreInTheOrderOfTheirIds) {
    EXPECT_TRUE(rowsFollowIds(settingsWindowLayout().controls));
    // Together with rowsFollowIds, the size check means every id has exactly one row and no row is
    // extra.
    EXPECT_EQ(settingsWindowLayout().controls.size(), controlCount(Form5Control{}));
    EXPECT_TRUE(rowsFollowIds(startWindowLayout().controls));
    EXPECT_EQ(startWindowLayout().controls.size(), controlCount(Form1Control{}));
    EXPECT_EQ(settingsControlLayout(Form5Control::Text17).text, "");
    EXPECT_EQ(settingsControlLayout(Form5Control::Label11).text, "Path");
}

TEST(WindowLayouts, NamesAreUniqueAndEveryParentIsAnEarlierFrame) {
    for (const WindowLayout* window : bothWindows()) {
        std::set<std::string_view> created;
        std::set<std::string_view> frames;
        for (const ControlLayout& control : window->controls) {
            // insert().second is false when the name is already there, so a second row with the
            // same name fails here.
            EXPECT_TRUE(created.insert(control.id.name).second) << window->name << ": " << control.id.name << " twice";
            // Rows placed directly on the window have no frame to check.
            if (!control.parent.isWindow()) {
                EXPECT_TRUE(frames.contains(control.parent.name))
                    << window->name << ": " << control.id.name << " lies in " << control.parent.name
                    << ", which is not a frame created before it";
            }
            // The frame is added only after its own parent check, so a control whose parent is
            // itself or a frame declared later fails.
            if (control.kind == ControlKind::Frame) frames.insert(control.id.name);
        }
    }
}

TEST(WindowLayouts, SelectorsAndOnlySelectorsHaveItems) {
    for (const WindowLayout* window : bothWindows()) {
        for (const ControlLayout& control : window->controls) {
            // Comparing the two bools makes the check run both ways: a selector with no items
            // fails, and so does any other kind with items.
            EXPECT_EQ(control.kind == ControlKind::Selector, !control.items.empty())
                << window->name << ": " << control.id.name;
        }
    }
}

// Each front-end shows the picture that a row names; only a picture box names one, and the start
// window's one box shows the registered mark.
TEST(WindowLayouts, PictureBoxesAndOnlyPictureBoxesShowAPicture) {
    for (const WindowLayout* window : bothWindows()) {
        for (const ControlLayout& control : window->controls) {
            EXPECT_EQ(control.kind == ControlKind::PictureBox, control.picture != Picture::None)
                << window->name << ": " << control.id.name;
        }
    }
    EXPECT_EQ(startRow(Form1Control::Picture1).picture, Picture::RegisteredMark);
}

// Sorting and then requiring indexes[i] == i checks that the tab indexes are 0 to n-1 with no gap
// or repeat: {2,0,1} sorts to {0,1,2} and passes, while {0,0,2} fails at i = 1.
TEST(WindowLayouts, TabIndexesNumberTheControlsFromZero) {
    for (const WindowLayout* window : bothWindows()) {
        std::vector<int> indexes;
        for (const ControlLayout& control : window->controls) indexes.push_back(control.tabIndex);
        std::ranges::sort(indexes);
        for (std::size_t i = 0; i < indexes.size(); ++i) {
            // ASSERT ends the test at the first mismatch, since every later index would be off by
            // one as well.
            ASSERT_EQ(indexes[i], static_cast<int>(i)) << window->name << ": tab indexes not 0 to n-1 once each";
        }
    }
}

// Every control lies inside its container, except the link label: it is 3015 twips
// wide in a frame 3000 twips wide, one pixel more. The list pins that exception and catches any other.
TEST(WindowLayouts, EveryControlFitsInsideItsContainerButTheLink) {
    std::vector<std::string> overflowing;
    for (const WindowLayout* window : bothWindows()) {
        for (const ControlLayout& control : window->controls) {
            // A control's position is taken relative to its parent, so a row on the window is
            // measured against the client area, and a row in a frame against that frame's width
            // and height.
            int width = window->clientWidth;
            int height = window->clientHeight;
            if (!control.parent.isWindow()) {
                const ControlLayout& frame = window->controls[control.parent.index];
                width = frame.width;
                height = frame.height;
            }
            EXPECT_GT(control.width, 0) << control.id.name;
            EXPECT_GT(control.height, 0) << control.id.name;
            // Any edge past the container puts the control on the list as "Window.Control", so a
            // new overflow shows up by name in the final comparison.
            if (control.left < 0 || control.top < 0 || control.left + control.width > width ||
                control.top + control.height > height) {
                overflowing.push_back(std::string(window->name) + "." + std::string(control.id.name));
            }
        }
    }
    EXPECT_EQ(overflowing, std::vector<std::string>{"Form1.Label5"});
}

// A screen-reader user tells the fields apart by their names alone, as a sighted user does by the
// labels beside them.
TEST(WindowLayouts, EveryTextFieldAndSelectorHasANameOfItsOwn) {
    for (const WindowLayout* window : bothWindows()) {
        // The set is rebuilt for each window, so the same name may appear once in each window.
        std::set<std::string_view> names;
        for (const ControlLayout& control : window->controls) {
            if (control.kind != ControlKind::TextField && control.kind != ControlKind::Selector) continue;
            const std::string_view name = accessibleName(*window, control);
            EXPECT_FALSE(name.empty()) << window->name << ": " << control.id.name << " has no name";
            EXPECT_TRUE(names.insert(name).second) << window->name << ": \"" << name << "\" names two controls";
        }
    }
}

TEST(WindowLayouts, EveryStatedAccessibilityIsForAControlOfItsWindowAndOnlyOnce) {
    for (const WindowLayout* window : bothWindows()) {
        std::set<std::string_view> named;
        for (const StatedAccessibility& stated : window->accessibility) {
            const std::string_view name = stated.control.name;
            // Checked first so that the indexing on the next line cannot run past the table;
            // ASSERT stops the test if it would.
            ASSERT_LT(stated.control.index, window->controls.size()) << window->name << ": " << name;
            const ControlLayout& control = window->controls[stated.control.index];
            // Catches an entry whose index lands on a row in this window but whose id belongs to a
            // different control.
            EXPECT_EQ(control.id, stated.control) << window->name << ": " << name << " of another window";
            EXPECT_TRUE(named.insert(name).second) << window->name << ": " << name << " twice";
            EXPECT_FALSE(stated.name.empty()) << window->name << ": " << name;
            // An entry marked as a link is accepted only on a label.
            if (stated.link) {
                EXPECT_EQ(control.kind, ControlKind::Label) << window->name << ": " << name;
            }
        }
    }
}

template <WindowControlId Id>
struct NameCase {
    Id control;
    std::string_view name;
};

// Each field by the label beside it, the two "Port" and two "Password" fields by their server too;
// frames by their captions; captioned labels and buttons keep the toolkit's own name (their text).
const NameCase<Form5Control> kSettingsNames[] = {
    {Form5Control::Combo1, "Wireless Mode"},
    {Form5Control::Combo2, "Setting Mode"},
    {Form5Control::Combo3, "Country"},
    {Form5Control::Combo4, "Operators"},
    {Form5Control::Text1, "APN"},
    {Form5Control::Text3, "Account"},
    {Form5Control::Text2, "Password (GPRS)"},
    {Form5Control::Text4, "URL"},
    {Form5Control::Text5, "IP"},
    {Form5Control::Text6, "Port (MMS server)"},
    {Form5Control::Text20, "Server"},
    {Form5Control::Text21, "Port (mail server)"},
    {Form5Control::Text19, "Email"},
    {Form5Control::Text18, "Password (mail server)"},
    {Form5Control::Combo5, "SSL"},
    {Form5Control::Text7, "Phone 1"},
    {Form5Control::Text8, "Phone 2"},
    {Form5Control::Text9, "Phone 3"},
    {Form5Control::Text10, "Phone 4"},
    {Form5Control::Text11, "Phone 5"},
    {Form5Control::Text12, "Email 1"},
    {Form5Control::Text13, "Email 2"},
    {Form5Control::Text14, "Email 3"},
    {Form5Control::Text15, "Email 4"},
    {Form5Control::Text16, "Email 5"},
    {Form5Control::Text17, "Path"},
    {Form5Control::Frame3, "Server Setting"},
    {Form5Control::Frame10, "Email Setting"},
    {Form5Control::Label11, ""},
    {Form5Control::Command4, "Choose folder"},
};
const NameCase<Form1Control> kStartNames[] = {
    {Form1Control::Combo1, "Language"},
    {Form1Control::Combo2, "Camera"},
    {Form1Control::Picture1, "Registered trademark"},
    {Form1Control::Label5, "MMS/SMTP Settings"},
    {Form1Control::Label7, ""},
};

TEST(WindowLayouts, ControlsAreNamedByTheWordsASightedUserReadsForThem) {
    const WindowLayout& settings = settingsWindowLayout();
    for (const auto& expected : kSettingsNames) {
        EXPECT_EQ(accessibleName(settings, settingsControlLayout(expected.control)), expected.name) << expected.control;
    }
    const WindowLayout& start = startWindowLayout();
    for (const auto& expected : kStartNames) {
        // Indexed by the enum's number, in the same way as startRow.
        EXPECT_EQ(accessibleName(start, start.controls[static_cast<std::size_t>(expected.control)]), expected.name)
            << expected.control;
    }
}

using enum Form5Control;

TEST(SettingsWindowLayout, CountryItemsAreTheCataloguesOwnList) {
    const ControlLayout& country = settingsControlLayout(Combo3);
    std::span<const std::string_view> catalogue = OperatorCatalogue::countrySelectorItems();
    // Equal data pointers show the selector reads the catalogue's own storage; equal contents
    // alone would not.
    EXPECT_EQ(country.items.data(), catalogue.data()) << "the same data, not a copy that could drift";
    // ASSERT here so that front() and back() are never called on a list of the wrong length.
    ASSERT_EQ(country.items.size(), 35u);
    EXPECT_EQ(country.items.front(), "Australia");
    EXPECT_EQ(country.items.back(), "United States");
    EXPECT_EQ(country.text, "");

    const ControlLayout& operators = settingsControlLayout(Combo4);
    EXPECT_EQ(std::vector<std::string_view>(operators.items.begin(), operators.items.end()),
              (std::vector<std::string_view>{"China Mobile", "China Unicom"}));
    EXPECT_EQ(operators.text, "");
}

TEST(SettingsWindowLayout, OnlyTheUnreachableControlsStartHiddenOrDisabled) {
    const WindowLayout& window = settingsWindowLayout();
    // Set comparison, so the order of these ids does not matter, but any extra hidden row fails.
    EXPECT_EQ(namesWhere(window, [](const ControlLayout& c) { return !c.visible; }),
              names({Command1, Label22, Combo5, Label6, Label7, Text2, Text3}));
    EXPECT_EQ(namesWhere(window, [](const ControlLayout& c) { return !c.enabled; }), names({Combo1}));
    const ControlLayout& wirelessMode = settingsControlLayout(Combo1);
    // A count of zero means the initial text of the selector is not one of its items.
    EXPECT_EQ(std::ranges::count(wirelessMode.items, wirelessMode.text), 0) << "shows a text not in its list";
}

TEST(SettingsWindowLayout, OneFontEverywhereButTheBrowseButton) {
    for (const ControlLayout& control : settingsWindowLayout().controls) {
        // Only Command4 gets the larger size. Comparing the doubles exactly works because 15.75
        // and 14.25 are multiples of 0.25 and so are held exactly.
        double points = control.id == Command4 ? 15.75 : 14.25;
        EXPECT_EQ(control.font.family, "Times New Roman") << control.id.name;
        EXPECT_EQ(control.font.points, points) << control.id.name;
        EXPECT_TRUE(control.font.bold) << control.id.name;
        EXPECT_FALSE(control.font.italic) << control.id.name;
    }
}

TEST(StartWindowLayout, LinkCaptionIs84BlanksAndTheWords) {
    // 101 is the 84 blanks plus the 17 characters of "MMS/SMTP Settings".
    EXPECT_EQ(kLinkCaption.size(), 101u);
    EXPECT_EQ(kLinkCaption, std::string(84, ' ') + "MMS/SMTP Settings");
    const ControlLayout& link = startRow(Form1Control::Label5);
    EXPECT_EQ(link.text, kLinkCaption);
    // The link sits inside Frame3, which is the frame whose width the containment test measures it
    // against.
    EXPECT_EQ(link.parent, Form1Control::Frame3);
}

TEST(StartWindowLayout, SelectorsShowTheirInitialTextsAndAreLeftEnabledForTheLoadStep) {
    const WindowLayout& window = startWindowLayout();
    const ControlLayout* language = &startRow(Form1Control::Combo1);
    const ControlLayout* model = &startRow(Form1Control::Combo2);
    // ASSERT guards the indexing of items[0] and items[3] below.
    ASSERT_EQ(language->items.size(), 12u);
    EXPECT_EQ(language->items[0], "\xE4\xB8\xAD\xE6\x96\x87") << "U+4E2D U+6587 in UTF-8";
    EXPECT_EQ(language->text, "English");
    // The initial text must be one of the items, the fourth in the list.
    EXPECT_EQ(language->items[3], language->text);
    // The model selector's initial text, "QX41x", is not one of its three items.
    EXPECT_EQ(model->text, "QX41x");
    EXPECT_EQ(std::vector<std::string_view>(model->items.begin(), model->items.end()),
              (std::vector<std::string_view>{"QX520", "QX410", "QX411"}));
    EXPECT_EQ(model->font.family, "Arial");
    // Both are disabled by the load step, not by the layout.
    EXPECT_TRUE(namesWhere(window, [](const ControlLayout& c) { return !c.visible || !c.enabled; }).empty());
}

}  // namespace
}  // namespace qx
