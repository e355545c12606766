#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QFontInfo>
#include <QImage>
#include <QPixmap>
#include <QScreen>
#include <QStringList>
#include <QTest>

#include "platform/qt/clickable_label.h"
#include "platform/qt/control_builder.h"
#include "platform/qt/qt_text.h"
#include "qt_run.h"
#include "support/link_words.h"
#include "support/temp_dir.h"
#include "ui/settings/settings_layout.h"
#include "ui/start/start_layout.h"
#include "ui/twips.h"

namespace qx::qt {
namespace {

using test::kPatienceMs;
using test::QtRun;

// The offscreen screen has 96 dots per inch.
constexpr double kScreenDpi = 96;

int px(int twips) {
    return twipsToPixels(twips, kScreenDpi);
}

QRect pixelRect(const ControlLayout& row) {
    const PixelRect place = pixelRectOf(row.left, row.top, row.width, row.height, kScreenDpi);
    return {place.left, place.top, place.width, place.height};
}

struct WindowCase {
    const char* name;
    const WindowLayout& (*layout)();
};

const WindowCase kWindows[] = {{"Form1", startWindowLayout}, {"Form5", settingsWindowLayout}};

QtWindow& open(QtRun& run, std::string_view name) {
    return name == "Form1" ? run.startWindow() : run.openSettings();
}

TEST(QtWindowLayout, EveryControlSitsWhereTheLayoutPutsItInItsContainer) {
    for (const WindowCase& c : kWindows) {
        SCOPED_TRACE(c.name);
        QtRun run;
        QtWindow& window = open(run, c.name);
        ASSERT_DOUBLE_EQ(window.screen()->logicalDotsPerInchX(), 96.0);
        const WindowLayout& layout = c.layout();
        EXPECT_EQ(window.size(), QSize(px(layout.clientWidth), px(layout.clientHeight)));
        for (const ControlLayout& row : layout.controls) {
            QWidget* widget = window.control(row.id);
            ASSERT_NE(widget, nullptr) << row.id.name;
            EXPECT_EQ(widget->geometry(), pixelRect(row)) << row.id.name;
            QWidget* container = row.parent.isWindow() ? &window : window.control(row.parent);
            EXPECT_EQ(widget->parentWidget(), container) << row.id.name;
        }
    }
}

// The font families that stand in for the layouts' on a Debian system with fonts-liberation.
bool isFamilyOrStandIn(const QString& shown, std::string_view asked) {
    if (shown == captionText(asked)) return true;
    return (asked == "Times New Roman" && shown == "Liberation Serif") ||
           (asked == "Arial" && shown == "Liberation Sans");
}

TEST(QtWindowLayout, EveryControlHasTheLayoutsFont) {
    for (const WindowCase& c : kWindows) {
        SCOPED_TRACE(c.name);
        QtRun run;
        QtWindow& window = open(run, c.name);
        for (const ControlLayout& row : c.layout().controls) {
            if (row.font.family.empty()) continue;
            const QWidget& widget = *window.control(row.id);
            const QFontInfo shown(widget.font());
            EXPECT_TRUE(isFamilyOrStandIn(shown.family(), row.font.family))
                << row.id.name << " shows " << shown.family().toStdString();
            EXPECT_DOUBLE_EQ(widget.font().pointSizeF(), row.font.points) << row.id.name;
            EXPECT_EQ(shown.bold(), row.font.bold) << row.id.name;
            EXPECT_EQ(shown.italic(), row.font.italic) << row.id.name;
        }
    }
}

// The window drawn into a PNG file and read back.
QImage renderedPng(QWidget& window, const qx::test::TempDir& dir, const char* fileName) {
    const QString file = QString::fromStdString(dir.file(fileName));
    if (!window.grab().save(file, "PNG")) return {};
    return QImage(file).convertToFormat(QImage::Format_RGB32);
}

// A pixel of the picture is within a few steps of the colour (the picture's blue, once a JPEG, is not exact).
bool near(QColor shown, QColor expected, int tolerance = 0) {
    return std::abs(shown.red() - expected.red()) <= tolerance &&
           std::abs(shown.green() - expected.green()) <= tolerance &&
           std::abs(shown.blue() - expected.blue()) <= tolerance;
}

std::string describe(QColor colour) {
    return colour.name().toStdString();
}

TEST(QtWindowRendering, TheStartWindowShowsItsColoursWhereTheLayoutPutsThem) {
    qx::test::TempDir dir;
    QtRun run;
    QtWindow& window = run.startWindow();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window, kPatienceMs));
    const QImage image = renderedPng(window, dir, "start-window.png");
    ASSERT_EQ(image.size(), QSize(774, 570));
    const QPalette system = QApplication::palette();
    const QColor highlight = system.color(QPalette::Active, QPalette::Highlight);

    // The bare surface, and the surface just right of the picture box, which clips the picture.
    for (const QPoint at : {QPoint(10, 10), QPoint(30, 400), QPoint(733, 60)}) {
        EXPECT_TRUE(near(image.pixelColor(at), highlight))
            << at.x() << "," << at.y() << " " << describe(image.pixelColor(at));
    }
    // The picture: blue at the box's top-left corner, where the picture starts.
    EXPECT_TRUE(near(image.pixelColor(682, 50), QColor(0, 0, 255), 24)) << describe(image.pixelColor(682, 50));
    // The link box (Frame3 at 280, 384, 200 x 107 pixels) is white below and right of the words.
    for (const QPoint at : {QPoint(380, 470), QPoint(470, 440), QPoint(290, 480)}) {
        EXPECT_TRUE(near(image.pixelColor(at), Qt::white))
            << at.x() << "," << at.y() << " " << describe(image.pixelColor(at));
    }
    // The words of the link are blue, on the label's third line.
    int blue = 0;
    for (int y = 384; y < 440; ++y) {
        for (int x = 280; x < 480; ++x) {
            const QColor c = image.pixelColor(x, y);
            if (c.blue() > 180 && c.red() < 90 && c.green() < 90) ++blue;
        }
    }
    EXPECT_GT(blue, 50) << "the link's caption is drawn in blue inside the white box";
    // The brand name is drawn in the highlight text colour across the top.
    const QColor brand = system.color(QPalette::Active, QPalette::HighlightedText);
    int brandPixels = 0;
    for (int x = 56; x < 600; ++x) brandPixels += near(image.pixelColor(x, 110), brand, 8) ? 1 : 0;
    EXPECT_GT(brandPixels, 40);
}

TEST(QtWindowRendering, TheSettingsWindowShowsItsFieldsWhereTheLayoutPutsThem) {
    qx::test::TempDir dir;
    QtRun run;
    QtWindow& window = run.openSettings();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window, kPatienceMs));
    const QPalette system = QApplication::palette();
    const QColor highlight = system.color(QPalette::Active, QPalette::Highlight);
    const QColor fieldWhite = system.color(QPalette::Active, QPalette::HighlightedText);
    const QColor base = system.color(QPalette::Active, QPalette::Base);

    struct Spot {
        const char* what;
        QPoint at;
        QColor colour;
        int tolerance = 0;
    };
    // A frame's inside is the layout's colour, exactly.
    constexpr int kInsideFrame = 0;
    // Phone 1 (Text7) lies in Frame6 at 88, 432, 253 x 31 pixels; the mail server (Text20) in
    // Frame4 at 472, 160; the APN field (Text1, hidden in Auto mode) in Frame2 at 120, 160.
    const Spot autoMode[] = {
        {"bare surface", {5, 5}, highlight},
        {"inside Phone 1", {150, 447}, fieldWhite},
        {"left of Phone 1", {84, 447}, highlight, kInsideFrame},
        {"right of Phone 1", {346, 447}, highlight, kInsideFrame},
        {"inside the mail server", {600, 175}, base},
        {"where the hidden APN field would be", {200, 175}, highlight, kInsideFrame},
        {"inside Email 1", {500, 447}, fieldWhite},
    };
    const QImage image = renderedPng(window, dir, "settings-window.png");
    ASSERT_EQ(image.size(), QSize(774, 718));
    for (const Spot& spot : autoMode) {
        EXPECT_TRUE(near(image.pixelColor(spot.at), spot.colour, spot.tolerance))
            << spot.what << ": " << describe(image.pixelColor(spot.at)) << " instead of " << describe(spot.colour);
    }

    ASSERT_TRUE(test::pickWithKeyboard(QtRun::widget<QComboBox>(window, Form5Control::Combo2), "Manual"));
    const QImage manual = renderedPng(window, dir, "settings-window-manual.png");
    EXPECT_TRUE(near(manual.pixelColor(200, 175), fieldWhite))
        << "the APN field is drawn in Manual mode: " << describe(manual.pixelColor(200, 175));
}

// The picture (54 x 52 pixels at 96 dpi) keeps its physical size and is larger than its box at
// every resolution: the box shows its blue field up to the far corners.
TEST(QtPictureBox, ThePictureFillsItsBoxAtEveryResolution) {
    QtRun run;
    QtWindow& window = run.startWindow();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window, kPatienceMs));
    QWidget& box = *window.control(Form1Control::Picture1);
    const QImage image = box.grab().toImage().convertToFormat(QImage::Format_RGB32);
    ASSERT_EQ(image.size(), box.size() * image.devicePixelRatio());
    for (const QPoint at : {QPoint(2, 2), QPoint(image.width() - 3, 2), QPoint(2, image.height() - 3),
                            QPoint(image.width() - 3, image.height() - 3)}) {
        EXPECT_TRUE(near(image.pixelColor(at), QColor(0, 0, 255), 40))
            << at.x() << "," << at.y() << " " << describe(image.pixelColor(at));
    }
}

// Runs at 96 dots per inch and, registered once more with QT_SCALE_FACTOR 1.25, 1.5 and 2, at 120,
// 144 and 192.
TEST(QtLinkWords, SitWhereTheNativeProgramDrawsThem) {
    QtRun run;
    QtWindow& window = run.startWindow();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window, kPatienceMs));
    auto& link = QtRun::widget<ClickableLabel>(window, Form1Control::Label5);
    const QImage image = link.grab().toImage().convertToFormat(QImage::Format_RGB32);
    const int dpi = qRound(96 * image.devicePixelRatio());
    QRect words;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            const QColor c = image.pixelColor(x, y);
            if (c.blue() > 180 && c.red() < 90 && c.green() < 90) words |= QRect(x, y, 1, 1);
        }
    }
    ASSERT_FALSE(words.isEmpty()) << "no blue words in the link";
    bool known = false;
    for (const qx::test::LinkWordsPlace& native : qx::test::kNativeLinkWords) {
        if (native.dpi != dpi) continue;
        known = true;
        EXPECT_NEAR(words.left(), native.left, qx::test::kLinkWordsTolerance) << dpi << " dpi";
        EXPECT_NEAR(words.top(), native.top, qx::test::kLinkWordsTolerance) << dpi << " dpi";
    }
    EXPECT_TRUE(known) << "no native place known at " << dpi << " dpi";
    RecordProperty(
        "words_box",
        QString("%1,%2,%3x%4").arg(words.left()).arg(words.top()).arg(words.width()).arg(words.height()).toStdString());
    EXPECT_TRUE(qx::test::recordLinkWords("qt", dpi, {words.left(), words.top(), words.width(), words.height()}))
        << "cannot write the words' box into QX_LINK_WORDS_DIR";
}

// Every label's caption measured in the label's font on a screen of 96, 120, 144 and 192 dots
// per inch, against the label at that resolution: each line the caption rule makes is as wide as
// the label or at most a pixel wider (the rounding that the rule allows for), the lines fit in
// the label's height, and a caption of one line that comes out wider is drawn narrowed by little
// enough to keep its letters whole.
TEST(QtCaptions, NoCaptionIsClippedByItsLabelAtAnyResolution) {
    for (const int dpi : {96, 120, 144, 192}) {
        QImage screen(1, 1, QImage::Format_RGB32);
        screen.setDotsPerMeterX(qRound(dpi / 0.0254));
        screen.setDotsPerMeterY(qRound(dpi / 0.0254));
        ASSERT_EQ(screen.logicalDpiY(), dpi);
        for (const WindowCase& c : kWindows) {
            for (const ControlLayout& row : c.layout().controls) {
                if (row.kind != ControlKind::Label || row.text.empty()) continue;
                SCOPED_TRACE(std::string(c.name) + "." + std::string(row.id.name) + " \"" + std::string(row.text) +
                             "\" at " + std::to_string(dpi) + " dpi");
                const PixelRect place = pixelRectOf(row.left, row.top, row.width, row.height, dpi);
                const QSize box(place.width, place.height);
                const QFont font = fontOf(row.font);
                const std::string caption(row.text);
                const std::vector<CaptionLine> lines = ClickableLabel::layoutLines(caption, font, &screen, box);
                const QFontMetricsF metrics(font, &screen);
                const int lineHeight = QFontMetrics(font, &screen).height();
                QStringList shown;
                for (const CaptionLine& line : lines) {
                    shown << QString::fromStdString(caption.substr(line.begin, line.length));
                }
                EXPECT_EQ(shown.join(' ').simplified(), QString::fromStdString(caption).simplified());
                if (lines.size() > 1) {
                    EXPECT_LE(static_cast<int>(lines.size()) * lineHeight, box.height()) << lines.size() << " lines";
                }
                for (const QString& line : shown) {
                    const qreal drawn = metrics.horizontalAdvance(line.trimmed());
                    if (lines.size() > 1) {
                        EXPECT_LE(drawn, box.width() + kCaptionRoundingSlack + 0.5) << line.toStdString();
                    } else {
                        EXPECT_LE(drawn * 12, box.width() * 13) << drawn << " pixels in a label of " << box.width();
                    }
                }
            }
        }
    }
}

TEST(QtWindowRendering, FramesAreEtchedGroupBoxesWithTheCaptionOnTheTopLine) {
    qx::test::TempDir dir;
    QtRun run;
    QtWindow& window = run.openSettings();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window, kPatienceMs));
    const QImage image = renderedPng(window, dir, "settings-frames.png");
    const QPalette system = QApplication::palette();
    const QColor highlight = system.color(QPalette::Active, QPalette::Highlight);
    const QColor shadow = system.color(QPalette::Active, QPalette::Dark);
    const QColor light = system.color(QPalette::Active, QPalette::Light);
    const QColor captionColour = system.color(QPalette::Active, QPalette::HighlightedText);
    for (const ControlLayout& frame : settingsWindowLayout().controls) {
        if (frame.kind != ControlKind::Frame) continue;
        SCOPED_TRACE(std::string(frame.id.name));
        const QRect box = pixelRect(frame);
        // Down the frame's left part, left of the caption: the surface, then the etched top
        // line, a dark row above a light one.
        const int x = box.left() + 4;
        int line = box.top();
        while (line < box.bottom() && near(image.pixelColor(x, line), highlight)) ++line;
        ASSERT_LT(line, box.top() + 20) << "no top line";
        EXPECT_TRUE(near(image.pixelColor(x, line), shadow)) << describe(image.pixelColor(x, line));
        EXPECT_TRUE(near(image.pixelColor(x, line + 1), light)) << describe(image.pixelColor(x, line + 1));
        EXPECT_TRUE(near(image.pixelColor(box.left(), box.top() + 40), shadow)) << "left edge";
        EXPECT_TRUE(near(image.pixelColor(box.right() - 1, box.top() + 40), shadow)) << "right edge, inner line";
        EXPECT_TRUE(near(image.pixelColor(box.right(), box.top() + 40), light)) << "right edge, outer line";

        // The caption's ink lies above and below the line, from a few pixels in: it sits on it.
        int inkAbove = 0;
        int inkBelow = 0;
        for (int y = box.top(); y < line + 20; ++y) {
            for (int cx = box.left() + 6; cx < box.left() + 120; ++cx) {
                if (!near(image.pixelColor(cx, y), captionColour, 40)) continue;
                (y < line ? inkAbove : inkBelow) += 1;
            }
        }
        EXPECT_GT(inkAbove, 10);
        EXPECT_GT(inkBelow, 10);

        // Inside, the labels show no rectangle: the body and each label's top row, above its
        // letters, are the layout's highlight colour.
        EXPECT_EQ(image.pixelColor(x, line + 4), highlight) << "body " << describe(image.pixelColor(x, line + 4));
        for (const ControlLayout& row : settingsWindowLayout().controls) {
            if (row.parent != frame.id || row.kind != ControlKind::Label || !row.visible) continue;
            const QRect label = pixelRect(row).translated(box.topLeft());
            for (int lx = label.left(); lx <= label.right(); ++lx) {
                // Where a neighbour overlaps the label, the neighbour is drawn.
                if (window.childAt(lx, label.top()) != window.control(row.id)) continue;
                ASSERT_EQ(image.pixelColor(lx, label.top()), highlight)
                    << row.id.name << " at " << lx << " " << describe(image.pixelColor(lx, label.top()));
            }
        }
    }
}

}  // namespace
}  // namespace qx::qt
