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

// The rows held while the unit is being decided: the raw readings alone.
struct HeldRows {
    std::vector<PullRow> Raw;
    std::vector<double> Seconds;
    std::vector<std::size_t> Lines;
};

// Hands on the held rows a real engine can give in the unit, their
// pressures made gauge psi.
std::size_t HandOnPlausible(const HeldRows &held, const PressureReading &unit, PullRowSink &sink)
{
    std::size_t kept = 0;
    for (std::size_t i = 0; i < held.Raw.size(); ++i) {
        if (!PlausibleIn(held.Raw[i], unit))
            continue;
        sink.Take({held.Raw[i].Rpm, GaugePsi(held.Raw[i].BoostPsi, unit.Unit, unit.Absolute.value_or(false))},
                  held.Seconds[i], held.Lines[i]);
        ++kept;
    }
    return kept;
}

} // namespace

std::optional<LineError> ReadDatalogRows(LogRowSource &rows, const LogHeader &header, const PullFileOptions &options,
                                         PullFileSummary &summary, PullRowSink &sink)
{
    PressureUnits units;
    if (auto error = SettleUnits(header, options, units))
        return error;
    const bool settled = units.Candidates.size() == 1;
    const PressureReading &only = units.Candidates.front();
    // Where the unit is still to be chosen, each candidate counts the rows
    // it would find implausible, and the rows wait for the choice.
    std::vector<Implausible> implausible(settled ? 0 : units.Candidates.size());
    HeldRows held;
    bool timed = false;
    if (settled)
        sink.Begin(rows.Timed());

    LogRow row;
    while (rows.Next(row)) {
        if (!row.Rpm || !row.Pressure) {
            Note(row.Line, summary.RowsSkipped, summary.SkippedLines);
            continue;
        }
        if (settled) {
            const double boost = GaugePsi(*row.Pressure, only.Unit, only.Absolute.value_or(false));
            if (!PlausibleRpm(*row.Rpm) || !PlausibleBoost(boost)) {
                Note(row.Line, summary.RowsImplausible, summary.ImplausibleLines);
                continue;
            }
            sink.Take({*row.Rpm, boost}, row.Seconds, row.Line);
            ++summary.RowsRead;
            timed = timed || !std::isnan(row.Seconds);
            continue;
        }
        for (std::size_t c = 0; c < implausible.size(); ++c)
            if (!PlausibleIn({*row.Rpm, *row.Pressure}, units.Candidates[c]))
                Note(row.Line, implausible[c].Count, implausible[c].Lines);
        held.Raw.push_back({*row.Rpm, *row.Pressure});
        held.Seconds.push_back(row.Seconds);
        held.Lines.push_back(row.Line);
    }
    if (const std::optional<std::size_t> line = rows.BrokeOffAt())
        return LineError{*line, "cannot be read from this line on"};

    PressureReading chosen = only;
    if (!settled) {
        std::optional<PressureReading> decided;
        if (units.Inferred) {
            InferredUnit inferred = InferUnwrittenUnit(held.Raw, units.Candidates.front());
            if (!inferred.Reading && !held.Raw.empty())
                return LineError{header.Lines.NamesLine,
                                 "the unit of \"" + header.Columns[header.Pressure] + "\" is not written, and "
                                     + inferred.Why,
                                 LineError::Fix::Unit};
            decided = inferred.Reading;
        } else if (!PlausibleReading(held.Raw, units.Candidates[0]) && PlausibleReading(held.Raw, units.Candidates[1])) {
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
        sink.Begin(rows.Timed());
        summary.RowsRead = HandOnPlausible(held, chosen, sink);
        for (std::size_t i = 0; i < held.Raw.size() && !timed; ++i)
            timed = !std::isnan(held.Seconds[i]) && PlausibleIn(held.Raw[i], chosen);
    }
    if (summary.RowsRead == 0) {
        if (summary.RowsImplausible > 0)
            return LineError{header.Lines.NamesLine,
                             "every row is beyond what an engine gives (" + std::to_string(summary.RowsImplausible)
                                 + " implausible samples): the pressure's unit may not be the one read",
                             LineError::Fix::Unit};
        return LineError{header.Lines.NamesLine, "no data rows below the header"};
    }
    summary.BoostUnit = units.Inferred ? std::string(PressureUnitName(chosen.Unit)) : units.Written;
    summary.BoostUnitInferred = units.Inferred;
    summary.BoostUnitGiven = units.Given;
    summary.Absolute = chosen.Absolute.value_or(false) && chosen.Unit != LogPressureUnit::PsiInHg;
    summary.HasTime = timed;
    if (summary.HasTime)
        summary.TimeColumn = rows.TimeColumn();
    return std::nullopt;
}
