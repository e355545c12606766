/*
 * Links the Country and Operators selectors to the operator catalogue. A country choice refills
 * the operator list and then always runs the operator step. The operator step looks up the preset
 * for the shown pair and copies its values into Text1 to Text6.
 */
#include "ui/settings/preset_steps.h"

#include "catalogue/operator_catalogue.h"

namespace qx {

void countryChosen(Form5Model& window) {
    // An unknown country gives a null entry, so Combo4 keeps its items and text.
    if (const CountryOperators* entry = findCountry(window.text(Form5Control::Combo3))) {
        window.clearItems(Form5Control::Combo4);
        for (std::string_view name : entry->operators) window.addItem(Form5Control::Combo4, std::string(name));
        // The default is set before the call below, so the preset lookup uses the default
        // operator.
        if (entry->defaultOperator) window.setText(Form5Control::Combo4, std::string(*entry->defaultOperator));
    }
    operatorChosen(window);
}

void operatorChosen(Form5Model& window) {
    const OperatorPreset* preset = findPreset(window.text(Form5Control::Combo3), window.text(Form5Control::Combo4));
    // An unknown pair, such as an empty country after the Manual clear, writes nothing.
    if (preset == nullptr) return;
    // A value the preset lacks is skipped, so that field keeps its current text.
    const auto write = [&window](Form5Control control, std::optional<std::string_view> value) {
        if (value) window.setText(control, std::string(*value));
    };
    write(Form5Control::Text1, preset->apn);
    write(Form5Control::Text2, preset->password);
    write(Form5Control::Text3, preset->account);
    write(Form5Control::Text4, preset->url);
    write(Form5Control::Text5, preset->ip);
    write(Form5Control::Text6, preset->port);
}

}  // namespace qx
