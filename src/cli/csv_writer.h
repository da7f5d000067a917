#pragma once

#include <string>
#include <string_view>

// Appends a field as RFC 4180 has it: quoted when it holds a comma, a quote,
// a CR or an LF, with every quote inside doubled. Other control bytes, which
// no CSV reader expects, are written as U+FFFD.
void AppendCsvField(std::string &out, std::string_view field);
