/*
 * Turns the engine and pump figures into each row's figures. RowMeasure::For works out the heat of
 * compression at the top of the pull once and refuses inputs with no need or no heat there. Of
 * scales a row's need by its heat over that top heat and adds the row's flow factor and fuel flow.
 * MeasurePull runs Of over every row in order.
 */
#include "pull/pull_figures.h"

#include "plan/nozzle_plan.h"

#include <cmath>
#include <utility>

namespace {

constexpr double AtmospherePsi = 14.7;
constexpr double AirExponent = 2.0 / 7.0;

double PressureRatio(double boostPsi)
{
    return boostPsi / AtmospherePsi + 1;
}

} // namespace

double HeatOfCompression(double rpm, double boostPsi)
{
    // The tests are written with ! so that a NaN RPM or boost also gives 0, and rows in vacuum
    // need nothing.
    if (!(rpm > 0) || !(boostPsi > 0))
        return 0;
    // PR^(2/7) - 1 without losing the small boosts' digits to the subtraction.
    const double temperatureRise = std::expm1(AirExponent * std::log1p(boostPsi / AtmospherePsi));
    return rpm * PressureRatio(boostPsi) * temperatureRise;
}

std::optional<RowMeasure> RowMeasure::For(const PullInputs &inputs)
{
    const double topHeat = HeatOfCompression(inputs.MaxRpm, inputs.MaxBoostPsi);
    if (!(inputs.FlowNeededGph > 0) || !(topHeat > 0))
        return std::nullopt;
    return RowMeasure(inputs, topHeat);
}

PullRowFigures RowMeasure::Of(const PullRow &row) const
{
    // The pump's pressure less the boost pushing back at the nozzle and the line's loss.
    const double differential = inputs_.PumpPsi - row.BoostPsi - inputs_.LineLossPsi;
    const double cfm = CfmPerRpmLitre * row.Rpm * inputs_.EngineLitres * PressureRatio(row.BoostPsi);
    // At the same boost, a row at half the top's RPM has half its heat, so it needs half of
    // FlowNeededGph.
    const double need = inputs_.FlowNeededGph * (HeatOfCompression(row.Rpm, row.BoostPsi) / topHeat_);
    return {row.BoostPsi, need, FlowAtDifferential(1, differential), FuelFlowGph(cfm, inputs_.Afr)};
}

PullFiguresResult MeasurePull(const PullInputs &inputs, std::span<const PullRow> rows)
{
    const std::optional<RowMeasure> measure = RowMeasure::For(inputs);
    if (!measure)
        return {std::nullopt, NoFlowAtTopMessage};

    PullFigures figures;
    figures.FlowNeededGph = inputs.FlowNeededGph;
    figures.Rows.reserve(rows.size());
    for (const PullRow &row : rows)
        figures.Rows.push_back(measure->Of(row));
    return {std::move(figures), {}};
}
