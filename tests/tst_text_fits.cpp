/*
 * Checks that every label, button and line edit of the main window, and each text box of the about
 * window, has room for its text. Each check runs at the current font and again at twice its point
 * size. Each row scales the application font before the window is built, so the widgets take the
 * scaled font. The space a text needs comes from font metrics, and its room comes from the
 * widget's contents rect or the style's contents rectangle. A failure names the widget, the font
 * family and both sizes.
 */
#include "gui_helpers.h"
#include "scripted_toolkit.h"
#include "ui/clickable_text_box.h"
#include "ui/form1.h"
#include "ui/frm_about.h"

#include <QtTest>
#include <QAbstractTextDocumentLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStyle>
#include <QStyleOptionButton>
#include <QTextBlock>
#include <QTextLayout>

// Every text of the two windows fits its box, whatever fonts are installed
// and however large the desktop sets them: CTest runs this suite again
// without the Liberation fonts and at twice the font resolution.
class TestTextFits : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanup();

    void mainWindowTextsFit_data();
    void mainWindowTextsFit();
    void aboutTextsFitWithoutWrapping_data();
    void aboutTextsFitWithoutWrapping();

private:
    void ScaleApplicationFont();
};

namespace {

// QFontInfo gives the family actually resolved, so a run without the requested fonts reports the
// substitute it fell back on.
QString Describe(const QWidget &widget, QSize needed, QSize room)
{
    return QStringLiteral("%1 in %2: needs %3x%4, has %5x%6")
        .arg(widget.objectName(), QFontInfo(widget.font()).family())
        .arg(needed.width())
        .arg(needed.height())
        .arg(room.width())
        .arg(room.height());
}

// Both sides must fit; for example, 120x18 in a 118x20 room fails on width alone.
bool Fits(QSize needed, QSize room)
{
    return needed.width() <= room.width() && needed.height() <= room.height();
}

// Asks the style where the label is drawn, so the room excludes the frame and padding that the
// style puts around it.
QRect ButtonContents(const QPushButton &button)
{
    QStyleOptionButton option;
    option.initFrom(&button);
    option.text = button.text();
    return button.style()->subElementRect(QStyle::SE_PushButtonContents, &option, &button);
}

} // namespace

void TestTextFits::initTestCase()
{
    // Logging the resolution shows in the log which of the CTest runs, normal or doubled
    // resolution, produced a failure.
    qInfo() << "font resolution" << QFontMetricsF(QFont()).fontDpi();
}

void TestTextFits::cleanup()
{
    QApplication::setFont(QFont());
}

void TestTextFits::ScaleApplicationFont()
{
    // Needs a fontScale column in the current data function; for example, a 10 pt font at 2.0
    // becomes 20 pt.
    QFETCH(double, fontScale);
    QFont font = QApplication::font();
    font.setPointSizeF(font.pointSizeF() * fontScale);
    QApplication::setFont(font);
}

void TestTextFits::mainWindowTextsFit_data()
{
    QTest::addColumn<double>("fontScale");
    QTest::newRow("the desktop's font") << 1.0;
    QTest::newRow("the desktop's font at 200 %") << 2.0;
}

void TestTextFits::mainWindowTextsFit()
{
    ScaleApplicationFont();
    ScriptedToolkit toolkit;
    Form1 window(toolkit);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    for (const QLabel *label : window.findChildren<QLabel *>()) {
        if (label->text().isEmpty())
            continue;
        // Flags of 0 measure each newline-separated line, so a multi-line label needs its widest
        // line and the sum of its line heights.
        const QSize needed = QFontMetrics(label->font()).size(0, label->text());
        const QSize room = label->contentsRect().size();
        QVERIFY2(Fits(needed, room), qPrintable(Describe(*label, needed, room)));
    }
    for (const QPushButton *button : window.findChildren<QPushButton *>()) {
        // TextShowMnemonic keeps the ampersand that marks a shortcut from being measured as a
        // glyph.
        const QSize needed = QFontMetrics(button->font()).size(Qt::TextShowMnemonic, button->text());
        const QSize room = ButtonContents(*button).size();
        QVERIFY2(Fits(needed, room), qPrintable(Describe(*button, needed, room)));
    }
    for (const QLineEdit *box : window.findChildren<QLineEdit *>()) {
        QStyleOptionFrame option;
        option.initFrom(box);
        // The frame width is passed so that the style subtracts it from the contents rectangle
        // only when the box draws a frame.
        option.lineWidth = box->hasFrame() ? box->style()->pixelMetric(QStyle::PixelMetric::PM_DefaultFrameWidth) : 0;
        // A line edit keeps a pixel above and below its text.
        const int room = box->style()->subElementRect(QStyle::SE_LineEditContents, &option, box).height() - 2;
        const int needed = QFontMetrics(box->font()).height();
        QVERIFY2(needed <= room, qPrintable(Describe(*box, {0, needed}, {0, room})));
    }
}

void TestTextFits::aboutTextsFitWithoutWrapping_data()
{
    // Reuses the same two font scales, so the fontScale column exists for ScaleApplicationFont.
    mainWindowTextsFit_data();
}

void TestTextFits::aboutTextsFitWithoutWrapping()
{
    ScaleApplicationFont();
    ScriptedToolkit toolkit;
    Form1 window(toolkit);
    frmAbout about(toolkit, &window);
    about.show();
    QVERIFY(QTest::qWaitForWindowExposed(&about));
    for (const ClickableTextBox *text : about.Text1) {
        const QFontMetrics metrics(text->font());
        const QStringList lines = text->toPlainText().split(QLatin1Char('\n'));
        int widest = 0;
        for (const QString &line : lines)
            widest = std::max(widest, metrics.horizontalAdvance(line));
        // Each text ends in a line break; the empty line after it may fall
        // outside the box.
        const QSize needed(widest, int(lines.size() - 1) * metrics.lineSpacing());
        const QSize room = text->contentsRect().size();
        QVERIFY2(Fits(needed, room), qPrintable(Describe(*text, needed, room)));

        const QTextDocument *document = text->document();
        // Stops at the first empty block, which is the one that follows the trailing line break.
        for (QTextBlock block = document->begin(); block.isValid() && !block.text().isEmpty(); block = block.next()) {
            // More than one layout line means the box wrapped the text.
            QCOMPARE(block.layout()->lineCount(), 1);
            const QRectF shown = document->documentLayout()->blockBoundingRect(block);
            // The half-pixel margin absorbs the fractional coordinates of the document layout.
            QVERIFY2(shown.bottom() <= room.height() + 0.5,
                     qPrintable(QStringLiteral("%1: line \"%2\" ends at %3 of %4")
                                    .arg(text->objectName(), block.text())
                                    .arg(shown.bottom())
                                    .arg(room.height())));
        }
    }
}

QTEST_MAIN(TestTextFits)
#include "tst_text_fits.moc"
