/*
 * Drives the settings window with keys and clicks as a user would, then checks the message boxes
 * shown and the file written. Each test builds its own QtRun, and most build a TempDir to write
 * into. Folder dialogs and message boxes go through QtRun: an answer is queued in folderAnswers
 * before the click that opens the dialog, and each dialog and message is recorded for the checks.
 * The file on disk is compared byte for byte with formatConfigurationFile of an expected
 * SettingsRecord, so the writer's own format is the reference.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include <QComboBox>
#include <QPointer>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include "catalogue/operator_catalogue.h"
#include "model/config_file_writer.h"
#include "qt_run.h"
#include "support/control_ids.h"
#include "support/temp_dir.h"
#include "support/typical_run.h"
#include "ui/settings/file_messages.h"

namespace qx::qt {
namespace {

using test::kPatienceMs;
using test::QtRun;

// Focuses the field, types the text key by key, then checks that the field shows exactly that
// text. An ASSERT failure here returns only from this helper, so the calling test goes on with its
// next step.
void type(QtWindow& window, Form5Control field, const QString& text) {
    QLineEdit& edit = QtRun::widget<QLineEdit>(window, field);
    ASSERT_TRUE(test::focus(edit)) << field;
    QTest::keyClicks(&edit, text);
    EXPECT_EQ(edit.text(), text) << field;
}

TEST(QtTypicalRun, FromStartUpToAWrittenFile) {
    qx::test::TempDir dir;
    QtRun run;
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&run.startWindow(), kPatienceMs));

    QtWindow& window = run.openSettings();
    EXPECT_FALSE(run.startWindow().isVisible()) << "the link hides the start window";

    // Choosing the country refills Combo4 with that country's operators from the catalogue, in
    // catalogue order, with its default operator selected.
    QComboBox& country = QtRun::widget<QComboBox>(window, Form5Control::Combo3);
    ASSERT_TRUE(test::pickWithKeyboard(country, qx::test::kTypicalRunCountry));
    QComboBox& operators = QtRun::widget<QComboBox>(window, Form5Control::Combo4);
    EXPECT_EQ(operators.currentText(), "TIM") << "the default operator is shown";
    const CountryOperators& italy = *findCountry(qx::test::kTypicalRunCountry);
    ASSERT_EQ(operators.count(), static_cast<int>(italy.operators.size()));
    for (int i = 0; i < operators.count(); ++i) {
        EXPECT_EQ(operators.itemText(i).toStdString(), italy.operators[static_cast<std::size_t>(i)]);
    }

    for (const qx::test::TypedValue& typed : qx::test::kTypicalRunTyping) {
        type(window, typed.control, QString::fromUtf8(typed.text));
    }

    run.folderAnswers.push_back(QUrl::fromLocalFile(QString::fromStdString(dir.path().string())));
    QTest::mouseClick(&QtRun::widget<QPushButton>(window, Form5Control::Command4), Qt::LeftButton);
    ASSERT_EQ(run.folderDialogs.size(), 1u);
    EXPECT_EQ(run.folderDialogs[0].title, QString::fromUtf8("请选择软件安装路径："));
    EXPECT_TRUE(run.folderDialogs[0].directoriesOnly);
    EXPECT_EQ(run.folderDialogs[0].owner, &window) << "modal to the settings window";
    EXPECT_EQ(QtRun::widget<QLineEdit>(window, Form5Control::Text17).text().toStdString(), dir.file("NET.CFG"));

    QTest::mouseClick(&QtRun::widget<QPushButton>(window, Form5Control::Command2), Qt::LeftButton);
    ASSERT_EQ(run.messageTexts(), std::vector<QString>{"Create configure file success."});
    EXPECT_EQ(run.messages[0].title, "QX730 Setting Tools");
    EXPECT_TRUE(run.messages[0].onlyOk);
    EXPECT_TRUE(run.messages[0].modal);

    const SettingsRecord expected = qx::test::typicalRunRecord();
    // Path names NET.CFG, but Generate writes MMS.INI into the same folder.
    EXPECT_EQ(qx::test::readBytes(dir.file("MMS.INI")), formatConfigurationFile(expected));

    // Escape from any field ends the program, and unlike Exit it does not bring the start window
    // back.
    QTest::keyClick(&QtRun::widget<QLineEdit>(window, Form5Control::Text18), Qt::Key_Escape);
    EXPECT_EQ(run.quits, 1);
    EXPECT_FALSE(window.isVisible());
    EXPECT_FALSE(run.startWindow().isVisible()) << "the start window does not come back";
}

#ifndef _WIN32
// A folder name is bytes: a folder on a card whose name is not UTF-8 (written on a system with
// another encoding) is chosen, shown in the Path field, edited there and written into.
TEST(QtTypicalRun, AFolderWhoseNameIsNotTextIsWrittenInto) {
    qx::test::TempDir dir;
    const std::string folder = dir.file("card\xCA\xE0\xEC");  // "Кам" in CP1251
    std::filesystem::create_directory(folder);
    QtRun run;
    QtWindow& window = run.openSettings();
    type(window, Form5Control::Text7, "0123");
    type(window, Form5Control::Text12, "me@example.it");

    // The desktop portal's folder dialog gives such a name percent-encoded in the URL.
    run.folderAnswers.push_back(
        QUrl::fromEncoded("file://" + QByteArray::fromStdString(folder).toPercentEncoding("/")));
    QTest::mouseClick(&QtRun::widget<QPushButton>(window, Form5Control::Command4), Qt::LeftButton);
    QLineEdit& path = QtRun::widget<QLineEdit>(window, Form5Control::Text17);
    const QString shown =
        QString::fromStdString(dir.path().string()) + QString::fromUtf16(u"/card\xDCCA\xDCE0\xDCEC/NET.CFG");
    EXPECT_EQ(path.text(), shown) << "each byte that is not text is one mark in the field";
    EXPECT_EQ(run.app.settingsWindow()->model().text(Form5Control::Text17), folder + "/NET.CFG");

    // The user's edit keeps the bytes around it.
    ASSERT_TRUE(test::focus(path));
    QTest::keyClick(&path, Qt::Key_End);
    // Seven Backspaces remove "NET.CFG", which is 7 characters, leaving the folder and its slash.
    // Typing "A.CFG" then gives folder + "/A.CFG" in the model, while the undecodable bytes stay
    // unchanged.
    for (int i = 0; i < 7; ++i) QTest::keyClick(&path, Qt::Key_Backspace);
    QTest::keyClicks(&path, "A.CFG");
    EXPECT_EQ(run.app.settingsWindow()->model().text(Form5Control::Text17), folder + "/A.CFG");

    QTest::mouseClick(&QtRun::widget<QPushButton>(window, Form5Control::Command2), Qt::LeftButton);
    EXPECT_EQ(run.messageTexts(), std::vector<QString>{"Create configure file success."});
    // The folder holds only MMS.INI, whatever file name Path ends in.
    EXPECT_EQ(qx::test::listFolder(folder), "MMS.INI");
    SettingsRecord expected;
    expected.Phone1 = "0123";
    expected.Email1 = "me@example.it";
    EXPECT_EQ(qx::test::readBytes(folder + "/MMS.INI"), formatConfigurationFile(expected));
}
#endif

// messages lists the texts expected in the order they are shown. An empty phone1 or email1 means
// that field is left as it opened.
struct WarningCase {
    const char* phone1;
    const char* email1;
    std::vector<QString> messages;
};

TEST(QtTypicalRun, GenerateWarnsForAnEmptyFirstPhoneOrEmailAndWritesAllTheSame) {
    const WarningCase cases[] = {
        {"", "", {"Need Phone Number Input", "Need Email Input", "Create configure file success."}},
        {"", "me@example.it", {"Need Phone Number Input", "Create configure file success."}},
        {"0123", "", {"Need Email Input", "Create configure file success."}},
    };
    for (const WarningCase& c : cases) {
        SCOPED_TRACE(std::string("phone '") + c.phone1 + "', e-mail '" + c.email1 + "'");
        qx::test::TempDir dir;
        QtRun run;
        QtWindow& window = run.openSettings();
        // Empty values are skipped rather than typed, because type() checks the field after typing
        // and an empty click sequence has nothing to check.
        if (*c.phone1 != '\0') type(window, Form5Control::Text7, c.phone1);
        if (*c.email1 != '\0') type(window, Form5Control::Text12, c.email1);
        type(window, Form5Control::Text17, QString::fromStdString(dir.file("NET.CFG")));
        QTest::mouseClick(&QtRun::widget<QPushButton>(window, Form5Control::Command2), Qt::LeftButton);
        EXPECT_EQ(run.messageTexts(), c.messages);
        SettingsRecord expected;
        expected.Phone1 = c.phone1;
        expected.Email1 = c.email1;
        // The warnings do not stop Generate: the file is written anyway, with the empty fields
        // left empty.
        EXPECT_EQ(qx::test::readBytes(dir.file("MMS.INI")), formatConfigurationFile(expected));
    }
}

TEST(QtTypicalRun, AFailedWriteShowsTheErrorAndKeepsEveryValue) {
    qx::test::TempDir dir;
    QtRun run;
    QtWindow& window = run.openSettings();
    type(window, Form5Control::Text7, "0123");
    type(window, Form5Control::Text12, "me@example.it");
    // The folder "missing" is never created, so writing into it must fail.
    const QString missing = QString::fromStdString(dir.file("missing") + kNativeSeparator + "NET.CFG");
    type(window, Form5Control::Text17, missing);
    QTest::mouseClick(&QtRun::widget<QPushButton>(window, Form5Control::Command2), Qt::LeftButton);
    SettingsRecord record;
    record.Phone1 = "0123";
    record.Email1 = "me@example.it";
    // The expected message comes from making the same failing write directly, so the test follows
    // writeFailureMessage rather than fixing the error text in the test.
    const Result<void, FileError> failure =
        writeConfigurationFile(record, dir.file("missing") + kNativeSeparator + "MMS.INI");
    ASSERT_FALSE(failure.ok());
    EXPECT_EQ(run.messageTexts(), std::vector<QString>{QString::fromStdString(writeFailureMessage(failure.error()))});
    // After a failed write the window stays open, every typed value is kept and the program does
    // not quit.
    EXPECT_TRUE(window.isVisible());
    EXPECT_EQ(QtRun::widget<QLineEdit>(window, Form5Control::Text7).text(), "0123");
    EXPECT_EQ(QtRun::widget<QLineEdit>(window, Form5Control::Text17).text(), missing);
    EXPECT_EQ(run.quits, 0);
}

TEST(QtTypicalRun, ExitShowsTheStartWindowAndTheNextOpeningStartsAfresh) {
    QtRun run;
    QtWindow* first = &run.openSettings();
    // A QPointer becomes null once its widget is deleted, which is how the test sees that Exit
    // deletes the first window rather than hiding it.
    QPointer<QtWindow> unloaded(first);
    ASSERT_TRUE(test::pickWithKeyboard(QtRun::widget<QComboBox>(*first, Form5Control::Combo2), "Manual"));
    type(*first, Form5Control::Text7, "0123");
    // Command3 is Exit. The start window's return and the old window's deletion may come after the
    // click returns, so both are waited for.
    QTest::mouseClick(&QtRun::widget<QPushButton>(*first, Form5Control::Command3), Qt::LeftButton);
    EXPECT_TRUE(QTest::qWaitFor([&] { return run.startWindow().isVisible(); }, kPatienceMs));
    EXPECT_TRUE(QTest::qWaitFor([&] { return unloaded.isNull(); }, kPatienceMs)) << "the old window is deleted";

    // The second window opens with defaults: Auto mode, an empty phone, the APN field Text1 hidden
    // and the country selector enabled. Neither the Manual choice nor the typed phone carries over
    // from the first window.
    QtWindow& second = run.openSettings();
    EXPECT_EQ(QtRun::widget<QComboBox>(second, Form5Control::Combo2).currentText(), "Auto");
    EXPECT_EQ(QtRun::widget<QLineEdit>(second, Form5Control::Text7).text(), "");
    EXPECT_TRUE(QtRun::widget<QLineEdit>(second, Form5Control::Text1).isHidden());
    EXPECT_TRUE(QtRun::widget<QComboBox>(second, Form5Control::Combo3).isEnabled());
}

}  // namespace
}  // namespace qx::qt
