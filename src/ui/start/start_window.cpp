/*
 * Form1 drives the start window. Its load step sets the language code, the link caption, the fixed
 * position and key preview, and disables both selectors. A click on Label5 hides the window and
 * asks the host for the settings window. A pick in Combo1 sets the code and reloads the caption
 * and Label2 through languageText, and any edit of Combo2 is put back to the model name.
 */
#include "ui/start/start_window.h"

#include "ui/start/language_texts.h"
#include "ui/start/start_layout.h"

namespace qx {
namespace {

constexpr std::string_view kChinese = "中文";
constexpr std::string_view kEnglish = "English";
constexpr std::string_view kModelName = "QX730";

}  // namespace

Form1::Form1(Platform& platform, StartWindowHost& host) : WindowOf(startWindowLayout(), platform), host_(host) {}

void Form1::load() {
    LanguageCode = "2";
    model_.setText(Form1Control::Label5, std::string(kLinkCaption));
    platform_.moveWindow(*this, WindowPosition{kStartWindowLeft, kStartWindowTop});
    model_.setEnabled(Form1Control::Combo1, false);
    model_.setEnabled(Form1Control::Combo2, false);
    model_.setKeyPreview(true);
}

void Form1::selectorStep(Form1Control control) {
    if (control == Form1Control::Combo1) languageChosen();
}

void Form1::clickStep(Form1Control control) {
    if (control == Form1Control::Label5) followLink();
}

void Form1::followLink() {
    platform_.hideWindow(*this);
    host_.showSettingsWindow();
}

void Form1::languageChosen() {
    const std::string& language = model_.text(Form1Control::Combo1);
    if (language == kChinese) {
        LanguageCode = "1";
    } else if (language == kEnglish) {
        LanguageCode = "2";
    }
    // Any other entry keeps the code it had: no code was ever settled for the other languages.
    const long code = std::stol(LanguageCode);
    // The code picks consecutive text numbers: code "2" looks up 201 for the window caption and
    // 202 for Label2. If either text is missing, neither is set.
    const std::optional<std::string_view> caption = languageText(code * 100 + 1);
    const std::optional<std::string_view> label = languageText(code * 100 + 2);
    if (!caption || !label) return;
    model_.setCaption(std::string(*caption));
    model_.setText(Form1Control::Label2, std::string(*label));
}

void Form1::textChanged(Form1Control control) {
    // Comparing first keeps a matching text from being set again, so the observer hears of nothing
    // in that case.
    if (control == Form1Control::Combo2 && model_.text(Form1Control::Combo2) != kModelName)
        model_.setText(Form1Control::Combo2, std::string(kModelName));
}

}  // namespace qx
