#include "cli_report_json.h"

#include "cli_report.h"
#include "json_writer.h"

namespace {

void WritePick(JsonWriter &json, std::string_view key, const std::optional<NozzlePick> &pick)
{
    json.Key(key);
    if (!pick) {
        json.Null();
        return;
    }
    json.BeginObject();
    json.Key("nozzles_gph");
    json.BeginArray();
    for (const double rating : pick->RatingsGph)
        json.Number(rating);
    json.EndArray();
    json.Key("flow_gph");
    json.Number(pick->FlowGph);
    json.Key("percent");
    json.Number(pick->Percent);
    json.EndObject();
}

void WritePicks(JsonWriter &json, std::string_view key, const NozzlePicks &picks)
{
    json.Key(key);
    json.BeginObject();
    WritePick(json, "below", picks.Below);
    WritePick(json, "at_or_above", picks.AtOrAbove);
    json.EndObject();
}

void WriteError(JsonWriter &json, const std::string &message)
{
    json.BeginObject();
    json.Key("error");
    json.String(message);
    json.EndObject();
}

void WriteOptionalNumber(JsonWriter &json, std::string_view key, const std::optional<double> &value)
{
    json.Key(key);
    if (value)
        json.Number(*value);
    else
        json.Null();
}

void WritePlan(JsonWriter &json, const NozzlePlanInputs &inputs, const NozzlePlanResult &result,
               float boostPsi, float flowNeededGph)
{
    json.Key("plan");
    if (!result.Plan) {
        WriteError(json, result.Error);
        return;
    }
    const NozzlePlan &plan = *result.Plan;
    json.BeginObject();
    json.Key("pump_psi");
    json.Number(inputs.PumpPsi);
    json.Key("boost_psi");
    json.Number(boostPsi);
    json.Key("line_loss_psi");
    json.Number(inputs.LineLossPsi);
    json.Key("differential_psi");
    json.Number(plan.DifferentialPsi);
    json.Key("flow_factor");
    json.Number(plan.FlowFactor);
    json.Key("flow_needed_gph");
    json.Number(flowNeededGph);
    json.Key("rating_needed_gph");
    json.Number(plan.RatingNeededGph);
    WritePicks(json, "one_nozzle", plan.OneNozzle);
    WritePicks(json, "two_nozzles", plan.TwoNozzles);
    json.Key("fuel_share");
    if (plan.Fuel) {
        json.BeginObject();
        json.Key("afr");
        json.Number(plan.Fuel->Afr);
        json.Key("fuel_gph");
        json.Number(plan.Fuel->FuelGph);
        json.Key("percent");
        json.Number(plan.Fuel->Percent);
        json.EndObject();
    } else {
        json.Null();
    }
    if (inputs.TankGallons)
        WriteOptionalNumber(json, "tank_minutes", plan.TankMinutes);
    json.EndObject();
}

void WriteEvaporation(JsonWriter &json, const EvaporationInputs &inputs, const EvaporationResult &result)
{
    json.Key("evaporation");
    if (!result.Check) {
        WriteError(json, result.Error);
        return;
    }
    const Evaporation &check = *result.Check;
    json.BeginObject();
    json.Key("charge_in_c");
    json.Number(inputs.ChargeInC);
    json.Key("ambient_c");
    json.Number(inputs.AmbientC);
    json.Key("humidity_percent");
    json.Number(inputs.HumidityPercent);
    json.Key("methanol_percent");
    json.Number(inputs.MethanolPercent);
    json.Key("air_kg_per_min");
    json.Number(check.AirKgPerMin);
    json.Key("water_kg_per_min");
    json.Number(check.WaterKgPerMin);
    json.Key("methanol_kg_per_min");
    json.Number(check.MethanolKgPerMin);
    json.Key("charge_out_c");
    json.Number(check.ChargeOutC);
    json.Key("evaporated_percent");
    json.Number(check.EvaporatedPercent);
    WriteOptionalNumber(json, "water_evaporated_percent", check.WaterEvaporatedPercent);
    json.Key("saturated");
    json.Bool(check.Saturated);
    WriteOptionalNumber(json, "full_evaporation_limit_gph", check.FullEvaporationLimitGph);
    json.EndObject();
}

} // namespace

std::string ReportJson(const CliReport &report)
{
    JsonWriter json;
    json.BeginObject();
    json.Key("nozzle_gph");
    json.Number(report.Figures.Gph);
    json.Key("cfm");
    json.Number(report.Figures.Cfm);
    json.Key("btu");
    json.Number(report.Figures.Btu);
    if (report.Plan)
        WritePlan(json, *report.PlanInputs, *report.Plan, report.BoostPsi, report.Figures.Gph);
    if (report.Evaporation)
        WriteEvaporation(json, *report.CheckInputs, *report.Evaporation);
    json.EndObject();
    return json.Text() + '\n';
}

std::string OverflowJson()
{
    JsonWriter json;
    WriteError(json, "Overflow");
    return json.Text() + '\n';
}
