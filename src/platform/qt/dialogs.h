#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include <QList>
#include <QUrl>

class QFileDialog;
class QMessageBox;
class QWidget;

namespace qx::qt {

// The tool's message box: modal, the prompt as plain text, one OK button and the application
// title as its caption.
std::unique_ptr<QMessageBox> makeMessageBox(QWidget* owner, std::string_view prompt);

// The folder browser: a dialog, modal to its owner, in which only folders can be chosen.
std::unique_ptr<QFileDialog> makeFolderDialog(QWidget* owner, std::string_view title);

// The folder that the user chose in the dialog (its selected URLs), as the core names it: text
// spelt with the system's separators, or the name's bytes where they are not text. None when
// nothing was chosen or it is not an existing folder.
std::optional<std::string> chosenFolder(const QList<QUrl>& chosen);

}  // namespace qx::qt
