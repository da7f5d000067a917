#pragma once

class JsonWriter;
class OutputFile;
struct CliPull;

// The report's "pull" member: what was read ("source"), the controller and
// nozzles used, each row and the summary; or the reason there is no check
// and its code. A long pull's rows are taken from the writer to the output
// in pieces as they are written, so that they are never held as text whole.
void WritePullJson(JsonWriter &json, const CliPull &pull, OutputFile &output);
