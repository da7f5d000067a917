#pragma once

#include <string>

// What --help and --version print.
std::string HelpText();
std::string VersionText();
