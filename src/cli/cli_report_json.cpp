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
    json.Field("flow_gph", pick->FlowGph);
    json.Field("percent", pick->Percent);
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
    json.Field("pump_psi", inputs.PumpPsi);
    json.Field("boost_psi", boostPsi);
    json.Field("line_loss_psi", inputs.LineLossPsi);
    json.Field("differential_psi", plan.DifferentialPsi);
    json.Field("flow_factor", plan.FlowFactor);
    json.Field("flow_needed_gph", flowNeededGph);
    json.Field("rating_needed_gph", plan.RatingNeededGph);
    WritePicks(json, "one_nozzle", plan.OneNozzle);
    WritePicks(json, "two_nozzles", plan.TwoNozzles);
    json.Key("fuel_share");
    if (plan.Fuel) {
        json.BeginObject();
        json.Field("afr", plan.Fuel->Afr);
        json.Field("fuel_gph", plan.Fuel->FuelGph);
        json.Field("percent", plan.Fuel->Percent);
        json.EndObject();
    } else {
        json.Null();
    }
    if (inputs.TankGallons)
        json.Field("tank_minutes", plan.TankMinutes);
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
    json.Field("charge_in_c", inputs.ChargeInC);
    json.Field("ambient_c", inputs.AmbientC);
    json.Field("humidity_percent", inputs.HumidityPercent);
    json.Field("methanol_percent", inputs.MethanolPercent);
    json.Field("air_kg_per_min", check.AirKgPerMin);
    json.Field("water_kg_per_min", check.WaterKgPerMin);
    json.Field("methanol_kg_per_min", check.MethanolKgPerMin);
    json.Field("charge_out_c", check.ChargeOutC);
    json.Field("evaporated_percent", check.EvaporatedPercent);
    json.Field("water_evaporated_percent", check.WaterEvaporatedPercent);
    json.Field("saturated", check.Saturated);
    json.Field("full_evaporation_limit_gph", check.FullEvaporationLimitGph);
    json.EndObject();
}

} // namespace

std::string ReportJson(const CliReport &report)
{
    JsonWriter json;
    json.BeginObject();
    json.Field("nozzle_gph", report.Figures.Gph);
    json.Field("cfm", report.Figures.Cfm);
    json.Field("btu", report.Figures.Btu);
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
