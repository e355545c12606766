#pragma once

#include <concepts>
#include <cstddef>
#include <cstdint>
#include <iterator>
#include <span>
#include <string_view>
#include <type_traits>

namespace qx {

// A window's layout is data: one row per control, read by the window model and by every
// front-end. Lengths are twips (1/1440 inch); a control's Left and Top are relative to its
// container (the window's client area, or the inside of its frame).

enum class ControlKind { Frame, Label, TextField, Selector, Button, PictureBox };

// The picture that a picture box shows; each front-end keeps the picture's bytes its own way.
enum class Picture { None, RegisteredMark };

enum class ColourRole {
    Default,           // the toolkit's own colour for that kind of control
    Highlight,         // system colour 13
    HighlightText,     // system colour 14
    WindowBackground,  // system colour 5
    Rgb,               // the fixed colour in `rgb`
};

struct Colour {
    ColourRole role = ColourRole::Default;
    std::uint32_t rgb = 0;  // 0xRRGGBB, for ColourRole::Rgb
};

inline constexpr Colour kDefaultColour{ColourRole::Default, 0};
inline constexpr Colour kHighlight{ColourRole::Highlight, 0};
inline constexpr Colour kHighlightText{ColourRole::HighlightText, 0};
inline constexpr Colour kWindowBackground{ColourRole::WindowBackground, 0};
inline constexpr Colour kWhite{ColourRole::Rgb, 0xFFFFFF};
inline constexpr Colour kBlue{ColourRole::Rgb, 0x0000FF};

struct FontSpec {
    std::string_view family;  // empty: the control shows no text
    double points = 0;
    bool bold = false;
    bool italic = false;
};

// Each window declares the ids of its controls once, beside its layout table, as an enum class
// in creation order (the order of the table's rows): QX_DECLARE_CONTROL_IDS(Form5Control, LIST)
// with LIST(X) expanding to X(Frame1) X(Frame2) ... The compiler then checks every control a
// step, a test or a tool names; the name itself is data, given by controlName(id).
#define QX_CONTROL_ID_ENUMERATOR(name) name,
#define QX_CONTROL_ID_NAME(name) #name,
#define QX_DECLARE_CONTROL_IDS(Type, LIST)                                           \
    enum class Type : std::uint8_t { LIST(QX_CONTROL_ID_ENUMERATOR) };               \
    inline constexpr std::string_view k##Type##Names[] = {LIST(QX_CONTROL_ID_NAME)}; \
    constexpr std::string_view controlName(Type id) {                                \
        return k##Type##Names[static_cast<std::size_t>(id)];                         \
    }                                                                                \
    constexpr std::size_t controlCount(Type) {                                       \
        return std::size(k##Type##Names);                                            \
    }

// An enum class declared by QX_DECLARE_CONTROL_IDS.
template <class Id>
concept WindowControlId = std::is_enum_v<Id> && requires(Id id) {
    { controlName(id) } -> std::same_as<std::string_view>;
    { controlCount(id) } -> std::same_as<std::size_t>;
};

// A control as a layout row names it: its place in the window's table and its name. Built from a
// window's control id; the default one stands for the window itself.
struct ControlId {
    static constexpr std::size_t kWindow = static_cast<std::size_t>(-1);

    std::size_t index = kWindow;
    std::string_view name;

    constexpr ControlId() = default;
    template <WindowControlId Id>
    constexpr ControlId(Id id)  // implicit: the layout rows are built from ids
        : index(static_cast<std::size_t>(id)), name(controlName(id)) {}

    constexpr bool isWindow() const { return index == kWindow; }
    constexpr bool operator==(const ControlId&) const = default;
};

// The parent of a control that sits on the window itself, not in a frame.
inline constexpr ControlId kOnWindow{};

struct ControlLayout {
    ControlId id;
    ControlKind kind;
    ControlId parent;       // the frame that holds the control; kOnWindow for the window itself
    std::string_view text;  // caption or initial text
    int left, top, width, height;
    Colour background, foreground;
    int tabIndex;
    bool visible = true;
    bool enabled = true;
    std::span<const std::string_view> items = {};  // selectors only, in list order
    FontSpec font = {};
    Picture picture = Picture::None;  // picture boxes only
};

// What assistive technology is told of a control where the rest of its row doesn't say it
// exactly: the name a screen reader announces, and whether a label is a link (its click runs a step).
struct StatedAccessibility {
    ControlId control;
    std::string_view name;
    bool link = false;
};

struct WindowLayout {
    std::string_view name;     // "Form1", "Form5"
    std::string_view caption;  // the window text
    int clientWidth, clientHeight;
    Colour background;
    std::span<const ControlLayout> controls;  // in creation order
    std::span<const StatedAccessibility> accessibility = {};
};

// True when row i of the table is the control of id i, as the window model relies on.
constexpr bool rowsFollowIds(std::span<const ControlLayout> controls) {
    for (std::size_t index = 0; index < controls.size(); ++index) {
        if (controls[index].id.index != index) return false;
    }
    return true;
}

// The name by which assistive technology announces a control, empty where the toolkit's own (a
// button's or a label's caption) is right. A stated name comes first; a text field or selector is
// otherwise named by the label beside it: in the same container, on its row, the nearest one to its
// left. A frame is named by its caption. Both front-ends give their controls these names, so a
// screen-reader user hears the same words as a sighted user reads.
std::string_view accessibleName(const WindowLayout& window, const ControlLayout& control);

// The label beside a text field or selector: in the same container, on its row, the nearest one
// to its left; nullptr for other controls and where there is none.
const ControlLayout* labelBeside(const WindowLayout& window, const ControlLayout& field);

// Whether a label is a link, which assistive technology offers to press.
bool isLink(const WindowLayout& window, const ControlLayout& control);

}  // namespace qx
