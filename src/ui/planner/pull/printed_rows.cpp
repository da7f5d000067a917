/*
 * Picks which rows of a pull's part go on paper and fills a PaperGrid with them. RowsToPrint keeps
 * every row when there are few enough; otherwise it spreads its choice evenly over the rows
 * needing at least mattersFromGph, or over all rows if none do, and puts the part's worst row in.
 * PrintedPullRows formats each chosen row in the display units, marks those that matter, and
 * writes a note on how the list relates to the plot.
 */
#include "ui/planner/pull/printed_rows.h"

#include <algorithm>
#include <cmath>
#include <iterator>
#include <span>

namespace {

// Shown when a row has no percentage at all; a non-finite one shows NoPercent instead.
const QString NoFigure = QStringLiteral("—");

// `count` of `candidates` spread evenly, the first and the last among them.
std::vector<std::size_t> Spread(const std::vector<std::size_t> &candidates, std::size_t count)
{
    // With no more candidates than wanted, all are kept in their order.
    if (candidates.size() <= count)
        return candidates;
    std::vector<std::size_t> chosen;
    chosen.reserve(count);
    // Picks are evenly spaced by index: 10 candidates and a count of 4 give a step of 3, so 0, 3,
    // 6 and 9; a count of 1 keeps only the first.
    const double step = count > 1 ? double(candidates.size() - 1) / double(count - 1) : 0;
    for (std::size_t i = 0; i < count; ++i)
        chosen.push_back(candidates[static_cast<std::size_t>(std::lround(double(i) * step))]);
    return chosen;
}

QString PercentCell(const std::optional<double> &percent, const QLocale &locale)
{
    if (!percent)
        return NoFigure;
    return std::isfinite(*percent) ? NumberText(*percent, 1, locale) : NoPercent;
}

} // namespace

std::vector<std::size_t> RowsToPrint(const PullCheck &check, const PullPart &part, double mattersFromGph,
                                     std::size_t most)
{
    std::vector<std::size_t> all;
    // The part's range is clipped to the rows the check holds.
    for (std::size_t i = part.First; i <= part.Last && i < check.Rows.size(); ++i)
        all.push_back(i);
    // A limit of 0 lists nothing; a part within the limit is listed whole.
    if (all.size() <= most || most == 0)
        return most == 0 ? std::vector<std::size_t>{} : all;
    std::vector<std::size_t> matter;
    std::ranges::copy_if(all, std::back_inserter(matter),
                         [&](std::size_t i) { return check.Rows[i].NeedGph >= mattersFromGph; });
    std::vector<std::size_t> chosen = Spread(matter.empty() ? all : matter, most);
    // The worst row is counted from 1, with 0 standing for none, so it becomes an index by
    // subtracting 1.
    if (!part.Summary.Worst || part.Summary.Worst->Row == 0)
        return chosen;
    const std::size_t worst = part.Summary.Worst->Row - 1;
    // The chosen rows stay ascending, as Spread keeps the candidates' order, which binary_search
    // needs.
    if (std::ranges::binary_search(chosen, worst))
        return chosen;
    // The worst takes the place of the nearest row chosen but the first and
    // the last, which keeps the order: no other chosen row lies between them.
    const auto inner = chosen.size() > 2 ? std::span(chosen).subspan(1, chosen.size() - 2) : std::span(chosen);
    // Ties go to the earlier row. With chosen 0, 40, 80 and 120 and the worst at 55, the inner
    // rows are 40 and 80, 15 and 25 away, so 40 is replaced: 0, 55, 80, 120.
    const auto nearest = std::ranges::min_element(inner, {}, [worst](std::size_t i) {
        return i > worst ? i - worst : worst - i;
    });
    *nearest = worst;
    return chosen;
}

PaperGrid PrintedPullRows(const std::vector<PullRow> &rows, const PullCheck &check, const PullPart &part,
                          double mattersFromGph, const DisplayUnits &units)
{
    const QLocale &locale = units.Locale;
    const QString flow = FlowUnitName(units.Flow);
    PaperGrid grid;
    grid.Header = {QStringLiteral("Row"),
                   QStringLiteral("RPM"),
                   QStringLiteral("Boost (%1)").arg(PressureUnitName(units.Pressure)),
                   QStringLiteral("Need (%1)").arg(flow),
                   QStringLiteral("Delivered (%1)").arg(flow),
                   QStringLiteral("Coverage (%)"),
                   QStringLiteral("Fuel share (%)")};
    const std::vector<std::size_t> listed = RowsToPrint(check, part, mattersFromGph);
    const int flowDecimals = FlowBoxDecimals(units.Flow);
    for (const std::size_t i : listed) {
        const PullRowCheck &row = check.Rows[i];
        // Rows are numbered from 1 on paper.
        grid.Rows.push_back({locale.toString(static_cast<qulonglong>(i) + 1), WholeNumberText(rows[i].Rpm, locale),
                             NumberText(PressureFromPsi(rows[i].BoostPsi, units.Pressure),
                                        PressureBoxDecimals(units.Pressure), locale),
                             NumberText(FlowFromGph(row.NeedGph, units.Flow), flowDecimals, locale),
                             NumberText(FlowFromGph(row.DeliveredGph, units.Flow), flowDecimals, locale),
                             PercentCell(row.CoveragePercent, locale), PercentCell(row.FuelSharePercent, locale)});
        // Marked runs beside Rows, one flag per listed row.
        grid.Marked.push_back(row.NeedGph >= mattersFromGph);
    }
    // Every row of the part is counted here, listed or not; an empty check gives 0, so nothing is
    // listed and the grid keeps only the first sentence of the note.
    const std::size_t partRows = check.Rows.empty() ? 0 : part.Last - part.First + 1;
    const auto count = [&locale](std::size_t n) { return locale.toString(static_cast<qulonglong>(n)); };
    grid.Note = QStringLiteral("Rows in bold matter: they need at least %1 of the flow at the top of the pull.")
                    .arg(WithUnit(locale.toString(100 * RowsThatMatterShareOfTop), QStringLiteral("%")));
    // When every row of the part is listed, the note says no more.
    if (listed.size() == partRows)
        return grid;
    const auto matter = static_cast<std::size_t>(std::ranges::count(grid.Marked, true));
    // Unlike the marked count, this counts the rows that matter in the whole part, listed or not.
    const auto matterInPart = static_cast<std::size_t>(std::count_if(
        check.Rows.begin() + static_cast<std::ptrdiff_t>(part.First),
        check.Rows.begin() + static_cast<std::ptrdiff_t>(part.Last + 1),
        [&](const PullRowCheck &row) { return row.NeedGph >= mattersFromGph; }));
    // The first wording is used only when the listed rows are exactly every row that matters: a
    // part of 500 rows with 40 that matter, all listed, reads "Of the 500 rows, the 40 that matter
    // are listed". Any other case, such as 30 of those 40, uses the second wording.
    if (matter == listed.size() && matter == matterInPart)
        grid.Note += QStringLiteral(" Of the %1 rows, the %2 that matter are listed; the plot shows them all.")
                         .arg(count(partRows), count(matter));
    else
        grid.Note += QStringLiteral(" %1 of the %2 rows%3 are listed, spread evenly%4; the plot shows all %5.")
                         .arg(count(listed.size()), count(matterInPart > 0 ? matterInPart : partRows),
                              matterInPart > 0 ? QStringLiteral(" that matter") : QString(),
                              part.Summary.Worst ? QStringLiteral(", the worst among them") : QString(),
                              count(partRows));
    return grid;
}
