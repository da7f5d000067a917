#include "help_text.h"

#include "c_number.h"

#include "plan/nozzle_plan.h"
#include "viveririr_version.h"

namespace {

std::string DefaultNozzlesText()
{
    std::string text;
    for (const double rating : DefaultNozzleRatingsGph()) {
        if (!text.empty())
            text += ' ';
        AppendCNumber(text, rating);
    }
    return text;
}

} // namespace

std::string HelpText()
{
    return R"(Usage: viveririr-cli RPM BOOST LITERS
       viveririr-cli [OPTIONS] [--] RPM BOOST LITERS
       viveririr-cli --csv FILE

Sizes a water/methanol injection system for an engine's maximum RPM,
maximum boost (psi) and displacement (litres), and prints the figures
the Viveririr window shows:
  Nozzle: fluid flow needed, in gallons per hour at 100 psi
  CFM:    the engine's air flow
  BTU:    the heat figure

Options:
  --json              print one JSON object instead of text
  --pump PSI          plan the nozzles for a pump of this pressure
  --line-loss PSI     pressure lost between pump and nozzle (default 0)
  --nozzles "LIST"    the nozzle sizes to choose from, ratings in gph at
                      100 psi separated by blanks; by default
                      )" + DefaultNozzlesText() + R"(
  --afr N             air/fuel ratio for the fuel-share check (default 11.5)
  --tank GALLONS      tank size, for the minutes of spray it holds
                      (--line-loss, --nozzles, --afr and --tank need --pump)
  --evaporation       check how much of the fluid evaporates before the port
  --charge-temp C     charge temperature before injection, in degrees Celsius
                      (default 60)
  --ambient-temp C    ambient temperature, in degrees Celsius (default 25)
  --humidity PERCENT  ambient relative humidity (default 50)
  --methanol PERCENT  methanol share of the mix by volume (default 50)
                      (these four imply --evaporation)
  --csv FILE          batch: read rows "rpm,boost,liters" from FILE ("-" for
                      standard input) and write CSV with the header
                      rpm,boost,liters,nozzle_gph,cfm,btu,error
                      A first row that is not numbers is taken as a header;
                      a row that fails has empty figures and a short error.
                      Takes no figures and no other options.
  --version           print the version
  -h, --help          print this help
  --                  end of the options: a negative first figure follows it

Numbers: the figures RPM BOOST LITERS and the option values are read in the
user's locale (LC_ALL, LC_NUMERIC, LANG), as the window reads them, and the
text output writes them so. CSV input and all CSV and JSON output use C
notation (a point before the decimals) whatever the locale.

JSON: {"nozzle_gph":...,"cfm":...,"btu":...} with "plan" after --pump and
"evaporation" after the check. When the figures overflow it is
{"error":"Overflow"}; a plan or check that cannot be made is
{"error":"<reason>"} in its place.

Exit status:
  0  success
  1  the figures overflow; with --csv, any row failed
  2  bad arguments: an unknown option, a value or figure that is not a
     number or out of range, a CSV file that cannot be read
  3  the plan or the evaporation check cannot be made (the figures are
     still printed, the reason goes to stderr)
  4  the output could not be written (a full disk, a closed pipe)
)";
}

std::string VersionText()
{
    return std::string("viveririr-cli ") + ViveririrVersion + '\n';
}
