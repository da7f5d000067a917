#include "datalog_rows.h"

#include "column_roles.h"
#include "log_units.h"
#include "unit_inference.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>

namespace {

// The units the pressure may be in: one where the options, the file or the
// column's name settle it; where they do not, the units the values may
// still choose among, the first unless they rule it out.
struct PressureUnits {
    std::vector<PressureReading> Candidates;
    std::string Written; // the unit's text as the file or the option gives it
    bool Inferred = false; // no unit written: the name's own, unless the values rule it out
    bool Given = false;
};

std::vector<PressureReading> UnwrittenCandidates(const PressureReading &own)
{
    std::vector<PressureReading> units = {own};
    if (own.Absolute.value_or(false)) {
        units.insert(units.end(), {{LogPressureUnit::Kpa, true},
                                   {LogPressureUnit::Hpa, true},
                                   {LogPressureUnit::Bar, true},
                                   {LogPressureUnit::Psi, true}});
    } else {
        units.insert(units.end(), {{LogPressureUnit::PsiInHg, false},
                                   {LogPressureUnit::Psi, false},
                                   {LogPressureUnit::Kpa, false},
                                   {LogPressureUnit::Bar, false}});
    }
    return units;
}

std::optional<LineError> SettleUnits(const LogHeader &header, const PullFileOptions &options, PressureUnits &units)
{
    if (options.BoostUnit) {
        PressureReading given = *options.BoostUnit;
        given.Absolute = given.Absolute.value_or(false);
        units.Candidates = {given};
        units.Written = std::string(PressureUnitName(given.Unit));
        units.Given = true;
        return std::nullopt;
    }
    const PressureMeaning meaning = header.MeaningOfColumn(header.Pressure);
    const std::string written = header.UnitOfColumn(header.Pressure);
    if (written.empty() && options.UnwrittenBoostUnit) {
        PressureReading unit = *options.UnwrittenBoostUnit;
        unit.Absolute = meaning.Absolute.value_or(false);
        units.Candidates = {unit};
        units.Written = std::string(PressureUnitName(unit.Unit));
        return std::nullopt;
    }
    if (written.empty()) {
        units.Candidates = UnwrittenCandidates({meaning.OwnUnit, meaning.Absolute.value_or(false)});
        units.Inferred = true;
        return std::nullopt;
    }
    std::optional<PressureReading> named = PressureUnitNamed(written);
    if (!named) {
        const bool inHeader = !LabelOf(header.Lines.Names[header.Pressure]).Unit.empty();
        return LineError{inHeader ? header.Lines.NamesLine : header.Lines.UnitsLine,
                         "unknown pressure unit \"" + written + "\" (known: " + std::string(KnownPressureUnits) + ")",
                         LineError::Fix::Unit};
    }
    units.Written = written;
    // The unit's qualifier, else the name's qualifier or meaning: what the
    // file states is never outvoted by the values.
    if (!named->Absolute)
        named->Absolute = meaning.Absolute;
    if (named->Absolute) {
        units.Candidates = {*named};
        return std::nullopt;
    }
    // Else the unit's custom: psi is read on gauges, the metric units on
    // manifold sensors; the values may turn it only where it cannot be.
    const bool absolute = named->Unit != LogPressureUnit::Psi && named->Unit != LogPressureUnit::InHg;
    units.Candidates = {{named->Unit, absolute}, {named->Unit, !absolute}};
    return std::nullopt;
}

void Note(std::size_t line, std::size_t &count, std::vector<std::size_t> &lines)
{
    ++count;
    if (lines.size() < SkippedLinesKept)
        lines.push_back(line);
}

// The rows a unit would find beyond an engine's readings, counted as they
// are read, so that no row's line need be kept until the unit is chosen.
struct Implausible {
    std::size_t Count = 0;
    std::vector<std::size_t> Lines;
};

bool PlausibleIn(const PullRow &raw, const PressureReading &unit)
{
    return PlausibleRpm(raw.Rpm) && PlausibleBoost(GaugePsi(raw.BoostPsi, unit.Unit, unit.Absolute.value_or(false)));
}

// Keeps the rows a real engine can give in the unit, their times beside
// them; the rows' pressures become gauge psi.
void KeepPlausible(PullFile &file, const PressureReading &unit)
{
    std::size_t kept = 0;
    const bool times = !file.TimesSeconds.empty();
    for (std::size_t i = 0; i < file.Rows.size(); ++i) {
        if (!PlausibleIn(file.Rows[i], unit))
            continue;
        file.Rows[kept] = {file.Rows[i].Rpm,
                           GaugePsi(file.Rows[i].BoostPsi, unit.Unit, unit.Absolute.value_or(false))};
        if (times)
            file.TimesSeconds[kept] = file.TimesSeconds[i];
        file.Lines[kept] = file.Lines[i];
        ++kept;
    }
    file.Rows.resize(kept);
    file.Lines.resize(kept);
    if (times)
        file.TimesSeconds.resize(kept);
}

} // namespace

std::optional<LineError> ReadDatalogRows(LogRowSource &rows, const LogHeader &header, const PullFileOptions &options,
                                         PullFile &file)
{
    PressureUnits units;
    if (auto error = SettleUnits(header, options, units))
        return error;
    const bool settled = units.Candidates.size() == 1;
    const PressureReading &only = units.Candidates.front();
    // Where the unit is still to be chosen, each candidate counts the rows
    // it would find implausible.
    std::vector<Implausible> implausible(settled ? 0 : units.Candidates.size());
    PullFileSummary &summary = file.Summary;

    LogRow row;
    while (rows.Next(row)) {
        if (!row.Rpm || !row.Pressure) {
            Note(row.Line, summary.RowsSkipped, summary.SkippedLines);
            continue;
        }
        double boost = *row.Pressure;
        if (settled) {
            boost = GaugePsi(*row.Pressure, only.Unit, only.Absolute.value_or(false));
            if (!PlausibleRpm(*row.Rpm) || !PlausibleBoost(boost)) {
                Note(row.Line, summary.RowsImplausible, summary.ImplausibleLines);
                continue;
            }
        } else {
            for (std::size_t c = 0; c < implausible.size(); ++c)
                if (!PlausibleIn({*row.Rpm, boost}, units.Candidates[c]))
                    Note(row.Line, implausible[c].Count, implausible[c].Lines);
        }
        file.Rows.push_back({*row.Rpm, boost});
        file.Lines.push_back(row.Line);
        if (rows.Timed())
            file.TimesSeconds.push_back(row.Seconds);
    }
    if (const std::optional<std::size_t> line = rows.BrokeOffAt())
        return LineError{*line, "cannot be read from this line on"};

    PressureReading chosen = only;
    if (!settled) {
        std::optional<PressureReading> decided;
        if (units.Inferred) {
            InferredUnit inferred = InferUnwrittenUnit(file.Rows, units.Candidates.front());
            if (!inferred.Reading && !file.Rows.empty())
                return LineError{header.Lines.NamesLine,
                                 "the unit of \"" + header.Columns[header.Pressure] + "\" is not written, and "
                                     + inferred.Why,
                                 LineError::Fix::Unit};
            decided = inferred.Reading;
        } else if (!PlausibleReading(file.Rows, units.Candidates[0]) && PlausibleReading(file.Rows, units.Candidates[1])) {
            decided = units.Candidates[1];
        }
        const PressureReading reading = decided.value_or(units.Candidates.front());
        const auto index = static_cast<std::size_t>(
            std::find_if(units.Candidates.begin(), units.Candidates.end(),
                         [&](const PressureReading &unit) {
                             return unit.Unit == reading.Unit && unit.Absolute == reading.Absolute;
                         })
            - units.Candidates.begin());
        chosen = units.Candidates[index];
        summary.RowsImplausible = implausible[index].Count;
        summary.ImplausibleLines = std::move(implausible[index].Lines);
        KeepPlausible(file, chosen);
    }
    if (file.Rows.empty()) {
        if (summary.RowsImplausible > 0)
            return LineError{header.Lines.NamesLine,
                             "every row is beyond what an engine gives (" + std::to_string(summary.RowsImplausible)
                                 + " implausible samples): the pressure's unit may not be the one read",
                             LineError::Fix::Unit};
        return LineError{header.Lines.NamesLine, "no data rows below the header"};
    }
    summary.RowsRead = file.Rows.size();
    summary.BoostUnit = units.Inferred ? std::string(PressureUnitName(chosen.Unit)) : units.Written;
    summary.BoostUnitInferred = units.Inferred;
    summary.BoostUnitGiven = units.Given;
    summary.Absolute = chosen.Absolute.value_or(false) && chosen.Unit != LogPressureUnit::PsiInHg;
    summary.HasTime = std::any_of(file.TimesSeconds.begin(), file.TimesSeconds.end(),
                                  [](double seconds) { return !std::isnan(seconds); });
    if (summary.HasTime)
        summary.TimeColumn = rows.TimeColumn();
    else
        file.TimesSeconds.clear();
    return std::nullopt;
}
