#pragma once

#include "ui/layout.h"
#include "ui/window_model.h"

namespace qx {

// The controls of the settings window, in creation order.
// clang-format off
#define QX_FORM5_CONTROLS(X) \
    X(Frame1) X(Frame2) X(Frame4) X(Frame3) X(Frame6) X(Frame10) X(Label11) X(Text17) X(Command4) \
    X(Command1) X(Command2) X(Command3) X(Label1) X(Combo1) X(Label2) X(Combo2) X(Label3) X(Combo3) \
    X(Label4) X(Combo4) X(Label5) X(Text1) X(Label7) X(Text3) X(Label6) X(Text2) X(Label8) X(Text4) \
    X(Label9) X(Text5) X(Label10) X(Text6) X(Label25) X(Text20) X(Label26) X(Text21) X(Label24) X(Text19) \
    X(Label23) X(Text18) X(Label22) X(Combo5) X(Label12) X(Text7) X(Label13) X(Text8) X(Label14) X(Text9) \
    X(Label15) X(Text10) X(Label16) X(Text11) X(Label17) X(Text12) X(Label18) X(Text13) X(Label19) X(Text14) \
    X(Label20) X(Text15) X(Label21) X(Text16)
// clang-format on
QX_DECLARE_CONTROL_IDS(Form5Control, QX_FORM5_CONTROLS)
using Form5Model = WindowControls<Form5Control>;

// The settings window Form5. The controls are in creation order, each frame before the controls it
// holds; Combo3's items are the catalogue's own country list.
const WindowLayout& settingsWindowLayout();
const ControlLayout& settingsControlLayout(Form5Control id);

}  // namespace qx
