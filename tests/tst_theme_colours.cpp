/*
 * Checks the contrast-ratio helper against known colour pairs. It also checks that Form1, built
 * under a dark application palette, gives its note labels a readable colour pair and keeps its
 * three entry boxes black on white. Each test is data-driven: the _data slot adds columns and
 * rows, and the matching slot fetches them for each row.
 */
#include "scripted_toolkit.h"
#include "ui/contrast.h"
#include "ui/clickable_label.h"
#include "ui/form1.h"

#include <QtTest>
#include <QLabel>
#include <QLineEdit>

class TestThemeColours : public QObject {
    Q_OBJECT
private slots:
    void cleanup();

    void contrastRatio_data();
    void contrastRatio();
    void notesStayReadableAndBoxesKeepTheirColours_data();
    void notesStayReadableAndBoxesKeepTheirColours();
};

void TestThemeColours::cleanup()
{
    // Restores a default palette after each test run so the dark theme installed by one row cannot
    // leak into later rows or tests.
    QApplication::setPalette(QPalette());
}

void TestThemeColours::contrastRatio_data()
{
    QTest::addColumn<QColor>("first");
    QTest::addColumn<QColor>("second");
    QTest::addColumn<double>("ratio");
    QTest::newRow("black on white") << QColor(Qt::black) << QColor(Qt::white) << 21.0;
    QTest::newRow("white on black, either order") << QColor(Qt::white) << QColor(Qt::black) << 21.0;
    QTest::newRow("a colour on itself") << QColor(200, 30, 90) << QColor(200, 30, 90) << 1.0;
    // Expected ratios are rounded to two decimals; these two greys sit just either side of 4.5.
    QTest::newRow("grey 777 on white just fails 4.5") << QColor(0x77, 0x77, 0x77) << QColor(Qt::white) << 4.48;
    QTest::newRow("grey 767676 on white just passes") << QColor(0x76, 0x76, 0x76) << QColor(Qt::white) << 4.54;
    QTest::newRow("pure blue on black") << QColor(0, 0, 255) << QColor(Qt::black) << 2.44;
}

void TestThemeColours::contrastRatio()
{
    QFETCH(QColor, first);
    QFETCH(QColor, second);
    QFETCH(double, ratio);
    // Rounds to two decimals before an exact compare, e.g. a raw 4.478 becomes 447.8, rounds to
    // 448, then 4.48; the first two rows also show that argument order does not change the result.
    QCOMPARE(std::round(ContrastRatio(first, second) * 100) / 100, ratio);
}

void TestThemeColours::notesStayReadableAndBoxesKeepTheirColours_data()
{
    QTest::addColumn<QColor>("buttonText");
    QTest::addColumn<QColor>("highlightedText");
    QTest::addColumn<QColor>("noteBackground");
    QTest::addColumn<QColor>("noteText");
    // The last two columns are what the notes should show: a readable ButtonText/HighlightedText
    // pair is used as background/text, while a low-contrast pair falls back to black background
    // with white text.
    QTest::newRow("light theme: the system's pair") << QColor(Qt::black) << QColor(Qt::white) << QColor(Qt::black)
                                                    << QColor(Qt::white);
    QTest::newRow("a readable pair of other colours is kept")
        << QColor(0, 0, 128) << QColor(255, 255, 0) << QColor(0, 0, 128) << QColor(255, 255, 0);
    QTest::newRow("dark theme: white on white falls back")
        << QColor(Qt::white) << QColor(Qt::white) << QColor(Qt::black) << QColor(Qt::white);
    QTest::newRow("dark theme: light grey on white falls back")
        << QColor(220, 220, 220) << QColor(Qt::white) << QColor(Qt::black) << QColor(Qt::white);
}

void TestThemeColours::notesStayReadableAndBoxesKeepTheirColours()
{
    QFETCH(QColor, buttonText);
    QFETCH(QColor, highlightedText);
    // A dark theme: light texts on dark bases and windows.
    QPalette theme(QColor(53, 53, 53));
    theme.setColor(QPalette::Base, QColor(25, 25, 25));
    // Text is made nearly black on a dark base, so the boxes pass only if Form1 sets both roles
    // itself.
    theme.setColor(QPalette::Text, QColor(30, 30, 30));
    theme.setColor(QPalette::ButtonText, buttonText);
    theme.setColor(QPalette::HighlightedText, highlightedText);
    QApplication::setPalette(theme);

    // Form1 is built after the palette is installed, so it is created under the dark theme.
    ScriptedToolkit toolkit;
    Form1 window(toolkit);
    for (QLabel *note : window.Label3) {
        QTEST(note->palette().color(note->backgroundRole()), "noteBackground");
        QTEST(note->palette().color(note->foregroundRole()), "noteText");
    }
    for (QLineEdit *box : {window.txtRPM, window.txtBoost, window.txtLiters}) {
        QCOMPARE(box->palette().color(QPalette::Base), QColor(Qt::white));
        QCOMPARE(box->palette().color(QPalette::Text), QColor(Qt::black));
    }
}

QTEST_MAIN(TestThemeColours)
#include "tst_theme_colours.moc"
