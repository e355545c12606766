/*
 * Runs the tool's message box and folder dialog for real, through their own exec. A timer answers
 * them as a user would, and the tests then check what the dialogs showed and what the tool did
 * with the answer. DialogAnswerer finds the open dialog among the top-level widgets while its
 * modal loop runs, and RealDialogsRun builds the whole tool with only its quit hook set. The
 * folder tests also call chosenFolder directly with the URLs a dialog can return, including names
 * whose bytes are not valid UTF-8, to check which URLs count as an existing folder.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>

#include <QApplication>
#include <QDir>
#include <QFileDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include "platform/qt/dialogs.h"
#include "platform/qt/qt_platform.h"
#include "platform/qt/qt_window.h"
#include "support/temp_dir.h"
#include "ui/start/application.h"

namespace qx::qt {
namespace {

// Both how long a test waits for a window and when DialogAnswerer gives up and rejects the dialog
// that is open.
constexpr int kPatienceMs = 20000;

// Answers the first visible dialog of type Dialog that the tool opens, from the event loop that
// the dialog's own exec runs. Past the time-out it rejects whatever dialog is open, so a test that
// fails does not hang.
template <class Dialog>
class DialogAnswerer {
public:
    // The deadline starts at construction, so the time-out counts from before the dialog opens.
    // The 10 ms timer keeps firing inside the dialog's nested event loop, which is what lets poll
    // find the dialog while exec blocks the test.
    explicit DialogAnswerer(std::function<void(Dialog&)> answer) : answer_(std::move(answer)) {
        deadline_.start();
        QObject::connect(&timer_, &QTimer::timeout, [this] { poll(); });
        timer_.start(10);
    }

    bool answered() const { return answered_; }

private:
    // Only the first visible match is answered, and the timer is stopped before the answer runs,
    // so the answer runs once even if it spins the event loop. On time-out every visible QDialog
    // is rejected, whatever its type, so the blocked exec returns.
    void poll() {
        for (QWidget* widget : QApplication::topLevelWidgets()) {
            auto* dialog = dynamic_cast<Dialog*>(widget);
            if (dialog != nullptr && dialog->isVisible()) {
                timer_.stop();
                answered_ = true;
                answer_(*dialog);
                return;
            }
        }
        if (deadline_.hasExpired(kPatienceMs)) {
            timer_.stop();
            for (QWidget* widget : QApplication::topLevelWidgets()) {
                if (auto* dialog = dynamic_cast<QDialog*>(widget); dialog != nullptr && dialog->isVisible())
                    dialog->reject();
            }
        }
    }

    std::function<void(Dialog&)> answer_;
    QTimer timer_;
    QElapsedTimer deadline_;
    // Stays false when no dialog of type Dialog was found before the deadline, including when the
    // time-out rejected it.
    bool answered_ = false;
};

// The tool with the platform's own dialogs, run by their exec; only the end of the program is
// replaced.
struct RealDialogsRun {
    int quits = 0;
    // Only the third hook is set; with the first two empty, the platform runs its dialogs itself.
    // platform is declared before app, so it already exists when app takes it.
    QtPlatform platform{QtPlatformHooks{{}, {}, [this] { ++quits; }}};
    Application app{platform};

    RealDialogsRun() { app.start(); }
    // Windows whose deletion the event loop deferred are deleted here, while platform and app
    // still exist.
    ~RealDialogsRun() { QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); }
};

TEST(QtDialogs, TheMessageBoxIsModalWithOneOkButtonAndTheApplicationTitle) {
    RealDialogsRun run;
    QtWindow& start = *run.platform.window(run.app.startWindow());
    // The box is checked to be owned by the start window, so that window must be on screen first.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&start, kPatienceMs));
    QString title, text;
    // The box is gone once showMessage returns: what is asked of it is read while it is open.
    QStringList buttons;
    QWidget* owner = nullptr;
    bool modal = false;
    // Clicking OK as a user would ends the box's exec and lets showMessage return.
    DialogAnswerer<QMessageBox> answerer([&](QMessageBox& box) {
        title = box.windowTitle();
        text = box.text();
        for (const QAbstractButton* button : box.buttons()) buttons.append(button->text().remove('&'));
        owner = box.parentWidget();
        modal = box.isModal();
        QTest::mouseClick(box.button(QMessageBox::Ok), Qt::LeftButton);
    });
    // Blocks in the box's exec until the answerer clicks OK or the time-out rejects the box.
    run.platform.showMessage("Need Email Input");
    ASSERT_TRUE(answerer.answered());
    EXPECT_EQ(title, "QX730 Setting Tools");
    EXPECT_EQ(text, "Need Email Input");
    ASSERT_EQ(buttons.size(), 1);
    EXPECT_EQ(buttons[0], "OK");
    EXPECT_EQ(owner, &start);
    EXPECT_TRUE(modal);
}

TEST(QtDialogs, AMessageIsShownAsPlainText) {
    // The text holds markup, so a rich-text box would show a bold MMS.INI without the tags; plain
    // text must keep the tags as written.
    const std::unique_ptr<QMessageBox> box = makeMessageBox(nullptr, "Cannot write \"<b>MMS.INI</b>\"");
    EXPECT_EQ(box->textFormat(), Qt::PlainText);
    EXPECT_EQ(box->text(), "Cannot write \"<b>MMS.INI</b>\"");
    EXPECT_EQ(box->icon(), QMessageBox::NoIcon);
}

TEST(QtDialogs, TheFolderBrowserChoosesAFolderForThePathField) {
    qx::test::TempDir dir;
    RealDialogsRun run;
    // The settings window is opened through the controller, since this run has none of QtRun's
    // helpers.
    run.app.startWindow().clicked(Form1Control::Label5);
    QtWindow& settings = *run.platform.window(*run.app.settingsWindow());
    QString title;
    bool foldersOnly = false;
    QWidget* owner = nullptr;
    DialogAnswerer<QFileDialog> answerer([&](QFileDialog& dialog) {
        title = dialog.windowTitle();
        foldersOnly = dialog.fileMode() == QFileDialog::Directory && dialog.testOption(QFileDialog::ShowDirsOnly);
        owner = dialog.parentWidget();
        // Accepting with the temporary folder as the directory makes that folder the choice; the
        // path field must then hold the folder joined with NET.CFG.
        dialog.setDirectory(QString::fromStdString(dir.path().string()));
        static_cast<QDialog&>(dialog).accept();
    });
    QTest::mouseClick(settings.control(Form5Control::Command4), Qt::LeftButton);
    ASSERT_TRUE(answerer.answered());
    EXPECT_EQ(title, QString::fromUtf8("请选择软件安装路径："));
    EXPECT_TRUE(foldersOnly);
    EXPECT_EQ(owner, &settings);
    // The path field holds a file path, built from the chosen folder, and not the folder itself.
    EXPECT_EQ(static_cast<QLineEdit*>(settings.control(Form5Control::Text17))->text().toStdString(),
              dir.file("NET.CFG"));
}

TEST(QtDialogs, CancellingTheFolderBrowserKeepsThePathField) {
    RealDialogsRun run;
    run.app.startWindow().clicked(Form1Control::Label5);
    QtWindow& settings = *run.platform.window(*run.app.settingsWindow());
    auto* path = static_cast<QLineEdit*>(settings.control(Form5Control::Text17));
    QTest::keyClicks(path, "typed by hand");
    // Rejecting is the user's cancel; the text typed before it must stay in both the field and the
    // model.
    DialogAnswerer<QFileDialog> answerer([](QFileDialog& dialog) { dialog.reject(); });
    QTest::mouseClick(settings.control(Form5Control::Command4), Qt::LeftButton);
    ASSERT_TRUE(answerer.answered());
    EXPECT_EQ(path->text(), "typed by hand");
    EXPECT_EQ(run.app.settingsWindow()->model().text(Form5Control::Text17), "typed by hand");
}

TEST(QtDialogs, TheChosenFolderIsAnExistingFolderInTheSystemsSpelling) {
    qx::test::TempDir dir;
    const std::string chinese = dir.file("cam \u76F8\u673A");
    std::filesystem::create_directory(chinese);
    struct Case {
        std::string directory;
        std::optional<std::string> chosen;
    };
    // Each directory is set on a fresh dialog and read back through selectedUrls. The root must
    // come back in native separators, so on Windows a root such as C:/ comes back as C:\; the
    // folder with a non-ASCII name must come back spelled as it was created.
    const Case cases[] = {
        {dir.path().string(), dir.path().string()},
        {QDir::rootPath().toStdString(), QDir::toNativeSeparators(QDir::rootPath()).toStdString()},
        {chinese, chinese},
    };
    for (const Case& c : cases) {
        const std::unique_ptr<QFileDialog> dialog = makeFolderDialog(nullptr, "title");
        dialog->setDirectory(QString::fromStdString(c.directory));
        EXPECT_EQ(chosenFolder(dialog->selectedUrls()), c.chosen) << c.directory;
    }
}

#ifndef _WIN32
// What a folder dialog answers for a name that is not text: the desktop portal's keeps the
// bytes percent-encoded in the URL, GTK's (through Qt) has U+FFFD in their place. Either way the
// folder is found by its bytes; a URL that is no folder on this machine is no choice.
TEST(QtDialogs, TheChosenFolderKeepsTheBytesOfANameThatIsNotText) {
    qx::test::TempDir dir;
    // card\xFF\xFE and the folder inside it have names that are not valid UTF-8. twin\xFF and
    // twin\xFE differ only in a byte that decoding turns into the same U+FFFD, and file\xFF is a
    // file, not a folder.
    const std::string bytes = dir.file("card\xFF\xFE");
    std::filesystem::create_directory(bytes);
    const std::string inside = bytes + "/dcim\xE9";
    std::filesystem::create_directory(inside);
    std::filesystem::create_directory(dir.file("twin\xFF"));
    std::filesystem::create_directory(dir.file("twin\xFE"));
    const std::string file = dir.file("file\xFF");
    qx::test::writeBytes(file, "x");
    // encoded keeps the raw bytes percent-encoded; decoded passes them through UTF-8 decoding
    // first, so each invalid byte becomes U+FFFD.
    const auto encoded = [](const std::string& name) {
        return QUrl::fromEncoded("file://" + QByteArray::fromStdString(name).toPercentEncoding("/"));
    };
    const auto decoded = [](const std::string& name) { return QUrl::fromLocalFile(QString::fromUtf8(name)); };
    struct Case {
        QList<QUrl> urls;
        std::optional<std::string> chosen;
    };
    // A trailing slash is kept in the answer. A missing path, the ambiguous twin, a plain file, a
    // URL that is not a file URL and an empty list each give no choice.
    const Case cases[] = {
        {{encoded(bytes)}, bytes},
        {{encoded(bytes + "/")}, bytes + "/"},
        {{encoded(dir.path().string())}, dir.path().string()},
        {{decoded(bytes)}, bytes},
        {{decoded(inside)}, inside},
        {{decoded(bytes + "/")}, bytes + "/"},
        {{encoded(dir.file("gone\xFF"))}, std::nullopt},
        {{decoded(dir.file("gone\xFF"))}, std::nullopt},
        {{decoded(dir.file("twin\xFF"))}, std::nullopt},  // two folders that Qt shows alike
        {{encoded(file)}, std::nullopt},
        {{decoded(file)}, std::nullopt},
        {{QUrl("sftp://host/card")}, std::nullopt},
        {{}, std::nullopt},
    };
    for (const Case& c : cases) {
        // The first URL, if there is one, names the failing case.
        EXPECT_EQ(chosenFolder(c.urls), c.chosen) << (c.urls.isEmpty() ? "" : c.urls.front().toString().toStdString());
    }
}
#endif

}  // namespace
}  // namespace qx::qt
