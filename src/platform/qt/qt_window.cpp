#include "platform/qt/qt_window.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QGuiApplication>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QScreen>
#include <QWindow>

#include "model/utf8.h"
#include "platform/qt/clickable_label.h"
#include "platform/qt/control_palette.h"
#include "platform/qt/qt_text.h"
#include "ui/focus_order.h"
#include "ui/user_input.h"

namespace qx::qt {
namespace {

int buttonMask(Qt::MouseButtons buttons) {
    int mask = 0;
    if (buttons & Qt::LeftButton) mask |= kLeftButton;
    if (buttons & Qt::RightButton) mask |= kRightButton;
    if (buttons & Qt::MiddleButton) mask |= kMiddleButton;
    return mask;
}

int shiftMask(Qt::KeyboardModifiers modifiers) {
    int mask = 0;
    if (modifiers & Qt::ShiftModifier) mask |= kShiftMask;
    if (modifiers & Qt::ControlModifier) mask |= kCtrlMask;
    if (modifiers & Qt::AltModifier) mask |= kAltMask;
    return mask;
}

void showItems(QComboBox& selector, const Control& control) {
    QStringList items;
    items.reserve(static_cast<qsizetype>(control.items.size()));
    for (const std::string& item : control.items) items.push_back(fieldText(item));
    QStringList shown;
    for (int i = 0; i < selector.count(); ++i) shown.push_back(selector.itemText(i));
    if (shown != items) {
        selector.clear();
        selector.addItems(items);
    }
    const QString text = fieldText(control.text);
    if (selector.currentText() != text) {
        // The list's selection follows the text, so the arrow keys move on from the item shown.
        selector.setCurrentIndex(selector.findText(text));
        selector.setEditText(text);
    }
}

void showText(QWidget& widget, const Control& control) {
    const QString text = fieldText(control.text);
    switch (control.kind()) {
        case ControlKind::Frame:
            static_cast<QGroupBox&>(widget).setTitle(text);
            break;
        case ControlKind::Label:
            static_cast<QLabel&>(widget).setText(text);
            break;
        case ControlKind::TextField: {
            auto& field = static_cast<QLineEdit&>(widget);
            // Setting an equal text would still move the cursor to the end.
            if (field.text() != text) field.setText(text);
            break;
        }
        case ControlKind::Selector:
            showItems(static_cast<QComboBox&>(widget), control);
            break;
        case ControlKind::Button:
            static_cast<QPushButton&>(widget).setText(text);
            break;
        case ControlKind::PictureBox:
            break;
    }
}

}  // namespace

bool handsMoveToCompositor() {
    return QGuiApplication::platformName().startsWith(QLatin1String("wayland"));
}

QtWindow::QtWindow(WindowController& controller, FrameExtent frame)
    : controller_(&controller), scale_(TwipsScale::of(QGuiApplication::primaryScreen())) {
    const WindowLayout& layout = controller.model().layout();
    setObjectName(captionText(layout.name));
    // Escape is the way out of the program and "Exit" the way back from the settings window, so a
    // close button would do nothing. A title bar cannot be had without one everywhere: Qt's own
    // on Wayland always has close and maximise, and some X11 window managers (openbox) keep close
    // whatever the window asks. The window has none; it moves by its surface, and its title still
    // names it in the taskbar and the window list.
    setWindowFlags(Qt::Window | Qt::FramelessWindowHint);
    applyWindowBackground(*this, layout.background);
    if (const QScreen* screen = QGuiApplication::primaryScreen(); screen != nullptr) {
        const QRect work = screen->availableGeometry();
        fit_ = fittingScale(layout.clientWidth, layout.clientHeight, scale_.dpiX(), scale_.dpiY(), frame, work.width(),
                            work.height());
    }
    const TwipsScale drawn = scale_.scaledBy(fit_);
    setFixedSize(drawn.toPixelsX(layout.clientWidth), drawn.toPixelsY(layout.clientHeight));
    controls_ = buildControls(*this, layout, drawn);
    for (const BuiltControl& control : controls_) connectControl(control);
    // The load step has already run: the widgets start from the model as it is now.
    for (const Control& control : controller.model().controls()) controlChanged(control);
    captionChanged(controller.model().caption());
    controller.model().setObserver(this);
}

QtWindow::~QtWindow() = default;

void QtWindow::detach() {
    if (controller_ != nullptr) controller_->model().setObserver(nullptr);
    controller_ = nullptr;
}

QWidget* QtWindow::control(ControlId id) const {
    for (const BuiltControl& control : controls_) {
        if (control.layout->id == id) return control.widget;
    }
    return nullptr;
}

void QtWindow::connectControl(const BuiltControl& control) {
    const ControlLayout* row = control.layout;
    switch (control.layout->kind) {
        case ControlKind::Label:
            static_cast<ClickableLabel*>(control.widget)->onClick = [this, row] {
                if (controller_ != nullptr) controller_->clicked(*row);
            };
            break;
        case ControlKind::Button:
            connect(static_cast<QPushButton*>(control.widget), &QPushButton::clicked, this, [this, row] {
                if (controller_ != nullptr) controller_->clicked(*row);
            });
            break;
        case ControlKind::TextField:
            connect(static_cast<QLineEdit*>(control.widget), &QLineEdit::textEdited, this,
                    [this, row](const QString& text) {
                        if (controller_ != nullptr) controller_->textEdited(*row, fieldBytes(text));
                    });
            break;
        case ControlKind::Selector: {
            auto* selector = static_cast<QComboBox*>(control.widget);
            connect(selector, &QComboBox::activated, this, [this, row](int index) {
                if (controller_ != nullptr && index >= 0)
                    controller_->itemChosen(*row, static_cast<std::size_t>(index));
            });
            connect(selector->lineEdit(), &QLineEdit::textEdited, this, [this, row](const QString& text) {
                if (controller_ != nullptr) controller_->textEdited(*row, fieldBytes(text));
            });
            break;
        }
        case ControlKind::Frame:
        case ControlKind::PictureBox:
            break;
    }
}

void QtWindow::controlChanged(const Control& control) {
    QWidget* widget = this->control(control.id());
    if (widget == nullptr) return;
    showText(*widget, control);
    widget->setEnabled(control.enabled);
    // An enabled control keeps every press on it, so only the bare surface and disabled controls
    // reach the window's drag.
    widget->setAttribute(Qt::WA_NoMousePropagation, control.enabled);
    if (widget->isHidden() == control.visible) widget->setVisible(control.visible);
}

void QtWindow::captionChanged(std::string_view caption) {
    setWindowTitle(captionText(caption));
}

void QtWindow::present() {
    const bool first = !shown_;
    if (first) {
        shown_ = true;
        focusFirstControl();
    }
    show();
    // Placed once its frame is known.
    if (first && !placed_) placeOnScreen();
    activateWindow();
}

// A window that had to be drawn smaller goes where all of it is seen; one that fits is left where
// the desktop puts it, as is one that the program places itself.
void QtWindow::placeOnScreen() {
    const QScreen* screen = QGuiApplication::primaryScreen();
    if (fit_ >= 1.0 || screen == nullptr || handsMoveToCompositor()) return;
    const QRect work = screen->availableGeometry();
    const QRect outer = frameGeometry();
    const PixelRect centred{work.left() + (work.width() - outer.width()) / 2,
                            work.top() + (work.height() - outer.height()) / 2, outer.width(), outer.height()};
    const PixelRect place = placeInside(centred, {work.left(), work.top(), work.width(), work.height()});
    move(pos() + QPoint(place.left, place.top) - outer.topLeft());
}

void QtWindow::focusFirstControl() {
    if (controller_ == nullptr) return;
    const std::optional<std::size_t> first = firstFocus(controller_->model());
    if (first && *first < controls_.size()) {
        controls_[*first].widget->setFocus(Qt::TabFocusReason);
    } else {
        // The window keeps the focus itself: Qt would otherwise give it to the first control that
        // Tab reaches, a link, which takes the focus only from the user.
        setFocus(Qt::OtherFocusReason);
    }
}

WindowPosition QtWindow::position() const {
    const QPoint now = pos();
    if (placed_ && placed_->pixels == now) return placed_->twips;
    return {scale_.toTwipsX(now.x()), scale_.toTwipsY(now.y())};
}

void QtWindow::moveTo(WindowPosition position) {
    const QPoint pixels = scale_.toPixels(position.left, position.top);
    placed_ = Placement{position, pixels};
    move(pixels);
}

void QtWindow::keyPressed(int characterCode) {
    if (controller_ != nullptr) controller_->keyPress(characterCode);
}

void QtWindow::closeEvent(QCloseEvent* event) {
    // A close request from the window manager (Alt+F4, a taskbar menu) changes nothing.
    event->ignore();
}

void QtWindow::mousePressEvent(QMouseEvent* event) {
    event->accept();
    if (controller_ == nullptr) return;
    const QPointF at = event->position();
    controller_->mouseDown(buttonMask(event->button()), shiftMask(event->modifiers()), scale_.toTwipsX(at.x()),
                           scale_.toTwipsY(at.y()));
    // Where the window cannot move itself, the compositor moves it for as long as the left
    // button is held, as a press on a title bar would.
    if (event->button() == Qt::LeftButton && event->buttons() == Qt::LeftButton && handsMoveToCompositor() &&
        windowHandle() != nullptr)
        windowHandle()->startSystemMove();
}

void QtWindow::mouseMoveEvent(QMouseEvent* event) {
    event->accept();
    if (controller_ == nullptr) return;
    const QPointF at = event->position();
    controller_->mouseMove(buttonMask(event->buttons()), shiftMask(event->modifiers()), scale_.toTwipsX(at.x()),
                           scale_.toTwipsY(at.y()));
}

}  // namespace qx::qt
