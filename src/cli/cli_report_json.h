#pragma once

#include <string>
#include <string_view>

class JsonWriter;
class OutputFile;
struct CliReport;
struct ViveririrResult;

// Writes the report as one JSON object on one line, numbers in C notation.
void WriteReportJson(const CliReport &report, OutputFile &output);

// What --json prints when the figures cannot be computed: the message and
// its code (see error_codes.h).
std::string FailureJson(std::string_view message, std::string_view code);

// Pieces of an object, shared by the report and the batch's JSON Lines:
// the three figures; a failure's message and code.
void WriteFigures(JsonWriter &json, const ViveririrResult &figures);
void WriteFailure(JsonWriter &json, std::string_view message, std::string_view code);
