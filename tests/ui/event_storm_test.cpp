// A seeded storm of the events a user can cause, against the whole headless application.
// Beside the real windows runs a shadow of every control, kept by the rules of the state
// tables alone; after each event the two must agree, and after each "Generate" the file on
// disk must be the old one or a complete new one. QX_STORM_SEED and QX_STORM_EVENTS replay
// or lengthen a run.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <deque>
#include <exception>
#include <filesystem>
#include <iostream>
#include <map>
#include <memory>
#include <optional>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "catalogue/operator_catalogue.h"
#include "model/code_page.h"
#include "model/config_file_writer.h"
#include "model/file_system.h"
#include "model/temporary_file.h"
#include "model/settings_record.h"
#include "support/scoped_mount.h"
#include "support/control_ids.h"
#include "support/temp_dir.h"
#include "support/working_directory.h"
#include "ui/settings/file_messages.h"
#include "ui/headless_platform.h"
#include "ui/settings/folder_selection.h"
#include "ui/settings/settings_fields.h"
#include "ui/settings/settings_layout.h"
#include "ui/start/application.h"
#include "ui/start/start_layout.h"

namespace qx {
namespace {

namespace fs = std::filesystem;

// The seed and event count used when QX_STORM_SEED or QX_STORM_EVENTS is unset or empty.
constexpr std::uint64_t kDefaultSeed = 0x51410A7E;
constexpr long kDefaultEvents = 10000;
constexpr std::string_view kSuccess = "Create configure file success.";

// strtoull with base 0 reads decimal, 0x hexadecimal and leading-0 octal; text that is not a
// number reads as 0, and 0 is then used as the seed.
std::uint64_t seedFromEnvironment() {
    const char* text = std::getenv("QX_STORM_SEED");
    return text != nullptr && *text != '\0' ? std::strtoull(text, nullptr, 0) : kDefaultSeed;
}

// The default of 10000 is also the length at or above which the test's final coverage checks run.
long eventsFromEnvironment() {
    const char* text = std::getenv("QX_STORM_EVENTS");
    return text != nullptr && *text != '\0' ? std::strtol(text, nullptr, 0) : kDefaultEvents;
}

// Draws from the generator by hand: the standard distributions differ between libraries,
// and a seed must replay the same storm everywhere.
class Dice {
public:
    explicit Dice(std::uint64_t seed) : generator_(seed) {}
    // The modulo keeps the draw in the range 0 to n − 1, so n must be nonzero.
    std::size_t below(std::size_t n) { return static_cast<std::size_t>(generator_() % n); }
    // For example, chance(30) holds for 30 of the 100 values that below(100) can give.
    bool chance(unsigned percent) { return below(100) < percent; }
    float between(float low, float high) {
        // Shifting the 64-bit draw right by 11 keeps 53 bits, and dividing by 2^53 gives a unit in
        // [0, 1), so the result runs from low up to high.
        const double unit = static_cast<double>(generator_() >> 11) / 9007199254740992.0;
        return static_cast<float>(low + (high - low) * unit);
    }
    template <class T>
    const T& oneOf(const std::vector<T>& choices) {
        return choices[below(choices.size())];
    }

private:
    // The standard fixes mt19937_64's output sequence, unlike its distributions, so a seed gives
    // the same draws with any library.
    std::mt19937_64 generator_;
};

// ---------------------------------------------------------------------------------------------
// The shadow: what each control must show, from the layout and the state tables.

struct ControlState {
    // What the shadow expects a control to show; compare checks these same four things against the
    // real control.
    std::string text;
    bool enabled = true;
    bool visible = true;
    std::vector<std::string> items;
};

// The shadow of a whole window: its controls by name, its corner, and the point of the last mouse
// press, which drag measures from. std::less<> lets lookups take a string_view without building a
// string.
struct WindowState {
    std::map<std::string, ControlState, std::less<>> controls;
    WindowPosition position;
    float dragStartX = 0;
    float dragStartY = 0;

    // The name must belong to the window's layout.
    ControlState& operator[](std::string_view name) { return controls.find(name)->second; }
    ControlState& operator[](ControlId id) { return (*this)[id.name]; }
};

// The state before any load step: each layout row's text, flags and items exactly as laid out.
WindowState fromLayout(const WindowLayout& layout) {
    WindowState state;
    for (const ControlLayout& row : layout.controls) {
        ControlState control{std::string(row.text), row.enabled, row.visible, {}};
        for (std::string_view item : row.items) control.items.emplace_back(item);
        state.controls.emplace(std::string(row.id.name), std::move(control));
    }
    return state;
}

// The four MMS fields are shown only in Manual mode, while the two account fields stay hidden in
// both modes.
constexpr Form5Control kMmsFields[] = {Form5Control::Text1, Form5Control::Text4, Form5Control::Text5,
                                       Form5Control::Text6};
constexpr Form5Control kAccountFields[] = {Form5Control::Text2, Form5Control::Text3};

enum class Mode { Auto, Manual };

// Manual mode shows and clears the MMS fields, and clears the account fields without showing them.
// It also clears the country and operator and disables both selectors. Auto mode hides the MMS
// fields but keeps their text, and enables the selectors with their text unchanged.
void applyMode(WindowState& window, Mode mode) {
    const bool manual = mode == Mode::Manual;
    for (Form5Control name : kMmsFields) {
        window[name].enabled = manual;
        window[name].visible = manual;
        if (manual) window[name].text.clear();
    }
    for (Form5Control name : kAccountFields) {
        window[name].enabled = false;
        window[name].visible = false;
        if (manual) window[name].text.clear();
    }
    if (manual) {
        window[Form5Control::Combo3].text.clear();
        window[Form5Control::Combo4].text.clear();
    }
    window[Form5Control::Combo3].enabled = !manual;
    window[Form5Control::Combo4].enabled = !manual;
}

// After load, all six fields are hidden and disabled, which is the same as Auto mode, the mode
// openSettings sets.
WindowState loadedSettingsWindow() {
    WindowState window = fromLayout(settingsWindowLayout());
    for (Form5Control name : {Form5Control::Text1, Form5Control::Text2, Form5Control::Text3, Form5Control::Text4,
                              Form5Control::Text5, Form5Control::Text6}) {
        window[name].enabled = false;
        window[name].visible = false;
    }
    return window;
}

// The load step puts the link caption in Label5, disables both selectors and places the window at
// its start corner.
WindowState loadedStartWindow() {
    WindowState window = fromLayout(startWindowLayout());
    window[Form1Control::Label5].text = std::string(kLinkCaption);
    window[Form1Control::Combo1].enabled = false;
    window[Form1Control::Combo2].enabled = false;
    window.position = WindowPosition{kStartWindowLeft, kStartWindowTop};
    return window;
}

// When the country and operator pair names a preset, each field the preset has a value for is
// overwritten, and fields it has no value for keep their text. An unknown pair changes nothing.
void applyPreset(WindowState& window) {
    const OperatorPreset* preset = findPreset(window[Form5Control::Combo3].text, window[Form5Control::Combo4].text);
    if (preset == nullptr) return;
    const auto put = [&window](Form5Control name, std::optional<std::string_view> value) {
        if (value) window[name].text = std::string(*value);
    };
    put(Form5Control::Text1, preset->apn);
    put(Form5Control::Text2, preset->password);
    put(Form5Control::Text3, preset->account);
    put(Form5Control::Text4, preset->url);
    put(Form5Control::Text5, preset->ip);
    put(Form5Control::Text6, preset->port);
}

// A known country replaces the operator list and sets the operator text to the default, or to
// empty if there is none. An unknown country keeps the old list and text. The preset step runs
// either way.
void chooseCountry(WindowState& window) {
    if (const CountryOperators* entry = findCountry(window[Form5Control::Combo3].text)) {
        ControlState& operators = window[Form5Control::Combo4];
        operators.items.assign(entry->operators.begin(), entry->operators.end());
        operators.text = entry->defaultOperator ? std::string(*entry->defaultOperator) : std::string();
    }
    applyPreset(window);
}

// Fills each record member through kFieldControls' member pointers from the shadow's text, so the
// expected file follows the shadow and not the window.
SettingsRecord recordOf(WindowState& window) {
    SettingsRecord record;
    for (const FieldControls& field : kFieldControls) record.*field.field = window[field.control].text;
    return record;
}

// Only exactly kLeftButton moves the window, not a combination that includes it. The sum is taken
// in double and then made a float. For example, corner 5000, pointer 1300 and start 1000 give
// 5300. A result that is not finite on either axis leaves the corner unchanged.
void drag(WindowState& window, int button, float x, float y) {
    if (button != kLeftButton) return;
    const auto follow = [](float corner, float pointer, float start) {
        return static_cast<float>((static_cast<double>(corner) + pointer) - start);
    };
    const WindowPosition next{follow(window.position.left, x, window.dragStartX),
                              follow(window.position.top, y, window.dragStartY)};
    if (std::isfinite(next.left) && std::isfinite(next.top)) window.position = next;
}

// ---------------------------------------------------------------------------------------------
// The folders the storm writes into: a roomy card with a few folders, a full card and a
// write-protected one, each a real tmpfs.

struct Disks {
    // The card is 8 MiB; the full and locked disks are 64 KiB each.
    test::ScopedTmpfs card{8u << 20};
    test::ScopedTmpfs full{64u << 10};
    test::ScopedTmpfs locked{64u << 10};

    // Gives the reason of the first disk that failed to mount, or an empty string when all three
    // mounted; the test skips on a non-empty reason.
    std::string why() const {
        for (const test::ScopedTmpfs* disk : {&card, &full, &locked}) {
            if (!disk->mounted()) return disk->why();
        }
        return {};
    }
};

bool hasTemporaryFile(const fs::path& folder) {
    std::error_code error;
    // Using the error_code form means a missing or unreadable folder ends the loop without
    // throwing and counts as having no temporary file.
    for (const auto& entry : fs::directory_iterator(folder, error)) {
        if (isTemporaryFileName(entry.path().filename().string())) return true;
    }
    return false;
}

std::optional<std::string> contentOf(const fs::path& file) {
    std::error_code error;
    // Gives nullopt for a missing target or a directory in its place, so before and after also
    // compare absence.
    if (!fs::is_regular_file(file, error)) return std::nullopt;
    return test::readBytes(file);
}

// Every regular file below a folder with its content, to see that nothing was written.
std::map<std::string, std::string> snapshot(const fs::path& folder) {
    std::map<std::string, std::string> files;
    // Files are keyed by full path, so an added file, a removed file or a changed content all make
    // two snapshots differ.
    for (const auto& entry : fs::recursive_directory_iterator(folder)) {
        if (entry.is_regular_file()) files[entry.path().string()] = test::readBytes(entry.path());
    }
    return files;
}

// ---------------------------------------------------------------------------------------------

class EventStorm {
public:
    EventStorm(std::uint64_t seed, const Disks& disks) : dice_(seed), disks_(disks) {
        // Inside the card: DCIM, a folder with a non-ASCII name, and "blocked", which holds a
        // directory named MMS.INI so a file cannot be written there.
        const fs::path card = disks.card.path();
        fs::create_directory(card / "DCIM");
        fs::create_directory(card / "相机");
        fs::create_directory(card / "blocked");
        fs::create_directory(card / "blocked" / "MMS.INI");
        for (const fs::path& folder : {card, card / "DCIM", card / "相机"})
            writable_.push_back(fs::weakly_canonical(folder));
        // The answers the folder browser may give include a missing folder, the full and locked
        // disks, and the card with a trailing separator.
        folders_ = {card.string(),
                    (card / "DCIM").string(),
                    (card / "相机").string(),
                    (card / "blocked").string(),
                    (card / "missing").string(),
                    disks.full.path().string(),
                    disks.locked.path().string(),
                    card.string() + "/"};
        // The relative entries resolve against the working directory, which the test sets to the
        // card.
        typedPaths_ = {"",
                       "NET.CFG",
                       "DCIM/NET.CFG",
                       "missing/NET.CFG",
                       "DCIM",
                       (card / "DCIM" / "NET.CFG").string(),
                       (card / "相机" / "NET.CFG").string(),
                       (card / "blocked" / "NET.CFG").string(),
                       (disks.full.path() / "NET.CFG").string(),
                       (disks.locked.path() / "NET.CFG").string()};
        startProgram();
    }

    void run(long events) {
        // After each event the windows are compared with the shadow. The first failure stops the
        // storm and prints the last journal lines.
        for (event_ = 0; event_ < events; ++event_) {
            // Exceptions become failures, so the journal is still printed for them.
            try {
                step();
            } catch (const std::exception& error) {
                ADD_FAILURE() << "an exception escaped: " << error.what();
            } catch (...) {
                ADD_FAILURE() << "an exception of unknown type escaped";
            }
            // The comparison runs only after a clean step, because a failed step may have left the
            // shadow out of step with the windows.
            if (!::testing::Test::HasFailure()) check();
            if (::testing::Test::HasFailure()) {
                ADD_FAILURE() << "storm stopped at event " << event_ << "; the last events were:\n" << journal();
                return;
            }
        }
    }

    long events() const { return event_; }
    long generates() const { return generates_; }
    long written() const { return written_; }
    long programRuns() const { return runs_; }

private:
    void startProgram() {
        // The old application goes before the platform it was built on is replaced; then both are
        // rebuilt and started, with the start window's shadow reloaded and no settings window.
        app_.reset();
        platform_ = std::make_unique<HeadlessPlatform>();
        app_ = std::make_unique<Application>(*platform_);
        app_->start();
        start_ = loadedStartWindow();
        settings_.reset();
        ++runs_;
        note("start the program");
    }

    void step() {
        // The shadow decides which window receives the event, and check asserts that the
        // application agrees with it.
        if (settings_) {
            settingsWindowEvent();
        } else {
            startWindowEvent();
        }
    }

    // --- the start window: the link, clicks on the rest, drags and keys ---

    void startWindowEvent() {
        Form1& window = app_->startWindow();
        // The roll splits the events: 25 % click the link, 15 % click a random clickable control,
        // 45 % pointer events, 10 % keys and 5 % events aimed at unreachable controls.
        const std::size_t roll = dice_.below(100);
        if (roll < 25) {
            note("Form1: click Label5");
            window.clicked(Form1Control::Label5);
            openSettings();
        } else if (roll < 40) {
            const Form1Control control = clickable(window.model());
            note("Form1: click " + std::string(controlName(control)));
            window.clicked(control);
            // The random click can also land on Label5, which opens the settings window just as
            // the link roll does.
            if (control == Form1Control::Label5) openSettings();
        } else if (roll < 85) {
            pointer(window, start_);
        } else if (roll < 95) {
            key(window);
        } else {
            unreachable(window);
        }
    }

    void openSettings() {
        // The start window receives events only while no settings shadow exists, so this loads a
        // fresh shadow in Auto mode, matching a newly loaded window.
        if (!settings_) {
            settings_ = loadedSettingsWindow();
            mode_ = Mode::Auto;
        }
    }

    // --- the settings window ---

    void settingsWindowEvent() {
        Form5& window = *app_->settingsWindow();
        // Out of 1000 rolls: 300 type, 200 pick, 100 generate, 60 browse, 50 random click, 190
        // pointer, 45 keys, 40 unreachable and 15 close with Command3.
        const std::size_t roll = dice_.below(1000);
        if (roll < 300) {
            type(window);
        } else if (roll < 500) {
            choose(window);
        } else if (roll < 600) {
            click(window, Form5Control::Command2);
        } else if (roll < 660) {
            click(window, Form5Control::Command4);
        } else if (roll < 710) {
            click(window, clickable(window.model()));
        } else if (roll < 900) {
            pointer(window, *settings_);
        } else if (roll < 945) {
            key(window);
        } else if (roll < 985) {
            unreachable(window);
        } else {
            click(window, Form5Control::Command3);
        }
    }

    void click(Form5& window, Form5Control name) {
        // Command2 and Command4 always go through their checked helpers, even when the random
        // click picks them.
        if (name == Form5Control::Command2) {
            generate(window);
        } else if (name == Form5Control::Command4) {
            browse(window);
        } else {
            note("Form5: click " + std::string(controlName(name)));
            window.clicked(name);
            // Command3 closes the settings window, so its shadow is dropped.
            if (name == Form5Control::Command3) settings_.reset();
        }
    }

    std::string randomText() {
        // Kept by hand: clang-format's releases align the emoji's column differently.
        // clang-format off
        static const std::vector<std::string> words{
            "",     "0",     "+39 333 1234567", "me@example.it", "smtp.example.it", "25",     "Auto",  "Manual",
            "auto", "Italy", "China",           "TIM",           "Müller",          "Ærø €",  "相机",  "中文 路径",
            "😀",    " ",     "a b\tc",          "Canada",        "Vodafone",        "O'Neil", "\"q\"", "x=y",
        };
        // clang-format on
        if (dice_.chance(80)) return dice_.oneOf(words);
        static constexpr std::string_view kAlphabet =
            "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789 .,:;@+-_=#";
        std::string text;
        const std::size_t length = dice_.chance(5) ? 200 + dice_.below(400) : dice_.below(30);
        for (std::size_t i = 0; i < length; ++i) text += kAlphabet[dice_.below(kAlphabet.size())];
        return text;
    }

    // The user types into a field or a selector's edit part that takes input.
    void type(Form5& window) {
        // The shadow takes the typed text as it is and runs no country or preset step, so the
        // comparison also checks that typing into a selector fills nothing else.
        std::vector<Form5Control> editable;
        for (const Control& control : window.model().controls()) {
            const bool takesText = control.kind() == ControlKind::TextField || control.kind() == ControlKind::Selector;
            if (takesText && control.enabled && control.visible) editable.push_back(Form5Model::idOf(control));
        }
        const Form5Control name = dice_.oneOf(editable);
        std::string text;
        if (name == Form5Control::Text17) {
            // The path field gets one of the listed paths 70 % of the time, and the country edit
            // gets a real catalogue item half the time.
            text = dice_.chance(70) ? dice_.oneOf(typedPaths_) : randomText();
        } else if (name == Form5Control::Combo3 && dice_.chance(50)) {
            // The catalogue's items are copied into a vector so oneOf can pick one.
            text = std::string(dice_.oneOf(std::vector<std::string_view>(
                OperatorCatalogue::countrySelectorItems().begin(), OperatorCatalogue::countrySelectorItems().end())));
        } else {
            text = randomText();
        }
        note("Form5: type \"" + text + "\" into " + std::string(controlName(name)));
        window.textEdited(name, text);
        (*settings_)[name].text = text;
    }

    // The user picks an entry from an open selector's list.
    void choose(Form5& window) {
        // Only enabled, visible selectors that have items can be picked from.
        std::vector<Form5Control> selectors;
        for (const Control& control : window.model().controls()) {
            if (control.kind() == ControlKind::Selector && control.enabled && control.visible &&
                !control.items.empty()) {
                selectors.push_back(Form5Model::idOf(control));
            }
        }
        const Form5Control name = dice_.oneOf(selectors);
        ControlState& shadow = (*settings_)[name];
        const std::size_t index = dice_.below(shadow.items.size());
        note("Form5: pick " + std::string(controlName(name)) + " item " + std::to_string(index) + " \"" +
             shadow.items[index] + "\"");
        window.itemChosen(name, index);
        shadow.text = shadow.items[index];
        // Any other item in Combo2 keeps the mode, but applyMode runs again either way, so picking
        // Manual twice clears the fields twice.
        if (name == Form5Control::Combo2) {
            if (shadow.text == "Auto") mode_ = Mode::Auto;
            if (shadow.text == "Manual") mode_ = Mode::Manual;
            applyMode(*settings_, mode_);
        } else if (name == Form5Control::Combo3) {
            chooseCountry(*settings_);
        } else if (name == Form5Control::Combo4) {
            applyPreset(*settings_);
        }
    }

    void browse(Form5& window) {
        std::optional<std::string> answer;
        // A quarter of the browses are cancelled, and a cancel leaves the shadow's path as it was.
        if (dice_.chance(75)) answer = dice_.oneOf(folders_);
        note("Form5: click Command4, the browser answers " + (answer ? "\"" + *answer + "\"" : "cancel"));
        platform_->answerFolderBrowser(answer);
        const std::size_t requests = platform_->folderRequests.size();
        window.clicked(Form5Control::Command4);
        // ASSERT, because the owner and title checks read the request this click must have added.
        ASSERT_EQ(platform_->folderRequests.size(), requests + 1) << "the folder browser was not asked";
        EXPECT_EQ(platform_->folderRequests.back().owner, "Form5");
        EXPECT_EQ(platform_->folderRequests.back().title, kFolderBrowserTitle);
        if (answer) (*settings_)[Form5Control::Text17].text = pathTextForFolder(*answer, kNativeSeparator);
    }

    void generate(Form5& window) {
        // Everything is worked out before the click: the record, the target from the shadow's
        // path, the file's content before, the bytes the encoder would give, and whether the
        // target's folder is a writable one.
        WindowState& shadow = *settings_;
        const SettingsRecord record = recordOf(shadow);
        const fs::path target = fs::absolute(configurationFilePath(shadow[Form5Control::Text17].text));
        const std::optional<std::string> before = contentOf(target);
        const Result<std::string, FileError> bytes = encodeConfigurationFile(record, activeCodePage());
        // This is false for the blocked, missing, full and locked folders, where a write must
        // fail.
        const bool folderTakesIt = std::find(writable_.begin(), writable_.end(),
                                             fs::weakly_canonical(target.parent_path())) != writable_.end();

        note("Form5: click Command2 (Generate) into \"" + target.string() + "\"");
        const std::size_t shown = platform_->messages.size();
        window.clicked(Form5Control::Command2);
        ++generates_;

        // Empty phone (Text7) and email (Text12) warnings come first and in that order, then
        // exactly one message for the outcome.
        std::vector<std::string> expectedWarnings;
        if (shadow[Form5Control::Text7].text.empty()) expectedWarnings.emplace_back("Need Phone Number Input");
        if (shadow[Form5Control::Text12].text.empty()) expectedWarnings.emplace_back("Need Email Input");
        const std::vector<std::string> messages(platform_->messages.begin() + static_cast<std::ptrdiff_t>(shown),
                                                platform_->messages.end());
        ASSERT_EQ(messages.size(), expectedWarnings.size() + 1) << "one message box for the outcome";
        EXPECT_EQ(std::vector<std::string>(messages.begin(), messages.end() - 1), expectedWarnings);

        const std::optional<std::string> after = contentOf(target);
        // No temporary file may be left beside the target, whatever the outcome.
        EXPECT_FALSE(hasTemporaryFile(target.parent_path())) << "a temporary file was left beside " << target;
        // A success must be possible, must leave exactly the encoded bytes, and those bytes must
        // decode to the formatted text. A failure must be expected, must show a non-empty message,
        // and must leave the old file, or its absence, unchanged.
        if (messages.back() == kSuccess) {
            ++written_;
            EXPECT_TRUE(folderTakesIt && bytes.ok()) << "\"Generate\" reported success where it cannot";
            ASSERT_TRUE(after.has_value()) << target << " is missing after a success";
            ASSERT_TRUE(bytes.ok()) << writeFailureMessage(bytes.error());
            EXPECT_EQ(*after, bytes.value()) << "the file on disk is not the whole new file";
            const Result<std::string> text = fromCodePage(*after, activeCodePage());
            ASSERT_TRUE(text.ok()) << text.error().message;
            EXPECT_EQ(text.value(), formatConfigurationFile(record));
        } else {
            EXPECT_FALSE(messages.back().empty());
            EXPECT_FALSE(folderTakesIt && bytes.ok()) << "\"Generate\" failed where it should not: " << messages.back();
            EXPECT_EQ(after, before) << "a failed \"Generate\" changed " << target;
        }
    }

    // --- what both windows share ---

    // A click, a pick or typing aimed at a control that no user can reach now (hidden or
    // disabled): the gate refuses it, so the shadow stays as it is.
    template <WindowControlId Id>
    void unreachable(WindowOf<Id>& window) {
        std::vector<Id> shut;
        for (const Control& control : window.model().controls()) {
            if (!control.visible || !control.enabled) shut.push_back(window.model().idOf(control));
        }
        // Every loaded window has at least one hidden or disabled control, which the storm relies
        // on here.
        ASSERT_FALSE(shut.empty()) << "each window always has a hidden or disabled control";
        const Id control = dice_.oneOf(shut);
        const std::string name(controlName(control));
        // A click, a pick or typing is chosen with equal odds, and each must be refused with
        // false.
        const std::size_t kind = dice_.below(3);
        if (kind == 0) {
            note(std::string(window.model().name()) + ": click the unreachable " + name);
            EXPECT_FALSE(window.clicked(control)) << name;
        } else if (kind == 1) {
            note(std::string(window.model().name()) + ": pick item 0 of the unreachable " + name);
            EXPECT_FALSE(window.itemChosen(control, 0)) << name;
        } else {
            const std::string text = randomText();
            note(std::string(window.model().name()) + ": type \"" + text + "\" into the unreachable " + name);
            EXPECT_FALSE(window.textEdited(control, text)) << name;
        }
    }

    template <WindowControlId Id>
    Id clickable(const WindowControls<Id>& model) {
        std::vector<Id> names;
        for (const Control& control : model.controls()) {
            const bool clickKind = control.kind() == ControlKind::Label || control.kind() == ControlKind::Button ||
                                   control.kind() == ControlKind::Frame || control.kind() == ControlKind::PictureBox;
            if (clickKind && control.enabled && control.visible) names.push_back(model.idOf(control));
        }
        return dice_.oneOf(names);
    }

    void pointer(WindowController& window, WindowState& shadow) {
        // The left button alone is three of the nine entries, so about a third of the moves drag
        // the window.
        static const std::vector<int> buttons{0,
                                              kLeftButton,
                                              kLeftButton,
                                              kLeftButton,
                                              kRightButton,
                                              kLeftButton | kRightButton,
                                              kMiddleButton,
                                              kLeftButton | kMiddleButton,
                                              kLeftButton | kRightButton | kMiddleButton};
        const int button = dice_.oneOf(buttons);
        // Any shift state from 0 up to all three masks combined.
        const int shift = static_cast<int>(dice_.below((kShiftMask | kCtrlMask | kAltMask) + 1));
        // 90 % of the coordinates are whole numbers around the window's area, and the rest are
        // wide non-whole values.
        const float x = dice_.chance(90) ? std::round(dice_.between(-500, 12000)) : dice_.between(-1e6F, 1e6F);
        const float y = dice_.chance(90) ? std::round(dice_.between(-500, 11000)) : dice_.between(-1e6F, 1e6F);
        std::ostringstream what;
        what << window.model().name() << ": mouse-";
        // 30 % of pointer events are presses, which record their point in the shadow whatever the
        // button.
        if (dice_.chance(30)) {
            what << "down " << button << " " << shift << " " << x << " " << y;
            note(what.str());
            window.mouseDown(button, shift, x, y);
            shadow.dragStartX = x;
            shadow.dragStartY = y;
        } else {
            what << "move " << button << " " << shift << " " << x << " " << y;
            note(what.str());
            window.mouseMove(button, shift, x, y);
            drag(shadow, button, x, y);
        }
    }

    void key(WindowController& window) {
        // 4 % of key events are Escape. The run must end with both windows hidden and nothing on
        // the card written, and then a new run of the program starts.
        if (dice_.chance(4)) {
            note(std::string(window.model().name()) + ": Escape");
            const auto files = snapshot(disks_.card.path());
            window.keyPress(kEscapeKey);
            EXPECT_TRUE(platform_->ended);
            EXPECT_FALSE(platform_->isVisible("Form1"));
            EXPECT_FALSE(platform_->isVisible("Form5"));
            EXPECT_EQ(snapshot(disks_.card.path()), files) << "Escape wrote something";
            // The program is over: the next event belongs to a new run of it.
            if (!::testing::Test::HasFailure()) startProgram();
            return;
        }
        // Editing keys, control codes, printable codes, 127, 255 and a code beyond one byte; none
        // of them may change what the shadow expects.
        static const std::vector<int> codes{kBackspaceKey, 9,   kReturnKey, 26,    28, 32, 48, 65, 97,
                                            126,           127, 255,        0x4E2D};
        const int code = dice_.oneOf(codes);
        note(std::string(window.model().name()) + ": key " + std::to_string(code));
        window.keyPress(code);
    }

    // --- the comparison after each event ---

    void check() {
        // Escape restarts the program before check runs, so any ended program here ended without
        // Escape.
        ASSERT_FALSE(platform_->ended) << "the program ended without Escape";
        compare(app_->startWindow().model(), start_, "Form1");
        // The language stays at "2" because no user event can reach the start window's selectors.
        EXPECT_EQ(app_->startWindow().languageCode(), "2");
        EXPECT_EQ(app_->startWindow().model().caption(), "Camera Setting Tool");
        EXPECT_TRUE(app_->startWindow().model().keyPreview());
        // The start window is visible exactly while no settings window is open.
        EXPECT_EQ(platform_->isVisible("Form1"), !settings_.has_value());
        Form5* window = app_->settingsWindow();
        ASSERT_EQ(window != nullptr, settings_.has_value()) << "the settings window is loaded when it should not be";
        EXPECT_EQ(platform_->isVisible("Form5"), settings_.has_value());
        if (window == nullptr) return;
        compare(window->model(), *settings_, "Form5");
        checkStateTables(window->model());
        EXPECT_EQ(window->model().caption(), "GPRS SETTINGS");
        EXPECT_TRUE(window->model().keyPreview());
    }

    // Every control in the model must exist in the shadow. The corner is compared too, so each
    // drag is checked against the shadow's own arithmetic.
    void compare(const WindowModel& model, WindowState& shadow, std::string_view windowName) {
        for (const Control& control : model.controls()) {
            const ControlState& expected = shadow[control.name()];
            EXPECT_EQ(control.text, expected.text) << windowName << "." << control.name() << " text";
            EXPECT_EQ(control.enabled, expected.enabled) << windowName << "." << control.name() << " enabled";
            EXPECT_EQ(control.visible, expected.visible) << windowName << "." << control.name() << " visible";
            EXPECT_EQ(control.items, expected.items) << windowName << "." << control.name() << " items";
        }
        EXPECT_EQ(platform_->position(windowName), shadow.position) << windowName << " position";
    }

    // The rules that hold whatever came before, read straight off the window.
    void checkStateTables(const Form5Model& window) {
        for (Form5Control name : kAccountFields) {
            EXPECT_FALSE(window.control(name).visible) << name;
            EXPECT_FALSE(window.control(name).enabled) << name;
        }
        // These labels, the button and the selector stay hidden in both modes, and Combo1 stays
        // disabled.
        for (Form5Control name : {Form5Control::Label6, Form5Control::Label7, Form5Control::Command1,
                                  Form5Control::Label22, Form5Control::Combo5}) {
            EXPECT_FALSE(window.control(name).visible) << name;
        }
        EXPECT_FALSE(window.control(Form5Control::Combo1).enabled);
        const bool manual = mode_ == Mode::Manual;
        for (Form5Control name : kMmsFields) {
            EXPECT_EQ(window.control(name).enabled, manual) << name;
            EXPECT_EQ(window.control(name).visible, manual) << name;
        }
        EXPECT_EQ(window.control(Form5Control::Combo3).enabled, !manual);
        EXPECT_EQ(window.control(Form5Control::Combo4).enabled, !manual);
        // In Manual mode the country and operator must read empty, even if text was typed into
        // them earlier.
        if (manual) {
            EXPECT_EQ(window.text(Form5Control::Combo3), "");
            EXPECT_EQ(window.text(Form5Control::Combo4), "");
        }
    }

    // Keeps only the last 25 lines, each prefixed with the index of its event.
    void note(std::string what) {
        journal_.push_back("#" + std::to_string(event_) + " " + std::move(what));
        if (journal_.size() > 25) journal_.pop_front();
    }

    std::string journal() const {
        std::string text;
        for (const std::string& line : journal_) text += "  " + line + "\n";
        return text;
    }

    Dice dice_;
    // The Disks must outlive the storm, which holds only this reference to them.
    const Disks& disks_;
    std::vector<fs::path> writable_;
    std::vector<std::string> folders_;
    std::vector<std::string> typedPaths_;

    std::unique_ptr<HeadlessPlatform> platform_;
    std::unique_ptr<Application> app_;
    WindowState start_;
    // Empty while the settings window is not loaded.
    std::optional<WindowState> settings_;
    // Set by the last Combo2 pick of "Auto" or "Manual".
    Mode mode_ = Mode::Auto;

    // Counters for the final report and the coverage checks.
    long event_ = 0;
    long generates_ = 0;
    long written_ = 0;
    long runs_ = 0;
    std::deque<std::string> journal_;
};

TEST(EventStorm, TheWindowsKeepTheirStateTablesAndGenerateNeverLeavesAHalfFile) {
    Disks disks;
    // The storm needs its own tmpfs disks and skips when any one of them cannot be mounted.
    if (!disks.why().empty()) GTEST_SKIP() << "the storm writes to its own tmpfs disks: " << disks.why();
    // The full disk and the locked disk each hold an existing MMS.INI, so failing writes are
    // checked against a file that must survive.
    test::writeBytes(disks.full.file("MMS.INI"), "[MMS]\r\nan older file\r\n");
    disks.full.fill();
    test::writeBytes(disks.locked.file("MMS.INI"), "[MMS]\r\na protected file\r\n");
    ASSERT_TRUE(disks.locked.makeReadOnly());
    // "Generate" with a Path without a folder writes into the working directory.
    test::ScopedWorkingDirectory inCard(disks.card.path());

    const std::uint64_t seed = seedFromEnvironment();
    const long events = eventsFromEnvironment();
    EventStorm storm(seed, disks);
    storm.run(events);
    // RecordProperty puts the seed into the test report so a failing storm can be replayed.
    RecordProperty("seed", std::to_string(seed));
    std::cout << "storm of seed " << seed << ": " << storm.events() << " events, " << storm.programRuns() << " runs, "
              << storm.generates() << " \"Generate\", " << storm.written() << " files written\n";
    // The coverage checks run only on a clean storm of at least the default length: some writes,
    // some failed writes, and at least one Escape restart.
    if (!HasFailure() && events >= kDefaultEvents) {
        EXPECT_GT(storm.written(), 0) << "the storm never wrote a file, so it checked no new file";
        EXPECT_LT(storm.written(), storm.generates()) << "the storm never met a failing \"Generate\"";
        EXPECT_GT(storm.programRuns(), 1) << "the storm never ended the program with Escape";
    }
}

}  // namespace
}  // namespace qx
