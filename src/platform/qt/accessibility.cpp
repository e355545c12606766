#include "platform/qt/accessibility.h"

#include <QAbstractItemView>
#include <QAccessible>
#include <QAccessibleWidget>
#include <QComboBox>
#include <QLineEdit>

#include "platform/qt/clickable_label.h"
#include "platform/qt/picture_box.h"
#include "platform/qt/qt_window.h"

namespace qx::qt {
namespace {

// A link label as a screen reader needs it: a link whose one action, press, is the click. It
// takes the focus as the label does (from Tab), where Return or Space press it.
class LinkAccessible : public QAccessibleWidget {
public:
    explicit LinkAccessible(ClickableLabel* label) : QAccessibleWidget(label, QAccessible::Link) {}

    QStringList actionNames() const override { return {pressAction()}; }
    QStringList keyBindingsForAction(const QString& action) const override {
        static_cast<void>(action);
        return {};
    }
    void doAction(const QString& action) override {
        if (action == pressAction()) static_cast<ClickableLabel*>(widget())->click();
    }
};

// A selector named by its label. Qt's own combo box on Linux speaks its current text as its name
// and leaves the label to a relation, which many readers don't follow; here the text is its value.
// Its list and edit part are its children, and it opens and closes its list as Qt's own does.
class SelectorAccessible : public QAccessibleWidget {
public:
    explicit SelectorAccessible(QComboBox* selector) : QAccessibleWidget(selector, QAccessible::ComboBox) {}

    QString text(QAccessible::Text kind) const override {
        if (kind == QAccessible::Value) return selector()->currentText();
        return QAccessibleWidget::text(kind);
    }
    QAccessible::State state() const override {
        QAccessible::State state = QAccessibleWidget::state();
        state.editable = selector()->isEditable();
        state.expandable = true;
        state.expanded = selector()->view()->isVisible();
        state.collapsed = !state.expanded;
        return state;
    }

    int childCount() const override { return QAccessibleWidget::childCount() + 1; }
    QAccessibleInterface* child(int index) const override {
        if (index == QAccessibleWidget::childCount()) return QAccessible::queryAccessibleInterface(selector()->view());
        return QAccessibleWidget::child(index);
    }
    int indexOfChild(const QAccessibleInterface* child) const override {
        if (child != nullptr && child->object() == selector()->view()) return QAccessibleWidget::childCount();
        return QAccessibleWidget::indexOfChild(child);
    }

    QStringList actionNames() const override { return {showMenuAction(), pressAction()}; }
    void doAction(const QString& action) override {
        if (action != showMenuAction() && action != pressAction()) return QAccessibleWidget::doAction(action);
        if (selector()->view()->isVisible()) {
            selector()->hidePopup();
        } else {
            selector()->showPopup();
        }
    }
    QStringList keyBindingsForAction(const QString& action) const override {
        static_cast<void>(action);
        return {};
    }

private:
    QComboBox* selector() const { return static_cast<QComboBox*>(widget()); }
};

QAccessibleInterface* accessibleFor(const QString& className, QObject* object) {
    static_cast<void>(className);
    // A window of the program is a frame with a title, not an unnamed filler.
    if (auto* window = dynamic_cast<QtWindow*>(object); window != nullptr)
        return new QAccessibleWidget(window, QAccessible::Window);
    if (auto* label = dynamic_cast<ClickableLabel*>(object); label != nullptr && label->isLink())
        return new LinkAccessible(label);
    if (auto* selector = qobject_cast<QComboBox*>(object); selector != nullptr && !selector->accessibleName().isEmpty())
        return new SelectorAccessible(selector);
    if (auto* box = dynamic_cast<PictureBox*>(object); box != nullptr)
        return new QAccessibleWidget(box, QAccessible::Graphic);
    return nullptr;
}

}  // namespace

void installAccessibility() {
    QAccessible::installFactory(accessibleFor);
}

}  // namespace qx::qt
