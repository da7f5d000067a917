#include "calc/calculation.h"
#include "calc/number_text.h"
#include "errors/app_error.h"
#include "errors/error_numbers.h"

#include <QtTest>

#include <cfloat>
#include <cmath>
#include <limits>

// QtTest runs each slot named X once for every row added by X_data, with the columns that slot
// declares; slots without a _data partner run once.
class TestNumberText : public QObject {
    Q_OBJECT
private slots:
    void numberTest_data();
    void numberTest();
    void conversionRoundsToSingle_data();
    void conversionRoundsToSingle();
    void tooLargeForSinglePassesTheTestThenOverflows_data();
    void tooLargeForSinglePassesTheTestThenOverflows();
    void toDoubleKeepsDoublePrecision_data();
    void toDoubleKeepsDoublePrecision();
    void singleText_data();
    void singleText();
    void singleTextReadsBackToTheValueShown();
    void firstNonNumericFollowsTheBoxOrder_data();
    void firstNonNumericFollowsTheBoxOrder();
    void resultTexts();
};

void TestNumberText::numberTest_data()
{
    QTest::addColumn<QString>("locale");
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("isNumber");

    // Blanks and tabs around the digits are accepted, but nothing else is: units, hex prefixes,
    // infinity and NaN spellings in any case, and group separators all fail. The decimal separator
    // follows the locale, so "2,0" is a number in de_DE and not in en_US or C, and "1.000" is
    // rejected in de_DE. "1E39" passes although it is beyond the float range.
    const struct {
        const char *locale, *text;
        bool isNumber;
    } rows[] = {
        {"en_US", "6500", true},
        {"en_US", "2.0", true},
        {"en_US", "-3.5", true},
        {"en_US", "+7", true},
        {"en_US", ".5", true},
        {"en_US", "1E39", true},
        {"en_US", "2.5e-3", true},
        {"en_US", "  20 ", true},
        {"en_US", "\t20\t", true},
        {"en_US", "", false},
        {"en_US", "   ", false},
        {"en_US", "abc", false},
        {"en_US", "20psi", false},
        {"en_US", "1e", false},
        {"en_US", "0x10", false},
        {"en_US", "inf", false},
        {"en_US", "-Inf", false},
        {"en_US", "INFINITY", false},
        {"en_US", "nan", false},
        {"en_US", "NaN", false},
        {"en_US", "1,000", false},
        {"en_US", "2,0", false},
        {"en_US", "1 000", false},
        {"de_DE", "2,0", true},
        {"de_DE", "2.0", false},
        {"de_DE", "1.000", false},
        {"de_DE", "1,5E3", true},
        {"fr_FR", "2,5", true},
        {"C", "2.0", true},
        {"C", "2,0", false},
        {"ar_EG", "\u061C-\u0662\u066B\u0665", true},
        {"ar_EG", "\u0664\u0627\u0633\u061C+\u0663\u0660", true},
        {"fa_IR", "\u06F4\u00D7\u06F1\u06F0^\u200E+\u06F3\u06F0", true},
    };
    // The row name carries the locale and text so a failing row can be told apart; the text goes
    // through fromUtf8 because some rows hold non-ASCII characters.
    for (const auto &r : rows)
        QTest::addRow("%s \"%s\"", r.locale, r.text) << r.locale << QString::fromUtf8(r.text) << r.isNumber;
}

void TestNumberText::numberTest()
{
    QFETCH(QString, locale);
    QFETCH(QString, text);
    // QTEST compares the result with the "isNumber" column of the current row.
    QTEST(IsNumber(text, QLocale(locale)), "isNumber");
}

void TestNumberText::conversionRoundsToSingle_data()
{
    QTest::addColumn<QString>("locale");
    QTest::addColumn<QString>("text");
    QTest::addColumn<float>("value");
    QTest::newRow("plain") << "en_US" << "6500" << 6500.0f;
    // 2.4 has no exact binary form, so the expected value is the float nearest to it, not the
    // double 2.4.
    QTest::newRow("2.4 rounds to its single") << "en_US" << "2.4" << 2.4f;
    QTest::newRow("blanks around") << "en_US" << "  19.9 " << 19.9f;
    QTest::newRow("german comma") << "de_DE" << "2,45" << 2.45f;
    // FLT_MAX written to eight significant digits still reads back as FLT_MAX, the largest value
    // that does not overflow.
    QTest::newRow("largest single") << "C" << "3.4028234e38" << FLT_MAX;
    // 1e-50 lies below the smallest positive float, so it reads as zero instead of raising an
    // AppError.
    QTest::newRow("below the single range becomes zero") << "C" << "1e-50" << 0.0f;
}

void TestNumberText::conversionRoundsToSingle()
{
    QFETCH(QString, locale);
    QFETCH(QString, text);
    // ToSingle is only given text that IsNumber accepted, as the planner's own code path would.
    QVERIFY(IsNumber(text, QLocale(locale)));
    QTEST(ToSingle(text, QLocale(locale)), "value");
}

void TestNumberText::tooLargeForSinglePassesTheTestThenOverflows_data()
{
    QTest::addColumn<QString>("text");
    QTest::newRow("1E39") << "1E39";
    QTest::newRow("-1E39") << "-1E39";
    // 1E400 is beyond the double range as well, yet still counts as a number and still ends in
    // Overflow.
    QTest::newRow("beyond double too") << "1E400";
    // FLT_MAX is 3.40282347e38 and one float step there is 2^104, about 2.03e31; half a step above
    // it is 3.40282357e38, which must be reported as Overflow instead of rounding down to FLT_MAX.
    QTest::newRow("half an ulp past the largest single") << "3.40282357e38";
}

void TestNumberText::tooLargeForSinglePassesTheTestThenOverflows()
{
    QFETCH(QString, text);
    const QLocale locale(QLocale::C);
    QVERIFY(IsNumber(text, locale));
    // QFAIL is reached only if ToSingle returns normally; an exception of any other type escapes
    // the catch and fails the test.
    try {
        ToSingle(text, locale);
        QFAIL("no overflow reported");
    } catch (const AppError &error) {
        QCOMPARE(error.number(), ErrorNumber::Overflow);
    }
}

void TestNumberText::toDoubleKeepsDoublePrecision_data()
{
    QTest::addColumn<QString>("locale");
    QTest::addColumn<QString>("text");
    QTest::addColumn<double>("value");
    QTest::newRow("2.4 stays a double") << "en_US" << "2.4" << 2.4;
    QTest::newRow("german comma") << "de_DE" << " 0,75 " << 0.75;
    QTest::newRow("beyond the single range") << "C" << "1E39" << 1e39;
    QTest::newRow("beyond double becomes infinite") << "C" << "-1E400" << -std::numeric_limits<double>::infinity();
}

void TestNumberText::toDoubleKeepsDoublePrecision()
{
    QFETCH(QString, locale);
    QFETCH(QString, text);
    QVERIFY(IsNumber(text, QLocale(locale)));
    QTEST(ToDouble(text, QLocale(locale)), "value");
}

void TestNumberText::singleText_data()
{
    QTest::addColumn<QString>("locale");
    QTest::addColumn<float>("value");
    QTest::addColumn<QString>("text");
    QTest::newRow("whole") << "en_US" << 460.0f << "460";
    QTest::newRow("two decimals") << "en_US" << 3.72f << "3.72";
    QTest::newRow("trailing zero dropped") << "en_US" << 36.3f << "36.3";
    QTest::newRow("leading zero kept") << "en_US" << 0.38f << "0.38";
    // 5227 shows no group separator, even in en_US, where one is normally used.
    QTest::newRow("no group separator") << "en_US" << 5227.0f << "5227";
    // 1.714286 is shown with all seven of its significant digits.
    QTest::newRow("seven digits") << "en_US" << 1.714286f << "1.714286";
    QTest::newRow("zero") << "en_US" << 0.0f << "0";
    // Negative zero is shown as "0", with no minus sign.
    QTest::newRow("negative zero shows as zero") << "en_US" << -0.0f << "0";
    QTest::newRow("negative") << "en_US" << -0.51f << "-0.51";
    QTest::newRow("german separator") << "de_DE" << 3.72f << "3,72";
    QTest::newRow("german whole with no group separator") << "de_DE" << 12345.0f << "12345";
    // 1.2345678e10 rounded to seven significant digits is 1.234568, and at this size the text
    // switches to exponent form with a sign and two exponent digits.
    QTest::newRow("large takes an exponent") << "C" << 1.2345678e10f << "1.234568e+10";
}

void TestNumberText::singleText()
{
    QFETCH(QString, locale);
    QFETCH(float, value);
    QTEST(SingleText(value, QLocale(locale)), "text");
}

void TestNumberText::singleTextReadsBackToTheValueShown()
{
    // Each text SingleText produces must pass IsNumber in its own locale and read back close to
    // the value, including in locales whose digits and marks differ from C.
    for (const char *name : {"en_US", "de_DE", "C", "ar_EG", "fa_IR", "he_IL"}) {
        const QLocale locale(QString::fromLatin1(name));
        // 16777217.0f cannot be held exactly and becomes 16777216; FLT_MAX and -FLT_MAX check that
        // the shown text does not read back as an overflow.
        for (float value : {3.72f, 0.2f, 536.0f, 1.714286f, 1e-7f, 3e12f, -460.0f, -2.5f, -4e-10f, FLT_MAX,
                            -FLT_MAX, 16777217.0f, 1.0000003e28f}) {
            const QString text = SingleText(value, locale);
            QVERIFY2(IsNumber(text, locale), qPrintable(text));
            // Seven digits: the value back may be a neighbouring single.
            const float back = ToSingle(text, locale);
            // The seven significant digits of FLT_MAX are 3.402823, because the eighth digit is 4.
            // That text reads back a little below FLT_MAX, so ToSingle does not throw, and the
            // relative gap of about 1.4e-7 is within 1e-6.
            QVERIFY2(std::fabs(double(back) - double(value)) <= 1e-6 * std::fabs(double(value)), qPrintable(text));
        }
    }
}

void TestNumberText::firstNonNumericFollowsTheBoxOrder_data()
{
    QTest::addColumn<QString>("rpm");
    QTest::addColumn<QString>("boost");
    QTest::addColumn<QString>("liters");
    QTest::addColumn<int>("box"); // -1: all are numbers
    QTest::addColumn<QString>("message");
    // With every box empty, RPM is reported because it comes first in the order.
    QTest::newRow("all empty reports RPM") << "" << "" << "" << int(InputBox::Rpm)
                                           << "Please Enter a Number in the RPM Textbox";
    QTest::newRow("boost before litres") << "6500" << "abc" << "" << int(InputBox::Boost)
                                         << "Please Enter a Number in the BOOST Textbox";
    QTest::newRow("litres last") << "6500" << "20" << "two" << int(InputBox::Liters)
                                 << "Please Enter a Number in the LITERS Textbox";
    QTest::newRow("all numbers") << "6500" << "20" << "2.0" << -1 << "";
}

void TestNumberText::firstNonNumericFollowsTheBoxOrder()
{
    QFETCH(QString, rpm);
    QFETCH(QString, boost);
    QFETCH(QString, liters);
    QFETCH(int, box);
    // The locale is fixed to C here, since only the order of the boxes is under test.
    const auto found = FirstNonNumeric(rpm, boost, liters, QLocale(QLocale::C));
    // An empty optional is mapped to -1 so it can be compared with the "box" column.
    QCOMPARE(found ? int(*found) : -1, box);
    // The message is checked only for rows where a box was found.
    if (found)
        QTEST(NonNumericMessage(*found), "message");
}

void TestNumberText::resultTexts()
{
    // Only the gph text carries a unit suffix; cfm and BTU come back as bare numbers.
    const ResultTexts english = CalculateResultTexts("6500", "20", "2.0", QLocale("en_US"));
    QCOMPARE(english.Gph, QStringLiteral("3.72 gph"));
    QCOMPARE(english.Cfm, QStringLiteral("460"));
    QCOMPARE(english.Btu, QStringLiteral("536"));

    // The German input uses a decimal comma, and the results use a comma too: "36,3" with no
    // trailing zero, and "1916" with no group separator.
    const ResultTexts german = CalculateResultTexts("7000", "30", "6,0", QLocale("de_DE"));
    QCOMPARE(german.Gph, QStringLiteral("36,3 gph"));
    QCOMPARE(german.Cfm, QStringLiteral("1916"));
}

// No QApplication is created, since these tests touch no widgets.
QTEST_APPLESS_MAIN(TestNumberText)
#include "tst_number_text.moc"
