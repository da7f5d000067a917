/*
 * Turns pasted text into pull rows in one of two ways. ReadPastedRows first tries ReadPullFile, as
 * for a datalog, and keeps its rows only when it found an RPM column. Otherwise PlainRows reads
 * each line as an RPM and a boost, converts the boost from the table's unit to psi and checks both
 * against an engine's bounds; the first bad line empties the rows and reports that line. When both
 * ways fail, the reader's error is shown unless it is its complaint about plain rows.
 */
#include "ui/planner/pull/pasted_rows.h"

#include "calc/number_text.h"
#include "ui/planner/pull/pull_limits.h"

#include <QRegularExpression>
#include <QStringList>

#include <cmath>
#include <sstream>

namespace {

// How the reader begins its complaint about a line of plain rows.
const std::string PlainRowsComplaint = "expected two numbers";

std::optional<double> Number(const QString &text, const QLocale &locale)
{
    const QString trimmed = text.trimmed();
    double value = 0;
    if (IsNumber(trimmed, locale)) {
        value = ToDouble(trimmed, locale);
    } else {
        bool ok = false;
        value = QLocale::c().toDouble(trimmed, &ok);
        if (!ok)
            return std::nullopt;
    }
    // Values that parse as infinite or not a number are refused.
    return std::isfinite(value) ? std::optional(value) : std::nullopt;
}

// The first way of splitting the line that gives two numbers.
std::optional<PullRow> PlainRow(const QString &line, const QLocale &locale)
{
    static const QRegularExpression blanks(QStringLiteral("\\s+"));
    // Separators are tried in this order, and one that does not give two numbers lets the next be
    // tried: "3000\t7,5" splits on the tab into "3000" and "7,5" before the comma is looked at.
    for (const QString &separator : {QStringLiteral("\t"), QStringLiteral(";"), QStringLiteral(",")}) {
        if (!line.contains(separator))
            continue;
        const QStringList cells = line.split(separator);
        // A separator that splits the line into other than two cells is passed over, as the comma
        // is in "3,000,7.5", which gives three.
        if (cells.size() != 2)
            continue;
        const auto rpm = Number(cells[0], locale);
        const auto boost = Number(cells[1], locale);
        if (rpm && boost)
            return PullRow{*rpm, *boost};
    }
    // Runs of spaces or tabs are the last resort, as in "3000   7.5".
    const QStringList cells = line.trimmed().split(blanks);
    if (cells.size() == 2)
        if (const auto rpm = Number(cells[0], locale), boost = Number(cells[1], locale); rpm && boost)
            return PullRow{*rpm, *boost};
    return std::nullopt;
}

PastedRows PlainRows(const QString &text, PressureUnit unit, const QLocale &locale)
{
    PastedRows pasted;
    const QStringList lines = text.split(QLatin1Char('\n'));
    bool first = true;
    for (qsizetype i = 0; i < lines.size(); ++i) {
        const QString line = lines[i].trimmed();
        if (line.isEmpty())
            continue;
        const std::optional<PullRow> row = PlainRow(line, locale);
        // Only the first non-empty line may be a header; any later line that is not two numbers
        // fails the whole paste.
        const bool header = first && !row;
        first = false;
        if (header)
            continue;
        if (!row) {
            // The rows read so far are cleared so that nothing of a failed paste is taken.
            pasted.Rows.clear();
            // The line number counts blank lines too, so it matches the pasted text; the quoted
            // line is cut to 60 characters.
            pasted.Error = QStringLiteral("Line %1 of the pasted text is not two numbers, an RPM and a boost: \"%2\".")
                               .arg(i + 1)
                               .arg(line.left(60));
            return pasted;
        }
        // Until here the boost is in the table's unit; from here on it is in psi.
        const PullRow read{row->Rpm, PressureToPsi(row->BoostPsi, unit)};
        // The units are those the messages use to state the bounds, in the table's pressure unit.
        const DisplayUnits shown{FlowUnit::Gph, unit, TemperatureUnit::Celsius, locale};
        const QString rpmBeyond = RpmBeyondAnEngine(read.Rpm, shown);
        const QString boostBeyond = BoostBeyondAnEngine(read.BoostPsi, shown);
        if (!rpmBeyond.isEmpty() || !boostBeyond.isEmpty()) {
            pasted.Rows.clear();
            pasted.Error = QStringLiteral("Line %1 of the pasted text has %2, beyond what an engine gives.")
                               .arg(i + 1)
                               .arg(rpmBeyond.isEmpty() ? QStringLiteral("a boost ") + boostBeyond
                                                        : QStringLiteral("an RPM ") + rpmBeyond);
            return pasted;
        }
        pasted.Rows.push_back(read);
    }
    // Text that is empty or holds only a header takes nothing and says so.
    if (pasted.Rows.empty())
        pasted.Error = QStringLiteral("The pasted text holds no rows of an RPM and a boost.");
    return pasted;
}

} // namespace

PastedRows ReadPastedRows(const QString &text, PressureUnit unit, const QLocale &locale)
{
    // The reader works on a std::istream, so the text goes to it as UTF-8 bytes.
    const QByteArray bytes = text.toUtf8();
    std::istringstream input(std::string(bytes.constData(), static_cast<std::size_t>(bytes.size())));
    // A header without a unit means the table's, which the rows were
    // copied from or typed for.
    PullFileOptions options;
    // Bar maps to Bar and every other unit to psi.
    options.UnwrittenBoostUnit = PressureReading{unit == PressureUnit::Bar ? LogPressureUnit::Bar : LogPressureUnit::Psi, false};
    PullFileResult read = ReadPullFile(input, std::string(PastedTextName), options);
    if (read.File && read.File->Summary.RpmColumn) {
        PastedRows pasted;
        pasted.Rows = std::move(read.File->Rows);
        pasted.Times = std::move(read.File->TimesSeconds);
        pasted.Summary = std::move(read.File->Summary);
        return pasted;
    }
    PastedRows plain = PlainRows(text, unit, locale);
    // Text with a log's header that the reader could not take says why in
    // the reader's words; other text was meant as plain rows.
    if (!plain.Error.isEmpty() && !read.Error.empty() && read.Error.find(PlainRowsComplaint) == std::string::npos) {
        QString error = QString::fromStdString(read.Error);
        // The reader's message gets a capital first letter and a full stop; it is never empty
        // here.
        error[0] = error[0].toUpper();
        plain.Error = error + QLatin1Char('.');
    }
    return plain;
}
