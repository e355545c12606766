#include "platform/qt/dialogs.h"

#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QMessageBox>
#include <QUrl>

#include "model/file_system.h"
#include "ui/start/start_layout.h"
#include "platform/qt/qt_text.h"

namespace qx::qt {
std::unique_ptr<QMessageBox> makeMessageBox(QWidget* owner, std::string_view prompt) {
    auto box = std::make_unique<QMessageBox>(QMessageBox::NoIcon, captionText(kApplicationTitle), captionText(prompt),
                                             QMessageBox::Ok, owner);
    // A file name in an error text may hold characters that look like markup.
    box->setTextFormat(Qt::PlainText);
    box->setWindowModality(Qt::ApplicationModal);
    return box;
}

std::unique_ptr<QFileDialog> makeFolderDialog(QWidget* owner, std::string_view title) {
    auto dialog = std::make_unique<QFileDialog>(owner, captionText(title), QDir::homePath());
    dialog->setAcceptMode(QFileDialog::AcceptOpen);
    dialog->setFileMode(QFileDialog::Directory);
    dialog->setOption(QFileDialog::ShowDirsOnly, true);
    dialog->setWindowModality(Qt::WindowModal);
    return dialog;
}

std::optional<std::string> chosenFolder(const QList<QUrl>& chosen) {
    if (chosen.isEmpty() || !chosen.front().isLocalFile()) return std::nullopt;
    const QUrl& url = chosen.front();
    const QString text = url.toLocalFile();
    if (QUrl::fromLocalFile(text) != url) {
        // The name is not text (bytes that are not UTF-8, say): the URL keeps those bytes
        // percent-encoded while its text has lost them, so the bytes are the name.
        const std::string bytes =
            QByteArray::fromPercentEncoding(url.path(QUrl::FullyEncoded).toLatin1()).toStdString();
        if (!isFolder(bytes)) return std::nullopt;
        return bytes;
    }
    // Qt's own dialogs and GTK's hand such a name over as text that has lost its bytes; the
    // folder is found again by the names that Qt would have made of the bytes on the disk.
    return folderShownAs(utf8Of(QDir::toNativeSeparators(text)), [](std::string_view bytes) {
        return utf8Of(QFile::decodeName(QByteArray(bytes.data(), static_cast<qsizetype>(bytes.size()))));
    });
}

}  // namespace qx::qt
