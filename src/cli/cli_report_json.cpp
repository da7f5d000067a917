/*
 * Turns a CliReport into one JSON object. The three figures come first, then "plan", "evaporation"
 * and the pull member, each only when the report holds that part. A plan or check that could not
 * be made is written in its place as an object with its message and a code derived from that
 * message. Missing picks and a missing fuel share become JSON null, so their keys stay present.
 * The figures and failure writers are also used by other JSON output, and FailureJson builds a
 * separate failure object.
 */
#include "cli_report_json.h"

#include "cli_report.h"
#include "error_codes.h"
#include "json_writer.h"
#include "output_file.h"
#include "pull_json.h"

namespace {

// Writes only the fields, without braces, so WritePickToBuy can add nozzle_count before closing
// the object.
void WritePickFields(JsonWriter &json, const NozzlePick &pick)
{
    json.Key("nozzles_gph");
    json.BeginArray();
    for (const double rating : pick.RatingsGph)
        json.Number(rating);
    json.EndArray();
    json.Field("flow_gph", pick.FlowGph);
    json.Field("percent", pick.Percent);
}

void WritePick(JsonWriter &json, std::string_view key, const std::optional<NozzlePick> &pick)
{
    // The key is written in every case; a missing pick becomes null rather than a missing key.
    json.Key(key);
    if (!pick) {
        json.Null();
        return;
    }
    json.BeginObject();
    WritePickFields(json, *pick);
    json.EndObject();
}

void WritePickToBuy(JsonWriter &json, const std::optional<PickToBuy> &pick)
{
    json.Key("pick_to_buy");
    if (!pick) {
        json.Null();
        return;
    }
    json.BeginObject();
    WritePickFields(json, pick->Pick);
    json.Field("nozzle_count", static_cast<std::size_t>(pick->NozzleCount));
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

// A plan or check that cannot be made, in its place.
void WriteReason(JsonWriter &json, const std::string &reason)
{
    json.BeginObject();
    // The code comes from the reason text through ReasonCode, so JSON readers can branch on it
    // without parsing the message.
    WriteFailure(json, reason, ReasonCode(reason));
    json.EndObject();
}

std::string_view BandName(FuelShareBand band)
{
    switch (band) {
    case FuelShareBand::Below:
        return "below";
    case FuelShareBand::Inside:
        return "inside";
    case FuelShareBand::Above:
        return "above";
    }
    // A value outside the three listed bands falls through to an empty name.
    return {};
}

void WriteFuelShare(JsonWriter &json, const std::optional<FuelShare> &fuel)
{
    json.Key("fuel_share");
    if (!fuel) {
        json.Null();
        return;
    }
    json.BeginObject();
    json.Field("afr", fuel->Afr);
    json.Field("fuel_gph", fuel->FuelGph);
    json.Field("percent", fuel->Percent);
    json.Field("band", BandName(BandOf(*fuel)));
    json.EndObject();
}

void WritePlan(JsonWriter &json, const NozzlePlanInputs &inputs, const NozzlePlanResult &result,
               float boostPsi, float flowNeededGph)
{
    json.Key("plan");
    // A failed plan replaces the whole object with its reason, so none of the pressure or pick
    // fields appear.
    if (!result.Plan) {
        WriteReason(json, result.Error);
        return;
    }
    const NozzlePlan &plan = *result.Plan;
    json.BeginObject();
    json.Field("pump_psi", inputs.PumpPsi);
    // The boost and the flow needed are passed in from the report rather than read from inputs.
    // flowNeededGph is the figures' Gph, the same value the plan was made from.
    json.Field("boost_psi", boostPsi);
    json.Field("line_loss_psi", inputs.LineLossPsi);
    json.Field("differential_psi", plan.DifferentialPsi);
    json.Field("flow_factor", plan.FlowFactor);
    json.Field("flow_needed_gph", flowNeededGph);
    json.Field("rating_needed_gph", plan.RatingNeededGph);
    WritePickToBuy(json, PickToBuyOf(plan));
    WritePicks(json, "one_nozzle", plan.OneNozzle);
    WritePicks(json, "two_nozzles", plan.TwoNozzles);
    WriteFuelShare(json, plan.Fuel);
    // The key appears only when a tank size was given.
    if (inputs.TankGallons)
        json.Field("tank_minutes", plan.TankMinutes);
    json.EndObject();
}

std::string_view LimitName(FullEvaporationLimit limit)
{
    switch (limit) {
    case FullEvaporationLimit::Found:
        return "found";
    case FullEvaporationLimit::IncomingAirTooWet:
        return "incoming_air_too_wet";
    case FullEvaporationLimit::NoWater:
        return "no_water";
    case FullEvaporationLimit::AboveSearchRange:
        return "above_search_range";
    case FullEvaporationLimit::NotSought:
        return "not_sought";
    }
    return {};
}

void WriteEvaporation(JsonWriter &json, const EvaporationInputs &inputs, const EvaporationResult &result)
{
    json.Key("evaporation");
    if (!result.Check) {
        // As with the plan, a failed check puts only its reason under "evaporation".
        WriteReason(json, result.Error);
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
    // The limit is written both as a figure and as its kind, named by LimitName.
    json.Field("full_evaporation_limit", LimitName(check.Limit));
    json.EndObject();
}

} // namespace

void WriteFigures(JsonWriter &json, const ViveririrResult &figures)
{
    json.Field("nozzle_gph", figures.Gph);
    json.Field("cfm", figures.Cfm);
    json.Field("btu", figures.Btu);
}

void WriteFailure(JsonWriter &json, std::string_view message, std::string_view code)
{
    json.Field("error", message);
    json.Field("error_code", code);
}

void WriteReportJson(const CliReport &report, OutputFile &output)
{
    JsonWriter json;
    json.BeginObject();
    WriteFigures(json, report.Figures);
    // MakeCliReport sets PlanInputs together with Plan and CheckInputs together with Evaporation,
    // so these dereferences rely on that pairing.
    if (report.Plan)
        WritePlan(json, *report.PlanInputs, *report.Plan, report.BoostPsi, report.Figures.Gph);
    if (report.Evaporation)
        WriteEvaporation(json, *report.CheckInputs, *report.Evaporation);
    if (report.Pull)
        WritePullJson(json, *report.Pull, output);
    json.EndObject();
    // The whole object is built in memory and written in one call, with one newline ending its
    // single line.
    output.Write(json.Take() + '\n');
}

std::string FailureJson(std::string_view message, std::string_view code)
{
    JsonWriter json;
    json.BeginObject();
    WriteFailure(json, message, code);
    json.EndObject();
    // Returns the text with its newline rather than writing it, so the caller chooses where it
    // goes.
    return json.Text() + '\n';
}
